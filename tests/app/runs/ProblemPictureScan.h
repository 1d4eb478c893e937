#pragma once

#include <filesystem>
#include <functional>
#include <string>

// Runs a scan over the real engine with 图1.bmp, found on the screen, and
// 图2.bmp made by `makeSecond` (given the path to make) in the task folder,
// both ticked, and checks that 图2's `problem` is told once in both logs,
// that 图1 is found and clicked pass after pass, and that 停止 ends the run.
void ExpectScanGoesOnBesideAProblemPicture(
    const std::function<void(const std::filesystem::path&)>& makeSecond,
    const std::string& problem);

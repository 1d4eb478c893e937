#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The arguments that show the demo scene: the sample pictures of task one
// (图1.bmp to 图10.bmp, those that are there) from the `pictures1` folder in
// `programFolder`, at places of the target's choosing, in a window the
// size the demo uses. Without that folder, the window alone.
std::vector<std::string> DemoSceneArguments(const std::filesystem::path& programFolder);

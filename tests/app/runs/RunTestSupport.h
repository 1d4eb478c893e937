#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/fakes/DialogHarness.h"
#include "tests/fakes/FakeEngine.h"

// Waits until the condition holds; false after the time-out. Only for
// letting background work arrive, never to judge how fast it was.
bool Eventually(const std::function<bool()>& condition,
                std::chrono::milliseconds timeout = std::chrono::seconds(20));

// The picture files of the searches, in the order they were made.
std::vector<std::string> SearchedPictures(const std::vector<FakeEngine::Call>& calls);

// Milliseconds of counter time between two calls, at the given speed-up.
double CounterMsBetween(const FakeEngine::Call& from, const FakeEngine::Call& to, int speedUp);

// Ticks slots 1 to `count`, each with its region switch on and the region
// edits x1, y1, x2, y2 typed as `edges`.
void TickSlotsSearching(DialogHarness& harness, int count, const std::vector<std::string>& edges);

// Runs exactly one scan pass on this thread: the flag is cleared when the
// pass reads slot 10's checkbox, and looked at again only after it. Every
// slot searches with kScanSimilarity and is not checked first.
void RunOneScanPass(DialogHarness& harness);

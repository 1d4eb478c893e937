/*
 * Helpers that drive a scan through the fake window and read back what the engine was asked.
 * Background workers are waited for by polling, while a single pass runs on the calling thread,
 * bounded by a read hook that clears the global run flag.
 */
#include "tests/app/runs/RunTestSupport.h"

#include "app/SlotTable.h"
#include "pxengine/ScanRule.h"
#include "runs/RunFlag.h"

bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tried before the clock is read, so it runs at least once even with a
    // time-out of zero.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::vector<std::string> SearchedPictures(const std::vector<FakeEngine::Call>& calls) {
    std::vector<std::string> pictures;
    for (const FakeEngine::Call& call : calls) {
        // Arguments 0 to 3 are the rectangle, so the picture's name is at 4.
        if (call.id == DispatchId::FindImageInRect) pictures.push_back(call.args.at(4));
    }
    return pictures;
}

double CounterMsBetween(const FakeEngine::Call& from, const FakeEngine::Call& to, int speedUp) {
    // At a speed-up of 10, a gap of 10 ms on the clock counts as 100 ms.
    return std::chrono::duration<double, std::milli>(to.at - from.at).count() * speedUp;
}

void TickSlotsSearching(DialogHarness& harness, int count, const std::vector<std::string>& edges) {
    for (int slot = 0; slot < count; ++slot) {
        harness.window.SetCheck(kSlots[slot].imageCheck, 1);
        harness.window.SetCheck(kSlots[slot].regionSwitch, 1);
        for (std::size_t i = 0; i < edges.size(); ++i) {
            harness.window.Type(kSlots[slot].regionEdits[i], edges[i]);
        }
    }
}

void RunOneScanPass(DialogHarness& harness) {
    harness.window.SetReadHook([](int id) {
        if (id == kSlots[9].imageCheck) g_runFlag = false;
    });
    g_runFlag = true;
    // As after a Start that found no notes: every slot checked, none
    // checked again.
    SlotSimilarities similarities;
    similarities.fill(pxengine::kScanSimilarity);
    harness.dialog.ScanPass(similarities);
    // Left in place, the hook would clear the flag in the middle of any later run as well.
    harness.window.SetReadHook(nullptr);
}

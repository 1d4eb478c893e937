// A long scan run, as a user leaves one going for a working day: all ten
// slots hit on every pass and the debug box is ticked, with the delay clock
// sped up so that eight hours at the real pace (about 300,000 hit lines in
// the run log) pass in minutes. The dialog is the real one in a Qt window
// (offscreen), over an engine whose every search hits. It reports the
// process's resident memory and the time a worker takes to read an edit
// box, after the first minute's worth of lines, once the log box is full
// and at the end, and their ratios; and how many lines the log box and the
// run log file hold.
#include <QAbstractButton>
#include <QApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ControlIds.h"
#include "app/CpixhoundDlg.h"
#include "app/SlotTable.h"
#include "bench/AlwaysHitEngine.h"
#include "support/DelayCounter.h"
#include "support/LogLines.h"
#include "support/LogText.h"
#include "tests/fakes/FakeDesktop.h"
#include "tests/fakes/ProcessWideReset.h"
#include "tests/fakes/ServeEventsUntil.h"
#include "tests/fakes/TempWorkingDir.h"
#include "ui/qt/QtDialogWindow.h"

namespace {

// A pass of ten slots takes a little over a second at the real pace (a
// 100 ms wait after each), so eight hours make about 300,000 hits, one run
// log line each, and the first minute about 625.
constexpr long kLinesInEightHours = 300'000;
constexpr long kLinesInTheFirstMinute = 625;
// The box keeps 5,000 lines; by then it is full and has dropped as many.
constexpr long kLinesOnceTheBoxIsFull = 10'000;
constexpr int kDelaySpeedUp = 10'000;
constexpr int kReads = 200;

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return 0;
}

struct Reading {
    long residentKiB = 0;
    double readUs = 0;  // the median of kReads reads
};

// Reads an edit box from a thread of its own, as the scan worker reads its
// settings, while the UI thread serves events and the run goes on.
Reading Measure(CpixhoundDlg& dialog) {
    std::vector<double> times;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        for (int read = 0; read < kReads; ++read) {
            const auto start = std::chrono::steady_clock::now();
            dialog.GetDlgItemText(kSlots[0].regionEdits[0]);
            times.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        done = true;
    });
    ServeEventsUntil([&] { return done.load(); }, 600'000);
    reader.join();
    std::nth_element(times.begin(), times.begin() + kReads / 2, times.end());
    return {ResidentKiB(), times[kReads / 2]};
}

void Click(ui::QtDialogWindow& window, int id) {
    qobject_cast<QAbstractButton*>(window.Control(id))->click();
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    const ProcessWideReset processWide;
    const TempWorkingDir workingDir;
    platform::FakeDesktop desktop;
    desktop.SetExecutablePath((workingDir.Path() / "pixhound").string());
    std::atomic<long> hits{0};
    CpixhoundDlg dialog(desktop,
                        [&hits] { return std::make_unique<pxbench::AlwaysHitEngine>(hits); });
    ui::QtDialogWindow window(dialog, nullptr);
    window.Open();
    window.show();
    const support::ScopedDelaySpeedUp speedUp(kDelaySpeedUp);

    for (const Slot& slot : kSlots) {
        Click(window, slot.imageCheck);
    }
    Click(window, ids::kDebugCheck);
    const auto started = std::chrono::steady_clock::now();
    Click(window, ids::kStartButton);

    ServeEventsUntil([&] { return hits >= kLinesInTheFirstMinute; }, 600'000);
    const Reading first = Measure(dialog);
    ServeEventsUntil([&] { return hits >= kLinesOnceTheBoxIsFull; }, 600'000);
    const Reading full = Measure(dialog);
    long lastReport = 0;
    ServeEventsUntil(
        [&] {
            if (hits - lastReport >= 50'000) {
                lastReport = hits;
                std::fprintf(stderr, "long_run_bench: %ld lines, resident memory %ld KiB\n",
                             lastReport, ResidentKiB());
            }
            return hits >= kLinesInEightHours;
        },
        3'600'000);
    const Reading last = Measure(dialog);
    const double minutes =
        std::chrono::duration<double, std::ratio<60>>(std::chrono::steady_clock::now() - started)
            .count();
    Click(window, ids::kStopButton);
    const std::size_t boxLines = support::BoxMessages(dialog.GetDlgItemText(ids::kLogBox)).size();
    window.Close();
    const std::size_t fileLines = support::ReadFileMessages(support::kRunLogFile).size();

    std::printf("%-34s %13s %13s %13s %11s %11s\n", "", "first minute", "box full", "after 8 hours",
                "end/first", "end/full");
    std::printf("%-34s %13ld %13ld %13ld %11.2f %11.2f\n", "resident memory (KiB)",
                first.residentKiB, full.residentKiB, last.residentKiB,
                static_cast<double>(last.residentKiB) / static_cast<double>(first.residentKiB),
                static_cast<double>(last.residentKiB) / static_cast<double>(full.residentKiB));
    std::printf("%-34s %13.1f %13.1f %13.1f %11.2f %11.2f\n", "a worker's read of an edit (us)",
                first.readUs, full.readUs, last.readUs, last.readUs / first.readUs,
                last.readUs / full.readUs);
    std::printf("hits: %ld in %.1f minutes; lines in the log box: %zu; in the run log file: %zu\n",
                hits.load(), minutes, boxLines, fileLines);
    return 0;
}

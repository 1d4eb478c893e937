#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "app/SlotTable.h"
#include "platform/Desktop.h"
#include "platform/GlobalKey.h"
#include "platform/SettingsStore.h"
#include "pxengine/AutomationEngine.h"
#include "runs/PictureProblemNotes.h"
#include "runs/WorkerThreads.h"
#include "ui/CDialogEx.h"
#include "ui/GdiTypes.h"

// The client rectangle recorded at the last bind, read and written as one
// unit so that a scan never sees half of a new rectangle.
struct ClientArea {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The similarity each slot's picture is searched with in one scan run, set
// when the run checked the slot; empty for a slot not checked yet.
using SlotSimilarities = std::array<std::optional<double>, kSlotCount>;

// The log box shows this many of the newest lines; the run log file keeps
// every line.
inline constexpr int kLogBoxLines = 5000;

// The main dialog: every operation of the tool is one of its members, all
// defined here in app/, one file per concern: the window frame
// (CpixhoundDlg.cpp), the control panel, the logs (DialogLogs.cpp), the
// picture folder, window binding, point calibration, the run buttons
// (RunControl.cpp) and the bodies of the scan and click runs (ScanRun.cpp,
// ClickRun.cpp). Handlers run on the UI thread; ScanWorker and ClickWorker
// (RunWorkers.h) run the scan and click members on workers, which reach the
// controls only through the control access of CDialogEx.
class CpixhoundDlg : public ui::CDialogEx {
public:
    // Creates the automation engine when the dialog connects to it; may give
    // null, and the dialog then runs without an engine.
    using EngineFactory = std::function<std::unique_ptr<pxengine::AutomationEngine>()>;

    // `settings` keeps the controls' state from one session to the next;
    // without it the dialog starts in its first state and saves nothing.
    // `stopKey` is taken while the dialog is open and stops as 停止 does,
    // whatever window has the focus; without it only the button stops.
    CpixhoundDlg(platform::Desktop& desktop, EngineFactory createEngine,
                 platform::SettingsStore* settings = nullptr,
                 platform::GlobalKey* stopKey = nullptr);
    ~CpixhoundDlg() override;

    // Window frame.
    bool OnInitDialog() override;
    void OnEndDialog() override;
    void OnSysCommand(unsigned command, std::intptr_t extra);
    void OnPaint();
    ui::IconHandle OnQueryDragIcon();
    ui::Brush OnCtlColor(ui::DeviceContext& dc, int controlId, ui::CtlType kind);
    void OnBnClickedDebug();

    // Control panel.
    void InitControlState();
    // A click within the range of the region switches' numbers; the
    // numbers between them are their edits, which send no clicks.
    void OnBnClickedRegionSwitch(int controlId);

    // Saved state (SavedState.cpp): every control the user sets, restored
    // after InitControlState and saved as the dialog closes.
    void RestoreSavedState();
    void SaveState();

    // Stop key (StopKey.cpp): the function key the settings name, F8 when
    // they name none or one pixhound does not know (with a log line); taken
    // as the dialog opens, given back as it closes.
    int ConfiguredStopKey();
    void TakeStopKey();
    void ReleaseStopKey();

    // Picture folder.
    void ApplyPictureFolder();
    std::string PictureFolderForTask();
    void OnBnClickedTask1();
    void OnBnClickedTask2();
    void OnBnClickedTask3();

    // Logs.
    void AppendRunLog(std::string message);
    void AppendDebugLog(std::string message);

    // Target window.
    void OnBnClickedBind();
    void BindTargetWindow();
    void CaptureClientArea();
    void OnBnClickedUnbind();
    void OnBnClickedCalibrate();

    // Runs.
    void OnBnClickedStart();
    void OnBnClickedStop();
    void OnBnClickedAutoClick();
    // Checks each ticked slot's picture where the slot searches it
    // (CheckSlotPicture), in slot order; the similarity of each slot checked.
    SlotSimilarities CheckTickedPictures();
    // Deliberate: not one pass, whatever the name says: it repeats passes
    // over the ten slots until the run flag clears, finishing the pass under
    // way. A slot searches with its similarity of `similarities`; one ticked
    // only during the run is checked at its first visit.
    void ScanPass(SlotSimilarities& similarities);
    void ScanSlot(int x1, int y1, int x2, int y2, std::string pictureFile, double similarity);
    void ClickStep();
    // Says in the logs, at a scan's start, that no window is bound while a
    // ticked slot searches the client area.
    void CheckBinding();

    // Read by tests and by the scan.
    ClientArea RecordedClientArea() const;
    std::int32_t BoundWindow() const { return m_boundWindow; }
    std::size_t RunningWorkers() { return m_workers.Running(); }
    std::int64_t StampTime() const;
    std::string StampText() const;

private:
    bool DispatchMessage(ui::Message& message) override;
    void OnRegionSwitch(int slotIndex);
    void OnTaskClicked(int taskCheck);
    void SetClientArea(const ClientArea& area);
    // x1, y1, x2, y2 of the area the slot searches: its region's edits when
    // its switch is on, else the recorded client area. Nothing when the
    // window began to close during the reads, which then answered not with
    // the user's settings.
    std::optional<std::array<int, 4>> SlotArea(const Slot& slot);
    // Names in both logs what a search of the slot's picture in `area` will
    // meet: a picture it cannot use or one mostly of one colour, a note that
    // cannot be used, more than one place that reaches the similarity. The
    // similarity to search the picture with: its note's, or kScanSimilarity.
    double CheckSlotPicture(const Slot& slot, const std::array<int, 4>& area);
    // Tells in the logs, once, a picture the search could not use; `found`
    // is the search's result, `failure` why it found nothing.
    void TellPictureProblem(const std::string& pictureFile, bool found,
                            const std::optional<pxengine::EngineFailure>& failure);
    // Tells in the logs, once, that the bound window has gone; `failure` is
    // why a search found nothing, nothing after a hit.
    void TellBoundWindowGone(const std::optional<pxengine::EngineFailure>& failure);
    // Clicks the hit and hands the pointer back; the milliseconds it waited.
    int ClickHit(const std::string& pictureFile, const pxengine::PictureHit& hit);
    // Tells in the logs, once for `key` until it is clicked again, a click
    // the engine refused; nothing for a failure that is no such refusal.
    void TellUnclicked(const std::string& key, const std::optional<std::string>& line);

    ui::IconHandle m_appIcon;
    std::int64_t m_stampTime = 0;
    std::string m_stampText;
    std::int32_t m_clientLeft = 0;
    std::int32_t m_clientTop = 0;
    std::int32_t m_clientWidth = 0;
    std::int32_t m_clientHeight = 0;
    std::int32_t m_boundWindow = 0;

    platform::Desktop& m_desktop;
    platform::SettingsStore* m_settings;
    platform::GlobalKey* m_stopKey;
    EngineFactory m_createEngine;
    ui::CFont m_statusFont;
    mutable std::mutex m_clientAreaMutex;
    PictureProblemNotes m_pictureProblems;
    // Refused clicks told, by picture file (the click run's under "").
    PictureProblemNotes m_refusedClicks;
    // Whether the engine is bound to a window: set by a bind it attached,
    // cleared by an unbind.
    std::atomic<bool> m_engineBound{false};
    std::atomic<bool> m_boundWindowGoneTold{false};
    WorkerThreads m_workers;
};

#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "pxengine/AutomationEngine.h"

// The tool's one handle on the automation engine, and the only place that
// speaks the int/string surface the tool has always called it by (the
// operations of DispatchId): mode texts, "RRGGBB" deltas, 1 or 0 and 0 or -1
// for results, out-parameters. Below it the engine's operations are typed.
//
// Deliberate: every call and the release take the same lock, so calls from
// the UI thread and from workers never overlap and a released engine is never
// called. With no engine, or when the engine fails, a call returns at once
// with the result the callers take for "nothing": 0, -1 for a search, an
// empty text.
class EngineDriver {
public:
    EngineDriver() = default;
    EngineDriver(const EngineDriver&) = delete;
    EngineDriver& operator=(const EngineDriver&) = delete;

    void CreateDispatch(std::unique_ptr<pxengine::AutomationEngine> engine);
    // Lets the engine go; waits for a call in flight on another thread.
    void ReleaseDispatch();
    bool IsConnected() const;

    int SetPictureFolder(const std::string& folder);
    int ClickLeft();
    int MovePointerTo(int x, int y);
    int ReleaseWindow();
    // The window's 32-bit id, or 0 for none.
    int WindowAtPointer();
    // 0 (the index of the one picture) on a hit, with x, y set to its
    // top-left corner; -1 otherwise, x and y untouched. The delta is "RRGGBB"
    // in hex and only direction 0 (row-major) is defined: anything else is
    // refused here, before the engine.
    int FindImageInRect(int x1, int y1, int x2, int y2, const std::string& pictureFile,
                        const std::string& deltaColor, double similarity, int direction, int& x,
                        int& y);
    // The text result is always empty: nothing was ever given back there.
    std::string MovePointerIntoBox(int x, int y, int width, int height);
    // Only the modes the tool binds with, "normal", "windows", "windows"
    // and 0, are accepted.
    int AttachWindow(int window, const std::string& displayMode, const std::string& mouseMode,
                     const std::string& keypadMode, int mode);

    // The engine's typed answers, for the runs: nothing when no engine
    // answered (none connected, or it failed inside), else its result.
    template <class T>
    using Answer = std::optional<pxengine::EngineResult<T>>;
    // FindImageInRect's search in row-major order, with the hit whole: its
    // score, the picture's size and the share asked for; or why there is
    // none. A malformed delta is BadRequest.
    Answer<pxengine::PictureHit> FindPicture(int x1, int y1, int x2, int y2,
                                             const std::string& pictureFile,
                                             const std::string& deltaColor, double similarity);
    // MovePointerIntoBox, saying where the pointer went.
    Answer<pxengine::EnginePoint> MovePointerIntoBox(const pxengine::ClickBox& box);
    // ClickLeft at the point, the pointer taken there in the same call.
    Answer<pxengine::Done> ClickLeftAt(pxengine::EnginePoint point);
    Answer<pxengine::PointerPlace> Pointer();
    Answer<pxengine::Done> MovePointerOnScreen(pxengine::ScreenPoint point);

    // Not one of the eight: what a scan will meet in a picture of the current
    // folder where it searches x1, y1, x2, y2 (AutomationEngine::CheckPicture),
    // told before any search.
    Answer<pxengine::PictureCheck> CheckPicture(int x1, int y1, int x2, int y2,
                                                const std::string& pictureFile);

private:
    template <class Result, class Call>
    Result Invoke(Result noResult, Call&& call);

    mutable std::mutex m_mutex;
    std::unique_ptr<pxengine::AutomationEngine> m_engine;
};

// The tool's state shared across threads is two process-wide objects, this
// driver and the run flag (runs/RunFlag.h), and nothing else. Their
// lifetime:
// - g_engine is empty until the dialog's OnInitDialog fills it with the
//   engine it creates (and stays empty when that fails). It is emptied for
//   good by Unbind, and at the end by the application once the dialog is
//   gone. Closing the dialog has cleared the run flag and joined every worker
//   before that, so no worker calls it after it is emptied; a worker that
//   calls it after Unbind gets the "nothing" result.
// - g_runFlag is set by Start and by the click run on the UI thread, and
//   cleared by Stop and by closing the dialog; workers read it between passes
//   and steps and end once it is clear.
// Tests put both back as a fresh process has them with ProcessWideReset
// (tests/fakes).
extern EngineDriver g_engine;

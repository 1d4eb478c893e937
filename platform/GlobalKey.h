#pragma once

#include <functional>

namespace platform {

// A key that reaches pixhound whichever window has the focus, also while a
// run moves the pointer and clicks elsewhere.
class GlobalKey {
public:
    virtual ~GlobalKey() = default;

    // Takes function key F`number` (1 to 24) for pixhound, in place of any
    // key it took before. Called on the thread that runs pixhound's windows.
    // From then on each press calls `onPress`, on a thread of the backend's
    // own or on the windows' thread, until Release: the caller brings it to
    // where it needs it. False when another program holds the key, the
    // keyboard has no such key or the system refuses it; nothing is taken
    // then.
    virtual bool Take(int number, std::function<void()> onPress) = 0;
    // Gives the key back. Once it returns, `onPress` is not running and is
    // not called again. Called on the thread that called Take.
    virtual void Release() = 0;
};

}  // namespace platform

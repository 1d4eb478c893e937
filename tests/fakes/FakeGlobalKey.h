#pragma once

#include <functional>
#include <mutex>
#include <optional>

#include "platform/GlobalKey.h"

namespace platform {

// A global key the test presses, from whatever thread it likes, as the
// platform would report it: onPress is called on the pressing thread.
class FakeGlobalKey : public GlobalKey {
public:
    // Another program holds every key: Take fails and takes nothing.
    void SetHeldElsewhere(bool held);
    // The key taken now, if any.
    std::optional<int> Taken();
    // A press of the taken key; false when none is taken.
    bool Press();

    bool Take(int number, std::function<void()> onPress) override;
    void Release() override;

private:
    std::mutex m_mutex;
    bool m_heldElsewhere = false;
    std::optional<int> m_taken;
    std::function<void()> m_onPress;
};

}  // namespace platform

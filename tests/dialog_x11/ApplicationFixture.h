#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/dialog_x11/RealDialogFixture.h"

namespace dialogx11 {

// The application's own start-up on the fixture's display: the programs
// that use it also build the application object.
class ApplicationFixture : public RealDialogFixture {
protected:
    // Starts the application with `arguments` as its entry point does; in
    // the dialog it shows, `inDialog` acts, then the close box is pressed
    // whatever happened, so that the application always ends.
    void RunApplication(const std::vector<std::string>& arguments,
                        const std::function<void()>& inDialog);
};

}  // namespace dialogx11

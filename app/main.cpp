#include <QApplication>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/CpixhoundApp.h"
#include "os/CommandLine.h"
#include "pxengine/EngineFactory.h"
#include "ui/qt/QtModalRunner.h"

namespace {

// Set once the dialog has closed and every worker has been joined.
std::atomic<bool> g_dialogEnded{false};

// Deliberate: when the connection to the X server breaks, the toolkit prints
// one line and ends the process with exit(1) from the UI thread while the
// workers may still be searching or logging. The process-wide engine and the
// locks they use must not be destroyed under them, so an end that comes
// before the dialog's own ends the process at once with that status. Nothing
// is lost by it: each log line is closed into its file as it is written.
void EndAtOnceBeforeTheDialogEnds() {
    if (!g_dialogEnded) {
        std::_Exit(EXIT_FAILURE);
    }
}

// Whether the toolkit will show the dialog on the X display: unless told to
// use another of its platforms, it does.
bool ShowsOnXDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return platform == nullptr || platform[0] == '\0' ||
           std::string_view(platform).starts_with("xcb");
}

}  // namespace

int main(int argc, char* argv[]) {
    // Without a display the toolkit would abort with a page of advice; the
    // engine could not work there either.
    if (ShowsOnXDisplay() && pxengine::CreateScreenBackend() == nullptr) {
        std::fprintf(stderr, "pixhound: cannot open the %s\n",
                     std::string(pxengine::DisplayKind()).c_str());
        return EXIT_FAILURE;
    }
    QApplication application(argc, argv);
    // Registered after every process-wide object has been made, so that it
    // runs before any of them is destroyed.
    std::atexit(EndAtOnceBeforeTheDialogEnds);
    ui::QtModalRunner modalRunner;
    ui::InstallModalRunner(&modalRunner);
    // After QApplication has taken its own options out of argv.
    theApp.InitInstance(os::CommandLineArguments(argc, argv));
    g_dialogEnded = true;
    return 0;
}

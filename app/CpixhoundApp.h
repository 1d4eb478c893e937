#pragma once

#include <string>
#include <vector>

// The application: it runs the main dialog and ends when the dialog ends.
class CpixhoundApp {
public:
    // `arguments` are the program's, after its name, as UTF-8 text. With
    // "--fresh" the dialog starts in its first state and the settings file
    // is neither read nor written.
    // Always false once the dialog has ended, so that nothing else runs.
    bool InitInstance(const std::vector<std::string>& arguments);
};

extern CpixhoundApp theApp;

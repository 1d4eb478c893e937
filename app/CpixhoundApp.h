#pragma once

// The application: it runs the main dialog and ends when the dialog ends.
class CpixhoundApp {
public:
    // Always false once the dialog has ended, so that nothing else runs.
    bool InitInstance();
};

extern CpixhoundApp theApp;

#pragma once

#include "ui/CDialogEx.h"

// The About box: an icon, the name and version, and an OK button.
class CAboutDlg : public ui::CDialogEx {
public:
    CAboutDlg();
};

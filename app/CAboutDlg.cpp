/*
 * Passes the fixed About layout to the base dialog class.
 */
#include "app/CAboutDlg.h"

#include "app/AboutDialogTemplate.h"

CAboutDlg::CAboutDlg() : CDialogEx(AboutDialogTemplate()) {}

#pragma once

// The Windows API for the dialog layer. Its A/W switch macros would rename
// the dialog layer's own members of the same names (GetDlgItemText,
// SetDlgItemText, DispatchMessage, CreateFont, LoadIcon), so they are
// undone here and the wide functions are called by their full names.
#include <windows.h>

#undef CreateFont
#undef DispatchMessage
#undef GetDlgItemText
#undef LoadIcon
#undef SetDlgItemText

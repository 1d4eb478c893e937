#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/win32/Win32Api.h"

// Looking at windows from outside, the way a test sees them.

// Polls until the condition holds; false on time-out.
// The waits are generous, for a loaded machine: they cost nothing when the
// condition comes true.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 20000);
// The top-level window of that thread with that caption; null if none.
HWND FindThreadWindow(DWORD threadId, const std::string& caption);
// The same window once it is shown; null on time-out.
HWND WaitForThreadWindow(DWORD threadId, const std::string& caption, int timeoutMs = 20000);
// Child windows in creation order.
std::vector<HWND> Children(HWND parent);
std::string TextOf(HWND window);
std::string ClassOf(HWND window);
// The window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND window);
// The rectangle dialog units cover in that dialog, as Windows computes it.
RECT DialogUnitsToPixels(HWND dialog, int x, int y, int width, int height);
// Presses a key in a control: it gets the focus as the dialog gives it, then
// the key arrives through the dialog's message loop.
void PressKey(HWND dialog, HWND control, UINT virtualKey);

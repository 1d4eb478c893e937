#pragma once

#include "os/win32/OwnedHandle.h"

// Handles the tests own beside those the dialog layer owns.
using os::win32::OwnedBitmap;
using os::win32::OwnedMemoryDc;
using os::win32::OwnedScreenDc;

#pragma once

#include <string>

// Empties the debug log file and writes its first line, stamped now. Each
// run calls it once when its worker starts.
void ResetDebugLog(const std::string& message);

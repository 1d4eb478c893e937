#pragma once

#include <string>
#include <vector>

namespace os {

// The program's arguments after its name, as UTF-8 text, whatever the
// system's code page: Windows hands main() its arguments in the code page,
// which cannot hold every name, while the wide command line holds them as
// typed. `argc` and `argv` are main()'s.
std::vector<std::string> CommandLineArguments(int argc, char* argv[]);

}  // namespace os

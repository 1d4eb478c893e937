#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pxtools {

// Applies an option: its name and value (empty for a flag); false with
// `error` set when the value is bad.
using ApplyOption =
    std::function<bool(const std::string& name, const std::string& value, std::string& error)>;

// Walks a tool's arguments in order. "--help" or "-h" sets `help` and ends
// the walk. A name in `valued` is applied with the argument after it, one in
// `flags` alone; any other argument that begins with '-' (but "-" alone) is
// an unknown option. The rest are the tool's names, collected in `names`.
// False with `error` naming the first problem.
bool WalkArguments(const std::vector<std::string>& args, const std::vector<std::string>& valued,
                   const std::vector<std::string>& flags, const ApplyOption& apply,
                   std::vector<std::string>& names, bool& help, std::string& error);

}  // namespace pxtools

/*
 * Sorts arguments in one pass into options, handed to the caller's callback, and plain names. It
 * stops at the first help request or error, and what was applied or collected before that stays.
 */
#include "tools/common/ArgumentWalk.h"

#include <algorithm>

namespace pxtools {

bool WalkArguments(const std::vector<std::string>& args, const std::vector<std::string>& valued,
                   const std::vector<std::string>& flags, const ApplyOption& apply,
                   std::vector<std::string>& names, bool& help, std::string& error) {
    const auto among = [](const std::vector<std::string>& list, const std::string& arg) {
        return std::ranges::find(list, arg) != list.end();
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            help = true;
            return true;
        }
        if (among(valued, arg)) {
            if (i + 1 == args.size()) {
                error = arg + " needs a value";
                return false;
            }
            // The next argument is taken as the value whatever it looks like, so "-5" or even
            // "--help" can be one.
            if (!apply(arg, args[++i], error)) {
                return false;
            }
        } else if (among(flags, arg)) {
            if (!apply(arg, {}, error)) {
                return false;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option " + arg;
            return false;
        } else {
            // A lone "-" and an empty argument end up here too.
            names.push_back(arg);
        }
    }
    return true;
}

}  // namespace pxtools

#pragma once

#include <string>
#include <string_view>

namespace pxengine {

// Writes `bytes` to the file named by UTF-8 text, replacing it when it
// exists. They go to NAME.partial beside it first, which takes the name only
// once written whole and closed without error, so that the name always holds
// the older file or the new one whole, never a part, and a reader never sees
// half a file. On any failure `error` says why ("cannot write NAME: ..."),
// the partial file is removed and what stood under the name stays.
bool WriteFileWhole(const std::string& utf8Name, std::string_view bytes, std::string& error);

}  // namespace pxengine

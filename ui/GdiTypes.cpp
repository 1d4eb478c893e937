/*
 * Builds icon handles and font descriptions as plain values, without loading or creating any
 * system resource.
 */
#include "ui/GdiTypes.h"

namespace ui {

IconHandle LoadIcon(int resourceId) {
    return IconHandle{resourceId};
}

bool CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       bool italic, bool underline, bool strikeOut, int charSet, int outPrecision,
                       int clipPrecision, int quality, int pitchAndFamily,
                       const std::string& faceName) {
    // The values are matched by position, so their order must follow LogFont's fields; swapped
    // integers would still compile.
    m_font =
        LogFont{height,    width,   escapement,   orientation,   weight,  italic,         underline,
                strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily, faceName};
    return true;
}

}  // namespace ui

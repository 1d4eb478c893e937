#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ui {

// A colour as 0x00BBGGRR: red is the low byte.
using ColorRef = std::uint32_t;

constexpr ColorRef Rgb(int red, int green, int blue) {
    return static_cast<ColorRef>(red & 0xFF) | (static_cast<ColorRef>(green & 0xFF) << 8) |
           (static_cast<ColorRef>(blue & 0xFF) << 16);
}

// An icon by resource number; 0 is no icon.
struct IconHandle {
    int resourceId = 0;
    friend bool operator==(IconHandle, IconHandle) = default;
};

IconHandle LoadIcon(int resourceId);

// The colours a control is painted with, as a control-colour handler sets them.
class DeviceContext {
public:
    void SetTextColor(ColorRef color) { m_textColor = color; }
    void SetBkColor(ColorRef color) { m_backgroundColor = color; }
    std::optional<ColorRef> TextColor() const { return m_textColor; }
    std::optional<ColorRef> BkColor() const { return m_backgroundColor; }

private:
    std::optional<ColorRef> m_textColor;
    std::optional<ColorRef> m_backgroundColor;
};

// The brush that fills a control's background; none keeps the dialog's.
struct Brush {
    std::optional<ColorRef> color;
};

enum class CtlType { Dialog, Button, Edit, Static };

// A font described the way the dialog's controls ask for one.
struct LogFont {
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charSet = 0;
    int outPrecision = 0;
    int clipPrecision = 0;
    int quality = 0;
    int pitchAndFamily = 0;
    std::string faceName;
};

inline constexpr int kFwThin = 100;
inline constexpr int kFfSwiss = 0x20;

class CFont {
public:
    bool CreateFont(int height, int width, int escapement, int orientation, int weight, bool italic,
                    bool underline, bool strikeOut, int charSet, int outPrecision,
                    int clipPrecision, int quality, int pitchAndFamily,
                    const std::string& faceName);
    const LogFont& Description() const { return m_font; }

private:
    LogFont m_font;
};

}  // namespace ui

/*
 * Writes a dialog template in the extended binary layout that Windows reads from memory: a header,
 * then one item per control row. Everything is appended as 16-bit words, and alignment is counted
 * from the first word, so the header must come first. The finished words are copied into 32-bit
 * storage, which gives the template the alignment Windows requires.
 */
#include "ui/win32/InMemoryDialogTemplate.h"

#include <charconv>
#include <cstring>

#include "ui/win32/WideText.h"

namespace ui::win32 {
namespace {

// Predefined window classes, named in a template by ordinal.
constexpr std::uint16_t kButtonClass = 0x0080;
constexpr std::uint16_t kEditClass = 0x0081;
constexpr std::uint16_t kStaticClass = 0x0082;
constexpr std::uint16_t kOrdinal = 0xFFFF;

DWORD DialogWindowStyle(std::uint32_t styles) {
    // DS_SETFONT announces the font fields at the end of the header; without it Windows would not
    // expect them there and would misread what follows.
    DWORD style = WS_POPUP | DS_SETFONT | DS_CENTER;
    if (styles & kCaption) style |= WS_CAPTION;
    if (styles & kSystemMenu) style |= WS_SYSMENU;
    if (styles & kMinimizeBox) style |= WS_MINIMIZEBOX;
    if (styles & kModalFrame) style |= DS_MODALFRAME;
    return style;
}

struct ItemClass {
    std::uint16_t windowClass;
    DWORD style;
};

ItemClass ClassOf(ControlKind kind) {
    switch (kind) {
        case ControlKind::AutoCheckBox:
            return {kButtonClass, BS_AUTOCHECKBOX};
        case ControlKind::PushButton:
            return {kButtonClass, BS_PUSHBUTTON};
        case ControlKind::DefPushButton:
            return {kButtonClass, BS_DEFPUSHBUTTON};
        case ControlKind::Edit:
            return {kEditClass, ES_LEFT};
        case ControlKind::MultiLineEdit:
            // Deliberate: the log box scrolls vertically as text is added.
            // Without it the edit control refuses any insertion that would
            // run past its last visible line, so putting a line in front of
            // the history in place would fail after the third line.
            return {kEditClass, ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL};
        case ControlKind::Label:
            return {kStaticClass, SS_LEFT};
        case ControlKind::GroupBox:
            return {kButtonClass, BS_GROUPBOX};
        case ControlKind::Icon:
            return {kStaticClass, SS_ICON};
    }
    // A value outside the cases above is shown as a label.
    return {kStaticClass, SS_LEFT};
}

DWORD RowStyle(std::uint32_t styles) {
    DWORD style = 0;
    if (styles & kTabStop) style |= WS_TABSTOP;
    if (styles & kGroup) style |= WS_GROUP;
    if (styles & kBorder) style |= WS_BORDER;
    // This bit has another meaning for buttons and static controls, so kAutoHScroll belongs on
    // edit rows only.
    if (styles & kAutoHScroll) style |= ES_AUTOHSCROLL;
    return style;
}

std::uint16_t ResourceNumber(std::string_view text) {
    std::uint16_t number = 0;
    // Reads the leading digits: "101" gives 101. Text without them, or a number above 65535,
    // leaves 0.
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

}  // namespace

InMemoryDialogTemplate::InMemoryDialogTemplate(const DialogTemplate& dialogTemplate) {
    AddDialogHeader(dialogTemplate);
    for (const ControlRow& row : dialogTemplate.controls) AddItem(row);
    // Makes the word count even, so that halving it loses nothing: 7 words become 8 and fill 4
    // dwords. With an odd count the copy would run two bytes past the end.
    AlignToDword();
    m_dwords.resize(m_words.size() / 2);
    std::memcpy(m_dwords.data(), m_words.data(), m_words.size() * sizeof(std::uint16_t));
}

void InMemoryDialogTemplate::AddDialogHeader(const DialogTemplate& dialogTemplate) {
    AddWord(1);       // version of the extended template
    AddWord(0xFFFF);  // its signature
    AddDword(0);      // help id
    AddDword((dialogTemplate.styles & kAppWindow) ? WS_EX_APPWINDOW : 0);
    AddDword(DialogWindowStyle(dialogTemplate.styles));
    // Windows reads this many items, so it must match the number of AddItem calls.
    AddWord(static_cast<std::uint16_t>(dialogTemplate.controls.size()));
    // The position is left at 0, 0 because DS_CENTER places the window.
    AddWord(0);
    AddWord(0);
    AddWord(static_cast<std::uint16_t>(dialogTemplate.width));
    AddWord(static_cast<std::uint16_t>(dialogTemplate.height));
    AddWord(0);  // no menu
    AddWord(0);  // the dialog class
    AddText(dialogTemplate.caption);
    AddWord(static_cast<std::uint16_t>(dialogTemplate.fontPointSize));
    AddWord(FW_DONTCARE);
    // Two byte fields share this word: the low byte, stored first, is the italic flag and the high
    // one the character set, so the word is 0x0100.
    AddWord(DEFAULT_CHARSET << 8);  // not italic, then the character set
    AddText(dialogTemplate.fontFace);
}

void InMemoryDialogTemplate::AddItem(const ControlRow& row) {
    // Each item must start on a 4-byte boundary, and the text before it can end on either half.
    AlignToDword();
    const ItemClass itemClass = ClassOf(row.kind);
    AddDword(0);  // help id
    AddDword(0);  // extended style
    AddDword(WS_CHILD | WS_VISIBLE | itemClass.style | RowStyle(row.styles));
    AddWord(static_cast<std::uint16_t>(row.x));
    AddWord(static_cast<std::uint16_t>(row.y));
    AddWord(static_cast<std::uint16_t>(row.width));
    AddWord(static_cast<std::uint16_t>(row.height));
    AddDword(static_cast<std::uint32_t>(row.id));
    // This marker says that the next word is a number and not the start of a string; the icon's
    // resource number below uses it too.
    AddWord(kOrdinal);
    AddWord(itemClass.windowClass);
    if (row.kind == ControlKind::Icon) {
        AddWord(kOrdinal);
        AddWord(ResourceNumber(row.caption));
    } else {
        AddText(row.caption);
    }
    AddWord(0);  // no creation data
}

void InMemoryDialogTemplate::AddWord(std::uint16_t value) {
    m_words.push_back(value);
}

void InMemoryDialogTemplate::AddDword(std::uint32_t value) {
    // The low half goes first, as in little-endian memory: 0x50010000 is stored as 0x0000, then
    // 0x5001.
    AddWord(static_cast<std::uint16_t>(value & 0xFFFF));
    AddWord(static_cast<std::uint16_t>(value >> 16));
}

void InMemoryDialogTemplate::AddText(std::string_view utf8) {
    // Windows wide characters are 16 bits, so the cast loses nothing there. Empty text becomes
    // just the closing zero word.
    for (const wchar_t unit : ToWide(utf8)) AddWord(static_cast<std::uint16_t>(unit));
    AddWord(0);
}

void InMemoryDialogTemplate::AlignToDword() {
    if (m_words.size() % 2 != 0) AddWord(0);
}

}  // namespace ui::win32

#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "ui/DialogTemplate.h"
#include "ui/win32/Win32Api.h"

namespace ui::win32 {

// A dialog template table as the extended dialog template Windows creates
// dialogs from: the template's font (so that Windows itself turns dialog
// units into pixels), its window styles, and one item per row in template
// order.
class InMemoryDialogTemplate {
public:
    explicit InMemoryDialogTemplate(const DialogTemplate& dialogTemplate);

    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_dwords.data()); }

private:
    void AddDialogHeader(const DialogTemplate& dialogTemplate);
    void AddItem(const ControlRow& row);
    void AddWord(std::uint16_t value);
    void AddDword(std::uint32_t value);
    void AddText(std::string_view utf8);
    void AlignToDword();

    std::vector<std::uint16_t> m_words;
    // The finished template, DWORD-aligned as Windows requires.
    std::vector<std::uint32_t> m_dwords;
};

}  // namespace ui::win32

#pragma once

#include <cstdint>
#include <span>
#include <variant>

#include "ui/GdiTypes.h"

namespace ui {

inline constexpr int kBnClicked = 0;

enum class MessageKind { SysCommand, Paint, QueryDragIcon, Command, CtlColor };

// One message as the window delivers it to its dialog.
struct Message {
    MessageKind kind = MessageKind::Command;
    int controlId = 0;                  // Command, CtlColor
    int notification = 0;               // Command
    unsigned command = 0;               // SysCommand
    std::intptr_t extra = 0;            // SysCommand
    DeviceContext* dc = nullptr;        // CtlColor
    CtlType ctlType = CtlType::Static;  // CtlColor
    // Filled by the handler.
    IconHandle icon;
    Brush brush;
};

// A row of a dialog's message table: which message, for a command which
// controls (one, or a range of numbers) and notification, and the member
// that handles it. A range's handler is told which control sent it.
template <class Dialog>
struct MessageEntry {
    using VoidHandler = void (Dialog::*)();
    using RangeHandler = void (Dialog::*)(int);
    using SysCommandHandler = void (Dialog::*)(unsigned, std::intptr_t);
    using IconHandler = IconHandle (Dialog::*)();
    using CtlColorHandler = Brush (Dialog::*)(DeviceContext&, int, CtlType);

    MessageKind kind;
    int notification;
    int controlId;
    int lastControlId;
    std::variant<VoidHandler, RangeHandler, SysCommandHandler, IconHandler, CtlColorHandler>
        handler;
};

template <class Dialog>
MessageEntry<Dialog> OnWmSysCommand(void (Dialog::*handler)(unsigned, std::intptr_t)) {
    return {MessageKind::SysCommand, 0, 0, 0, handler};
}
template <class Dialog>
MessageEntry<Dialog> OnWmPaint(void (Dialog::*handler)()) {
    return {MessageKind::Paint, 0, 0, 0, handler};
}
template <class Dialog>
MessageEntry<Dialog> OnWmQueryDragIcon(IconHandle (Dialog::*handler)()) {
    return {MessageKind::QueryDragIcon, 0, 0, 0, handler};
}
template <class Dialog>
MessageEntry<Dialog> OnBnClicked(int controlId, void (Dialog::*handler)()) {
    return {MessageKind::Command, kBnClicked, controlId, controlId, handler};
}
// A click on any control numbered firstId to lastId, both included.
template <class Dialog>
MessageEntry<Dialog> OnBnClickedRange(int firstId, int lastId, void (Dialog::*handler)(int)) {
    return {MessageKind::Command, kBnClicked, firstId, lastId, handler};
}
template <class Dialog>
MessageEntry<Dialog> OnWmCtlColor(Brush (Dialog::*handler)(DeviceContext&, int, CtlType)) {
    return {MessageKind::CtlColor, 0, 0, 0, handler};
}

// Calls the handler of the first entry that takes the message; false when no
// entry does, so that the caller can fall back to default handling.
template <class Dialog>
bool DispatchThroughTable(Dialog& dialog, std::span<const MessageEntry<Dialog>> table,
                          Message& message) {
    using Entry = MessageEntry<Dialog>;
    for (const Entry& entry : table) {
        if (entry.kind != message.kind) continue;
        if (message.kind == MessageKind::Command &&
            (message.controlId < entry.controlId || message.controlId > entry.lastControlId ||
             entry.notification != message.notification)) {
            continue;
        }
        switch (message.kind) {
            case MessageKind::Command:
                if (const auto* range = std::get_if<typename Entry::RangeHandler>(&entry.handler)) {
                    (dialog.**range)(message.controlId);
                } else {
                    (dialog.*std::get<typename Entry::VoidHandler>(entry.handler))();
                }
                break;
            case MessageKind::Paint:
                (dialog.*std::get<typename Entry::VoidHandler>(entry.handler))();
                break;
            case MessageKind::SysCommand:
                (dialog.*std::get<typename Entry::SysCommandHandler>(entry.handler))(
                    message.command, message.extra);
                break;
            case MessageKind::QueryDragIcon:
                message.icon = (dialog.*std::get<typename Entry::IconHandler>(entry.handler))();
                break;
            case MessageKind::CtlColor:
                message.brush = (dialog.*std::get<typename Entry::CtlColorHandler>(entry.handler))(
                    *message.dc, message.controlId, message.ctlType);
                break;
        }
        return true;
    }
    return false;
}

}  // namespace ui

#include "ui/win32/Win32DialogWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <functional>

#include "ui/win32/InMemoryDialogTemplate.h"
#include "ui/win32/WideText.h"

namespace ui::win32 {
namespace {

// Work for the dialog's thread: lParam points to a std::function<void()>.
constexpr UINT kControlAccess = WM_APP + 1;
// Lines are waiting to be put in front of a control's text.
constexpr UINT kDrainPrepends = WM_APP + 2;
// Work posted to the dialog's thread is waiting.
constexpr UINT kRunPosted = WM_APP + 3;

// The dialog this thread shows innermost; a dialog opened from it is its
// owned, modal child.
thread_local Win32DialogWindow* t_innermost = nullptr;

CtlType CtlTypeOf(UINT message) {
    switch (message) {
        case WM_CTLCOLORDLG:
            return CtlType::Dialog;
        case WM_CTLCOLORBTN:
            return CtlType::Button;
        case WM_CTLCOLOREDIT:
            return CtlType::Edit;
        default:
            return CtlType::Static;
    }
}

// A multi-line edit box without ES_WANTRETURN leaves Enter to the dialog, as
// Windows documents it: the dialog's default command, OK when it has no
// default button. Wine's edit control instead keeps Enter and only presses a
// default button that exists, so it is told here, the way the dialog asks,
// that the box does not want that key.
LRESULT CALLBACK LeaveEnterToDialog(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR /*id*/, DWORD_PTR /*data*/) {
    const LRESULT code = DefSubclassProc(control, message, wParam, lParam);
    if (message != WM_GETDLGCODE || lParam == 0) return code;
    const auto* key = reinterpret_cast<const MSG*>(lParam);
    if (key->message != WM_KEYDOWN || key->wParam != VK_RETURN) return code;
    return code & ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTMESSAGE);
}

// Drops the lines of an edit box below its first `maxLines`. The box does not
// wrap (its style scrolls sideways), so the control's lines are the text's.
void KeepFirstLines(HWND box, int maxLines) {
    // Text that ends with a line break has an empty line after it.
    const LRESULT lines = SendMessageW(box, EM_GETLINECOUNT, 0, 0);
    if (lines <= maxLines + 1) return;
    const LRESULT firstDropped = SendMessageW(box, EM_LINEINDEX, static_cast<WPARAM>(maxLines), 0);
    if (firstDropped < 0) return;
    SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(firstDropped), -1);
    SendMessageW(box, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
}

bool IsEdit(HWND control) {
    wchar_t className[16] = {};
    GetClassNameW(control, className, static_cast<int>(std::size(className)));
    return lstrcmpiW(className, L"Edit") == 0;
}

std::wstring WindowText(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

LOGFONTW ToLogFontW(const LogFont& font) {
    LOGFONTW logFont = {};
    logFont.lfHeight = font.height;
    logFont.lfWidth = font.width;
    logFont.lfEscapement = font.escapement;
    logFont.lfOrientation = font.orientation;
    logFont.lfWeight = font.weight;
    logFont.lfItalic = font.italic ? TRUE : FALSE;
    logFont.lfUnderline = font.underline ? TRUE : FALSE;
    logFont.lfStrikeOut = font.strikeOut ? TRUE : FALSE;
    logFont.lfCharSet = static_cast<BYTE>(font.charSet);
    logFont.lfOutPrecision = static_cast<BYTE>(font.outPrecision);
    logFont.lfClipPrecision = static_cast<BYTE>(font.clipPrecision);
    logFont.lfQuality = static_cast<BYTE>(font.quality);
    logFont.lfPitchAndFamily = static_cast<BYTE>(font.pitchAndFamily);
    const std::wstring face = ToWide(font.faceName);
    std::copy_n(face.begin(), std::min(face.size(), std::size(logFont.lfFaceName) - 1),
                logFont.lfFaceName);
    return logFont;
}

}  // namespace

Win32DialogWindow::Win32DialogWindow(CDialogEx& dialog) : m_dialog(dialog) {}

int Win32DialogWindow::RunModal() {
    m_uiThreadId = GetCurrentThreadId();
    const InMemoryDialogTemplate dialogTemplate(m_dialog.Template());
    const HWND owner = t_innermost ? t_innermost->m_hwnd : GetActiveWindow();
    return static_cast<int>(DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialogTemplate.Get(),
                                                    owner, &DialogProc,
                                                    reinterpret_cast<LPARAM>(this)));
}

INT_PTR CALLBACK Win32DialogWindow::DialogProc(HWND hwnd, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        reinterpret_cast<Win32DialogWindow*>(lParam)->m_hwnd = hwnd;
    }
    auto* window = reinterpret_cast<Win32DialogWindow*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    return window ? window->HandleMessage(message, wParam, lParam) : FALSE;
}

INT_PTR Win32DialogWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return Open();
        case WM_DESTROY:
            Close();
            return FALSE;
        case kControlAccess:
            DrainPrepends();
            if (!m_closing) (*reinterpret_cast<std::function<void()>*>(lParam))();
            return TRUE;
        case kDrainPrepends:
            DrainPrepends();
            return TRUE;
        case kRunPosted:
            RunPosted();
            return TRUE;
        default:
            break;
    }
    // Once the dialog has let go of the window, Windows' defaults stand.
    if (!m_open) return FALSE;
    switch (message) {
        case WM_COMMAND: {
            Message command;
            command.kind = MessageKind::Command;
            command.controlId = LOWORD(wParam);
            command.notification = HIWORD(wParam);
            m_dialog.OnMessage(command);
            return TRUE;
        }
        case WM_SYSCOMMAND:
            return OnSysCommand(wParam, lParam);
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
            return OnCtlColor(message, reinterpret_cast<HDC>(wParam),
                              reinterpret_cast<HWND>(lParam));
        case WM_PAINT:
            return OnPaint();
        case WM_QUERYDRAGICON:
            return OnQueryDragIcon();
        default:
            return FALSE;
    }
}

BOOL Win32DialogWindow::Open() {
    m_outer = t_innermost;
    t_innermost = this;
    for (const ControlRow& row : m_dialog.Template().controls) {
        if (row.kind != ControlKind::MultiLineEdit) continue;
        const HWND box = GetDlgItem(m_hwnd, row.id);
        // Deliberate: the log box takes any amount of text. The edit
        // control's default limit of 32,767 characters would make it refuse
        // new lines once the history is that long.
        SendMessageW(box, EM_SETLIMITTEXT, 0, 0);
        SetWindowSubclass(box, &LeaveEnterToDialog, 0, 0);
    }
    m_dialog.SetWindow(this);
    m_open = true;
    // TRUE lets Windows put the focus on the first control with a tab stop.
    return m_dialog.OnInitDialog() ? TRUE : FALSE;
}

void Win32DialogWindow::Close() {
    if (!m_open) return;
    m_open = false;
    m_closing = true;
    m_dialog.OnEndDialog();
    m_dialog.SetWindow(nullptr);
    m_toolTip.reset();
    t_innermost = m_outer;
}

INT_PTR Win32DialogWindow::OnSysCommand(WPARAM command, LPARAM extra) {
    bool toDefault = false;
    bool* const outer = std::exchange(m_sysCommandToDefault, &toDefault);
    Message message;
    message.kind = MessageKind::SysCommand;
    message.command = static_cast<unsigned>(command);
    message.extra = extra;
    m_dialog.OnMessage(message);
    m_sysCommandToDefault = outer;
    // FALSE hands the command, with its original parameters, to Windows.
    return toDefault ? FALSE : TRUE;
}

INT_PTR Win32DialogWindow::OnCtlColor(UINT message, HDC dc, HWND control) {
    // Windows' own colours and brush come first, as the base class's would.
    const LRESULT brush = DefWindowProcW(m_hwnd, message, reinterpret_cast<WPARAM>(dc),
                                         reinterpret_cast<LPARAM>(control));
    DeviceContext colors;
    Message ctlColor;
    ctlColor.kind = MessageKind::CtlColor;
    ctlColor.controlId = GetDlgCtrlID(control);
    ctlColor.ctlType = CtlTypeOf(message);
    ctlColor.dc = &colors;
    m_dialog.OnMessage(ctlColor);
    if (colors.TextColor()) SetTextColor(dc, *colors.TextColor());
    if (colors.BkColor()) SetBkColor(dc, *colors.BkColor());
    if (!ctlColor.brush.color) return static_cast<INT_PTR>(brush);
    OwnedBrush& owned = m_brushes[*ctlColor.brush.color];
    if (!owned) owned.reset(CreateSolidBrush(*ctlColor.brush.color));
    return reinterpret_cast<INT_PTR>(owned.get());
}

INT_PTR Win32DialogWindow::OnPaint() {
    Message paint;
    paint.kind = MessageKind::Paint;
    if (!::IsIconic(m_hwnd)) {
        m_dialog.OnMessage(paint);
        return FALSE;
    }
    // Minimised, the dialog draws its picture itself.
    PAINTSTRUCT paintStruct;
    m_paintDc = BeginPaint(m_hwnd, &paintStruct);
    m_dialog.OnMessage(paint);
    EndPaint(m_hwnd, &paintStruct);
    m_paintDc = nullptr;
    return TRUE;
}

INT_PTR Win32DialogWindow::OnQueryDragIcon() {
    Message query;
    query.kind = MessageKind::QueryDragIcon;
    m_dialog.OnMessage(query);
    if (query.icon.resourceId == 0) return FALSE;
    return reinterpret_cast<INT_PTR>(Icon(query.icon, GetSystemMetrics(SM_CXICON)));
}

HICON Win32DialogWindow::Icon(IconHandle icon, int sizePx) {
    OwnedIcon& owned = m_icons[{icon.resourceId, sizePx}];
    if (!owned) {
        owned.reset(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                                  MAKEINTRESOURCEW(icon.resourceId), IMAGE_ICON,
                                                  sizePx, sizePx, LR_DEFAULTCOLOR)));
    }
    return owned.get();
}

template <class Result, class Access>
Result Win32DialogWindow::OnUiThread(Result closed, Access&& access) {
    if (OnUiThread()) return access();
    if (m_closing) return closed;
    Result result = closed;
    std::function<void()> task = [&] { result = access(); };
    // No lock is held here: the dialog's thread may need any of them to
    // get to this message.
    SendMessageW(m_hwnd, kControlAccess, 0, reinterpret_cast<LPARAM>(&task));
    return result;
}

unsigned Win32DialogWindow::IsDlgButtonChecked(int id) {
    return OnUiThread(0u, [&] { return ::IsDlgButtonChecked(m_hwnd, id); });
}

void Win32DialogWindow::SetCheck(int id, int state) {
    OnUiThread(false, [&] {
        CheckDlgButton(m_hwnd, id, static_cast<UINT>(state));
        return true;
    });
}

void Win32DialogWindow::EnableWindow(int id, bool enable) {
    OnUiThread(false, [&] {
        if (const HWND control = GetDlgItem(m_hwnd, id)) ::EnableWindow(control, enable);
        return true;
    });
}

bool Win32DialogWindow::IsWindowEnabled(int id) {
    return OnUiThread(false, [&] {
        const HWND control = GetDlgItem(m_hwnd, id);
        return control && ::IsWindowEnabled(control);
    });
}

std::string Win32DialogWindow::GetDlgItemText(int id) {
    return OnUiThread(std::string(), [&]() -> std::string {
        const HWND control = GetDlgItem(m_hwnd, id);
        return control ? ToUtf8(WindowText(control)) : std::string();
    });
}

void Win32DialogWindow::SetDlgItemText(int id, const std::string& text) {
    OnUiThread(false, [&] {
        SetDlgItemTextW(m_hwnd, id, ToWide(text).c_str());
        return true;
    });
}

// Lines join one queue in the order they are written, whatever the thread;
// the dialog's thread applies the queue in that order, and before any other
// access a thread hands it, so a later access never overtakes a line.
void Win32DialogWindow::PrependDlgItemText(int id, const std::string& text) {
    const bool wake = m_prepends.Push(id, text);
    if (OnUiThread()) {
        DrainPrepends();
    } else if (wake && !m_closing) {
        PostMessageW(m_hwnd, kDrainPrepends, 0, 0);
    }
}

// An edit control takes the line in place, in front of its history, which
// is not copied; the user's selection moves along with the text it is in,
// and the view returns to the top, where the newest line is.
void Win32DialogWindow::DrainPrepends() {
    for (const PrependQueue::Run& run : m_prepends.Take()) {
        const HWND control = GetDlgItem(m_hwnd, run.id);
        if (!control) continue;
        const std::wstring text = ToWide(run.text);
        if (!IsEdit(control)) {
            SetWindowTextW(control, (text + WindowText(control)).c_str());
            continue;
        }
        DWORD selectionStart = 0;
        DWORD selectionEnd = 0;
        SendMessageW(control, EM_GETSEL, reinterpret_cast<WPARAM>(&selectionStart),
                     reinterpret_cast<LPARAM>(&selectionEnd));
        SendMessageW(control, EM_SETSEL, 0, 0);
        SendMessageW(control, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessageW(control, EM_SETSEL, selectionStart + text.size(), selectionEnd + text.size());
        if (const auto limit = m_prepends.LineLimit(run.id)) {
            KeepFirstLines(control, *limit);
        }
        const LRESULT firstVisibleLine = SendMessageW(control, EM_GETFIRSTVISIBLELINE, 0, 0);
        SendMessageW(control, EM_LINESCROLL, 0, -firstVisibleLine);
    }
}

void Win32DialogWindow::LimitDlgItemLines(int id, int maxLines) {
    m_prepends.LimitLines(id, maxLines);
}

void Win32DialogWindow::PostToUiThread(std::function<void()> work) {
    if (m_posted.Push(std::move(work)) && !m_closing) PostMessageW(m_hwnd, kRunPosted, 0, 0);
}

void Win32DialogWindow::RunPosted() {
    for (const std::function<void()>& work : m_posted.Take()) {
        if (!m_closing) work();
    }
}

void Win32DialogWindow::SetToolTip(int id, const std::string& text) {
    const HWND control = GetDlgItem(m_hwnd, id);
    if (!control) return;
    if (!m_toolTip) {
        const INITCOMMONCONTROLSEX classes = {sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
        InitCommonControlsEx(&classes);
        // Always tips: the dialog need not be active, as while a run clicks
        // in another window.
        m_toolTip.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                                        nullptr, GetModuleHandleW(nullptr), nullptr));
        if (!m_toolTip) return;
    }
    std::wstring wide = ToWide(text);
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = m_hwnd;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = wide.data();
    // A control's earlier tip gives way to the new one.
    SendMessageW(m_toolTip.get(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(m_toolTip.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Win32DialogWindow::SetIcon(IconHandle icon, bool big) {
    const int sizePx = GetSystemMetrics(big ? SM_CXICON : SM_CXSMICON);
    SendMessageW(m_hwnd, WM_SETICON, big ? ICON_BIG : ICON_SMALL,
                 reinterpret_cast<LPARAM>(Icon(icon, sizePx)));
}

void Win32DialogWindow::SetFont(int id, const LogFont& font, bool redraw) {
    const HWND control = GetDlgItem(m_hwnd, id);
    if (!control) return;
    const LOGFONTW logFont = ToLogFontW(font);
    OwnedFont created(CreateFontIndirectW(&logFont));
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(created.get()), redraw);
    // The control no longer uses the font it had before.
    m_fonts[id] = std::move(created);
}

void Win32DialogWindow::AppendSystemMenuSeparator() {
    if (const HMENU menu = GetSystemMenu(m_hwnd, FALSE))
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
}

void Win32DialogWindow::AppendSystemMenuItem(unsigned command, const std::string& text) {
    if (const HMENU menu = GetSystemMenu(m_hwnd, FALSE))
        AppendMenuW(menu, MF_STRING, command, ToWide(text).c_str());
}

bool Win32DialogWindow::IsIconic() {
    return ::IsIconic(m_hwnd);
}

// Drawing belongs to painting: outside it there is nothing to draw on.
void Win32DialogWindow::DrawIcon(int x, int y, IconHandle icon) {
    if (m_paintDc) ::DrawIcon(m_paintDc, x, y, Icon(icon, GetSystemMetrics(SM_CXICON)));
}

int Win32DialogWindow::ClientWidth() {
    RECT client = {};
    GetClientRect(m_hwnd, &client);
    return client.right - client.left;
}

int Win32DialogWindow::ClientHeight() {
    RECT client = {};
    GetClientRect(m_hwnd, &client);
    return client.bottom - client.top;
}

void Win32DialogWindow::ServeEvents() {
    constexpr DWORD kWaitMs = 10;
    MsgWaitForMultipleObjectsEx(0, nullptr, kWaitMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Left for the loop that owns the thread.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Win32DialogWindow::DefaultSysCommand(unsigned command) {
    if (m_sysCommandToDefault) {
        *m_sysCommandToDefault = true;
    } else {
        DefWindowProcW(m_hwnd, WM_SYSCOMMAND, command, 0);
    }
}

void Win32DialogWindow::EndDialog(int result) {
    m_closing = true;
    ::EndDialog(m_hwnd, result);
}

}  // namespace ui::win32

/*
 * Builds Qt widgets from a dialog template and translates between them and a message-driven
 * dialog. Clicks, keys, painting and close requests become Message objects passed to OnMessage,
 * and the dialog acts back through the window's methods. Methods that read or set text, checks and
 * enabling reach the widgets through OnUiThread, and prepended text goes through a queue and the
 * mailbox; methods such as SetFont and SetToolTip touch widgets directly and belong on the UI
 * thread. Open comes before the event loop and Close after it.
 */
#include "ui/qt/QtDialogWindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>

#include "ui/qt/IconResources.h"
#include "ui/qt/StaticText.h"

namespace ui {
namespace {

constexpr unsigned kScMinimize = 0xF020;
constexpr unsigned kScClose = 0xF060;
constexpr int kIconPixels = 32;

QColor ToQColor(ColorRef color) {
    // Red is the lowest byte and blue the third, so 0x0000FF is pure red.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

// Multi-line edit boxes keep CR LF line ends in their text, as callers
// expect; the widget itself separates lines with LF.
QString ToWidgetText(const std::string& text) {
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::string FromWidgetText(const QString& text) {
    // Each LF becomes CR LF, so a lone LF that was set comes back as CR LF.
    return QString(text).replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toStdString();
}

// Drops the blocks of a document below its first `maxLines` lines. Text that
// ends with a line break has an empty block after it, which stays.
void KeepFirstLines(QTextDocument& document, int maxLines) {
    // One block more than the limit is let through for the empty one after a final break: with a
    // limit of 3, three lines that each end in a break make 4 blocks and stay whole.
    if (document.blockCount() <= maxLines + 1) return;
    // Blocks count from 0, so the cut starts right after the last kept line's break. That break
    // survives and leaves the empty last block.
    QTextCursor cursor(document.findBlockByNumber(maxLines));
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

Qt::WindowFlags FlagsFor(const DialogTemplate& dialogTemplate) {
    // CustomizeWindowHint switches off Qt's default title bar hints, so that only those the
    // template asks for appear.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (dialogTemplate.styles & kCaption) flags |= Qt::WindowTitleHint;
    if (dialogTemplate.styles & kSystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dialogTemplate.styles & kMinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
    // Qt::Dialog includes the Qt::Window bit, so the mask clears both and the window bit has to be
    // put back.
    if (dialogTemplate.styles & kAppWindow) flags = (flags & ~Qt::Dialog) | Qt::Window;
    return flags;
}

}  // namespace

// m_baseUnits is measured from m_font, so m_font must stay declared before it. The dialog does not
// know of the window until Open attaches it.
QtDialogWindow::QtDialogWindow(CDialogEx& dialog, QWidget* parent)
    : QDialog(parent, FlagsFor(dialog.Template())),
      m_dialog(dialog),
      m_font(DialogFont(dialog.Template())),
      m_baseUnits(DialogBaseUnits::ForFont(m_font)) {
    setWindowTitle(QString::fromUtf8(dialog.Template().caption));
    setFont(m_font);
    setFixedSize(m_baseUnits.ToPixelsX(dialog.Template().width),
                 m_baseUnits.ToPixelsY(dialog.Template().height));
    m_systemMenu = new QMenu(this);
    m_systemMenu->addAction(QStringLiteral("关闭(&C)"), this, [this] { SendSysCommand(kScClose); });
    BuildControls();
}

// Ends the dialog if nobody called Close; after an earlier Close this does nothing. The dialog
// must therefore outlive the window. The controls and the mailbox still exist while this body
// runs.
QtDialogWindow::~QtDialogWindow() {
    Close();
}

void QtDialogWindow::Open() {
    // Attached before OnInitDialog, so that the dialog can already reach its controls from there.
    m_dialog.SetWindow(this);
    m_open = true;
    if (!m_dialog.OnInitDialog()) return;
    for (const ControlRow& row : m_dialog.Template().controls) {
        if (row.styles & kTabStop) {
            if (QWidget* control = Control(row.id)) control->setFocus();
            break;
        }
    }
}

void QtDialogWindow::Close() {
    if (!m_open) return;
    m_open = false;
    // Set before OnEndDialog, which waits for the workers: a worker that calls in from now on gets
    // its default answer instead of waiting for this thread, which is itself waiting for the
    // worker.
    m_closing = true;
    m_dialog.OnEndDialog();
    // Detached last, so that the dialog still has its window during OnEndDialog.
    m_dialog.SetWindow(nullptr);
}

void QtDialogWindow::BuildControls() {
    // The order of the rows matters: Qt takes both the default tab order and the stacking of
    // siblings from the order of creation.
    for (const ControlRow& row : m_dialog.Template().controls) {
        QWidget* control = CreateControl(row);
        control->setGeometry(m_baseUnits.ToPixels(row));
        control->setFocusPolicy((row.styles & kTabStop) ? Qt::StrongFocus : Qt::NoFocus);
        // The filter sees a key before the control does, which is how Enter and Esc become
        // commands wherever the focus is.
        control->installEventFilter(this);
        // Rows with kStaticId get no entry in the map, so Control does not find them and they
        // cannot be changed by id.
        if (row.id != kStaticId) {
            control->setObjectName(QString::number(row.id));
            m_controls[row.id] = control;
        }
    }
}

QWidget* QtDialogWindow::CreateControl(const ControlRow& row) {
    const QString caption = QString::fromUtf8(row.caption);
    const int id = row.id;
    switch (row.kind) {
        case ControlKind::AutoCheckBox: {
            auto* box = new QCheckBox(caption, this);
            // The clicked signal does not fire on setChecked, so SetCheck changes the box without
            // sending the dialog a command.
            connect(box, &QCheckBox::clicked, this, [this, id] { SendCommand(id); });
            return box;
        }
        case ControlKind::PushButton:
        case ControlKind::DefPushButton: {
            auto* button = new QPushButton(caption, this);
            // An auto-default button in a QDialog becomes the default one when it gets the focus;
            // switching that off keeps the template's choice.
            button->setAutoDefault(false);
            button->setDefault(row.kind == ControlKind::DefPushButton);
            connect(button, &QPushButton::clicked, this, [this, id] { SendCommand(id); });
            return button;
        }
        case ControlKind::Edit:
            return new QLineEdit(caption, this);
        case ControlKind::MultiLineEdit: {
            auto* edit = new QPlainTextEdit(caption, this);
            edit->setLineWrapMode(QPlainTextEdit::NoWrap);
            edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            return edit;
        }
        case ControlKind::Label:
            return new StaticText(
                caption,
                [this, id] {
                    // Asked again at each paint, so a colour the dialog changes shows at the next
                    // repaint. A colour it leaves unset stays empty. The id is captured by value,
                    // so the lambda does not depend on the row.
                    const DeviceContext dc = ControlColors(id, CtlType::Static);
                    StaticText::Colors colors;
                    if (dc.TextColor()) colors.text = ToQColor(*dc.TextColor());
                    if (dc.BkColor()) colors.textBackground = ToQColor(*dc.BkColor());
                    return colors;
                },
                this);
        case ControlKind::GroupBox: {
            auto* frame = new QGroupBox(caption, this);
            // A frame drawn over the controls it surrounds must not take
            // their clicks.
            frame->setAttribute(Qt::WA_TransparentForMouseEvents);
            return frame;
        }
        case ControlKind::Icon: {
            auto* label = new QLabel(this);
            // An icon row carries its resource number as the caption; text that is not a number
            // gives 0.
            label->setPixmap(IconFromResource(IconHandle{caption.toInt()}).pixmap(kIconPixels));
            return label;
        }
    }
    // Reached only by a kind without a case above. A plain widget keeps BuildControls from working
    // on null.
    return new QWidget(this);
}

QWidget* QtDialogWindow::Control(int id) const {
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

template <class Result, class Access>
Result QtDialogWindow::OnUiThread(Result closed, Access&& access) {
    // The UI thread runs the access directly: queued in the mailbox, it would wait for the very
    // thread that has to serve it.
    if (QThread::currentThread() == thread()) return access();
    // Refused before anything is queued, because the UI thread may be waiting for this caller to
    // finish.
    if (m_closing) return closed;
    Result result = closed;
    // The caller blocks here, which is why the task can write into a local. False means the
    // mailbox shut before the task ran.
    if (!m_mailbox.Call([&] { result = access(); })) return closed;
    return result;
}

unsigned QtDialogWindow::IsDlgButtonChecked(int id) {
    return OnUiThread(0u, [&]() -> unsigned {
        auto* button = qobject_cast<QAbstractButton*>(Control(id));
        // An unknown id, or a control that is not a button, reads as unchecked.
        return button && button->isChecked() ? 1u : 0u;
    });
}

void QtDialogWindow::SetCheck(int id, int state) {
    // OnUiThread needs a value to return, so the writers hand back a bool that nobody reads.
    OnUiThread(false, [&] {
        if (auto* button = qobject_cast<QAbstractButton*>(Control(id)))
            button->setChecked(state != 0);
        return true;
    });
}

void QtDialogWindow::EnableWindow(int id, bool enable) {
    OnUiThread(false, [&] {
        if (QWidget* control = Control(id)) control->setEnabled(enable);
        return true;
    });
}

bool QtDialogWindow::IsWindowEnabled(int id) {
    return OnUiThread(false, [&] {
        QWidget* control = Control(id);
        return control && control->isEnabled();
    });
}

std::string QtDialogWindow::GetDlgItemText(int id) {
    // An unknown id and a control of another class, such as a group box, give an empty string, as
    // does a closing window to other threads.
    return OnUiThread(std::string(), [&]() -> std::string {
        QWidget* control = Control(id);
        if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text().toStdString();
        if (auto* box = qobject_cast<QPlainTextEdit*>(control))
            return FromWidgetText(box->toPlainText());
        if (auto* label = qobject_cast<QLabel*>(control)) return label->text().toStdString();
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            return button->text().toStdString();
        return {};
    });
}

void QtDialogWindow::SetDlgItemText(int id, const std::string& text) {
    // A control belongs to just one of these classes, so at most one branch acts. For an unknown
    // id each cast gives null and nothing happens.
    OnUiThread(false, [&] {
        QWidget* control = Control(id);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setText(QString::fromStdString(text));
        // The line limit is not applied to text set here; it takes effect when text is next
        // prepended.
        if (auto* box = qobject_cast<QPlainTextEdit*>(control))
            box->setPlainText(ToWidgetText(text));
        if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(QString::fromStdString(text));
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(QString::fromStdString(text));
        return true;
    });
}

// Lines join one queue in the order they are written, whatever the thread;
// the UI thread applies the queue in that order. Inserting at the start of
// the document does not copy the history that is already there.
void QtDialogWindow::PrependDlgItemText(int id, const std::string& text) {
    // The UI thread goes through the queue too, so that text other threads queued earlier is put
    // in before its own.
    const bool wake = m_prepends.Push(id, text);
    if (QThread::currentThread() == thread()) {
        // A drain already posted by another thread then finds the queue empty and does nothing.
        DrainPrepends();
    } else if (wake) {
        m_mailbox.Post([this] { DrainPrepends(); });
    }
}

void QtDialogWindow::DrainPrepends() {
    for (const PrependQueue::Run& run : m_prepends.Take()) {
        // Text for an unknown id, or for a control that is neither kind of edit box, is dropped.
        if (auto* box = qobject_cast<QPlainTextEdit*>(Control(run.id))) {
            QTextDocument& document = *box->document();
            // Deliberate: the program's lines are not the user's edits and
            // are left off the undo stack, which would otherwise keep every
            // line ever written, and every line the limit dropped; turning
            // it off also forgets what the user could have undone, as the
            // lines just moved it.
            document.setUndoRedoEnabled(false);
            // A cursor of its own does the insertion, so the widget's cursor and selection are not
            // replaced.
            QTextCursor cursor(&document);
            cursor.movePosition(QTextCursor::Start);
            cursor.insertText(ToWidgetText(run.text));
            // Trimmed after the insertion: the newest lines are on top, so the oldest fall off the
            // end.
            if (const auto limit = m_prepends.LineLimit(run.id)) {
                KeepFirstLines(document, *limit);
            }
            document.setUndoRedoEnabled(true);
        } else if (auto* edit = qobject_cast<QLineEdit*>(Control(run.id))) {
            edit->setText(QString::fromStdString(run.text) + edit->text());
        }
    }
}

void QtDialogWindow::LimitDlgItemLines(int id, int maxLines) {
    // The limit is stored without a lock, so this belongs on the UI thread. Lines already in the
    // box stay until the next prepend trims them.
    m_prepends.LimitLines(id, maxLines);
}

// Posted also from the UI thread, so that the work comes after the event
// being handled, as it would from any other thread.
void QtDialogWindow::PostToUiThread(std::function<void()> work) {
    m_mailbox.Post([this, work = std::move(work)] {
        // Tested when the work runs rather than when it is posted, so work queued before Close is
        // dropped after it.
        if (!m_closing) work();
    });
}

void QtDialogWindow::SetToolTip(int id, const std::string& text) {
    if (QWidget* control = Control(id)) control->setToolTip(QString::fromStdString(text));
}

void QtDialogWindow::SetIcon(IconHandle icon, bool /*big*/) {
    setWindowIcon(IconFromResource(icon));
}

void QtDialogWindow::SetFont(int id, const LogFont& font, bool redraw) {
    QWidget* control = Control(id);
    if (!control) return;
    QFont qfont;
    qfont.setFamilies(QStringList{QString::fromStdString(font.faceName), QStringLiteral("SimSun"),
                                  QStringLiteral("WenQuanYi Micro Hei"),
                                  QStringLiteral("Noto Sans CJK SC")});
    // The upper four bits hold the font family; whichever family is set, the hint is sans serif.
    if (font.pitchAndFamily & 0xF0) qfont.setStyleHint(QFont::SansSerif);
    // The sign is dropped, so heights of -12 and 12 both give 12 pixels.
    qfont.setPixelSize(font.height > 0 ? font.height : -font.height);
    // The cast needs both weight scales to agree, with 400 as normal and 700 as bold.
    qfont.setWeight(static_cast<QFont::Weight>(font.weight));
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setStrikeOut(font.strikeOut);
    control->setFont(qfont);
    if (redraw) control->update();
}

void QtDialogWindow::AppendSystemMenuSeparator() {
    m_systemMenu->addSeparator();
}

void QtDialogWindow::AppendSystemMenuItem(unsigned command, const std::string& text) {
    const QString caption = QString::fromStdString(text);
    m_systemMenu->addAction(caption, this, [this, command] { SendSysCommand(command); });
    // The menu is reached by right-clicking the dialog; its item also works
    // from the keyboard as Alt plus its underlined letter.
    const qsizetype amp = caption.indexOf(QLatin1Char('&'));
    // A caption without an ampersand, or with one at the very end, gets a menu item but no
    // shortcut.
    if (amp < 0 || amp + 1 >= caption.size()) return;
    // Qt's key codes for letters and digits equal their upper-case character codes, so a caption
    // with &a gives Alt+A.
    const auto key = static_cast<Qt::Key>(caption.at(amp + 1).toUpper().unicode());
    auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | key), this);
    connect(shortcut, &QShortcut::activated, this, [this, command] { SendSysCommand(command); });
}

bool QtDialogWindow::IsClosing() {
    return m_closing;
}

bool QtDialogWindow::IsIconic() {
    return isMinimized();
}

void QtDialogWindow::DrawIcon(int x, int y, IconHandle icon) {
    // Qt lets a widget be painted only during its paint event, so the dialog may call this only
    // while it handles the Paint message.
    QPainter painter(this);
    painter.drawPixmap(x, y, IconFromResource(icon).pixmap(kIconPixels));
}

int QtDialogWindow::ClientWidth() {
    return width();
}

int QtDialogWindow::ClientHeight() {
    return height();
}

void QtDialogWindow::ServeEvents() {
    // Lets a loop on the UI thread keep the window and the mailbox served: events run for up to
    // about 10 ms, and the short sleep keeps such a loop from spinning.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
}

void QtDialogWindow::DefaultSysCommand(unsigned command) {
    // Windows keeps the low four bits of a system command for itself, so 0xF063 still counts as
    // kScClose. Close becomes Cancel, which leaves the decision to the dialog; commands without a
    // case do nothing.
    switch (command & 0xFFF0) {
        case kScClose:
            SendCommand(kIdCancel);
            break;
        case kScMinimize:
            showMinimized();
            break;
        default:
            break;
    }
}

void QtDialogWindow::EndDialog(int result) {
    // Set before done, so that closeEvent lets a close that comes with it through instead of
    // sending the dialog another close command.
    m_ending = true;
    done(result);
}

void QtDialogWindow::SendCommand(int id) {
    Message message;
    message.kind = MessageKind::Command;
    message.controlId = id;
    message.notification = kBnClicked;
    // The dialog handles the message before this returns and may call EndDialog from within it.
    m_dialog.OnMessage(message);
}

void QtDialogWindow::SendSysCommand(unsigned command) {
    Message message;
    message.kind = MessageKind::SysCommand;
    message.command = command;
    m_dialog.OnMessage(message);
}

DeviceContext QtDialogWindow::ControlColors(int id, CtlType kind) {
    DeviceContext dc;
    Message message;
    message.kind = MessageKind::CtlColor;
    message.controlId = id;
    message.ctlType = kind;
    // The device context lives on this stack frame, so the handler must fill it in before
    // OnMessage returns and must not keep the pointer.
    message.dc = &dc;
    m_dialog.OnMessage(message);
    return dc;
}

// Enter on a push button clicks it; anywhere else it is the OK command. Esc
// is Cancel. The log box takes no line breaks from the keyboard.
bool QtDialogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // A check box is not a QPushButton, so Enter on one is the OK command and does not
            // toggle it.
            if (auto* button = qobject_cast<QPushButton*>(watched)) {
                button->click();
            } else {
                SendCommand(kIdOk);
            }
            // Returning true ends the key here. Otherwise the control or QDialog would handle it
            // as well and could act on it a second time.
            return true;
        }
        if (key == Qt::Key_Escape) {
            SendCommand(kIdCancel);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void QtDialogWindow::closeEvent(QCloseEvent* event) {
    // Only a close after EndDialog goes through. The title bar's button is refused and sent as
    // kScClose instead; if the dialog hands that to DefaultSysCommand, it becomes Cancel.
    if (m_ending) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
    SendSysCommand(kScClose);
}

void QtDialogWindow::reject() {
    // QDialog's own version would end the dialog at once; this way the dialog decides. EndDialog
    // calls done directly and does not come through here.
    SendCommand(kIdCancel);
}

void QtDialogWindow::paintEvent(QPaintEvent* /*event*/) {
    Message message;
    message.kind = MessageKind::Paint;
    m_dialog.OnMessage(message);
}

void QtDialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    m_systemMenu->exec(event->globalPos());
}

}  // namespace ui

/*
 * Drives the dialog as a user would, with mouse clicks, keys and system commands, and checks what
 * the window then shows: enabled edits, dialog results, log lines, menu items, the About box and
 * painted colours. Most checks look a control up by its id and cast it to the Qt class whose state
 * they read. Result 1 stands for OK and 2 for cancel. A test that needs the dialog again after it
 * has ended calls ReopenWindow() first.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/ControlIds.h"
#include "app/SlotTable.h"
#include "support/LogLines.h"
#include "support/LogText.h"
#include "support/StatusTexts.h"
#include "tests/ui/QtDialogFixture.h"

namespace {

// Works for check boxes and push buttons alike; the cast gives null for any other widget, so pass
// only ids of buttons.
bool Checked(QWidget* widget) {
    return qobject_cast<QAbstractButton*>(widget)->isChecked();
}

class DialogBehaviour : public QtDialogFixture {};

TEST_F(DialogBehaviour, FirstState) {
    for (const Slot& slot : kSlots) {
        EXPECT_FALSE(Checked(Control(slot.imageCheck)));
        EXPECT_FALSE(Checked(Control(slot.regionSwitch)));
        for (const int edit : slot.regionEdits) EXPECT_FALSE(Control(edit)->isEnabled()) << edit;
    }
    EXPECT_FALSE(Checked(Control(ids::kDebugCheck)));
    EXPECT_TRUE(Checked(Control(ids::kTask1Check)));
    EXPECT_FALSE(Checked(Control(ids::kTask2Check)));
    EXPECT_FALSE(Checked(Control(ids::kTask3Check)));
    for (const int edit : {ids::kClickXEdit, ids::kClickYEdit, ids::kIntervalEdit}) {
        EXPECT_TRUE(Control(edit)->isEnabled());
        EXPECT_EQ(qobject_cast<QLineEdit*>(Control(edit))->text(), QString());
    }
    EXPECT_EQ(qobject_cast<QLabel*>(Control(ids::kStatusLine))->text(), QString());
    EXPECT_EQ(window->focusWidget(), Control(ids::kImageChecks[0]));
}

// A run left overnight writes far more lines than the box keeps: the box
// shows the newest, newest first, and the run log file keeps every one.
TEST_F(DialogBehaviour, LogBoxKeepsTheNewestLinesAndTheFileKeepsAll) {
    constexpr int kWritten = kLogBoxLines + 7;
    for (int line = 0; line < kWritten; ++line) dialog.AppendRunLog("line " + std::to_string(line));

    const std::vector<std::string> shown =
        support::BoxMessages(window->GetDlgItemText(ids::kLogBox));
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(kLogBoxLines));
    EXPECT_EQ(shown.front(), "line " + std::to_string(kWritten - 1));
    EXPECT_EQ(shown.back(), "line 7");
    const std::vector<std::string> kept = support::ReadFileMessages(support::kRunLogFile);
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(kWritten));
    // The file runs the other way round from the box: oldest line first.
    EXPECT_EQ(kept.front(), "line 0");
}

// A day's run writes hundreds of thousands of lines: none of them, and none
// that the line limit dropped, may stay on the box's undo stack.
TEST_F(DialogBehaviour, LogLinesStayOffTheUndoStack) {
    auto* box = qobject_cast<QPlainTextEdit*>(Control(ids::kLogBox));
    ASSERT_NE(box, nullptr);
    // Going three lines over the limit makes the box drop lines as well as add them, so both kinds
    // of edit are covered.
    for (int line = 0; line < kLogBoxLines + 3; ++line) dialog.AppendRunLog("line");
    EXPECT_EQ(box->document()->availableUndoSteps(), 0);
    // The user's own typing can still be undone.
    box->setFocus();
    QTest::keyClicks(box, "typed");
    EXPECT_GT(box->document()->availableUndoSteps(), 0);
}

TEST_F(DialogBehaviour, EachRegionSwitchTogglesExactlyItsFourEdits) {
    // Each edit gets its own id as text, so a toggle that cleared or swapped any text would show
    // up below.
    for (const Slot& slot : kSlots) {
        for (const int edit : slot.regionEdits) {
            qobject_cast<QLineEdit*>(Control(edit))->setText(QString::number(edit));
        }
    }
    for (const Slot& slot : kSlots) {
        // The first click ticks the switch and the second unticks it, so every slot is left
        // switched off before the next one is tried.
        for (const bool tick : {true, false}) {
            QTest::mouseClick(Control(slot.regionSwitch), Qt::LeftButton);
            for (const Slot& other : kSlots) {
                for (const int edit : other.regionEdits) {
                    // Both loops take references into the same array, so equal addresses mean the
                    // same slot. After the second click tick is false and every edit must be
                    // disabled.
                    const bool expectEnabled = &other == &slot && tick;
                    EXPECT_EQ(Control(edit)->isEnabled(), expectEnabled) << edit;
                    EXPECT_EQ(qobject_cast<QLineEdit*>(Control(edit))->text(),
                              QString::number(edit));
                }
            }
        }
    }
}

TEST_F(DialogBehaviour, ImageCheckboxEnablesNothing) {
    QTest::mouseClick(Control(kSlots[2].imageCheck), Qt::LeftButton);
    EXPECT_TRUE(Checked(Control(kSlots[2].imageCheck)));
    for (const int edit : kSlots[2].regionEdits) EXPECT_FALSE(Control(edit)->isEnabled());
}

TEST_F(DialogBehaviour, EnterOnCheckboxOrEditEndsWithOk) {
    // The log box is the notable case: a multi-line edit would normally take Enter as a new line,
    // but here it must end the dialog too.
    for (const int id : {ids::kImageChecks[0], ids::kDebugCheck, ids::kClickXEdit, ids::kLogBox}) {
        // The previous pass ended the dialog, so each id needs a window that is open again.
        ReopenWindow();
        QTest::keyClick(Control(id), Qt::Key_Return);
        EXPECT_EQ(window->result(), 1) << id;
        EXPECT_FALSE(window->isVisible()) << id;
    }
}

TEST_F(DialogBehaviour, EscapeAndCloseBoxEndWithCancel) {
    QTest::keyClick(Control(ids::kClickXEdit), Qt::Key_Escape);
    EXPECT_EQ(window->result(), 2);
    EXPECT_FALSE(window->isVisible());

    // Escape has already hidden the window and set result 2; without a new window the second half
    // would pass on that old result.
    ReopenWindow();
    window->close();
    EXPECT_EQ(window->result(), 2);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(DialogBehaviour, EnterOnPushButtonClicksIt) {
    Control(ids::kStopButton)->setFocus();
    QTest::keyClick(Control(ids::kStopButton), Qt::Key_Return);
    EXPECT_TRUE(window->isVisible());
    // The status text proves that the button's action ran, not just that Enter failed to close the
    // dialog.
    EXPECT_EQ(qobject_cast<QLabel*>(Control(ids::kStatusLine))->text(),
              QString::fromUtf8(statustext::kStopped));
}

TEST_F(DialogBehaviour, ContextMenuEndsWithSeparatorAndAboutItem) {
    const QList<QAction*> actions = window->SystemMenu()->actions();
    // Guards the index size() - 2 below, which would be negative for a shorter menu.
    ASSERT_GE(actions.size(), 2);
    EXPECT_TRUE(actions[actions.size() - 2]->isSeparator());
    EXPECT_EQ(actions.back()->text(), QStringLiteral("关于 pixhound(&A)..."));
}

// Opens the About box through `open` and reports what it showed; the box is
// closed with its OK button from inside its own modal loop.
struct AboutSeen {
    // Stays false, with both strings empty, when no modal box is found.
    bool opened = false;
    QString title;
    QString text;
};

AboutSeen OpenAbout(const std::function<void()>& open) {
    AboutSeen seen;
    // Must be queued before open(), because open() does not return while the modal box is up. The
    // box's own event loop fires the timer, the callback reads the box and clicks OK, and that
    // click lets open() return.
    QTimer::singleShot(0, [&seen] {
        QWidget* about = QApplication::activeModalWidget();
        if (!about) return;
        seen.opened = true;
        seen.title = about->windowTitle();
        // Joins the text of all labels, so the version check does not depend on which label holds
        // it.
        for (QLabel* label : about->findChildren<QLabel*>()) seen.text += label->text();
        QPushButton* ok = about->findChild<QPushButton*>();
        if (ok) QTest::mouseClick(ok, Qt::LeftButton);
    });
    open();
    return seen;
}

TEST_F(DialogBehaviour, AboutCommandAndItsNeighboursOpenTheAboutBox) {
    // These sixteen values differ only in their low four bits, and each must open the box. 0x20,
    // the first value past them, is tried in a later test and must not.
    for (unsigned command = 0x10; command <= 0x1F; ++command) {
        const AboutSeen seen = OpenAbout([&] { window->SendSysCommand(command); });
        EXPECT_TRUE(seen.opened) << command;
        EXPECT_EQ(seen.title, QStringLiteral("关于 pixhound"));
        EXPECT_TRUE(seen.text.contains(QStringLiteral("pixhound，1.0 版")))
            << seen.text.toStdString();
    }
    EXPECT_TRUE(window->isVisible());
}

TEST_F(DialogBehaviour, AltAOpensTheAboutBox) {
    // The key goes to the window itself, with no menu opened beforehand.
    const AboutSeen seen =
        OpenAbout([&] { QTest::keyClick(window.get(), Qt::Key_A, Qt::AltModifier); });
    EXPECT_TRUE(seen.opened);
}

TEST_F(DialogBehaviour, OtherSystemCommandsDoNotOpenIt) {
    const AboutSeen seen = OpenAbout([&] { window->SendSysCommand(0x20); });
    EXPECT_FALSE(seen.opened);
    QWidget* leftover = QApplication::activeModalWidget();
    EXPECT_EQ(leftover, nullptr);
}

TEST_F(DialogBehaviour, StatusLinePaintsRedOnGreen) {
    // The status line starts out empty, so Stop is clicked to give it text to paint.
    QTest::mouseClick(Control(ids::kStopButton), Qt::LeftButton);
    QWidget* status = Control(ids::kStatusLine);
    const QImage picture = status->grab().toImage();

    int green = 0;
    int red = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            // The background must be pure green, while red is matched loosely because smoothed
            // glyph edges blend the two colours. Each comparison adds 0 or 1 to its count.
            green += pixel == QColor(0, 255, 0);
            red += pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60;
        }
    }
    EXPECT_GT(green, 0);
    EXPECT_GT(red, 0);
    // The band covers the text only: the far corner keeps the dialog's colour.
    EXPECT_NE(picture.pixelColor(picture.width() - 1, picture.height() - 1), QColor(0, 255, 0));

    // Other labels keep the default colours.
    QLabel* label = nullptr;
    // Plain labels carry no id to look up, so this one is found by its caption.
    for (QLabel* candidate : window->findChildren<QLabel*>()) {
        if (candidate->text() == QStringLiteral("X坐标：")) label = candidate;
    }
    ASSERT_NE(label, nullptr);
    const QImage plain = label->grab().toImage();
    // One green pixel anywhere is enough to fail, and ASSERT stops at the first instead of
    // reporting each.
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x)
            ASSERT_NE(plain.pixelColor(x, y), QColor(0, 255, 0));
    }
}

}  // namespace

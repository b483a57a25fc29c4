// The branch dialog with real widgets: typing through checkNum, the OK check,
// the fixed layout and the values shown for a change.
#include <gtest/gtest.h>

#include "mainwindow/editbranchdialog.h"
#include "model/branchediting.h"
#include "model/branches.h"
#include "support/fakeui.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace zova::gui {
namespace {

using zova::testing::FakeUserInterface;
using zova::testing::Shown;

// Fixture with one EditBranchDialog over a FakeUserInterface. Every message or error the dialog
// raises is recorded in ui.shown instead of opening a real box, and the tests read the texts back
// through ui.texts().
struct BranchDialog : ::testing::Test {
    FakeUserInterface ui;
    EditBranchDialog dialog{ui};

    // Finds the line edits by their object names Edit1 to Edit8, so field(1) is the first field;
    // an index outside 1..8 finds nothing and gives a null pointer.
    QLineEdit* field(int i) { return dialog.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(i)); }
    QPushButton* button(const char* name) { return dialog.findChild<QPushButton*>(QString::fromLatin1(name)); }
    // Fills the eight fields in order, texts[0] into Edit1 through texts[7] into Edit8. setText
    // sends no key presses, which lets the cases below put texts such as a lone space or a lone
    // minus into a field.
    void setTexts(const std::array<const char*, 8>& texts) {
        for (int i = 0; i < 8; ++i) field(i + 1)->setText(QString::fromLatin1(texts[i]));
    }
};

// Typing "1.2.3" refuses only the second dot, with one message, and keeps typing after it, so the
// field ends as "1.23".
TEST_F(BranchDialog, TypedCharactersGoThroughCheckNum) {
    QTest::keyClicks(field(2), "1.2.3");
    EXPECT_EQ(field(2)->text(), "1.23");
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Invalid character: ."});

    // Cleared between the steps so each expectation counts only the messages of its own keys.
    ui.shown.clear();
    // The minus is refused here because a digit stands before the cursor.
    QTest::keyClicks(field(3), "5-");  // a minus after a digit
    QTest::keyClick(field(3), Qt::Key_Home);
    // After Home the cursor is in front of the 5, so this minus is accepted and the text becomes
    // "-5"; the "x" after it is refused.
    QTest::keyClick(field(3), '-');  // in front of the 5
    QTest::keyClicks(field(3), "x");
    EXPECT_EQ(field(3)->text(), "-5");
    EXPECT_EQ(ui.texts(), (std::vector<std::string>{"Invalid character: -", "Invalid character: x"}));
    // Refused characters are reported as plain messages, unlike the "invalid value" that OK
    // reports as an error.
    for (const Shown& s : ui.shown) EXPECT_EQ(s.kind, Shown::Message);

    ui.shown.clear();
    // Backspace deletes the 5 without any message, so a field can be left holding a lone "-"; only
    // OK judges such a text.
    QTest::keyClick(field(3), Qt::Key_End);
    QTest::keyClick(field(3), Qt::Key_Backspace);
    EXPECT_EQ(field(3)->text(), "-");
    EXPECT_TRUE(ui.shown.empty());
}

// Expected maximum lengths and hints: field 1 takes 4 characters and is marked "Required...",
// field 4 takes 3, all other fields take 6, and fields 5 to 8 are marked "Optional".
TEST_F(BranchDialog, MaximumLengthsAndHints) {
    const int maxLengths[] = {4, 6, 6, 3, 6, 6, 6, 6};
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(field(i)->maxLength(), maxLengths[i - 1]) << i;
        // For example, i = 1 expects "Required...", i = 3 expects no hint and i = 6 expects
        // "Optional".
        EXPECT_EQ(field(i)->toolTip(), i == 1 ? "Required..." : i >= 5 ? "Optional" : "") << i;
    }
    // The length limit cuts typing after three characters, so "12345" leaves "123".
    QTest::keyClicks(field(4), "12345");
    EXPECT_EQ(field(4)->text(), "123");
}

TEST_F(BranchDialog, OkChecksTheFields) {
    struct Case {
        const char* name;
        std::array<const char*, 8> texts;
        std::vector<std::string> shown;
        Shown::Kind kind;
    };
    // An empty required field is reported as a missing value in a message, while a lone space or a
    // lone "-" is no number and is reported as an error.
    const Case refused[] = {
        {"empty required field", {"-5", "", "1000", "40", "", "", "", ""}, {"value missing..."}, Shown::Message},
        {"lone space in a required field", {"-5", "100", " ", "40", "", "", "", ""}, {"invalid value"}, Shown::Error},
        {"not a number", {"-", "100", "1000", "40", "", "", "", ""}, {"invalid value"}, Shown::Error},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        // Each refused case starts with an empty record of shown boxes and replaces all eight
        // texts.
        ui.shown.clear();
        setTexts(c.texts);
        QTest::mouseClick(button("OkButton"), Qt::LeftButton);
        EXPECT_EQ(ui.texts(), c.shown);
        ASSERT_FALSE(ui.shown.empty());
        EXPECT_EQ(ui.shown[0].kind, c.kind);
        // Refused input leaves the dialog unaccepted, with its texts intact for the user to
        // correct.
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(field(2)->text(), QString::fromLatin1(c.texts[1]));  // the user's texts stay
    }

    // Accepted case: the empty field 5 and the blank "  " of field 6 both become 0, and " -2.5" is
    // read as -2.5. In a required field a lone space was refused above.
    ui.shown.clear();
    setTexts({"-5", "100", "1000", "40", "", "  ", "7", " -2.5"});
    QTest::mouseClick(button("OkButton"), Qt::LeftButton);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.branch(), (TBranchRecord{-5, 100, 1000, 40, 0, 0, 7, -2.5}));
}

// Return in field 5 acts through the default OK button and accepts the dialog; Escape rejects a
// dialog without raising any message.
TEST_F(BranchDialog, EnterPressesOkAndEscapeCancels) {
    setTexts({"1", "2", "3", "4", "", "", "", ""});
    dialog.show();  // the default button works on a shown dialog only
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(field(5), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // A second dialog on the same fake interface, never shown, is still rejected by Escape.
    EditBranchDialog other(ui);
    QTest::keyClick(other.findChild<QLineEdit*>("Edit1"), Qt::Key_Escape);
    EXPECT_EQ(other.result(), QDialog::Rejected);
    EXPECT_TRUE(ui.shown.empty());
}

// Expected layout: a dialog of 299 x 284, every field at x 160 and 110 pixels wide, every label
// right-aligned and ending at x 132, and two 112 x 39 buttons side by side at x 0 and x 112.
TEST_F(BranchDialog, Layout) {
    EXPECT_EQ(dialog.size(), QSize(299, 284));
    for (int i = 1; i <= 8; ++i) {
        QLineEdit* f = field(i);
        const QPoint at = f->mapTo(&dialog, QPoint(0, 0));
        EXPECT_EQ(at.x(), 160);
        EXPECT_EQ(f->width(), 110);
    }
    // Counting the labels also proves that the dialog has exactly eight QLabel children.
    int labelsEndingAt132 = 0;
    for (const QLabel* l : dialog.findChildren<QLabel*>()) {
        // Maps the label's right edge, not its left, into dialog coordinates.
        EXPECT_EQ(l->mapTo(&dialog, QPoint(l->width(), 0)).x(), 132) << l->text().toStdString();
        EXPECT_TRUE(l->alignment() & Qt::AlignRight);
        ++labelsEndingAt132;
    }
    EXPECT_EQ(labelsEndingAt132, 8);
    QPushButton* ok = button("OkButton");
    QPushButton* cancel = button("CancelButton");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->size(), QSize(112, 39));
    EXPECT_EQ(cancel->size(), QSize(112, 39));
    EXPECT_EQ(ok->mapTo(&dialog, QPoint(0, 0)).x(), 0);
    EXPECT_EQ(cancel->mapTo(&dialog, QPoint(0, 0)).x(), 112);
}

TEST_F(BranchDialog, OnlyTheFirstThreeFieldsSelectAllOnFocus) {
    // Gives every field a non-empty text, so an empty selection in an empty field cannot pass for
    // a selected whole text.
    dialog.setBranch({-5, 120, 2000, 45, 1, 2, 3, 4});
    for (int i = 1; i <= 8; ++i) {
        // Drops any selection left by setText or an earlier focus, so only this focus-in can make
        // one.
        field(i)->deselect();
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(field(i), &in);
        // Fields 1 to 3 select their whole text on a tab focus-in; fields 4 to 8 keep no
        // selection.
        EXPECT_EQ(field(i)->selectedText(), i <= 3 ? field(i)->text() : QString()) << i;
    }
}

TEST_F(BranchDialog, TypingGoesOnAfterTheBoxOfARefusedCharacter) {
    // A refused key opens a box; when it closes the focus comes back to the
    // field without the field being entered again.
    ui.onShow = [this] {
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(field(1), &out);
        QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(field(1), &in);
    };
    // The field is entered once by tab, which selects its text, as fields 1 to 3 do.
    QFocusEvent enter(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(field(1), &enter);
    // The "a" is refused, and the "3" typed after the box still lands behind "12", giving "123".
    // Had the focus return selected all again, the "3" would have replaced the text.
    QTest::keyClicks(field(1), "12a3");
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Invalid character: a"});
    EXPECT_EQ(field(1)->text(), "123");
}

TEST_F(BranchDialog, ShowsValuesInTheShortestFormAndKeepsThemThroughOk) {
    // Each value is shown in its shortest form, without padding or trailing zeros: 45 as "45", 0
    // as "0", 123456.75 as "123456.75". Pressing OK without edits reads the same record back.
    dialog.setBranch({-3.25, 12.5, 123456.75, 45, 0, 0, 0, 0.1});
    const char* expected[] = {"-3.25", "12.5", "123456.75", "45", "0", "0", "0", "0.1"};
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(field(i)->text(), expected[i - 1]) << i;
    QTest::mouseClick(button("OkButton"), Qt::LeftButton);
    EXPECT_EQ(dialog.branch(), (TBranchRecord{-3.25, 12.5, 123456.75, 45, 0, 0, 0, 0.1}));
}

}  // namespace
}  // namespace zova::gui

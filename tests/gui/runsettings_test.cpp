// The run settings and tidal-constant fields: typing, entering and leaving
// them, the withdrawal of results, and "Apply tidal boundary B".
#include "mainwindowfixture.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QStackedWidget>

#include "mainwindow/inputtab.h"

namespace zova::gui::testing {
namespace {

struct RunSettingsTest : MainWindowTest {
    void SetUp() override {
        MainWindowTest::SetUp();
        action(names::kNew)->trigger();
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2)); }
    // Gives the field the focus as the user would, by a click.
    void enter(QWidget* w) {
        click(w);
        ASSERT_TRUE(w->hasFocus()) << w->objectName().toStdString() << " focus: "
                                   << (QApplication::focusWidget()
                                           ? QApplication::focusWidget()->objectName().toStdString()
                                           : "none");
    }
    void type(QLineEdit* field, const char* text) {
        field->clear();
        QTest::keyClicks(field, text);
    }
};

TEST_F(RunSettingsTest, TidalAndDischargeFieldsFilterTypedCharacters) {
    struct Case {
        const char* field;
        const char* typed;
        const char* text;
        std::vector<std::string> messages;
    } cases[] = {
        {"gs2_1", "1.2.3", "1.23", {"Invalid character: ."}},
        {"zo_2", "5-", "5", {"Invalid character: -"}},
        {"zo_1", "-1.5", "-1.5", {}},
        {"am2_1", "123456", "12345", {}},  // five characters at most
        {"Edit64", "15a0", "150", {"Invalid character: a"}},
        {"Edit64", "-2.5", "25", {}},  // the discharge takes whole numbers only
    };
    for (const Case& c : cases) {
        ui.shown.clear();
        enter(edit(c.field));
        type(edit(c.field), c.typed);
        EXPECT_EQ(edit(c.field)->text().toStdString(), c.text) << c.field << " " << c.typed;
        EXPECT_EQ(ui.texts(), c.messages) << c.field << " " << c.typed;
    }
}

TEST_F(RunSettingsTest, DurationWithdrawsResultsOnlyWhenLeftChanged) {
    openAndRun();
    QLineEdit* duration = edit("Edit67");
    enter(duration);
    type(duration, "3");
    type(duration, "2");
    QTest::keyClick(duration, Qt::Key_Return);  // Enter moves on to the river discharge
    EXPECT_TRUE(edit("Edit64")->hasFocus());
    EXPECT_TRUE(resultsShown());

    enter(duration);
    type(duration, "3");
    enter(edit("zo_1"));
    EXPECT_TRUE(resultsHidden());
    EXPECT_FALSE(action(names::kCalculate)->isEnabled());
    EXPECT_TRUE(ui.shown.empty());
}

// Focus that reaches a field only through the window's activation (no
// entering seen) still counts from the text it found there.
TEST_F(RunSettingsTest, AFieldFocusedByActivationAndLeftUnchangedKeepsTheResults) {
    openAndRun();
    for (const char* name : {"Edit7", "Edit67"}) {
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        edit(name)->setFocus(Qt::OtherFocusReason);  // the window is inactive: no focus event yet
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_TRUE(edit(name)->hasFocus()) << name;
        click(edit("am2_1"));  // leaving the calculations moves on to the duration
        EXPECT_FALSE(edit(name)->hasFocus()) << name;
        EXPECT_TRUE(resultsShown()) << name;
    }
    // Activation in between does not forget what the field held on entering.
    QLineEdit* duration = edit("Edit67");
    enter(duration);
    type(duration, "5");
    {
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    }
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    enter(edit("am2_1"));
    EXPECT_TRUE(resultsHidden());
}

// Ctrl+Tab out of a changed field switches to the next tab while leaving
// the field withdraws the results, whose tabs that switch was to show: the
// Input tab stays, and no result page is left on screen.
TEST_F(RunSettingsTest, LeavingAChangedFieldByCtrlTabShowsTheInputTabAlone) {
    openAndRun();
    ASSERT_EQ(window->tabs()->currentIndex(), 0);
    QLineEdit* calculations = edit("Edit7");
    enter(calculations);
    type(calculations, "20");
    QTest::keyClick(calculations, Qt::Key_Tab, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(resultsHidden());
    EXPECT_EQ(window->tabs()->currentIndex(), 0);
    auto* stack = window->tabs()->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->currentIndex(), 0);
    for (int i = 0; i < window->tabs()->count(); ++i)
        EXPECT_EQ(window->tabs()->widget(i)->isVisible(), i == 0) << "page " << i;
}

TEST_F(RunSettingsTest, CalculationsLeftSetsTheTimeStepHint) {
    struct Case {
        const char* output;
        const char* calcs;
        std::string hint;
        std::vector<std::string> messages;
    } cases[] = {
        {"10", "20", "dtCalc(seconds): 30", {}},
        {"10", "7", "dtCalc(seconds): 85.7142857142857", {}},
        {"10", "0", "", {"Invalid value Calculations / output step.    "}},
        {"10", "", "", {"Invalid value Calculations / output step.    "}},
        {"", "5", "", {"'' is not a valid integer value"}},
    };
    QLineEdit* calcs = edit("Edit7");
    for (const Case& c : cases) {
        ui.shown.clear();
        calcs->setToolTip("");
        outputStep()->setEditText(c.output);
        enter(calcs);
        type(calcs, c.calcs);
        click(edit("zo_1"));
        EXPECT_EQ(calcs->toolTip().toStdString(), c.hint) << c.output << "/" << c.calcs;
        EXPECT_EQ(ui.texts(), c.messages) << c.output << "/" << c.calcs;
        // A hint was set: the focus moved on to the duration.
        EXPECT_EQ(edit("Edit67")->hasFocus(), !c.hint.empty()) << c.output << "/" << c.calcs;
    }
}

TEST_F(RunSettingsTest, ChoosingANewOutputStepWithdrawsAndSetsTheHint) {
    openAndRun();  // 60 minutes, 10 calculations
    // Dropping the list and closing it unchanged keeps the results and
    // moves on to the calculations.
    outputStep()->setFocus(Qt::TabFocusReason);
    outputStep()->showPopup();
    outputStep()->hidePopup();
    QCoreApplication::processEvents();
    EXPECT_TRUE(resultsShown());
    EXPECT_EQ(window->focusWidget(), edit("Edit7"));

    QTest::keyClick(outputStep(), Qt::Key_Down);
    EXPECT_EQ(outputStep()->currentText(), "120");
    EXPECT_EQ(edit("Edit7")->toolTip(), "dtCalc(seconds): 720");
    EXPECT_TRUE(resultsHidden());
    // The window's focus field: the offscreen platform leaves the window
    // inactive after a popup.
    EXPECT_EQ(window->focusWidget(), edit("Edit67"));
    QTest::keyClicks(outputStep(), "5");  // typed characters are dropped
    EXPECT_EQ(outputStep()->currentText(), "120");
}

TEST_F(RunSettingsTest, AClickOnTheOutputStepTextOpensTheListOnRelease) {
    action(names::kNew)->trigger();
    QLineEdit* text = outputStep()->lineEdit();
    QTest::mousePress(text, Qt::LeftButton);
    EXPECT_TRUE(outputStep()->hasFocus());
    EXPECT_FALSE(outputStep()->view()->isVisible()) << "a list opened on the press would take the release";
    QTest::mouseRelease(text, Qt::LeftButton);
    EXPECT_TRUE(outputStep()->view()->isVisible());
    outputStep()->hidePopup();
}

TEST_F(RunSettingsTest, StartDateAndTimeAreCheckedOnLeaving) {
    struct Case {
        const char* field;
        const char* typed;
        std::vector<std::string> messages;
    } cases[] = {
        {"MaskEdit20", "31022020", {"Invalid start date"}},
        {"MaskEdit20", "", {"Invalid start date"}},
        {"MaskEdit20", "29022020", {}},
        {"MaskEdit21", "2400", {"Invalid start time"}},
        {"MaskEdit21", "2359", {}},
    };
    for (const Case& c : cases) {
        ui.shown.clear();
        QLineEdit* field = edit(c.field);
        enter(field);
        field->clear();
        field->setCursorPosition(0);
        QTest::keyClicks(field, c.typed);
        QLineEdit* next = edit("jobname");
        next->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(ui.texts(), c.messages) << c.field << " " << c.typed;
        // A refused text keeps the focus in its field; the next field is not entered.
        EXPECT_EQ(field->hasFocus(), !c.messages.empty()) << c.field << " " << c.typed;
        EXPECT_EQ(next->hasFocus(), c.messages.empty()) << c.field << " " << c.typed;
    }
    EXPECT_EQ(window->currentModel().text(zova::field::startDate), "29/02/2020");
    EXPECT_EQ(window->currentModel().text(zova::field::startTime), "23:59");
}

TEST_F(RunSettingsTest, ApplyBoundaryBAndRiverDischargeExcludeEachOther) {
    auto* applyB = window->findChild<QCheckBox*>(names::kApplyBoundaryB);
    QLineEdit* discharge = edit("Edit64");
    QLabel* markerB = window->inputTab()->markerB();
    discharge->setText("150");

    // The keyboard toggles the box without the handler.
    applyB->setFocus();
    QTest::keyClick(applyB, Qt::Key_Space);
    EXPECT_TRUE(applyB->isChecked());
    EXPECT_EQ(discharge->text(), "150");
    QTest::keyClick(applyB, Qt::Key_Space);

    QTest::mouseClick(applyB, Qt::LeftButton, {}, QPoint(8, applyB->height() / 2));
    EXPECT_TRUE(applyB->isChecked());
    EXPECT_EQ(discharge->text(), "");
    EXPECT_TRUE(markerB->isVisible());

    enter(discharge);
    QTest::keyClicks(discharge, "1");
    EXPECT_FALSE(applyB->isChecked());
    EXPECT_TRUE(markerB->isVisible());  // the marker keeps its state

    QTest::mouseClick(applyB, Qt::LeftButton, {}, QPoint(8, applyB->height() / 2));
    QTest::mouseClick(applyB, Qt::LeftButton, {}, QPoint(8, applyB->height() / 2));
    EXPECT_FALSE(applyB->isChecked());
    EXPECT_FALSE(markerB->isVisible());
}

TEST_F(RunSettingsTest, MarkersFollowTheMouseOverTheirPanels) {
    QLabel* markerA = window->inputTab()->markerA();
    QLabel* markerB = window->inputTab()->markerB();
    QWidget* panelA = window->findChild<QWidget*>(names::kTidalPanelA);
    QWidget* panelB = window->findChild<QWidget*>(names::kTidalPanelB);
    QWidget* settings = window->findChild<QWidget*>(names::kRunSettingsPanel);
    const auto colour = [](QLabel* marker) { return marker->palette().color(QPalette::WindowText); };
    // The mouse moves to `where` and the widget there hears it enter.
    const auto moveTo = [](QWidget* where) {
        const QPointF inside(5, 5);
        QCursor::setPos(where->mapToGlobal(inside.toPoint()));
        QEnterEvent enter(inside, inside, where->mapToGlobal(inside));
        QApplication::sendEvent(where, &enter);
    };

    moveTo(panelA);
    EXPECT_EQ(colour(markerA), QColor(Qt::red));
    EXPECT_EQ(colour(markerB), QColor(Qt::black));
    moveTo(panelB);
    EXPECT_EQ(colour(markerA), QColor(Qt::black));
    EXPECT_EQ(colour(markerB), QColor(Qt::red));

    // A menu over panel A had the mouse: the panel heard it enter when the
    // menu closed but never hears it leave. The marker follows the mouse
    // into the next widget all the same.
    moveTo(panelA);
    ASSERT_EQ(colour(markerA), QColor(Qt::red));
    moveTo(settings);
    EXPECT_EQ(colour(markerA), QColor(Qt::black));

    // A modal box that closes with the mouse elsewhere: the window hears it is unblocked.
    moveTo(panelA);
    ASSERT_EQ(colour(markerA), QColor(Qt::red));
    QCursor::setPos(window->mapToGlobal(QPoint(5, 5)));
    QEvent unblocked(QEvent::WindowUnblocked);
    QApplication::sendEvent(window.get(), &unblocked);
    EXPECT_EQ(colour(markerA), QColor(Qt::black));
}

}  // namespace
}  // namespace zova::gui::testing

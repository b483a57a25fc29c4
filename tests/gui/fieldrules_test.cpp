// Every input field, typed into the real controls and set through the rule
// the Python module calls: both take and refuse the same texts, with the
// same words, and end with the same text.
#include "mainwindowfixture.h"
#include "modalscript.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QListWidget>
#include <map>
#include <set>

#include "mainwindow/inputtab.h"
#include "mainwindow/runsettingspanel.h"
#include "model/fieldrules.h"
#include "support/resultsbuilder.h"
#include "views/timeseries/editseries.h"
#include "views/timeseries/preselectedform.h"

namespace zova::gui::testing {
namespace {

// Accepted: both take the text and the field holds `text`. Refused: the
// window shows `boxes` and holds `text`; the module refuses with the first
// box. Dropped: the window drops keys without a word and holds `text`; the
// module refuses with `message`, the rule that dropped them.
enum class Outcome { Accepted, Refused, Dropped };

struct Case {
    std::string field;  // stored name
    std::string typed;  // UTF-8
    Outcome outcome;
    std::string text;                   // what the window's field holds afterwards, as UTF-8
    std::vector<std::string> messages;  // the boxes (Refused) or the module's words (Dropped)
};

Case accepted(std::string field, std::string typed, std::string text) {
    return {std::move(field), std::move(typed), Outcome::Accepted, std::move(text), {}};
}
Case refused(std::string field, std::string typed, std::string text, std::vector<std::string> boxes) {
    return {std::move(field), std::move(typed), Outcome::Refused, std::move(text), std::move(boxes)};
}
Case dropped(std::string field, std::string typed, std::string text, std::string message) {
    return {std::move(field), std::move(typed), Outcome::Dropped, std::move(text), {std::move(message)}};
}

const std::string kCalcs = "Invalid value Calculations / output step.    ";
const std::string kSteps = "Output steps (minutes): one of 5, 10, 20, 30, 40, 60, 120";

// The fields the main window shows, case by case; the model opened before
// holds output step 60 (which the calculations' check reads).
std::vector<Case> mainWindowCases() {
    std::vector<Case> cases = {
        accepted("jobname", "Scheldt 2024", "Scheldt 2024"),
        accepted("jobname", std::string(30, 'J'), std::string(30, 'J')),
        accepted("jobname", "", ""),
        accepted("jobname", "Zoë", "Zoë"),  // one byte in the model, as the file holds it
        dropped("jobname", std::string(31, 'J'), std::string(30, 'J'), "Job name: at most 30 characters"),
        dropped("jobname", "Zo€", "Zo", "Job name: printable Latin-1 characters only"),

        accepted("MaskEdit20", "29022020", "29/02/2020"),
        accepted("MaskEdit20", "29/02/2020", "29/02/2020"),
        accepted("MaskEdit20", "1/3/2026", "01/03/2026"),
        accepted("MaskEdit20", " 1/ 3/2026", "01/03/2026"),
        accepted("MaskEdit20", "1/3/202", "01/03/0202"),
        refused("MaskEdit20", "31/02/2020", "31/02/2020", {"Invalid start date"}),
        refused("MaskEdit20", "00/01/2020", "00/01/2020", {"Invalid start date"}),
        refused("MaskEdit20", "01/03/26", "01/03/26  ", {"Invalid start date"}),  // the year needs three digits
        refused("MaskEdit20", "", "  /  /    ", {"Invalid start date"}),
        dropped("MaskEdit20", "01/03/2026x", "01/03/2026", "Invalid start date"),

        accepted("MaskEdit21", "2359", "23:59"),
        accepted("MaskEdit21", "6:30", "06:30"),
        accepted("MaskEdit21", " 6:30", "06:30"),
        refused("MaskEdit21", "24:00", "24:00", {"Invalid start time"}),
        refused("MaskEdit21", "12:5", "12:5 ", {"Invalid start time"}),  // the minutes need both digits
        refused("MaskEdit21", "", "  :  ", {"Invalid start time"}),
        dropped("MaskEdit21", "12:30:00", "12:30", "Invalid start time"),

        accepted("ComboBox1", "120", "120"),
        accepted("ComboBox1", "5", "5"),
        dropped("ComboBox1", "15", "60", kSteps),
        dropped("ComboBox1", "", "60", kSteps),

        accepted("Edit7", "20", "20"),
        accepted("Edit7", "007", "007"),
        refused("Edit7", "0", "0", {kCalcs}),
        refused("Edit7", "000", "000", {kCalcs}),
        refused("Edit7", "", "", {kCalcs}),
        refused("Edit7", "00a", "00", {kCalcs}),  // the box of leaving, not the dropped key
        dropped("Edit7", "1000", "100", "Calculations / output step: digits only, at most 3"),
        dropped("Edit7", "0.5", "05", "Calculations / output step: digits only, at most 3"),

        accepted("Edit67", "30", "30"),
        accepted("Edit67", "", ""),
        dropped("Edit67", "2.5", "25", "Duration (days): digits only, at most 2"),
        dropped("Edit67", "100", "10", "Duration (days): digits only, at most 2"),
        dropped("Edit67", "-1", "1", "Duration (days): digits only, at most 2"),

        accepted("Edit64", "1500", "1500"),
        accepted("Edit64", "", ""),
        refused("Edit64", "15a0", "150", {"Invalid character: a"}),
        refused("Edit64", "1.2a", "12", {"Invalid character: a"}),
        dropped("Edit64", "1.5", "15", "River Discharge (m3/sec): digits only, at most 7"),
        dropped("Edit64", "-2.5", "25", "River Discharge (m3/sec): digits only, at most 7"),
        // The dropped "-" leaves the field empty, so checkNum lets the second one through too.
        dropped("Edit64", "--5", "5", "River Discharge (m3/sec): digits only, at most 7"),
        // checkNum sees the field's text, from which the first "." was dropped.
        dropped("Edit64", "1.2.3", "123", "River Discharge (m3/sec): digits only, at most 7"),
        dropped("Edit64", "12345678", "1234567", "River Discharge (m3/sec): digits only, at most 7"),
    };
    // The eighteen tidal constants alike, each under its own caption.
    const char* const labels[9] = {"ZO", "gM2", "aM2", "gS2", "aS2", "gK1", "aK1", "gO1", "aO1"};
    for (int b = 0; b < 2; ++b)
        for (int i = 0; i < 9; ++i) {
            const std::string name(b == 0 ? field::boundaryA[i] : field::boundaryB[i]);
            const std::string caption = std::string(labels[i]) + (b == 0 ? " boundary A" : " boundary B");
            for (Case c : {
                     accepted(name, "-1.5", "-1.5"),
                     accepted(name, "0.25", "0.25"),
                     accepted(name, "-", "-"),  // left for the run to refuse
                     refused(name, "1.2.3", "1.23", {"Invalid character: ."}),
                     refused(name, "5-", "5", {"Invalid character: -"}),
                     refused(name, "1e-3", "13", {"Invalid character: e", "Invalid character: -"}),
                     refused(name, "0,5", "05", {"Invalid character: ,"}),
                     refused(name, "€", "", {"Invalid character: €"}),
                     dropped(name, "123456", "12345", caption + ": at most 5 characters"),
                     // The length drops the points before checkNum could refuse the second.
                     dropped(name, "12345..", "12345", caption + ": at most 5 characters"),
                 })
                cases.push_back(c);
        }
    return cases;
}

// The thirty graph-set codes, typed into the dialog "Time Series Graphs".
std::vector<Case> graphSetCases() {
    std::vector<Case> cases;
    for (int s = 1; s <= 5; ++s)
        for (int p = 1; p <= 6; ++p) {
            const std::string name(field::graphSets[s - 1][p - 1]);
            const std::string caption = "Time Series Graphs set " + std::to_string(s) + " field " + std::to_string(p);
            const bool upper = s == 2, shortField = s == 1 && p == 5;
            cases.push_back(accepted(name, "h3", upper ? "H3" : "h3"));
            cases.push_back(accepted(name, "Q12", "Q12"));
            cases.push_back(accepted(name, "hä", upper ? "HÄ" : "hä"));
            cases.push_back(dropped(name, "€1", "1", caption + ": printable Latin-1 characters only"));
            if (shortField) cases.push_back(dropped(name, "M2 - A long", "M2 ", caption + ": at most 3 characters"));
            else cases.push_back(accepted(name, "M2 - A long", upper ? "M2 - A LONG" : "M2 - A long"));
        }
    cases.push_back(dropped("Edit29", "H123", "H12", "Time Series Graphs set 1 field 5: at most 3 characters"));
    return cases;
}

// Every character as a key press with its text, as a keyboard sends it.
void typeKeys(QWidget* w, const std::string& utf8) {
    for (const char32_t c : QString::fromStdString(utf8).toUcs4()) {
        const Qt::Key key = c < 0x80 ? Qt::Key(QChar(c).toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, w, key, QString::fromUcs4(&c, 1), Qt::NoModifier);
    }
}

std::string describe(const Case& c) { return c.field + " [" + c.typed + "]"; }

// The module's verdict on the case: what it would set, or its message.
void checkModule(const Case& c) {
    const int index = fieldIndex(c.field);
    ASSERT_GE(index, 0) << c.field;
    const FieldCheck module = checkFieldText(index, c.typed);
    if (c.outcome == Outcome::Accepted) {
        EXPECT_TRUE(module.accepted) << describe(c) << ": " << module.message;
        EXPECT_EQ(latin1ToUtf8(module.text), c.text) << describe(c);
    } else {
        EXPECT_FALSE(module.accepted) << describe(c) << " taken as " << module.text;
        EXPECT_EQ(module.message, c.messages.front()) << describe(c);
    }
}

// What the window showed and held, against the case.
void checkWindow(const Case& c, const std::vector<std::string>& boxes, const std::string& latin1Text) {
    const std::vector<std::string> expected = c.outcome == Outcome::Refused ? c.messages : std::vector<std::string>{};
    EXPECT_EQ(boxes, expected) << describe(c);
    EXPECT_EQ(latin1ToUtf8(latin1Text), c.text) << describe(c);
}

struct FieldRulesTest : MainWindowTest {
    void SetUp() override {
        MainWindowTest::SetUp();
        const std::string file = path("fields.zvf");
        writeFile(file, runnableModel());  // output step 60, all panels enabled
        open(file);
        ui.shown.clear();
    }
    RunSettingsPanel* settings() const { return window->inputTab()->runSettings(); }

    // Enters the field, empties it, types the case's keys and leaves it.
    void typeIntoMainWindow(const Case& c) {
        QLineEdit* field = edit(c.field);
        ASSERT_NE(field, nullptr) << c.field;
        field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(field->hasFocus()) << c.field;
        field->clear();
        field->setCursorPosition(0);
        typeKeys(field, c.typed);
        edit(c.field == "jobname" ? "zo_1" : "jobname")->setFocus(Qt::MouseFocusReason);
    }

    // Typing into the box changes nothing; a value the list offers is chosen
    // from it with the arrow keys.
    void chooseOutputStep(const Case& c) {
        QComboBox* box = outputStep();
        box->setFocus(Qt::MouseFocusReason);
        typeKeys(box->lineEdit(), c.typed);
        ASSERT_EQ(box->currentText(), "60") << describe(c);
        const int item = box->findText(QString::fromStdString(c.typed));
        if (item < 0 || c.typed.empty()) return;
        while (box->currentIndex() != item)
            QTest::keyClick(box, box->currentIndex() < item ? Qt::Key_Down : Qt::Key_Up);
    }

    // Back to a known state between cases, without the checks of leaving.
    void reset(const Case& c) {
        ui.shown.clear();
        if (c.field == "ComboBox1") outputStep()->setCurrentIndex(outputStep()->findText("60"));
        settings()->moveFocusQuietly(edit("jobname"));
    }
};

TEST_F(FieldRulesTest, TheWindowAndTheModuleTakeAndRefuseAlike) {
    for (const Case& c : mainWindowCases()) {
        SCOPED_TRACE(describe(c));
        if (c.field == "ComboBox1") chooseOutputStep(c);
        else typeIntoMainWindow(c);
        checkWindow(c, ui.texts(), window->currentModel().text(c.field));
        checkModule(c);
        reset(c);
    }
}

TEST_F(FieldRulesTest, TheGraphSetDialogAndTheModuleTakeAndRefuseAlike) {
    const RunResults results = zova::testing::ResultsBuilder().branches(3).rows(12);
    const Model model = window->currentModel();
    TPreselectedTimeSeriesForm dialog(results, model, ui);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (const Case& c : graphSetCases()) {
        SCOPED_TRACE(describe(c));
        int set = 0, position = 0;
        for (int s = 0; s < 5; ++s)
            for (int p = 0; p < 6; ++p)
                if (field::graphSets[s][p] == c.field) set = s + 1, position = p + 1;
        SeriesCodeEdit* field = dialog.field(set, position);
        field->clear();
        typeKeys(field, c.typed);
        checkWindow(c, ui.texts(), dialog.texts().sets[set - 1][position - 1]);
        checkModule(c);
        ui.shown.clear();
    }
}

// The cases reach every field of the catalogue, each with a case it takes
// and one it refuses.
TEST(FieldRulesCases, CoverEveryField) {
    std::map<std::string, std::set<Outcome>> seen;
    for (const auto& cases : {mainWindowCases(), graphSetCases()})
        for (const Case& c : cases) seen[c.field].insert(c.outcome);
    for (int i = 0; i < kFieldCount; ++i) {
        const std::string name(kFields[i].name);
        EXPECT_TRUE(seen[name].count(Outcome::Accepted)) << name;
        EXPECT_TRUE(seen[name].count(Outcome::Refused) || seen[name].count(Outcome::Dropped)) << name;
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kFieldCount));
}

// The chooser puts a constituent's code whole into the field typing limits
// to three characters: the module takes that code too, and only that.
TEST_F(FieldRulesTest, ACodeFromTheChooserIsTakenWhereTypingIsShort) {
    const RunResults results = zova::testing::ResultsBuilder().branches(3).rows(12);
    const Model model = window->currentModel();
    TPreselectedTimeSeriesForm dialog(results, model, ui);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.move(10, 20);
    ASSERT_TRUE(whileModal([&] { QTest::mouseDClick(dialog.field(1, 5), Qt::LeftButton); },
                           [](QWidget* window) {
                               QListWidget* list = static_cast<TfmEditSeries*>(window)->list(4);
                               QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                                 list->visualItemRect(list->item(8)).center());
                           }));
    EXPECT_EQ(dialog.texts().sets[0][4], "M2 - B");
    const FieldCheck module = checkFieldText(fieldIndex("Edit29"), "M2 - B");
    EXPECT_TRUE(module.accepted);
    EXPECT_EQ(module.text, "M2 - B");
    EXPECT_FALSE(checkFieldText(fieldIndex("Edit29"), "M2 - X").accepted);
    EXPECT_FALSE(checkFieldText(fieldIndex("Edit29"), "m2 - b").accepted);
}

// The controls are built from the rules: the labels beside them, the lists
// and the masks are those the module's messages name.
TEST_F(FieldRulesTest, TheControlsShowTheRulesCaptionsListAndMasks) {
    QStringList items;
    for (int i = 0; i < outputStep()->count(); ++i) items << outputStep()->itemText(i);
    EXPECT_EQ(items, QStringList({"5", "10", "20", "30", "40", "60", "120"}));
    EXPECT_EQ(edit("MaskEdit20")->inputMask(), "00/00/0999;_");
    EXPECT_EQ(edit("MaskEdit21")->inputMask(), "09:99;_");
    const std::map<std::string, int> lengths = {{"jobname", 30}, {"Edit7", 3}, {"Edit67", 2},
                                                {"Edit64", 7},   {"zo_1", 5},  {"ao1_2", 5}};
    for (const auto& [name, length] : lengths) EXPECT_EQ(edit(name)->maxLength(), length) << name;
    // Every field that has a label shows the rule's, as the buddy of its label.
    int labelled = 0;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        const QWidget* buddy = label->buddy();
        if (!buddy || fieldIndex(buddy->objectName().toStdString()) < 0) continue;
        EXPECT_EQ(label->text().toStdString(), fieldRule(fieldIndex(buddy->objectName().toStdString())).label);
        ++labelled;
    }
    EXPECT_EQ(labelled, 1 + 6 + 18);  // job name, six run settings, eighteen constants
}

}  // namespace
}  // namespace zova::gui::testing

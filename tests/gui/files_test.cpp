// Open, Save and Save as... through the fake file dialogs, in a temporary folder.
#include "mainwindowfixture.h"

#include <QCheckBox>
#include <QLabel>
#include <filesystem>

#include "mainwindow/branchgrid.h"
#include "mainwindow/inputtab.h"

namespace zova::gui::testing {
namespace {

using FilesTest = MainWindowTest;

// A text of the right form for every field, different from field to field.
std::string sampleText(int i) {
    const zova::FieldInfo& f = zova::kFields[i];
    if (f.name == zova::field::startDate) return "17/03/2021";
    if (f.name == zova::field::startTime) return "06:30";
    if (f.name == zova::field::outputStep) return "20";
    if (f.name == zova::field::jobname) return "Scheldt";
    // Fields limited to 5 characters get the index followed by ".5"; for example, i = 12 gives
    // "12.5", which is four characters and fits.
    if (f.maxLength == 5) return std::to_string(i) + ".5";
    // Other length-limited fields get a whole number from 1 to 90; for example, i = 95 gives 95 %
    // 90 + 1 = 6.
    if (f.maxLength > 0) return std::to_string(i % 90 + 1);
    // Fields without a positive maxLength get "H" plus the index, such as "H40", so no two of them
    // share a text.
    return "H" + std::to_string(i);  // series codes
}

// A two-branch model is opened, then every field and two check boxes are changed. It is saved
// under a new name, cleared with New and reopened, and the reopened model must equal the one taken
// before saving.
TEST_F(FilesTest, SaveAsNewOpenKeepsTheWholeModel) {
    writeFile(path("start.zvf"), runnableModel(2));
    open(path("start.zvf"));
    for (int i = 0; i < zova::kFieldCount; ++i) {
        const std::string text = sampleText(i);
        // The output step is a combo box, so its text goes in through setEditText; every other
        // field is a line edit looked up by its name.
        if (zova::kFields[i].kind == zova::FieldKind::ComboBox) outputStep()->setEditText(QString::fromStdString(text));
        else edit(zova::kFields[i].name)->setText(QString::fromStdString(text));
    }
    window->findChild<QCheckBox*>(names::kApplyBoundaryB)->setChecked(true);
    window->findChild<QCheckBox*>(names::kIncludeN2K2P1)->setChecked(true);
    const zova::Model before = window->currentModel();
    // Checking the model before saving shows that each typed text reached it unchanged, so any
    // later mismatch comes from saving or loading and not from typing.
    for (int i = 0; i < zova::kFieldCount; ++i) ASSERT_EQ(before.texts[i], sampleText(i)) << zova::kFields[i].name;

    // Messages left over from opening start.zvf are dropped so that only the save message is
    // compared.
    ui.shown.clear();
    const std::string saved = path("saved.zvf");
    // Queues the name the fake dialog hands back when Save as asks for a file.
    ui.fileNames.push_back(saved);
    action(names::kSaveAs)->trigger();
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"File saved successfully:  " + saved});
    EXPECT_EQ(window->fileStatus()->text().toStdString(), "file: " + saved);
    EXPECT_EQ(ui.dialogs.back().title, "Save file");
    EXPECT_EQ(ui.dialogs.back().filter, "zvf files (*.zvf)|*.zvf");
    // The Save dialog starts at the file that was last opened.
    EXPECT_EQ(ui.dialogs.back().initialFileName, path("start.zvf"));
    EXPECT_TRUE(ui.dialogs.back().confirmOverwrite);

    action(names::kNew)->trigger();
    // Clearing the model leaves the check boxes as they were, so this one is unticked by hand to
    // make the model differ.
    window->findChild<QCheckBox*>(names::kIncludeN2K2P1)->setChecked(false);
    // Without this difference, the equality after reopening would prove nothing.
    ASSERT_NE(window->currentModel(), before);

    open(saved);
    EXPECT_EQ(window->currentModel(), before);
    EXPECT_EQ(window->fileStatus()->text().toStdString(), "File opened: " + saved);
    EXPECT_TRUE(action(names::kSave)->isEnabled());
    EXPECT_TRUE(action(names::kSaveAs)->isEnabled());
    // The grid's column 2 header must read "2" after trimming, which shows the grid was rebuilt
    // with two branches.
    EXPECT_EQ(window->inputTab()->grid()->headerText(2).trimmed(), "2");
    EXPECT_EQ(window->NrofBraches(), 2);

    // Save writes to the opened file again.
    ui.shown.clear();
    // Save queues no file name, unlike Save as, so it must write to the path that was opened.
    edit("jobname")->setText("Ems");
    action(names::kSave)->trigger();
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"File saved successfully:  " + saved});
    zova::Model reread;
    // Reading the file straight from disk, past the window, shows that the new job name was really
    // written.
    ASSERT_EQ(zova::loadModelFile(saved, reread).status, zova::LoadStatus::Loaded);
    EXPECT_EQ(reread.text(zova::field::jobname), "Ems");
}

// openModelFile is the route for a file named at start-up; when the file loads, it must act like
// File > Open but show no dialog and no message.
TEST_F(FilesTest, AModelNamedOnTheCommandLineOpensAsOpenDoes) {
    writeFile(path("named.zvf"), runnableModel(3));
    window->openModelFile(path("named.zvf"));
    EXPECT_TRUE(ui.dialogs.empty());
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(window->NrofBraches(), 3);
    EXPECT_EQ(edit(zova::field::duration)->text(), "2");
    EXPECT_EQ(window->fileStatus()->text().toStdString(), "File opened: " + path("named.zvf"));
    EXPECT_TRUE(action(names::kSave)->isEnabled());
    EXPECT_TRUE(action(names::kSaveAs)->isEnabled());

    // A missing file gives one message and leaves an empty model, with no branches and a blank
    // duration, instead of the model opened before.
    window->openModelFile(path("missing.zvf"));
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"File does not exist."});
    EXPECT_EQ(window->NrofBraches(), 0);
    EXPECT_EQ(edit(zova::field::duration)->text(), "");
}

// At start-up the model is opened before the window is shown and before the
// event loop runs; the window must then look as after File > Open, focus in
// the branch grid included, and leaving a field unchanged keeps the results.
TEST_F(FilesTest, AModelOpenedBeforeTheFirstShowingLeavesTheFocusInTheGrid) {
    writeFile(path("named.zvf"), runnableModel(2));
    // The fixture's window is replaced so that this one has never been shown before the file is
    // opened.
    window.reset();
    window = std::make_unique<MainWindow>(ui);
    window->show();
    // The file is opened after show() but before any events are processed, as happens at start-up.
    window->openModelFile(path("named.zvf"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Lets pending focus events run before the focus widget is checked.
    QCoreApplication::processEvents();
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget(), window->inputTab()->grid())
        << QApplication::focusWidget()->objectName().toStdString();

    // Calculating shows the results; clicking into a field without changing it must not hide them.
    action(names::kCalculate)->trigger();
    ASSERT_TRUE(resultsShown());
    QLineEdit* aM2 = edit("am2_1");
    // The click lands 5 pixels from the left edge at half the height, inside the edit, so that the
    // edit takes focus.
    QTest::mouseClick(aM2, Qt::LeftButton, {}, QPoint(5, aM2->height() / 2));
    ASSERT_TRUE(aM2->hasFocus());
    EXPECT_TRUE(resultsShown());
}

// A cancelled Open keeps nothing of the model that was open: the window falls back to an empty one
// with the status "New".
TEST_F(FilesTest, CancelledOpenLeavesAnEmptyModel) {
    writeFile(path("m.zvf"), runnableModel(2));
    open(path("m.zvf"));
    ASSERT_TRUE(window->modelHasBranch());
    window->findChild<QCheckBox*>(names::kIncludeN2K2P1)->setChecked(true);
    action(names::kOpen)->trigger();  // no file name queued: cancelled

    EXPECT_EQ(window->fileStatus()->text(), "New");
    EXPECT_FALSE(window->modelHasBranch());
    // The expected model has cleared inputs plus the tick set just before cancelling.
    zova::Model empty;
    empty.clearInputs();
    empty.includeN2K2P1 = true;  // the check boxes keep their state
    EXPECT_EQ(window->currentModel(), empty);
    EXPECT_FALSE(window->inputTab()->markerA()->isVisible());
    EXPECT_FALSE(window->inputTab()->markerB()->isVisible());
    // Save stays enabled even with the empty model; SaveNeedsABranch covers what it then reports.
    EXPECT_TRUE(action(names::kSave)->isEnabled());
    // Even though it was cancelled, the Open dialog was asked for the "zvf" extension and started
    // in the program's folder.
    EXPECT_EQ(ui.dialogs.back().defaultExtension, "zvf");
    EXPECT_EQ(ui.dialogs.back().initialFolder, QCoreApplication::applicationDirPath().toStdString());
}

TEST_F(FilesTest, OpenFailures) {
    open(path("missing.zvf"));
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"File does not exist."});
    EXPECT_FALSE(window->modelHasBranch());

    // A file cut inside its field records: the branches read stay.
    const auto bytes = zova::encodeModel(runnableModel(2));
    const std::string cut = path("cut.zvf");
    // Only a leading part of the encoding is written, so reading runs out of bytes before the
    // model ends.
    std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 3912 + 20);
    ui.shown.clear();
    open(cut);
    ASSERT_EQ(ui.shown.size(), 1u);
    // rfind at position 0 checks that the message starts with the prefix; the whole text is
    // printed if it does not.
    EXPECT_EQ(ui.shown[0].text.rfind("HD read failure encoutered: ", 0), 0u) << ui.shown[0].text;
    EXPECT_EQ(window->NrofBraches(), 2);
    // Despite the read error, the file counts as opened.
    EXPECT_EQ(window->fileStatus()->text().toStdString(), "File opened: " + cut);
}

TEST_F(FilesTest, SaveNeedsABranch) {
    action(names::kNew)->trigger();
    // The actions are enabled by hand so that each trigger reaches its handler, whatever state New
    // left them in.
    action(names::kSave)->setEnabled(true);
    action(names::kSave)->trigger();
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"No branches defined...  "});
    ui.shown.clear();
    action(names::kSaveAs)->setEnabled(true);
    action(names::kSaveAs)->trigger();
    // With no branches, Save as returns before it shows any dialog or message.
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_TRUE(ui.dialogs.empty());
}

TEST_F(FilesTest, SaveToAVanishedFileFailsWithoutWriting) {
    const std::string file = path("gone.zvf");
    writeFile(file, runnableModel());
    open(file);
    // The file is deleted after it was opened, so Save's target no longer exists.
    std::filesystem::remove(file);
    ui.shown.clear();
    action(names::kSave)->trigger();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].kind, zova::testing::Shown::Error);
    // Save does not recreate the file: the error comes before anything is written, and the status
    // still names the opened file.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(window->fileStatus()->text().toStdString(), "File opened: " + file);
}

}  // namespace
}  // namespace zova::gui::testing

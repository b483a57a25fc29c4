// The cover window and the Qt side of the user interface.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/coverwindow.h"
#include "mainwindow/qtuserinterface.h"
#include "modalscript.h"
#include "views/chart/picturesaver.h"

namespace zova::gui {
namespace {

// The button's right and bottom edges stop one pixel short of the cover's centre lines, so it
// fills the space just above and left of the centre; with a 305×73 button, its left edge sits at
// width/2 − 305.
TEST(CoverWindow, ButtonSitsLeftAboveTheCentreAndCloses) {
    CoverWindow cover;
    cover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
    QPushButton* start = cover.startButton();
    EXPECT_EQ(start->text(), "  Start program");
    EXPECT_EQ(start->size(), QSize(305, 73));
    EXPECT_EQ(start->font().pixelSize(), 27);
    EXPECT_TRUE(start->font().bold());
    EXPECT_EQ(start->geometry().right() + 1, cover.width() / 2);
    EXPECT_EQ(start->geometry().bottom() + 1, cover.height() / 2);
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_FALSE(cover.isVisible());
    // Clicking Start hides the cover and ends it as an accepted dialog.
    EXPECT_EQ(cover.result(), QDialog::Accepted);
}

TEST(QtUserInterface, TranslatesFiltersAndLineBreaks) {
    // Pipe-separated description/pattern pairs become Qt filters: semicolons in a pattern turn
    // into spaces, and pairs are joined by ";;". A description that already carries its pattern in
    // parentheses is kept as it is rather than given it a second time.
    EXPECT_EQ(QtUserInterface::qtNameFilters("zvf files (*.zvf)|*.zvf"), "zvf files (*.zvf)");
    EXPECT_EQ(QtUserInterface::qtNameFilters("Text|*.txt;*.csv|All|*.*"), "Text (*.txt *.csv);;All (*.*)");
    // Both "\r\n" and "\n\r" collapse to a single "\n", so a blank line between paragraphs
    // survives as "\n\n".
    EXPECT_EQ(QtUserInterface::boxText("a \r\n\r\nb"), "a \n\nb");
    EXPECT_EQ(QtUserInterface::boxText("x.\n\r \n\ry"), "x.\n \ny");
}

TEST(QtUserInterface, ABoxKeepsEveryLineOfItsTextWhole) {
    const std::string question =
        "Calculation time step DTCalc is probably too large: DTCalc > Length/sqrt(g*depth)\r\n\r\nContinue?";
    QtUserInterface ui;
    int labelWidth = 0, lineWidth = 0;
    // The zero-delay timer fires inside the box's own event loop, once the box is the active modal
    // widget. It measures the label and the first line of the question, then answers No.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Without a box, both widths stay 0 and the check that the line width is positive fails.
        if (!box) return;
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        labelWidth = label->width();
        lineWidth =
            QFontMetrics(label->font())
                .horizontalAdvance("Calculation time step DTCalc is probably too large: DTCalc > Length/sqrt(g*depth)");
        box->done(QMessageBox::No);
    });
    EXPECT_FALSE(ui.question(question, BoxIcon::Warning));
    EXPECT_GT(lineWidth, 0);
    // A label at least as wide as the first line means that line was not wrapped.
    EXPECT_GE(labelWidth, lineWidth);
}

// A box asked for by a view opens over the view (its transient parent, which
// the window manager activates again when the box closes), not over the main
// window.
TEST(QtUserInterface, BoxesOpenOverTheWindowInUse) {
    QWidget main;
    main.show();
    QtUserInterface ui(&main);
    QDialog view(&main);
    QWidget* boxParent = nullptr;
    // The outer timer runs inside view.exec(). The message box opens its own nested loop, where
    // the inner timer records the box's parent and closes it. Only then does view.done() end the
    // view's loop.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box) {
                boxParent = box->parentWidget();
                box->done(QMessageBox::Ok);
            }
        });
        ui.message("file saved:  x.bmp", BoxIcon::Information);
        view.done(QDialog::Accepted);
    });
    view.exec();
    // The box sits over the view, even though ui was built with the main window as its parent.
    EXPECT_EQ(boxParent, &view);
}

TEST(QtUserInterface, TheExtensionOfAFileType) {
    // The suffix comes from the first pattern, so "*.txt *.csv" gives "txt". A wildcard-only
    // pattern, or a filter with no parentheses, gives an empty suffix.
    EXPECT_EQ(QtUserInterface::filterSuffix("PNG pictures (*.png)"), "png");
    EXPECT_EQ(QtUserInterface::filterSuffix("Text (*.txt *.csv)"), "txt");
    EXPECT_EQ(QtUserInterface::filterSuffix("All (*.*)"), "");
    EXPECT_EQ(QtUserInterface::filterSuffix("All (*)"), "");
    EXPECT_EQ(QtUserInterface::filterSuffix("Pictures"), "");
}

// The real (non-native) save dialog of the chart pictures, played as a user
// would: pick a file type in its list, type a name, press Enter.
TEST(QtUserInterface, TheChosenFileTypeGivesATypedNameItsExtension) {
    // The attribute's current state is saved here and restored after the cases, so later tests see
    // the dialog setting they started with.
    const bool native = !QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* proposed;  // the name the dialog starts with
        int typeSteps;         // Down presses in the file type list
        const char* typed;
        const char* saved;
    };
    // clang-format off
    const Case cases[] = {
        {"", 0, "chart", "chart.bmp"},
        {"", 1, "chart", "chart.png"},
        {"", 2, "chart", "chart.svg"},
        {"", 1, "chart.svg", "chart.svg"},  // a typed extension stays
        {"old.svg", 0, "chart", "chart.svg"},
        {"old.png", 1, "chart", "chart.svg"},
    };
    // clang-format on
    QtUserInterface ui;
    for (const Case& c : cases) {
        FileDialogOptions options;
        options.filter = PictureSaver::kFilter;
        options.defaultExtension = "bmp";
        options.initialFolder = dir.path().toStdString();
        // An empty proposed name leaves initialFileName unset, and the list then starts on the
        // default bmp. A proposed name's extension picks the starting type instead: from old.png,
        // one Down press reaches svg.
        if (*c.proposed) options.initialFileName = dir.filePath(c.proposed).toStdString();
        std::optional<std::string> chosen;
        const auto typeAndName = [&](QWidget* window) {
            auto* types = window->findChild<QComboBox*>("fileTypeCombo");
            auto* name = window->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_TRUE(qobject_cast<QFileDialog*>(window) && types && name);
            types->setFocus();
            for (int i = 0; i < c.typeSteps; ++i) QTest::keyClick(types, Qt::Key_Down);
            name->setFocus();
            name->clear();
            QTest::keyClicks(name, c.typed);
            // Enter accepts the dialog, which leaves the modal loop and lets saveFileName return.
            QTest::keyClick(name, Qt::Key_Return);
        };
        const bool opened = testing::whileModal([&] { chosen = ui.saveFileName(options); }, typeAndName);
        EXPECT_TRUE(opened) << c.typed;
        EXPECT_EQ(chosen, dir.filePath(c.saved).toStdString())
            << c.proposed << " + " << c.typeSteps << " + " << c.typed;
    }
    // Writing !native restores the attribute's earlier value.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, !native);
}

TEST(QtUserInterface, DriveLettersStartInTheHomeFolder) {
    // A bare drive letter in either case maps to the home folder. Paths, including a drive with a
    // folder, pass through unchanged, and an empty string stays empty.
    for (const char* drive : {"C:", "c:", "d:"})
        EXPECT_EQ(QtUserInterface::startFolder(drive), QDir::homePath()) << drive;
    EXPECT_EQ(QtUserInterface::startFolder("/usr/bin"), "/usr/bin");
    EXPECT_EQ(QtUserInterface::startFolder("C:/x"), "C:/x");
    EXPECT_EQ(QtUserInterface::startFolder(""), "");
}

}  // namespace
}  // namespace zova::gui

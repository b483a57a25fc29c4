// Pictures of the chart (BMP, PNG, SVG, clipboard) and the picture save dialog
// with its messages, through the scripted user.
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

#include <csignal>
#include <fstream>
#include <sstream>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "chartfixture.h"
#include "mainwindow/qtuserinterface.h"
#include "modalscript.h"
#include "support/childprocess.h"
#include "support/fakeui.h"
#include "views/chart/picturesaver.h"

namespace zova::gui::testing {
namespace {

struct ChartPictureTest : ChartTest {
    QTemporaryDir dir;

    void SetUp() override {
        ChartTest::SetUp();
        chart->setChartTitle({"Scheldt"});
        // One line slot with four points at x = 0, 1, 2, 3, so every picture has a drawn line; the
        // SVG test looks for its polyline.
        line(QColor(0, 202, 0), {0, 1, 0.5, 2}, "H1");
    }
    QString path(const char* name) const { return dir.filePath(name); }
    // The canvas size in device pixels, which is what pictures are compared against: a 400x250
    // canvas at a ratio of 2 gives 800x500.
    QSize shownSize() const { return chart->canvas()->size() * chart->canvas()->devicePixelRatioF(); }
};

// Width and height from a Windows bitmap's header.
QSize bmpSize(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Reads the 14-byte file header and the start of the info header, which is as far as the
    // height field at offset 22 reaches.
    const QByteArray header = f.read(26);
    // A file that can't be opened, is short or lacks the "BM" signature gives an empty QSize, so
    // the size comparison fails instead of reading random bytes.
    if (header.size() < 26 || !header.startsWith("BM")) return {};
    // Width and height are little-endian 32-bit fields at offsets 18 and 22; a top-down bitmap
    // stores a negative height, e.g. -500, which abs turns into 500.
    return {qFromLittleEndian<qint32>(header.constData() + 18),
            std::abs(qFromLittleEndian<qint32>(header.constData() + 22))};
}

// The extension decides the format regardless of case; a name without an extension, or with an
// unknown one such as jpg, falls back to Bmp.
TEST_F(ChartPictureTest, FormatByExtension) {
    EXPECT_EQ(Chart::pictureFormat("a/chart.bmp"), PictureFormat::Bmp);
    EXPECT_EQ(Chart::pictureFormat("chart.PNG"), PictureFormat::Png);
    EXPECT_EQ(Chart::pictureFormat("chart.Svg"), PictureFormat::Svg);
    EXPECT_EQ(Chart::pictureFormat("chart"), PictureFormat::Bmp);
    EXPECT_EQ(Chart::pictureFormat("chart.jpg"), PictureFormat::Bmp);
}

TEST_F(ChartPictureTest, BitmapAtTheOnScreenSize) {
    ASSERT_TRUE(chart->savePicture(path("chart.bmp")));
    EXPECT_EQ(bmpSize(path("chart.bmp")), shownSize());
    EXPECT_EQ(shownSize(), QSize(800, 500));
    // The same pixels as the chart on screen.
    EXPECT_EQ(QImage(path("chart.bmp")).convertToFormat(QImage::Format_RGB32),
              chart->canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

TEST_F(ChartPictureTest, PngAndSvgAtTheOnScreenSize) {
    ASSERT_TRUE(chart->savePicture(path("chart.png")));
    EXPECT_EQ(QImage(path("chart.png")).size(), shownSize());
    ASSERT_TRUE(chart->savePicture(path("chart.svg")));
    QFile svg(path("chart.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    // An SVG has no pixel size, so its size shows in the viewBox; on failure the first 400
    // characters are printed to show what was written instead.
    EXPECT_TRUE(text.contains("viewBox=\"0 0 800 500\"")) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains("<polyline")) << "the line is drawn";
}

TEST_F(ChartPictureTest, UnwritableFileIsAFailure) {
    // Each path lies under a folder that does not exist, so no format can open its file;
    // savePicture must return false and leave nothing behind.
    for (const char* name : {"missing/chart.bmp", "missing/chart.png", "missing/chart.svg"}) {
        EXPECT_FALSE(chart->savePicture(path(name))) << name;
        EXPECT_FALSE(QFile::exists(path(name))) << name;
    }
}

TEST_F(ChartPictureTest, CopyPutsThePictureOnTheClipboard) {
    // Cleared first, so that an image left on the clipboard by earlier work can't make the size
    // check pass.
    QGuiApplication::clipboard()->clear();
    chart->copyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), shownSize());
}

TEST_F(ChartPictureTest, SaverMessagesAndRememberedName) {
    zova::testing::FakeUserInterface ui;
    PictureSaver saver(ui, "c:");

    // Cancelled before any name was chosen: two blanks between the words.
    EXPECT_FALSE(saver.save(*chart));
    // With no queued file name the fake dialog acts as cancelled; each dialog it shows is recorded
    // with its filter, extension, folder and name.
    ASSERT_EQ(ui.dialogs.size(), 1u);
    // rfind at position 0 tests that the filter begins with the bitmap entry, making bitmaps the
    // first file type offered.
    EXPECT_EQ(ui.dialogs[0].filter.rfind("Bitmaps (*.bmp)|*.bmp|", 0), 0u) << ui.dialogs[0].filter;
    EXPECT_NE(ui.dialogs[0].filter.find("*.png"), std::string::npos);
    EXPECT_NE(ui.dialogs[0].filter.find("*.svg"), std::string::npos);
    EXPECT_EQ(ui.dialogs[0].defaultExtension, "bmp");
    EXPECT_EQ(ui.dialogs[0].initialFolder, "c:");
    EXPECT_EQ(ui.dialogs[0].initialFileName, "");
    // The name is empty because no name has been chosen yet.
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"file  could not be saved"});

    const std::string file = path("graph.bmp").toStdString();
    // Queues one name, which the next dialog returns as the user's choice.
    ui.fileNames.push_back(file);
    EXPECT_TRUE(saver.save(*chart));
    EXPECT_EQ(ui.shown.back().kind, zova::testing::Shown::Message);
    // The path follows two blanks after the colon.
    EXPECT_EQ(ui.shown.back().text, "file saved:  " + file);
    EXPECT_EQ(bmpSize(QString::fromStdString(file)), shownSize());

    // The dialog starts at the last name; a cancel names it.
    saver.setInitialFolder("/home");
    EXPECT_FALSE(saver.save(*chart));
    EXPECT_EQ(ui.dialogs.back().initialFileName, file);
    EXPECT_EQ(ui.dialogs.back().initialFolder, "/home");
    // The cancel message now names the remembered file.
    EXPECT_EQ(ui.shown.back().text, "file " + file + " could not be saved");
}

TEST_F(ChartPictureTest, SvgTextNamesAGenericFamilyAfterTahoma) {
    chart->setAxisTitle(ChartAxis::Left, "H (m)");
    ASSERT_TRUE(chart->savePicture(path("chart.svg")));
    QFile svg(path("chart.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(svg.readAll());
    EXPECT_TRUE(text.contains("font-family=\"Tahoma, sans-serif\"")) << "the title, the ticks and the axis title";
    // Matches any font-family value without a comma, such as a bare "Tahoma", so every family must
    // carry a fallback.
    EXPECT_FALSE(text.contains(QRegularExpression("font-family=\"[^\",]*\""))) << "no family stands alone";
}

// A widget a window lays over the chart (the time series window's axis-title
// lists) is part of what the screen shows, in every picture.
TEST_F(ChartPictureTest, PicturesCarryTheWidgetsOverThePlot) {
    // Parented to the chart, so it is deleted with the chart in TearDown.
    auto* label = new QLabel("Q (m3/sec)", chart.get());
    label->setGeometry(3, 200, 90, 20);
    label->show();
    const QImage withLabel = chart->image();
    // chart->image() must differ from a plain grab of the canvas, which shows that it composes the
    // widgets lying over it.
    EXPECT_NE(withLabel, chart->canvas()->grab().toImage()) << "the label's pixels";
    ASSERT_TRUE(chart->savePicture(path("chart.png")));
    EXPECT_EQ(QImage(path("chart.png")).convertToFormat(QImage::Format_RGB32),
              withLabel.convertToFormat(QImage::Format_RGB32));
    ASSERT_TRUE(chart->savePicture(path("chart.svg")));
    QFile svg(path("chart.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    // In the SVG the overlaid label becomes a text element.
    EXPECT_TRUE(svg.readAll().contains(">Q (m3/sec)</text>"));
    label->hide();
    EXPECT_EQ(chart->image(), chart->canvas()->grab().toImage()) << "a hidden one is not shown";
}

// The picture dialog played for real: the file type chosen decides the
// extension of a typed name, and so the format of the file.
TEST_F(ChartPictureTest, TheFileTypeChosenInTheDialogDecidesTheFormat) {
    // Remembers the setting so it can be restored at the end; Qt's own dialog is forced so its
    // widgets can be found by object name.
    const bool native = !QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
    QtUserInterface ui;
    PictureSaver saver(ui, dir.path().toStdString());
    struct Case {
        int typeSteps;
        const char* file;
        QByteArray start;
    };
    // typeSteps is the number of Down presses from the first file type; each file is checked by
    // the bytes its format starts with.
    const Case cases[] = {{0, "a.bmp", "BM"}, {1, "b.png", "\x89PNG"}, {2, "c.svg", "<?xml"}};
    for (const Case& c : cases) {
        // The name is typed without its extension, so only the chosen type can supply it.
        const QString name = QFileInfo(c.file).completeBaseName();
        QString told;
        const auto nameAndType = [&](QWidget* dialog) {
            auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_TRUE(types && edit);
            // Starts from the first type each time so that the steps count from a known place.
            types->setCurrentIndex(0);
            for (int i = 0; i < c.typeSteps; ++i) QTest::keyClick(types, Qt::Key_Down);
            edit->clear();
            QTest::keyClicks(edit, name);
            QTest::keyClick(edit, Qt::Key_Return);
        };
        const auto readBox = [&](QWidget* box) {
            auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            if (label) told = label->text();
        };
        // The save runs while each modal that opens is handled in turn, first the file dialog and
        // then the message box; the count of modals opened is returned.
        const int opened = whileModals([&] { saver.save(*chart); }, {nameAndType, readBox});
        EXPECT_EQ(opened, 2) << c.file;
        EXPECT_EQ(told, "file saved:  " + path(c.file)) << c.file;
        QFile file(path(c.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.file;
        EXPECT_TRUE(file.readAll().startsWith(c.start)) << c.file;
    }
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, !native);
}

// ---- Writing that fails -------------------------------------------------------

using zova::testing::kNobody;
using zova::testing::kNogroup;

// Root is refused nothing by permissions: the cases that need a refusal run
// as nobody when the tests run as root.
void asNobody() {
    // Carrying on as root would get no refusals, so the child stops at once if it cannot drop its
    // rights.
    if (!zova::testing::becomeNobody()) std::abort();
}

// A file-size limit makes writes fail part way, as a full disk does.
void withFullDisk() {
    // Soft and hard limits of 4096 bytes on the size of any file the process writes.
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // Without this, a write past the limit would kill the process by SIGXFSZ; ignored, the write
    // fails with "File too large" instead.
    std::signal(SIGXFSZ, SIG_IGN);
}

// Saves the chart through the picture dialog in a child process after
// `prepare` (which may lower its rights or limits) and hands back what the
// user was shown there, one "M:" (message) or "E:" (error) line each.
std::vector<std::string> saveInChild(void (*prepare)(), Chart& chart, const std::string& file) {
    // The chart is redrawn here, in the parent, before `prepare` lowers rights or limits in the
    // child.
    chart.redraw();
    // The string the lambda returns comes back as the reply; a child that fails yields no reply.
    const auto reply = zova::testing::inChildProcess([&] {
        prepare();
        zova::testing::FakeUserInterface ui;
        ui.fileNames.push_back(file);
        PictureSaver saver(ui, "c:");
        saver.save(chart);
        std::string shown;
        for (const auto& box : ui.shown)
            shown += (box.kind == zova::testing::Shown::Error ? "E:" : "M:") + box.text + "\n";
        return shown;
    });
    // A failed child becomes a single line that no expected list matches.
    if (!reply) return {"the child process failed"};
    std::vector<std::string> lines;
    std::istringstream in(*reply);
    // Splits the reply at newlines, one entry per message box shown.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Reads the whole file as binary; a missing file gives an empty string.
std::string fileBytes(const QString& file) {
    std::ifstream in(file.toStdString(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(ChartPictureTest, ASaveOntoAFullDiskKeepsTheEarlierFileAndSaysWhy) {
    for (const char* name : {"old.bmp", "old.png", "old.svg"}) {
        const QString file = path(name);
        // Each format's picture must exceed 4096 bytes, so that the limit is hit part way through
        // the write.
        ASSERT_GT(chart->picture(Chart::pictureFormat(file)).size(), 4096) << name << " is larger than the room left";
        { std::ofstream(file.toStdString(), std::ios::binary) << "the earlier picture"; }
        const std::vector<std::string> shown = saveInChild(withFullDisk, *chart, file.toStdString());
        // Only an error is shown: the write fails after the file was opened, and no success
        // message follows.
        EXPECT_EQ(shown, std::vector<std::string>{"E:Cannot write file \"" + file.toStdString() + "\". File too large"})
            << "no \"file saved\"";
        const std::string now = fileBytes(file);
        // The earlier bytes survive, so the failed save did not write over the file it was
        // replacing.
        EXPECT_TRUE(now == "the earlier picture") << name << " left as it was, not " << now.size() << " other bytes";
        // Hidden files are listed too, so a leftover temporary file of any name would show up
        // here.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name}) << "no temporary left";
        // Removed so that the next format's listing holds only its own file.
        QFile::remove(file);
    }
}

TEST_F(ChartPictureTest, AFolderThatRefusesThePictureSaysWhy) {
    // Nobody must reach the folders to be refused by them.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("read-only"));
    // Readable and enterable but not writable, so creating a file in it fails even for its owner.
    ASSERT_EQ(::chmod(QFile::encodeName(path("read-only")).constData(), 0555), 0);
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"read-only/chart.png", "Permission denied"},
        {"read-only/chart.svg", "Permission denied"},
        {"missing/chart.bmp", "No such file or directory"},
        {"missing/deeper/chart.svg", "No such file or directory"},
    };
    for (const Case& c : cases) {
        const std::string file = path(c.file).toStdString();
        const std::vector<std::string> shown = saveInChild(asNobody, *chart, file);
        // The failure comes at "Cannot create", before any byte is written, with the system's
        // reason for each case.
        EXPECT_EQ(shown, std::vector<std::string>{"E:Cannot create file \"" + file + "\". " + c.reason}) << c.file;
        EXPECT_FALSE(QFile::exists(path(c.file))) << c.file;
    }
    // No file and no temporary file were left in the read-only folder.
    EXPECT_TRUE(QDir(path("read-only")).isEmpty());
    ::chmod(QFile::encodeName(path("read-only")).constData(), 0755);
}

// Runs in this process with no limits: the missing folder gives one Error box naming the file, no
// "file saved" message, and a false result.
TEST_F(ChartPictureTest, SaverReportsAFileItCouldNotWrite) {
    zova::testing::FakeUserInterface ui;
    PictureSaver saver(ui, "c:");
    const std::string file = path("missing/graph.bmp").toStdString();
    ui.fileNames.push_back(file);
    EXPECT_FALSE(saver.save(*chart));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].kind, zova::testing::Shown::Error);
    EXPECT_NE(ui.shown[0].text.find(file), std::string::npos);
    EXPECT_EQ(ui.shown[0].text.find("file saved"), std::string::npos);
}

}  // namespace
}  // namespace zova::gui::testing

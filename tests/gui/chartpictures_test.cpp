// Pictures of the chart (BMP, PNG, SVG, clipboard) and the picture save dialog
// with its messages, through the scripted user.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtEndian>

#include "chartfixture.h"
#include "support/fakeui.h"
#include "views/chart/picturesaver.h"

namespace zova::gui::testing {
namespace {

struct ChartPictureTest : ChartTest {
    QTemporaryDir dir;

    void SetUp() override {
        ChartTest::SetUp();
        chart->setChartTitle({"Scheldt"});
        line(QColor(0, 202, 0), {0, 1, 0.5, 2}, "H1");
    }
    QString path(const char* name) const { return dir.filePath(name); }
    QSize shownSize() const { return chart->canvas()->size() * chart->canvas()->devicePixelRatioF(); }
};

// Width and height from a Windows bitmap's header.
QSize bmpSize(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray header = f.read(26);
    if (header.size() < 26 || !header.startsWith("BM")) return {};
    return {qFromLittleEndian<qint32>(header.constData() + 18), std::abs(qFromLittleEndian<qint32>(header.constData() + 22))};
}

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
    EXPECT_TRUE(text.contains("viewBox=\"0 0 800 500\"")) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains("<polyline")) << "the line is drawn";
}

TEST_F(ChartPictureTest, UnwritableFileIsAFailure) {
    for (const char* name : {"missing/chart.bmp", "missing/chart.png", "missing/chart.svg"}) {
        EXPECT_FALSE(chart->savePicture(path(name))) << name;
        EXPECT_FALSE(QFile::exists(path(name))) << name;
    }
}

TEST_F(ChartPictureTest, CopyPutsThePictureOnTheClipboard) {
    QGuiApplication::clipboard()->clear();
    chart->copyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), shownSize());
}

TEST_F(ChartPictureTest, SaverMessagesAndRememberedName) {
    zova::testing::FakeUserInterface ui;
    PictureSaver saver(ui, "c:");

    // Cancelled before any name was chosen: two blanks between the words.
    EXPECT_FALSE(saver.save(*chart));
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].filter.rfind("Bitmaps (*.bmp)|*.bmp|", 0), 0u) << ui.dialogs[0].filter;
    EXPECT_NE(ui.dialogs[0].filter.find("*.png"), std::string::npos);
    EXPECT_NE(ui.dialogs[0].filter.find("*.svg"), std::string::npos);
    EXPECT_EQ(ui.dialogs[0].defaultExtension, "bmp");
    EXPECT_EQ(ui.dialogs[0].initialFolder, "c:");
    EXPECT_EQ(ui.dialogs[0].initialFileName, "");
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"file  could not be saved"});

    const std::string file = path("graph.bmp").toStdString();
    ui.fileNames.push_back(file);
    EXPECT_TRUE(saver.save(*chart));
    EXPECT_EQ(ui.shown.back().kind, zova::testing::Shown::Message);
    EXPECT_EQ(ui.shown.back().text, "file saved:  " + file);
    EXPECT_EQ(bmpSize(QString::fromStdString(file)), shownSize());

    // The dialog starts at the last name; a cancel names it.
    saver.setInitialFolder("/home");
    EXPECT_FALSE(saver.save(*chart));
    EXPECT_EQ(ui.dialogs.back().initialFileName, file);
    EXPECT_EQ(ui.dialogs.back().initialFolder, "/home");
    EXPECT_EQ(ui.shown.back().text, "file " + file + " could not be saved");
}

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

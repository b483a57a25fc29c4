// The Help menu after the program's other menus, the user's guide handed to the
// desktop's browser, and the About box.
#include "mainwindowfixture.h"
#include "modalscript.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

#include "mainwindow/helpmenu.h"

namespace zova::gui::testing {
namespace {

// Stands in for the desktop's browser: records the URLs it is asked to open.
class Browser : public QObject {
    Q_OBJECT
public:
    // Registers this object for "file" URLs, so opening such a URL calls open() here instead of a
    // browser. The destructor removes the handler, so it lasts only as long as the Browser.
    Browser() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~Browser() override { QDesktopServices::unsetUrlHandler("file"); }
    // The URLs in the order they were asked for.
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

// Item texts in order with separators skipped, so the expected lists do not depend on where
// separators sit.
QStringList titles(const QList<QAction*>& actions) {
    QStringList out;
    for (const QAction* a : actions)
        if (!a->isSeparator()) out << a->text();
    return out;
}

// Writes an empty file at `path`, making its folders.
void touch(const QString& path) {
    // mkpath on the parent folder makes any missing folders; opening WriteOnly creates the empty
    // file, which QFile closes when it goes out of scope.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST_F(MainWindowTest, HelpFollowsActionAndTheOtherMenusKeepTheirItems) {
    const QList<QAction*> menus = window->menuBar()->actions();
    // Titles are compared exactly as the menu bar shows them.
    ASSERT_EQ(titles(menus), (QStringList{"FIle", "Action", "Help"}));
    EXPECT_EQ(titles(menus[0]->menu()->actions()), (QStringList{"New", "Open", "Save", "Save as...", "Exit program"}));
    EXPECT_EQ(titles(menus[1]->menu()->actions()),
              (QStringList{"Calculate time series", "Node Graphs", "Statistics", "Tidal analysis", "Time Series Graphs",
                           "Compare runs and observations"}));
    EXPECT_EQ(titles(menus[2]->menu()->actions()), (QStringList{"User's guide", "About ZOVA"}));
    EXPECT_EQ(menus[2]->menu()->objectName(), names::kHelpMenu);
    // Help is usable before any model, like New and Open.
    EXPECT_TRUE(action(names::kUsersGuide)->isEnabled());
    EXPECT_TRUE(action(names::kAboutZOVA)->isEnabled());
}

// Each case builds a fresh temporary tree, makes the program folder, and calls findUserGuide on
// that folder.
TEST(UserGuide, FoundBesideTheInstalledProgramOrInItsBuildFolder) {
    struct Case {
        const char* what;
        QStringList files;   // made under the temporary root
        QString programDir;  // relative to the root
        QString expected;    // relative to the root; empty: not found
    };
    // The installed guide is under share/zova/guide beside the program folder; a build keeps it in
    // docs inside the program folder. When both exist, the installed one wins, and a folder at the
    // guide's path does not count.
    const Case cases[] = {
        {"installed", {"usr/share/zova/guide/guide.html"}, "usr/bin", "usr/share/zova/guide/guide.html"},
        {"build folder", {"build/docs/guide.html"}, "build", "build/docs/guide.html"},
        {"both: the installed one",
         {"p/share/zova/guide/guide.html", "p/bin/docs/guide.html"},
         "p/bin",
         "p/share/zova/guide/guide.html"},
        {"a folder, not a file", {"q/share/zova/guide/guide.html/x"}, "q/bin", ""},
        {"nowhere", {"r/share/zova/other.html"}, "r/bin", ""},
    };
    for (const Case& c : cases) {
        QTemporaryDir root;
        for (const QString& f : c.files) touch(root.filePath(f));
        QDir().mkpath(root.filePath(c.programDir));
        // An empty expected value becomes a null QString, which is what findUserGuide returns when
        // it finds nothing.
        const QString expected = c.expected.isEmpty() ? QString() : root.filePath(c.expected);
        EXPECT_EQ(findUserGuide(root.filePath(c.programDir)), expected) << c.what;
    }
}

TEST(UserGuide, TheBuildMadeItWithItsPictures) {
    // Searches the real build folder, so the guide must have been produced by the build.
    const QString guide = findUserGuide(ZOVA_BUILD_DIR);
    ASSERT_FALSE(guide.isEmpty());
    QFile file(guide);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(html.startsWith("<!DOCTYPE html>"));
    // Every picture it shows lies beside it.
    int pictures = 0;
    // Each search starts one character past the last match, so every "<img src=\"" is visited
    // once.
    for (qsizetype at = html.indexOf("<img src=\""); at >= 0; at = html.indexOf("<img src=\"", at + 1)) {
        // The prefix <img src=" is 10 characters long, so from points at the first character of
        // the path.
        const qsizetype from = at + 10;
        // The source runs up to the next quote and is resolved against the guide's own folder.
        const QString src = html.mid(from, html.indexOf('"', from) - from);
        EXPECT_TRUE(QFileInfo(QFileInfo(guide).dir().filePath(src)).isFile()) << src.toStdString();
        ++pictures;
    }
    EXPECT_GE(pictures, 8);
}

TEST_F(MainWindowTest, UsersGuideOpensTheGuideInTheBrowser) {
    QTemporaryDir root;
    touch(root.filePath("share/zova/guide/guide.html"));
    QDir().mkpath(root.filePath("bin"));
    ASSERT_NE(window->findChild<HelpMenu*>(), nullptr);
    // The program folder becomes root/bin, so the guide under root/share is found as an installed
    // one.
    window->findChild<HelpMenu*>()->setProgramDir(root.filePath("bin"));
    Browser browser;
    action(names::kUsersGuide)->trigger();
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened[0], QUrl::fromLocalFile(root.filePath("share/zova/guide/guide.html")));
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(MainWindowTest, UsersGuideMissingSaysWhereItBelongs) {
    QTemporaryDir root;
    ASSERT_NE(window->findChild<HelpMenu*>(), nullptr);
    // The temporary folder is empty, so no guide can be found.
    window->findChild<HelpMenu*>()->setProgramDir(root.path());
    Browser browser;
    action(names::kUsersGuide)->trigger();
    EXPECT_TRUE(browser.opened.empty());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].kind, zova::testing::Shown::Error);
    EXPECT_NE(ui.shown[0].text.find("The user's guide was not found"), std::string::npos);
    // The message names where an installed guide belongs: the program folder plus
    // "../share/zova/guide/guide.html", cleaned.
    EXPECT_NE(ui.shown[0].text.find(QDir::cleanPath(root.filePath("../share/zova/guide/guide.html")).toStdString()),
              std::string::npos);
}

TEST_F(MainWindowTest, AboutBoxNamesVersionLicenceAndLibraries) {
    QString title, text;
    bool modal = false;
    QWidget* parent = nullptr;
    // The About box is modal, so it is inspected from inside whileModal while it is open.
    const bool opened = whileModal([&] { action(names::kAboutZOVA)->trigger(); },
                                   [&](QWidget* box) {
                                       title = box->windowTitle();
                                       modal = box->isModal();
                                       parent = box->parentWidget();
                                       // If no label has this name, the text stays empty and every
                                       // check below fails.
                                       if (auto* label = box->findChild<QLabel*>(names::kAboutText))
                                           text = label->text();
                                   });
    ASSERT_TRUE(opened);
    EXPECT_EQ(title, "About ZOVA");
    EXPECT_TRUE(modal);
    EXPECT_EQ(parent, window.get());
    for (const QString& part : {QString("ZOVA " ZOVA_TEST_VERSION), QString("GPL-3.0-or-later"),
                                QString("GNU General Public License, version 3 or later"), QString("Qt ") + qVersion(),
                                QString("QCustomPlot 2.1"), QString("Eigen 3."), QString("fonts-wine")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString();
    // Once whileModal returns, no modal window is left open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace zova::gui::testing

#include "helpmenu_test.moc"

// Start-up of the desktop program: the cover window, then the main window;
// `zova MODEL.zvf` opens the model once the main window shows.
#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include "coverwindow.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/qtuserinterface.h"
#include "views/common/look.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zova::gui::look::loadFonts();
    // The application's own name (task bar, window class); the main window
    // keeps its caption.
    QApplication::setApplicationName("VORAL");

    {
        zova::gui::CoverWindow cover;
        cover.exec();
    }

    zova::gui::QtUserInterface ui;
    zova::gui::MainWindow window(ui);
    ui.setParent(&window);
    window.show();
    // A model named on the command line (a double-click in the file manager)
    // opens as Open would open it.
    const QStringList args = QApplication::arguments();
    if (args.size() > 1)
        window.openModelFile(QFile::encodeName(QFileInfo(args.at(1)).absoluteFilePath()).toStdString());
    return app.exec();
}

// Start-up of the desktop program: the cover window, then the main window.
#include <QApplication>

#include "coverwindow.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/qtuserinterface.h"
#include "views/look.h"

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
    return app.exec();
}

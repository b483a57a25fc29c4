// The "Help" menu: the user's guide in the desktop's browser, and the About
// box with the version, the licence and the libraries the program uses.
#pragma once

#include <QDialog>
#include <QObject>
#include <QString>

class QMenuBar;

namespace zova {
class UserInterface;
}

namespace zova::gui {

// The user's guide for a program whose executable lies in `programDir`:
// installed beside it (<prefix>/share/zova/guide/guide.html for
// <prefix>/bin), or made in the build folder the program was built in.
// Empty when neither exists.
QString findUserGuide(const QString& programDir);

// The About box's text (rich text): name and version, what the program is,
// the licence, and the libraries with their versions and licences.
QString aboutText();

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
};

class HelpMenu : public QObject {
    Q_OBJECT
public:
    // Adds "Help" with its two items at the end of `bar`; boxes go through `ui`.
    HelpMenu(QMenuBar* bar, zova::UserInterface& ui, QWidget* dialogParent);

    // Opens the guide in the browser, or says where it should have been.
    void UsersGuide1Click();
    // Shows the About box, modally.
    void AboutZOVA1Click();

    // The folder the guide is looked for from; the executable's by default.
    void setProgramDir(const QString& dir) { programDir_ = dir; }

private:
    zova::UserInterface& ui_;
    QWidget* dialogParent_;
    QString programDir_;
};

}  // namespace zova::gui

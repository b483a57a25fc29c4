// The desktop program's way of talking to the user: message boxes and the
// standard file dialogs behind the zova::UserInterface interface.
#pragma once

#include <QString>

#include "ui/userinterface.h"

class QMessageBox;
class QWidget;

namespace zova::gui {

class QtUserInterface : public zova::UserInterface {
public:
    // Boxes and dialogs open over the window the user is working in (a
    // view's modal window, say); `parent` when there is none.
    explicit QtUserInterface(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void message(const std::string& text, BoxIcon icon) override;
    void error(const std::string& text) override;
    bool question(const std::string& text, BoxIcon icon) override;
    std::optional<std::string> openFileName(const FileDialogOptions& options) override;
    std::optional<std::string> saveFileName(const FileDialogOptions& options) override;

    // "zvf files (*.zvf)|*.zvf" -> "zvf files (*.zvf)": description|pattern
    // pairs become Qt name filters joined by ";;".
    static QString qtNameFilters(const std::string& filter);
    // The extension a Qt name filter's first pattern gives a file
    // ("PNG pictures (*.png)" -> "png"); empty for "*" or "*.*".
    static QString filterSuffix(const QString& nameFilter);
    // Boxes show plain text; the program's CR/LF pairs in either order
    // become single line breaks.
    static QString boxText(const std::string& text);
    // The folder a file dialog starts in: a drive letter ("C:", "d:") names
    // no folder here and becomes the user's home folder.
    static QString startFolder(const std::string& initialFolder);
    // Widens a box's text so that no line of it is broken, as far as the
    // screen allows.
    static void keepLinesWhole(QMessageBox& box);
    // The window a box or dialog opens over, and gives the focus back to.
    QWidget* boxParent() const;

private:
    std::optional<std::string> fileName(const FileDialogOptions& options, bool save);
    QWidget* parent_;
};

}  // namespace zova::gui

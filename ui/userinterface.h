// The one narrow way the core and the windows talk to the user: messages,
// questions and file dialogs. The desktop program implements it with real
// boxes and dialogs, the command-line runner with standard error, the tests
// with a scripted fake. Texts are passed exactly as they are to be shown.
#pragma once

#include <optional>
#include <string>

namespace zova {

enum class BoxIcon { None, Information, Warning, Confirmation, Error };

struct FileDialogOptions {
    std::string title;             // empty: the platform's default title
    std::string filter;            // e.g. "zvf files (*.zvf)|*.zvf"
    std::string defaultExtension;  // e.g. "zvf"
    std::string initialFolder;
    std::string initialFileName;
    bool confirmOverwrite = false;
};

class UserInterface {
public:
    virtual ~UserInterface() = default;
    // A box with one OK button.
    virtual void message(const std::string& text, BoxIcon icon = BoxIcon::None) = 0;
    // An error box, for failures (file errors, conversion errors).
    virtual void error(const std::string& text) = 0;
    // A box with Yes and No; true for Yes.
    virtual bool question(const std::string& text, BoxIcon icon) = 0;
    // File dialogs; nullopt when cancelled.
    virtual std::optional<std::string> openFileName(const FileDialogOptions& options) = 0;
    virtual std::optional<std::string> saveFileName(const FileDialogOptions& options) = 0;
};

}  // namespace zova

// Writing a text export chosen in the save dialog.
#include "textexport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace zova {

// Only the folder and the title vary. The filter and extension are fixed to text files, and
// overwriting is not confirmed.
FileDialogOptions textExportDialog(std::string_view initialFolder, std::string_view title) {
    FileDialogOptions options;
    options.title = std::string(title);
    options.filter = "textfile (*.txt)|*.txt";
    options.defaultExtension = "txt";
    options.initialFolder = std::string(initialFolder);
    options.confirmOverwrite = false;
    return options;
}

// Returns true only when a name was chosen and every byte was written and the file closed. A
// cancel returns false silently, while create, write or close failures are reported through
// ui.error and also return false.
bool exportTextFile(UserInterface& ui, const FileDialogOptions& options, std::string_view text) {
    const auto name = ui.saveFileName(options);
    if (!name) return false;
    std::FILE* f = std::fopen(name->c_str(), "wb");
    if (!f) {
        ui.error("Cannot create file \"" + *name + "\". " + std::strerror(errno));
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // errno is captured before fclose, which may overwrite it. The message picks the write's error
    // when the write fell short.
    const int writeErrno = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        ui.error("Cannot write file \"" + *name + "\". " + std::strerror(written ? errno : writeErrno));
        return false;
    }
    return true;
}

}  // namespace zova

// The comma-separated text exports of the views: one form of their save
// dialog and one way of writing the file.
#pragma once

#include <string>
#include <string_view>

#include "ui/userinterface.h"

namespace zova {

// The save dialog of a text export: filter "textfile (*.txt)|*.txt", default
// extension "txt", no question before overwriting a file.
FileDialogOptions textExportDialog(std::string_view initialFolder, std::string_view title = {});

// Writes `text` to the file at `path`, replacing any file of that name (the
// model file's safe save: the old file stays whole when writing fails). When
// it cannot be written an error names the file and the system's reason.
// True when written.
bool writeTextFile(const std::string& path, std::string_view text, UserInterface& ui);

// Asks for a file through `options` and writes `text` to it as above.
// Nothing happens on cancel. True when written.
bool exportTextFile(UserInterface& ui, const FileDialogOptions& options, std::string_view text);

}  // namespace zova

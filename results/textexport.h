// The comma-separated text exports of the views: one form of their save
// dialog and one way of writing the file.
#pragma once

#include <string_view>

#include "ui/userinterface.h"

namespace zova {

// The save dialog of a text export: filter "textfile (*.txt)|*.txt", default
// extension "txt", no question before overwriting a file.
FileDialogOptions textExportDialog(std::string_view initialFolder, std::string_view title = {});

// Asks for a file through `options` and writes `text` to it, replacing any
// file of that name. Nothing happens on cancel; when the file cannot be
// written an error names it and the system's reason. True when written.
bool exportTextFile(UserInterface& ui, const FileDialogOptions& options, std::string_view text);

}  // namespace zova

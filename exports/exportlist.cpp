// The exports of the views: their save dialogs.
#include "exportlist.h"

#include "exports/textexport.h"

namespace zova {

// Each of the three file types sets its own filter and default extension. The title and folder
// come straight from the export, so an export with an empty title leaves the dialog its platform
// title.
FileDialogOptions Export::saveDialog() const {
    FileDialogOptions options;
    options.title = std::string(dialogTitle);
    switch (type) {
        case ExportFileType::Text:
            options.filter = "textfile (*.txt)|*.txt";
            options.defaultExtension = "txt";
            break;
        case ExportFileType::Csv:
            options.filter = "CSV file (*.csv)|*.csv|textfile (*.txt)|*.txt";
            options.defaultExtension = "csv";
            break;
        case ExportFileType::Model:
            options.filter = "zvf files (*.zvf)|*.zvf";
            options.defaultExtension = "zvf";
            break;
    }
    options.initialFolder = std::string(initialFolder);
    // The dialog asks nothing before replacing a file; saveExport then writes over whatever file
    // has the chosen name.
    options.confirmOverwrite = false;
    return options;
}

bool saveExport(UserInterface& ui, const Export& file, std::string_view text) {
    const std::optional<std::string> name = ui.saveFileName(file.saveDialog());
    // A cancelled dialog gives no name, so nothing is written and false is returned without a
    // message; a write failure is reported by writeTextFile itself.
    return name && writeTextFile(*name, text, ui);
}

}  // namespace zova

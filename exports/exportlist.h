// The exports of the result views, one piece each: the file a window's export
// command saves and zova-run writes when one of its options asks for it. A
// piece knows its option, how it reads the rows asked for and checks them
// against the run, its file name, its text and the file type of its save
// dialog, so that each of these exists once for the windows and the runner.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ui/userinterface.h"

namespace zova {

struct RunResults;

// The file type a save dialog offers first, with the extension it adds to a
// name typed without one: a text file, or comma-separated values (with a text
// file offered besides).
enum class ExportFileType { Text, Csv };

struct Export {
    std::string_view option;    // the zova-run option that asks for it
    std::string_view fileName;  // the file zova-run writes into OUTDIR
    ExportFileType type;
    std::string_view dialogTitle;  // empty: the platform's title
    std::string_view initialFolder;

    // The windows' save dialog: the type's filter and extension, no question
    // before a file is overwritten.
    FileDialogOptions saveDialog() const;
};

// "Export preselected  time series  (CSV  format)" of a time series graph.
inline constexpr Export kSeriesExport{"--series", "series.txt", ExportFileType::Text, "", "c:"};
// "export statistics graph series  H, Q and V  (CSV format)".
inline constexpr Export kStatisticsExport{"--statistics", "statistics.txt", ExportFileType::Text,
                                          "Save statistics graph data ", "d:"};
// "export node graph series H, Q and V  (CSV format)".
inline constexpr Export kNodesExport{"--nodes", "nodes.txt", ExportFileType::Text, "", "C:"};
// "Export tidal analysis  H, Q and V  (CSV format)".
inline constexpr Export kHarmonicsExport{"--harmonics", "harmonics.csv", ExportFileType::Csv, "Save tidal analysis",
                                         "C:"};

// A window's export command: asks for a file name in the export's save dialog
// and writes `text` over any file of that name. Nothing happens on cancel; a
// file that cannot be written is reported through ui.error. True when written.
bool saveExport(UserInterface& ui, const Export& file, std::string_view text);

// zova-run's side of an export: it reads the values of its options, checks
// the rows asked for against the run before any file is made, and makes the
// file's text. The lines it hands back for standard error leave out the
// runner's "zova-run: ".
class RunnerExport {
public:
    // The file, and what is said beside it on standard error.
    struct File {
        std::string text;
        std::vector<std::string> notes;
    };
    // The rows asked for do not suit what the export computes (exit status 2,
    // unless the run stopped by instability: its tables are written all the same).
    struct Refusal {
        std::vector<std::string> lines;
    };
    // A result cell is not a number: the error to show.
    struct Failure {
        std::string text;
    };
    using Made = std::variant<File, Refusal, Failure>;

    explicit RunnerExport(const Export& file) : file_(file) {}
    virtual ~RunnerExport() = default;
    const Export& file() const { return file_; }

    // Whether `option` is one of this export's options.
    virtual bool reads(std::string_view option) const { return option == file_.option; }
    // Reads the value that followed `option` (nullopt: the arguments ended);
    // the usage error when it is wrong.
    virtual std::optional<std::string> read(std::string_view option, const std::optional<std::string>& value) = 0;
    // After the last argument: the usage error of a request that is not whole.
    virtual std::optional<std::string> finish() const { return std::nullopt; }
    // Whether the command line asked for this export.
    virtual bool asked() const = 0;
    // Before any file is made: why the rows asked for lie outside the tables.
    virtual std::optional<std::string> check(const RunResults& results) const = 0;
    // The file's text, or why it cannot be made.
    virtual Made make(const RunResults& results) const = 0;

private:
    const Export& file_;
};

// Every export zova-run can write, nothing asked yet, in the order in which
// they are checked and made.
std::vector<std::unique_ptr<RunnerExport>> runnerExports();

}  // namespace zova

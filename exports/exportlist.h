// The exports of the result views, one piece each: the file a window's export
// command saves and zova-run writes when one of its options asks for it. A
// piece knows its option, how it reads the rows asked for and checks them
// against the run, its file name, its text and the file type of its save
// dialog, so that each of these exists once for the windows and the runner.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "simulation/run.h"
#include "ui/userinterface.h"

namespace zova {

struct Model;
struct RunResults;

// The file type a save dialog offers first, with the extension it adds to a
// name typed without one: a text file, comma-separated values (with a text
// file offered besides), or a model file.
enum class ExportFileType { Text, Csv, Model };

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

// The skill figures of a run against measured water levels (the comparison window's skill table).
inline constexpr Export kSkillExport{"--observed", "skill.csv", ExportFileType::Csv, "Save skill figures", "C:"};
// Two runs along the node line (the comparison window's table of runs).
inline constexpr Export kCompareExport{"--compare", "compare.csv", ExportFileType::Csv, "Save comparison of runs",
                                       "C:"};
// The roughness calibration's figures, and the model it calibrated.
inline constexpr Export kCalibrationExport{"--calibrate", "calibration.txt", ExportFileType::Text, "", "C:"};
inline constexpr Export kCalibratedModelExport{"--calibrate", "calibrated.zvf", ExportFileType::Model, "", "C:"};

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

    // What an export that reads files or makes runs of its own is told of
    // the runner's work.
    struct Context {
        const Model& model;     // the model as opened
        std::string modelPath;  // as named on the command line
        bool answerYes = true;  // the answer to a run's questions
    };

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
    // Whether `option` is a switch without a value.
    virtual bool isSwitch(std::string_view) const { return false; }
    // Whether the command line asked for this export.
    virtual bool asked() const = 0;
    // After the model is opened and before the run: reads the files the
    // options name and checks them against the model; the refusal (exit
    // status 2) when they do not read or do not fit.
    virtual std::optional<std::string> prepare(const Context&) { return std::nullopt; }
    // Whether this export makes the run whose tables are written, in place of
    // the program's own run (the calibration).
    virtual bool makesTheRun() const { return false; }
    // That run, into `results`: its texts go to `ui`, `progress` hears what
    // the terminal's progress line is to show.
    virtual RunOutcome makeRun(RunResults&, UserInterface&, const std::function<void(const std::string&)>&) {
        return RunOutcome::Refused;
    }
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

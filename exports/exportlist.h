// The exports of the result views, one piece each: the file a window's export
// command saves and zova-run writes when one of its options asks for it. A
// piece knows its option, its file name and the file type of its save
// dialog, so that each of these exists once for the windows and the runner.
// What the runner makes of each is in viewexports and comparisonexports.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ui/userinterface.h"

namespace zova {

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

// The option that chooses the rows a --series graph draws.
inline constexpr std::string_view kSeriesRowsOption = "--series-rows";

// Every export zova-run can write, in the order in which it checks and makes
// them (and says what they say on standard error).
inline constexpr std::array<const Export*, 8> kRunnerExports{
    &kStatisticsExport, &kNodesExport,       &kSeriesExport,          &kHarmonicsExport,
    &kSkillExport,      &kCalibrationExport, &kCalibratedModelExport, &kCompareExport,
};

// What making one of zova-run's exports came to. The lines for standard
// error leave out the runner's "zova-run: ".
struct ExportFile {  // the file's text, and what is said beside it on standard error
    std::string text;
    std::vector<std::string> notes;
};
// The rows asked for do not suit what the export computes (exit status 2,
// unless the run stopped by instability: its tables are written all the same).
struct ExportRefusal {
    std::vector<std::string> lines;
};
// A result cell is not a number: the error to show.
struct ExportFailure {
    std::string text;
};
using MadeExport = std::variant<ExportFile, ExportRefusal, ExportFailure>;

}  // namespace zova

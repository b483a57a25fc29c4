// Measured water levels: the observation files ("dd/mm/yyyy hh:mm,LEVEL" a
// line, the time with seconds where it has them) and the list beside a model
// naming them, MODEL.zvf.observations with one "NODE=PATH" line per file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "text/datetime.h"

namespace zova::compare {

// Moments to the millisecond (text/datetime.h), as the comparisons name them.
using zova::dayTimeOf;
using zova::Moment;
using zova::momentOf;
using zova::momentText;

struct Measurement {
    Moment time = 0;
    double level = 0;  // m
};

// The measurements of one file, in time order (a file need not be sorted;
// measurements at the same moment keep their order in the file).
struct ObservationSeries {
    int node = 0;      // the model's node the measurements belong to (1 = boundary A)
    std::string path;  // the file they were read from, as named
    std::vector<Measurement> measurements;
};

// A file or a list that did not read, in words for the user: the file's name
// and, for a malformed line, its number.
struct ReadError {
    std::string message;
};

// The measurements of an observation file's text. A first line that is not a
// measurement is a header and skipped, as are blank lines (CR LF or LF line
// ends; a UTF-8 byte order mark before the first line is no part of it). Any
// other line must read as a measurement: a moment as parseMoment reads it (a
// calendar date, a blank, a time of the day "hh:mm", "hh:mm:ss" or
// "hh:mm:ss.fff"), a comma and a level with a decimal point; else the error
// names `fileName` and the line's number.
std::variant<std::vector<Measurement>, ReadError> parseObservations(std::string_view text, std::string_view fileName);

// Reads the observation file at `path` for `node`.
std::variant<ObservationSeries, ReadError> readObservationFile(const std::string& path, int node);

// The text of an observation file: the header line, then one
// "dd/mm/yyyy hh:nn,LEVEL" line per measurement (its seconds and
// milliseconds too where it has them, so the file reads back to the same
// moments; LEVEL with `decimals` decimals), CR LF line ends.
std::string observationFileText(const std::vector<Measurement>& measurements, std::string_view header, int decimals);

// ---- The list of observation files beside a model -------------------------

struct ObservationEntry {
    int node = 0;
    std::string path;  // as written in the list: absolute, or relative to the list's folder
    bool operator==(const ObservationEntry&) const = default;
};

// "MODEL.zvf.observations" for "MODEL.zvf".
std::string observationListPath(const std::string& modelPath);

// The entries of a list's text: one "NODE=PATH" line per file (NODE a whole
// number from 1; PATH everything after the first "=", not empty; blanks
// around either dropped); blank lines skipped; any other line refused with
// `fileName` and its number.
std::variant<std::vector<ObservationEntry>, ReadError> parseObservationList(std::string_view text,
                                                                            std::string_view fileName);
// The list's text: "NODE=PATH" lines, CR LF line ends.
std::string observationListText(const std::vector<ObservationEntry>& entries);

// Reads the list beside the model at `modelPath`. No list there is no error:
// an empty list.
std::variant<std::vector<ObservationEntry>, ReadError> readObservationList(const std::string& modelPath);
// Writes the list beside the model at `modelPath` as the model's own Save
// writes (the old list stays whole when writing fails). An empty list is
// written only over a list that is there, so a model that never had
// observations gets no list. Returns the message naming the file and the reason.
std::optional<std::string> writeObservationList(const std::string& modelPath,
                                                const std::vector<ObservationEntry>& entries);

// Where an entry's file is: its path as it stands when absolute, else taken
// from the folder of the model at `modelPath`.
std::string resolvedObservationPath(const std::string& modelPath, const std::string& entryPath);

// Reads every file of a list (paths resolved beside the model); the first
// file that does not read stops it.
std::variant<std::vector<ObservationSeries>, ReadError> readListedObservations(
    const std::string& modelPath, const std::vector<ObservationEntry>& entries);

// The refusal of a series whose node the model does not have (nodes 1 to
// `nodeCount`), naming the file and the node; nullopt when all are there.
std::optional<std::string> nodeOutsideModel(const std::vector<ObservationSeries>& series, int nodeCount);

}  // namespace zova::compare

// Reading and writing observation files and the list beside a model.
#include "observations.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/filesave.h"
#include "text/numtext.h"

namespace zova::compare {

namespace {

// The UTF-8 byte order mark. Both parsers strip it from the front so that it cannot spoil the
// first line's header check or its reading as a measurement.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kQuotedLineLength = 60;  // a malformed line is quoted up to this length

// Calls `take(number, line)` for every line of `text` (1-based numbers, the
// CR of a CR LF line end removed) until it returns false.
template <typename Take>
void forEachLine(std::string_view text, Take take) {
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // When no newline remains, the rest is the last line and the loop ends. So a text ending
        // in a newline yields no empty final line: "a\n" gives the single line "a".
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Only one trailing CR is dropped, so LF and CR LF files give the same lines.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Blank lines are counted too, so the number in an error message is the line as an editor
        // shows it.
        if (!take(++number, line)) return;
    }
}

// For example, a 75-character line becomes its first 60 characters followed by "...", inside
// double quotes; a line of 60 characters or fewer is quoted whole.
std::string quoted(std::string_view line) {
    if (line.size() <= kQuotedLineLength) return "\"" + std::string(line) + "\"";
    return "\"" + std::string(line.substr(0, kQuotedLineLength)) + "...\"";
}

// Splits at the first comma: the moment is everything before it and the level everything after. A
// line with no comma, or with either half failing to read, gives nullopt.
std::optional<Measurement> parseMeasurement(std::string_view line) {
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto moment = parseMoment(line.substr(0, comma));
    const auto level = parseFloat(line.substr(comma + 1));
    if (!moment || !level) return std::nullopt;
    return Measurement{*moment, *level};
}

// Gives the whole file as bytes, or a ReadError naming the path with the system's reason.
std::variant<std::string, ReadError> readWholeFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        // A filesystem error's own code is used when there is one. Otherwise a path that exists
        // but is no regular file (a folder, say) reports EISDIR, and a path that is not there
        // reports ENOENT.
        const int error = ec ? ec.value() : (std::filesystem::exists(path, ec) ? EISDIR : ENOENT);
        return ReadError{"Cannot open file \"" + path + "\". " + std::strerror(error)};
    }
    // Binary mode keeps CR bytes; forEachLine removes them itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) return ReadError{"Cannot open file \"" + path + "\". " + std::strerror(errno)};
    std::ostringstream content;
    content << in.rdbuf();
    // Only a hard read error on the input stream is reported here.
    if (in.bad()) return ReadError{"Cannot read file \"" + path + "\". " + std::strerror(errno)};
    // Moving the stream lets str() hand over its buffer rather than copy it.
    return std::move(content).str();
}

}  // namespace

std::variant<std::vector<Measurement>, ReadError> parseObservations(std::string_view text, std::string_view fileName) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::vector<Measurement> measurements;
    std::optional<ReadError> error;
    forEachLine(text, [&](int number, std::string_view line) {
        // Blank lines are skipped anywhere, the first line included.
        if (isBlank(line)) return true;
        if (const auto m = parseMeasurement(line)) {
            measurements.push_back(*m);
            return true;
        }
        if (number == 1) return true;  // the header
        error = ReadError{"Cannot read observations from \"" + std::string(fileName) + "\": line " +
                          std::to_string(number) + ", " + quoted(line) + ", is not dd/mm/yyyy hh:mm,LEVEL."};
        // Returning false stops forEachLine at the first bad line, so exactly one error is
        // reported and no measurements are returned.
        return false;
    });
    if (error) return *error;
    // The sort is stable, so equal moments keep their file order: two readings at 12:00 stay in
    // the order written.
    std::stable_sort(measurements.begin(), measurements.end(),
                     [](const Measurement& a, const Measurement& b) { return a.time < b.time; });
    return measurements;
}

std::variant<ObservationSeries, ReadError> readObservationFile(const std::string& path, int node) {
    auto content = readWholeFile(path);
    if (auto* error = std::get_if<ReadError>(&content)) return *error;
    // The path as given, unresolved, is both the name in error messages and the series' path.
    auto parsed = parseObservations(std::get<std::string>(content), path);
    if (auto* error = std::get_if<ReadError>(&parsed)) return *error;
    return ObservationSeries{node, path, std::move(std::get<std::vector<Measurement>>(parsed))};
}

// Seconds and milliseconds survive a round trip through exactMomentText. The header line is
// written even when there are no measurements.
std::string observationFileText(const std::vector<Measurement>& measurements, std::string_view header, int decimals) {
    std::string out(header);
    out += "\r\n";
    for (const Measurement& m : measurements) {
        out += exactMomentText(m.time);
        out += ',';
        out += formatFixed(m.level, decimals);
        out += "\r\n";
    }
    return out;
}

// ---- The list beside a model ----------------------------------------------

std::string observationListPath(const std::string& modelPath) { return modelPath + ".observations"; }

std::variant<std::vector<ObservationEntry>, ReadError> parseObservationList(std::string_view text,
                                                                            std::string_view fileName) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::vector<ObservationEntry> entries;
    std::optional<ReadError> error;
    forEachLine(text, [&](int number, std::string_view line) {
        if (isBlank(line)) return true;
        // Splits at the first '=', so a path may itself contain '='.
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos) {
            const auto node = parseInt(line.substr(0, equals));
            const std::string_view path = trimBlanks(line.substr(equals + 1));
            // A node of 0 or below, a node that is not a number, or a path that is empty after
            // trimming all fall through to the error, for example "0=a.csv" or "3=  ".
            if (node && *node >= 1 && !path.empty()) {
                entries.push_back({*node, std::string(path)});
                return true;
            }
        }
        // Unlike an observation file, a list has no header, so even a bad first line is refused.
        error = ReadError{"Cannot read the observation list \"" + std::string(fileName) + "\": line " +
                          std::to_string(number) + ", " + quoted(line) + ", is not NODE=PATH."};
        return false;
    });
    if (error) return *error;
    return entries;
}

std::string observationListText(const std::vector<ObservationEntry>& entries) {
    std::string out;
    // An empty vector gives an empty text.
    for (const ObservationEntry& e : entries) out += std::to_string(e.node) + "=" + e.path + "\r\n";
    return out;
}

std::variant<std::vector<ObservationEntry>, ReadError> readObservationList(const std::string& modelPath) {
    const std::string path = observationListPath(modelPath);
    std::error_code ec;
    // A missing list counts as an empty list only when the existence check itself succeeded. If
    // that check fails, reading is attempted so that the failure is reported.
    if (!std::filesystem::exists(path, ec) && !ec) return std::vector<ObservationEntry>{};
    auto content = readWholeFile(path);
    if (auto* error = std::get_if<ReadError>(&content)) return *error;
    return parseObservationList(std::get<std::string>(content), path);
}

std::optional<std::string> writeObservationList(const std::string& modelPath,
                                                const std::vector<ObservationEntry>& entries) {
    const std::string path = observationListPath(modelPath);
    std::error_code ec;
    // No list is written for a model that never had observations.
    if (entries.empty() && !std::filesystem::exists(path, ec) && !ec) return std::nullopt;
    // An empty list over an existing file writes an empty text. Removing every observation
    // therefore clears the old list rather than leaving it stale.
    const std::string text = observationListText(entries);
    return saveFileContent(path, std::vector<std::uint8_t>(text.begin(), text.end()), false);
}

// For example, model /data/river.zvf with entry obs/h3.csv gives /data/obs/h3.csv. An absolute
// entry is returned unchanged.
std::string resolvedObservationPath(const std::string& modelPath, const std::string& entryPath) {
    const std::filesystem::path entry(entryPath);
    if (entry.is_absolute()) return entryPath;
    return (std::filesystem::path(modelPath).parent_path() / entry).string();
}

std::variant<std::vector<ObservationSeries>, ReadError> readListedObservations(
    const std::string& modelPath, const std::vector<ObservationEntry>& entries) {
    // Returns on the first failing file and discards the series already read;
    // ComparisonSession::openObservations instead keeps going.
    std::vector<ObservationSeries> series;
    for (const ObservationEntry& e : entries) {
        auto read = readObservationFile(resolvedObservationPath(modelPath, e.path), e.node);
        if (auto* error = std::get_if<ReadError>(&read)) return *error;
        series.push_back(std::move(std::get<ObservationSeries>(read)));
    }
    return series;
}

// Reports only the first series out of range. For example, node 9 with nodeCount 7 gives a message
// naming nodes 1 to 7.
std::optional<std::string> nodeOutsideModel(const std::vector<ObservationSeries>& series, int nodeCount) {
    for (const ObservationSeries& s : series)
        if (s.node < 1 || s.node > nodeCount)
            return "Node " + std::to_string(s.node) + " of \"" + s.path + "\" is not a node of the model (nodes 1 to " +
                   std::to_string(nodeCount) + ").";
    return std::nullopt;
}

}  // namespace zova::compare

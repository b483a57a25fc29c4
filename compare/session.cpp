// The comparison session: kept runs and observation files.
#include "session.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <variant>

#include "compare/computedlevels.h"
#include "text/numtext.h"

namespace zova::compare {

namespace {

// Pads to two digits: 7 gives "07", and 12 stays "12".
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

RunLevels runLevels(const RunResults& results) {
    RunLevels out;
    // The row moments are computed once and shared by every node's extraction, so all nodes line
    // up on the same times.
    out.times = rowMoments(results);
    for (int node = 1; node <= results.nrnode; ++node)
        out.levels.push_back(std::move(nodeLevels(results, node, out.times).levels));
    return out;
}

// Adds up wrapped steps between neighbouring nodes that have a phase, so a lag may pass 180
// degrees. Phases 10, 150 and 300 give steps of 140 and 150, hence lags 0, 140 and 290; a direct
// difference from node 1 would have wrapped 290 to -70.
std::vector<std::optional<double>> m2LagsBehindNode1(const std::vector<NodeTide>& summary) {
    std::vector<std::optional<double>> lags(summary.size());
    // Without node 1's phase every lag is left empty.
    if (summary.empty() || !summary.front().m2Phase) return lags;
    double lastPhase = *summary.front().m2Phase, lastLag = 0;
    for (std::size_t n = 0; n < summary.size(); ++n) {
        // A node without a phase is skipped, and the next node is measured from the last one that
        // had a phase.
        if (!summary[n].m2Phase) continue;
        const double lag = n == 0 ? 0 : lastLag + phaseDifference(*summary[n].m2Phase, lastPhase);
        lags[n] = lag;
        lastLag = lag;
        lastPhase = *summary[n].m2Phase;
    }
    return lags;
}

// For example, job " Ebb " at 9:05:30 gives "Ebb 09:05:30", and a blank job name gives "Run
// 09:05:30".
std::string defaultRunName(const std::string& jobName, int hour, int minute, int second) {
    const std::string_view job = trimBlanks(jobName);
    return (job.empty() ? std::string("Run") : std::string(job)) + " " + twoDigits(hour) + ":" + twoDigits(minute) +
           ":" + twoDigits(second);
}

// A file inside the model's folder, or below it, is written relative to that folder; any other
// file is written as an absolute, normalised path. If the file cannot be made absolute, it is
// returned as given.
std::string listedPath(const std::string& modelPath, const std::string& filePath) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path file = fs::absolute(fs::path(filePath), ec).lexically_normal();
    if (ec) return filePath;
    const fs::path folder = fs::absolute(fs::path(modelPath), ec).lexically_normal().parent_path();
    if (ec) return file.string();
    const fs::path relative = file.lexically_relative(folder);
    // A relative path starting with ".." would climb out of the folder, and an empty one means no
    // relation can be found, for example on different roots. Both stay absolute.
    if (relative.empty() || *relative.begin() == "..") return file.string();
    return relative.string();
}

// Summarises only on the first call. Later calls return the cached result, whatever results are
// passed.
const std::vector<NodeTide>& ComparisonSession::currentSummary(const RunResults& results) {
    if (!currentSummary_) currentSummary_ = summariseLevels(results);
    return *currentSummary_;
}

// The current run is found among kept runs by run_, not by its contents.
const KeptRun* ComparisonSession::currentKept() const {
    for (const KeptRun& k : kept_)
        if (k.run == run_) return &k;
    return nullptr;
}

std::optional<std::string> ComparisonSession::keep(const RunResults& results, std::string name) {
    if (const KeptRun* already = currentKept()) return "This run is kept already, as \"" + already->name + "\".";
    // Keeping is refused once kMaxKeptRuns runs are held.
    if (static_cast<int>(kept_.size()) >= kMaxKeptRuns)
        return "Six runs are kept already: remove one before keeping another.";
    // The first colour no kept run has.
    std::array<bool, kMaxKeptRuns> taken{};
    // Colours are reused: removing the run with colour 2 frees colour 2 for the next keep. Fewer
    // than kMaxKeptRuns runs are kept at this point, so some slot is still false and the colour
    // found is in range.
    for (const KeptRun& k : kept_) taken[static_cast<std::size_t>(k.colour)] = true;
    const int colour = static_cast<int>(std::find(taken.begin(), taken.end(), false) - taken.begin());
    KeptRun k;
    k.name = std::move(name);
    k.run = run_;
    k.colour = colour;
    k.checked = true;
    k.levels = runLevels(results);
    // Copies the cached summary, so any earlier currentSummary call saves this work.
    k.summary = currentSummary(results);
    kept_.push_back(std::move(k));
    return std::nullopt;
}

KeptRun* ComparisonSession::keptAt(int index) {
    return index >= 0 && index < static_cast<int>(kept_.size()) ? &kept_[static_cast<std::size_t>(index)] : nullptr;
}

bool ComparisonSession::remove(int index) {
    if (!keptAt(index)) return false;
    // Erasing shifts every later index down by one.
    kept_.erase(kept_.begin() + index);
    return true;
}

bool ComparisonSession::rename(int index, std::string name) {
    KeptRun* k = keptAt(index);
    if (k) k->name = std::move(name);
    return k != nullptr;
}

bool ComparisonSession::setChecked(int index, bool checked) {
    KeptRun* k = keptAt(index);
    if (k) k->checked = checked;
    return k != nullptr;
}

std::vector<ObservationSeries> ComparisonSession::series() const {
    std::vector<ObservationSeries> out;
    // Only files that read are returned. Entries that failed in openObservations keep their place
    // in observed_ but yield no series.
    for (const ObservedFile& f : observed_)
        if (f.series) out.push_back(*f.series);
    return out;
}

std::optional<std::string> ComparisonSession::addObservations(const std::string& path, int node) {
    auto read = readObservationFile(path, node);
    // A file that fails to read is not added here. openObservations, by contrast, keeps failed
    // entries so that they are saved back into the list.
    if (const auto* error = std::get_if<ReadError>(&read)) return error->message;
    observed_.push_back({node, path, std::move(std::get<ObservationSeries>(read)), {}});
    return std::nullopt;
}

bool ComparisonSession::removeObservations(int index) {
    if (index < 0 || index >= static_cast<int>(observed_.size())) return false;
    observed_.erase(observed_.begin() + index);
    return true;
}

std::vector<std::string> ComparisonSession::openObservations(const std::string& modelPath) {
    // Clearing first means a list that fails to read leaves no observed files at all.
    observed_.clear();
    std::vector<std::string> messages;
    auto list = readObservationList(modelPath);
    if (const auto* error = std::get_if<ReadError>(&list)) {
        messages.push_back(error->message);
        return messages;
    }
    for (const ObservationEntry& entry : std::get<std::vector<ObservationEntry>>(list)) {
        const std::string path = resolvedObservationPath(modelPath, entry.path);
        auto read = readObservationFile(path, entry.node);
        if (const auto* error = std::get_if<ReadError>(&read)) {
            messages.push_back(error->message);
            // A failed file is kept with its message, so it stays in the list when saved and
            // observed_ keeps the list's order.
            observed_.push_back({entry.node, path, std::nullopt, error->message});
        } else {
            observed_.push_back({entry.node, path, std::move(std::get<ObservationSeries>(read)), {}});
        }
    }
    return messages;
}

std::optional<std::string> ComparisonSession::saveObservations(const std::string& modelPath) const {
    std::vector<ObservationEntry> entries;
    // Stored paths are resolved. listedPath turns those inside the model's folder back into
    // relative ones, so the list stays valid when the folder moves together with the model.
    for (const ObservedFile& f : observed_) entries.push_back({f.node, listedPath(modelPath, f.path)});
    return writeObservationList(modelPath, entries);
}

}  // namespace zova::compare

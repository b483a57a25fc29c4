// What the comparison of runs and observations keeps between two showings of
// its window: the kept runs (results, kept for the program's lifetime and
// through New and Open) and the observation files of the model (saved beside
// it as MODEL.zvf.observations). The main window owns one session.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compare/observations.h"
#include "compare/runcomparison.h"
#include "compare/skill.h"
#include "results/common/runresults.h"

namespace zova::compare {

inline constexpr int kMaxKeptRuns = 6;

// The water levels of a run as numbers: what a kept run needs of its tables.
struct RunLevels {
    std::vector<Moment> times;                // the rows' moments
    std::vector<std::vector<double>> levels;  // per node (node 1 first), as many as times; shorter
                                              // where a run stopped by instability has no number
};
RunLevels runLevels(const RunResults& results);

struct KeptRun {
    std::string name;
    std::uint64_t run = 0;  // the session's number of the run it was kept from
    int colour = 0;         // 0 .. kMaxKeptRuns - 1, kept while the run is
    bool checked = true;    // drawn in the charts
    RunLevels levels;
    std::vector<NodeTide> summary;  // range, mean and M2 per node, computed once
};

// A file of measurements at a node of the model: read, or why not.
struct ObservedFile {
    int node = 0;
    std::string path;  // where the file is (absolute, or as the user gave it)
    std::optional<ObservationSeries> series;
    std::string error;  // why it did not read (series empty)
    int count() const { return series ? static_cast<int>(series->measurements.size()) : 0; }
};

// The M2 phase lag behind node 1 along a run's nodes, in degrees: followed
// from node to node (each step taken in (-180, 180]) so that it keeps growing
// along a long channel; none where a node has no M2.
std::vector<std::optional<double>> m2LagsBehindNode1(const std::vector<NodeTide>& summary);

// "JOBNAME hh:mm:ss" (the time the run is kept), or "Run hh:mm:ss" without a job name.
std::string defaultRunName(const std::string& jobName, int hour, int minute, int second);

// PATH as the list beside the model at `modelPath` writes it: relative to the
// model's folder when the file lies in that folder or below it, else as it is.
std::string listedPath(const std::string& modelPath, const std::string& filePath);

class ComparisonSession {
public:
    // ---- The current run ----------------------------------------------------
    // A new run (a calculation, an applied calibration) has replaced the
    // current results: its number grows and its summary is made again.
    void newRun() {
        ++run_;
        currentSummary_.reset();
    }
    std::uint64_t currentRun() const { return run_; }
    // The summary of the current results, made once per run.
    const std::vector<NodeTide>& currentSummary(const RunResults& results);
    // Whether the current run is drawn (while it is not kept).
    bool currentChecked = true;
    // The kept run made from the current run, if any.
    const KeptRun* currentKept() const;

    // ---- Kept runs ----------------------------------------------------------
    const std::vector<KeptRun>& kept() const { return kept_; }
    // Keeps the current results under `name`. The refusal when six are kept
    // already or this run is kept already.
    std::optional<std::string> keep(const RunResults& results, std::string name);
    // The kept run at `index` (0 the first) removed, renamed or (un)checked;
    // false, and nothing changed, when no kept run has that index.
    bool remove(int index);
    bool rename(int index, std::string name);
    bool setChecked(int index, bool checked);

    // ---- Observations ---------------------------------------------------------
    const std::vector<ObservedFile>& observations() const { return observed_; }
    // The series of the files that read.
    std::vector<ObservationSeries> series() const;
    // Reads `path` for `node` and adds it; the message naming the file (and
    // the line) when it does not read: then nothing is added.
    std::optional<std::string> addObservations(const std::string& path, int node);
    // False, and nothing removed, when no file has that index.
    bool removeObservations(int index);
    // New: no observations.
    void clearObservations() { observed_.clear(); }
    // Open: the list beside the model and its files. Returns the messages of
    // a list or files that did not read; a file that did not read stays in
    // the list (shown as unread, saved again as it was).
    std::vector<std::string> openObservations(const std::string& modelPath);
    // Save: writes the list beside the model (paths in the model's folder
    // relative to it). The message when it could not be written.
    std::optional<std::string> saveObservations(const std::string& modelPath) const;

private:
    KeptRun* keptAt(int index);

    std::uint64_t run_ = 0;
    std::optional<std::vector<NodeTide>> currentSummary_;
    std::vector<KeptRun> kept_;
    std::vector<ObservedFile> observed_;
};

}  // namespace zova::compare

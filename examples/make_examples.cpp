// Writes the example models shipped in examples/: make_examples OUTDIR.
// Each model is built in code so that it can be read here as well as opened.
// The exercise in comparing and calibrating comes with synthetic tide-gauge
// files made here from a "true" channel that differs in its roughness.
#include <cmath>
#include <fstream>
#include <iostream>
#include <string>
#include <variant>

#include "compare/observations.h"
#include "compare/synthetic.h"
#include "model/modelfile.h"
#include "support/modelbuilder.h"

namespace {

using zova::Model;
using zova::TBranchRecord;
using zova::testing::channel;
using zova::testing::ModelBuilder;

ModelBuilder settings(const char* job, const char* date, const char* output, const char* calcs, const char* days) {
    ModelBuilder m;
    m.jobname(job).run(date, "00:00", output, calcs, days);
    return m;
}

// A funnel-shaped estuary: 100 km, the width shrinking from 6 km at the mouth
// to 250 m, the bed rising from -12 m to -3 m, a river of 150 m3/sec.
Model convergentEstuary() {
    ModelBuilder m = settings("Funnel", "01/03/2026", "10", "10", "30");
    const int n = 20;
    for (int k = 0; k < n; ++k) {
        const double x = (k + 0.5) / n;
        TBranchRecord b = channel(-12 + 9 * x, 6000 * std::exp(-3.2 * x), 5000, 60);
        b.initialWaterLevel = 0.1;
        m.branch(b);
    }
    return m.boundary(1, {"0.1", "60", "1.8", "105", "0.45", "10", "0.08", "270", "0.07"})
        .river("150")
        .graphSet(1, {"H1", "H11", "H21"})
        .graphSet(2, {"Q1", "Q20"})
        .graphSet(3, {"M2 - A"});
}

// The exercise: the funnel estuary as a student first sets it up (Chezy 60),
// measured at three gauges in a "true" estuary whose bed is rougher (Chezy
// 45, every Chezy times 0.75), and the same model with its bed 2 m deeper.
constexpr double kTrueChezyFactor = 0.75;
constexpr int kGauges[] = {6, 11, 16};

Model measuredEstuary(double deeper) {
    Model m = convergentEstuary();
    m.setText(zova::field::jobname, deeper > 0 ? "Deepened" : "Measured");
    for (int k = 0; k < m.branches.count(); ++k) m.branches.records[k].bottom -= deeper;
    return m;
}

// The gauge files of the exercise: levels every 20 minutes from the second day on, with
// 2 cm of noise of a fixed seed, so the same files come out every time.
bool writeGaugeFiles(const std::string& dir) {
    const zova::compare::SyntheticRequest request{.nodes = {std::begin(kGauges), std::end(kGauges)},
                                                  .chezyFactor = kTrueChezyFactor,
                                                  .everyMinutes = 20,
                                                  .skipHours = 24,
                                                  .noise = 0.02,
                                                  .seed = 17};
    auto made = zova::compare::syntheticObservations(measuredEstuary(0), request);
    if (const auto* error = std::get_if<std::string>(&made)) {
        std::cerr << *error << "\n";
        return false;
    }
    std::string list;
    for (const zova::compare::ObservationSeries& s : std::get<std::vector<zova::compare::ObservationSeries>>(made)) {
        const std::string name = "measured-estuary-H" + std::to_string(s.node) + ".csv";
        const std::string header = "date/time,water level (m) at H" + std::to_string(s.node) +
                                   ": SYNTHETIC, computed by ZOVA for a rougher bed, with 2 cm of noise";
        std::ofstream(dir + "/" + name, std::ios::binary)
            << zova::compare::observationFileText(s.measurements, header, 3);
        list += std::to_string(s.node) + "=" + name + "\r\n";
    }
    // Both models of the exercise list the same gauges beside them.
    for (const char* model : {"measured-estuary.zvf", "measured-estuary-deepened.zvf"})
        std::ofstream(dir + "/" + zova::compare::observationListPath(model), std::ios::binary) << list;
    return true;
}

// A 40 km strait between two seas whose tides differ in phase and range.
Model tidalChannel() {
    return settings("Strait", "15/06/2026", "20", "20", "30")
        .branches(10, channel(-15, 2500, 4000, 65))
        .boundary(1, {"0", "0", "1.2", "40", "0.35", "200", "0.1", "180", "0.08"})
        .boundary(2, {"0.05", "35", "0.9", "75", "0.25", "210", "0.1", "190", "0.07"})
        .applyBoundaryB()
        .includeN2K2P1()
        .graphSet(1, {"H1", "H6", "H11"})
        .graphSet(2, {"V1", "V5", "V10"});
}

// A tidal river whose banks overflow onto flood plains above 1.2 m.
Model floodplainRiver() {
    ModelBuilder m = settings("Floodplain", "01/01/2000", "30", "15", "30");
    for (int k = 0; k < 12; ++k) {
        TBranchRecord b = channel(-6 + 0.25 * k, 400, 3000, 45);
        b.levelExtraStorage = 1.2;
        b.extraStorageWidth = 1500;
        m.branch(b);
    }
    return m.boundary(1, {"0.2", "80", "2.1", "120", "0.55", "", "", "", ""})
        .river("400")
        .graphSet(1, {"H1", "H7", "H13"});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_examples OUTDIR\n";
        return 2;
    }
    const std::string dir = argv[1];
    const std::pair<const char*, Model> models[] = {
        {"convergent-estuary.zvf", convergentEstuary()},       {"tidal-channel.zvf", tidalChannel()},
        {"floodplain-river.zvf", floodplainRiver()},           {"measured-estuary.zvf", measuredEstuary(0)},
        {"measured-estuary-deepened.zvf", measuredEstuary(2)},
    };
    for (const auto& [name, model] : models) {
        if (auto err = zova::writeModelFile(dir + "/" + name, model, false)) {
            std::cerr << *err << "\n";
            return 1;
        }
    }
    return writeGaugeFiles(dir) ? 0 : 1;
}

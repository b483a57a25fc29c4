// Writes the example models shipped in examples/: make_examples OUTDIR.
// Each model is built in code so that it can be read here as well as opened.
#include <cmath>
#include <iostream>
#include <string>

#include "model/modelfile.h"

namespace {

using zova::Model;
using zova::TBranchRecord;

void settings(Model& m, const char* job, const char* date, const char* output, const char* calcs, const char* days) {
    m.clearInputs();
    m.setText("jobname", job);
    m.setText("MaskEdit20", date);
    m.setText("MaskEdit21", "00:00");
    m.setText("ComboBox1", output);
    m.setText("Edit7", calcs);
    m.setText("Edit67", days);
}

void boundary(Model& m, char b, const char* zo, const char* gm2, const char* am2, const char* gs2, const char* as2,
              const char* gk1, const char* ak1, const char* go1, const char* ao1) {
    const char* names[] = {"zo_", "gm2_", "am2_", "gs2_", "as2_", "gk1_", "ak1_", "go1_", "ao1_"};
    const char* values[] = {zo, gm2, am2, gs2, as2, gk1, ak1, go1, ao1};
    for (int i = 0; i < 9; ++i) m.setText(std::string(names[i]) + (b == 'A' ? "1" : "2"), values[i]);
}

// A funnel-shaped estuary: 100 km, the width shrinking from 6 km at the mouth
// to 250 m, the bed rising from -12 m to -3 m, a river of 150 m3/sec.
Model convergentEstuary() {
    Model m;
    settings(m, "Funnel", "01/03/2026", "10", "10", "3");
    const int n = 20;
    for (int k = 0; k < n; ++k) {
        const double x = (k + 0.5) / n;
        m.branches.records[k] = TBranchRecord{-12 + 9 * x, 6000 * std::exp(-3.2 * x), 5000, 60, 0, 0, 0, 0.1};
    }
    boundary(m, 'A', "0.1", "60", "1.8", "105", "0.45", "10", "0.08", "270", "0.07");
    m.setText("Edit64", "150");
    m.setText("Edit21", "H1");
    m.setText("Edit26", "H11");
    m.setText("Edit27", "H21");
    m.setText("Edit35", "Q1");
    m.setText("Edit36", "Q20");
    m.setText("Edit45", "M2 - A");
    return m;
}

// A 40 km strait between two seas whose tides differ in phase and range.
Model tidalChannel() {
    Model m;
    settings(m, "Strait", "15/06/2026", "20", "20", "2");
    for (int k = 0; k < 10; ++k) m.branches.records[k] = TBranchRecord{-15, 2500, 4000, 65, 0, 0, 0, 0};
    boundary(m, 'A', "0", "0", "1.2", "40", "0.35", "200", "0.1", "180", "0.08");
    boundary(m, 'B', "0.05", "35", "0.9", "75", "0.25", "210", "0.1", "190", "0.07");
    m.applyBoundaryB = true;
    m.includeN2K2P1 = true;
    m.setText("Edit21", "H1");
    m.setText("Edit26", "H6");
    m.setText("Edit27", "H11");
    m.setText("Edit35", "V1");
    m.setText("Edit36", "V5");
    m.setText("Edit37", "V10");
    return m;
}

// A tidal river whose banks overflow onto flood plains above 1.2 m.
Model floodplainRiver() {
    Model m;
    settings(m, "Floodplain", "01/01/2000", "30", "15", "4");
    for (int k = 0; k < 12; ++k)
        m.branches.records[k] = TBranchRecord{-6 + 0.25 * k, 400, 3000, 45, 1.2, 1500, 0, 0};
    boundary(m, 'A', "0.2", "80", "2.1", "120", "0.55", "", "", "", "");
    m.setText("Edit64", "400");
    m.setText("Edit21", "H1");
    m.setText("Edit26", "H7");
    m.setText("Edit27", "H13");
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_examples OUTDIR\n";
        return 2;
    }
    const std::string dir = argv[1];
    const std::pair<const char*, Model> models[] = {
        {"convergent-estuary.zvf", convergentEstuary()},
        {"tidal-channel.zvf", tidalChannel()},
        {"floodplain-river.zvf", floodplainRiver()},
    };
    for (const auto& [name, model] : models) {
        if (auto err = zova::writeModelFile(dir + "/" + name, model, false)) {
            std::cerr << *err << "\n";
            return 1;
        }
    }
    return 0;
}

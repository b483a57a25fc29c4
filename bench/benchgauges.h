// The two gauge files the calibration benchmarks measure against: the levels at
// nodes 6 and 16 of the model's channel with every Chezy times 0.75, every half
// hour, with 1 cm of noise of a fixed seed, written into a folder and read back
// as any observation file is.
#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "compare/observations.h"
#include "compare/synthetic.h"
#include "model/model.h"

namespace zova::bench {

inline std::vector<compare::ObservationSeries> gaugeFiles(const Model& model, const std::filesystem::path& folder) {
    const compare::SyntheticRequest request{
        .nodes = {6, 16}, .chezyFactor = 0.75, .everyMinutes = 30, .noise = 0.01, .seed = 2026};
    auto made = compare::syntheticObservations(model, request);
    if (const auto* error = std::get_if<std::string>(&made)) throw std::runtime_error(*error);
    std::vector<compare::ObservationSeries> series;
    for (const compare::ObservationSeries& s : std::get<std::vector<compare::ObservationSeries>>(made)) {
        const std::string path = (folder / ("h" + std::to_string(s.node) + ".csv")).string();
        std::ofstream(path, std::ios::binary) << compare::observationFileText(s.measurements, "date/time,level (m)", 3);
        series.push_back(std::get<compare::ObservationSeries>(compare::readObservationFile(path, s.node)));
    }
    return series;
}

}  // namespace zova::bench

// Synthetic measurements for teaching: the water levels of a "true" channel
// that differs from the model in its roughness, sampled at chosen nodes with
// a small noise of a fixed seed, so the same files come out every time.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "compare/observations.h"
#include "model/model.h"

namespace zova::compare {

struct SyntheticRequest {
    std::vector<int> nodes;  // where the "gauges" stand
    double chezyFactor = 1;  // the true channel: every Chezy times this
    int everyMinutes = 60;   // one measurement every so many minutes from the first row
    double skipHours = 0;    // none in the first hours (the model settling)
    double noise = 0;        // standard deviation of the added noise, m
    std::uint32_t seed = 1;
};

// Runs the true channel (questions answered Yes) and returns one series per
// node, in the order asked (paths empty), each measurement the true level at
// its moment plus Gaussian noise. An error text when the run did not
// complete or a node is not the model's.
std::variant<std::vector<ObservationSeries>, std::string> syntheticObservations(const Model& model,
                                                                                const SyntheticRequest& request);

}  // namespace zova::compare

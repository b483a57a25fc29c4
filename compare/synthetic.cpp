// Synthetic measurements from a run of the true channel.
#include "synthetic.h"

#include <cmath>
#include <optional>
#include <random>

#include "compare/calibration.h"
#include "compare/computedlevels.h"
#include "simulation/engine.h"

namespace zova::compare {

namespace {

// Standard normal numbers from the 32-bit Mersenne Twister by Box and
// Muller, written out here because the standard library's distributions
// differ between implementations and the files must not.
class Noise {
public:
    // The seed goes straight to the engine, so the same seed gives the same numbers.
    explicit Noise(std::uint32_t seed) : engine_(seed) {}
    double next() {
        // Each pair of uniform draws yields two normal numbers; the second waits in spare_ and is
        // returned by the next call.
        if (spare_) {
            const double z = *spare_;
            spare_.reset();
            return z;
        }
        // Adding 1 keeps u1 above zero so the logarithm stays finite.
        const double u1 = (engine_() + 1.0) / 4294967296.0;  // (0, 1]
        const double u2 = engine_() / 4294967296.0;          // [0, 1)
        const double radius = std::sqrt(-2 * std::log(u1)), angle = 2 * M_PI * u2;
        spare_ = radius * std::sin(angle);
        return radius * std::cos(angle);
    }

private:
    std::mt19937 engine_;
    std::optional<double> spare_;
};

}  // namespace

std::variant<std::vector<ObservationSeries>, std::string> syntheticObservations(const Model& model,
                                                                                const SyntheticRequest& request) {
    const int nodeCount = model.branches.count() + 1;
    for (int node : request.nodes)
        if (node < 1 || node > nodeCount) return "Node " + std::to_string(node) + " is not a node of the model.";
    if (request.everyMinutes < 1) return std::string("The measurements need a step of at least one minute.");
    RunResults results;
    if (runModel(calibratedModel(model, request.chezyFactor), results).outcome != RunOutcome::Completed)
        return std::string("The run of the true channel did not complete.");

    const std::vector<Moment> rows = rowMoments(results);
    if (rows.empty()) return std::string("The run of the true channel left no rows.");
    const Moment step = static_cast<Moment>(request.everyMinutes) * 60'000;
    // skipHours is rounded up to whole minutes: 24 h becomes 1440 min after the first row.
    const Moment first = rows.front() + static_cast<Moment>(std::ceil(request.skipHours * 60)) * 60'000;
    // One generator serves all nodes in the order asked, so a node's noise depends on the nodes
    // before it; reordering the nodes changes the files.
    Noise noise(request.seed);
    std::vector<ObservationSeries> out;
    for (int node : request.nodes) {
        const NodeLevels levels = nodeLevels(results, node, rows);
        ObservationSeries series{node, {}, {}};
        // Moments without a computed level are skipped and draw no noise.
        for (Moment t = first; t <= rows.back(); t += step) {
            const auto level = levels.at(t);
            if (!level) continue;
            // A noise of 0 gives the true levels exactly, though numbers are still drawn.
            series.measurements.push_back({t, *level + request.noise * noise.next()});
        }
        out.push_back(std::move(series));
    }
    return out;
}

}  // namespace zova::compare

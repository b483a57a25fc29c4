// Models built in code, for the test suites, the benchmark and the example
// maker: one builder instead of a hand-filled model in every file.
//
//   Model m = ModelBuilder().branches(3, channel(-10, 500, 5000)).hourlyFor(2).m2(1);
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "model/model.h"
#include "text/numtext.h"

namespace zova::testing {

// A branch record with the four required fields; the optional ones are 0.
inline TBranchRecord channel(double bottom, double width, double length, double chezy = 50) {
    TBranchRecord b;
    b.bottom = bottom;
    b.width = width;
    b.length = length;
    b.chezy = chezy;
    return b;
}

class ModelBuilder {
public:
    // Every text empty and both masks blank, as after New.
    ModelBuilder() { model_.clearInputs(); }

    // Appends branches after the last one.
    ModelBuilder& branch(const TBranchRecord& b) {
        model_.branches.records[model_.branches.count()] = b;
        return *this;
    }
    ModelBuilder& branches(int n, const TBranchRecord& b) {
        for (int i = 0; i < n; ++i) branch(b);
        return *this;
    }

    ModelBuilder& text(std::string_view name, std::string_view value) {
        model_.setText(name, value);
        return *this;
    }
    ModelBuilder& jobname(std::string_view name) { return text(field::jobname, name); }
    // Start date and time, output step (minutes), calculations per output step, duration (days).
    ModelBuilder& run(std::string_view date, std::string_view time, std::string_view outputMinutes,
                      std::string_view calculations, std::string_view days) {
        return text(field::startDate, date)
            .text(field::startTime, time)
            .text(field::outputStep, outputMinutes)
            .text(field::calculations, calculations)
            .text(field::duration, days);
    }
    // 01/01/2000 00:00, hourly output with 10 calculations, for `days` days.
    ModelBuilder& hourlyFor(int days) { return run("01/01/2000", "00:00", "60", "10", std::to_string(days)); }
    ModelBuilder& river(std::string_view discharge) { return text(field::riverDischarge, discharge); }

    // The nine constants of boundary A (b = 1) or B (b = 2) in field order:
    // ZO, gM2, aM2, gS2, aS2, gK1, aK1, gO1, aO1; an empty text leaves a field empty.
    ModelBuilder& boundary(int b, const std::array<std::string_view, 9>& constants) {
        const auto& names = b == 1 ? field::boundaryA : field::boundaryB;
        for (int i = 0; i < 9; ++i) text(names[i], constants[i]);
        return *this;
    }
    // An M2 tide of `amplitude` metres (phase `phase` degrees) at boundary A.
    ModelBuilder& m2(double amplitude, double phase = 0) {
        return text("am2_1", number(amplitude)).text("gm2_1", number(phase));
    }
    ModelBuilder& applyBoundaryB(bool on = true) {
        model_.applyBoundaryB = on;
        return *this;
    }
    ModelBuilder& includeN2K2P1(bool on = true) {
        model_.includeN2K2P1 = on;
        return *this;
    }
    // Series codes of graph set `set` (1..5), left to right.
    ModelBuilder& graphSet(int set, std::initializer_list<std::string_view> codes) {
        int i = 0;
        for (std::string_view code : codes) text(field::graphSets[set - 1][i++], code);
        return *this;
    }

    const Model& model() const { return model_; }
    operator Model() const { return model_; }  // NOLINT: a builder reads as the model it builds

private:
    static std::string number(double v) { return formatGeneral(v); }
    Model model_;
};

}  // namespace zova::testing

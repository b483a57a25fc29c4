// The runner's file names, read from the export list.
#include "runnerfiles.h"

#include <algorithm>
#include <string_view>

#include "exports/exportlist.h"

namespace zova {

namespace {

// Files of the runner that no export of the list names: those of the
// comparison of a run with measurements and with another run (skill.csv,
// compare.csv), and of the roughness calibration with its calibrated model.
// A name that an export of the list comes to carry is taken from there.
constexpr std::string_view kFurtherFiles[] = {"skill.csv", "compare.csv", "calibration.txt", "calibrated.zvf"};

}  // namespace

std::vector<std::string> runnerFileNames() {
    std::vector<std::string> names;
    auto add = [&names](std::string_view name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
    };
    for (const auto& e : runnerExports()) add(e->file().fileName);
    for (std::string_view name : kFurtherFiles) add(name);
    return names;
}

}  // namespace zova

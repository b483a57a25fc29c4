// The runner's file names, read from the export list.
#include "runnerfiles.h"

#include <algorithm>

#include "exports/exportlist.h"

namespace zova {

std::vector<std::string> runnerFileNames() {
    std::vector<std::string> names;
    for (const Export* e : kRunnerExports) {
        const std::string_view name = e->fileName;
        if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
    }
    return names;
}

}  // namespace zova

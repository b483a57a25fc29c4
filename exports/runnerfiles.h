// The names of the files zova-run writes into its output folder besides the
// four tables. A run removes those it does not write, so they are named in
// one place: every export of the list.
#pragma once

#include <string>
#include <vector>

namespace zova {

// Each name once: the files of kRunnerExports, in its order.
std::vector<std::string> runnerFileNames();

}  // namespace zova

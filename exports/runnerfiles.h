// The names of the files zova-run writes into its output folder besides the
// four tables. A run removes those it does not write, so they are named in
// one place: every export of the list, and the runner's further files.
#pragma once

#include <string>
#include <vector>

namespace zova {

// Each name once: the files of runnerExports(), then the further ones.
std::vector<std::string> runnerFileNames();

}  // namespace zova

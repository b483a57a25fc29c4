#!/usr/bin/env bash
# Installs the Debian packages ZOVA needs (only those missing), then configures
# and builds everything in build/. Safe to run again at any time.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake ninja-build                                   # toolchain
  qt6-base-dev libgl-dev fonts-wine                       # windows and their Tahoma-compatible font
  libqcustomplot-dev libqcustomplot2.1-qt6 qt6-svg-dev    # charts and their pictures
  libeigen3-dev                                           # least squares of the tidal analysis
  libgtest-dev libgmock-dev libbenchmark-dev              # tests and benchmark
  clang libclang-rt-14-dev                                # fuzzing
  clang-format                                            # the formatting check
  xvfb xauth openbox xdotool imagemagick time             # screenshots and measurements
  desktop-file-utils shared-mime-info libxml2-utils       # checking the installed desktop files
  libglib2.0-bin                                          #   and how a file manager sees them (gio)
  cmark                                                   # the user's guide as HTML
  dpkg-dev file lintian man-db                            # the Debian package: its Depends, its check
  pybind11-dev python3-dev python3-numpy                  # the Python module zova
  python3-pytest python3-matplotlib                       #   its tests and examples
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The Python module is built for Debian's own Python, which has the packages above.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOVA_GUI=ON -DZOVA_TESTS=ON -DZOVA_BENCH=ON \
  -DPython3_EXECUTABLE=/usr/bin/python3
cmake --build build

#!/usr/bin/env bash
# Checks the formatting of the C++ files and the order of the layers' includes, then builds and runs
# every test: the full build (core, runner, windows, the Python module with
# its pytest tests), an install into a temporary prefix with its desktop files
# and Python module checked, the Debian package (lintian, its contents, a run
# from it), the core again with the window layer off under AddressSanitizer
# and UndefinedBehaviorSanitizer, and a bounded fuzz run of the model-file
# reader.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

echo "== Formatting"
scripts/format.sh
echo "every C++ file formatted"

echo "== Layers"
scripts/check-layers.py
echo "every include follows the order of the layers"

echo "== Tests"
ctest --test-dir build --output-on-failure -j2

echo "== Installing into a temporary prefix"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install build --prefix "$prefix" >/dev/null
for f in bin/zova bin/zova-run share/applications/zova.desktop share/mime/packages/zova.xml \
         share/icons/hicolor/scalable/apps/zova.svg share/icons/hicolor/48x48/apps/zova.png \
         share/man/man1/zova.1.gz share/man/man1/zova-run.1.gz share/zova/guide/guide.html \
         share/zova/examples/convergent-estuary.zvf share/doc/zova/copyright; do
  [ -f "$prefix/$f" ] || { echo "not installed: $f" >&2; exit 1; }
done
desktop-file-validate "$prefix/share/applications/zova.desktop"
xmllint --noout "$prefix/share/mime/packages/zova.xml" "$prefix/share/icons/hicolor/scalable/apps/zova.svg"
# The databases the install step refreshed: *.zvf is a ZOVA model, opened by zova.
grep -q '^[0-9]*:application/x-zova-model:\*\.zvf$' "$prefix/share/mime/globs2"
grep -qx 'application/x-zova-model=zova.desktop;' "$prefix/share/applications/mimeinfo.cache"
# What a file manager asks: the type of a model, and the program that opens it.
desktop=(env PATH="$prefix/bin:$PATH" XDG_DATA_HOME="$prefix/none" XDG_CONFIG_HOME="$prefix/none"
         XDG_DATA_DIRS="$prefix/share:/usr/share")
"${desktop[@]}" gio info -a standard::content-type examples/convergent-estuary.zvf | grep 'application/x-zova-model$' >/dev/null
"${desktop[@]}" gio mime application/x-zova-model | grep '^Default application .*zova\.desktop$' >/dev/null
# The Python module where the prefix's Python looks, importable from there.
module=$(find "$prefix/lib" -path '*/python3*/*-packages/zova.*.so' | head -n 1)
[ -n "$module" ] || { echo "not installed: the Python module zova" >&2; exit 1; }
(cd "$prefix" && PYTHONPATH="$(dirname "$module")" /usr/bin/python3 -c 'import zova; zova.Model()')
rm -rf "$prefix"
trap - EXIT
echo "installed files: present and valid"

echo "== Debian package"
rm -f build/zova_*.deb
(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/zova_*.deb)
lintian --fail-on error "$deb"
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
# The programs, pages, guide and examples under /usr, and a run from there.
for f in bin/zova bin/zova-run share/man/man1/zova-run.1.gz share/zova/guide/guide.html \
         share/zova/examples/tidal-channel.zvf share/doc/zova/copyright share/doc/zova/changelog.gz; do
  [ -f "$unpacked/usr/$f" ] || { echo "not in the package: /usr/$f" >&2; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 libqcustomplot2.1-qt6 fonts-wine; do
  [[ ", $depends" == *", $p"* ]] || { echo "Depends lacks $p: $depends" >&2; exit 1; }
done
"$unpacked/usr/bin/zova-run" "$unpacked/usr/share/zova/examples/tidal-channel.zvf" "$unpacked/out" 2>/dev/null
[ -s "$unpacked/out/H.csv" ]
# The Python module where Debian's Python looks, and a run through it.
(cd "$unpacked" && PYTHONPATH="$unpacked/usr/lib/python3/dist-packages" /usr/bin/python3 -c \
  'import zova; assert zova.run(zova.Model.load("usr/share/zova/examples/tidal-channel.zvf")).status == "completed"')
rm -rf "$unpacked"
trap - EXIT
echo "$(basename "$deb"): lintian without errors, contents present, zova-run and the Python module run from it"

echo "== Core and runner without windows, under ASan and UBSan"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZOVA_GUI=OFF -DZOVA_BENCH=OFF -DZOVA_SANITIZE=ON
cmake --build build-sanitize
ctest --test-dir build-sanitize --output-on-failure -j2

echo "== Fuzzing the model-file reader for ${ZOVA_FUZZ_SECONDS:=60} seconds"
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOVA_GUI=OFF -DZOVA_TESTS=OFF \
  -DZOVA_BENCH=OFF -DZOVA_FUZZ=ON -DZOVA_SANITIZE=ON
cmake --build build-fuzz --target modelfile_fuzz
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp examples/*.zvf "$corpus"/
build-fuzz/fuzz/modelfile_fuzz -max_total_time="$ZOVA_FUZZ_SECONDS" -max_len=8192 -artifact_prefix=build-fuzz/ \
  -print_final_stats=1 "$corpus" 2>&1 | tail -n 5
echo "fuzzing: no finding"

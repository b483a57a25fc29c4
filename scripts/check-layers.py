#!/usr/bin/env python3
"""Checks that every #include of the project's own files follows the order of
the layers: a folder includes its own files and those of the layers below it,
never a layer above it nor a sibling of its own layer. The core (everything
below views/) includes no Qt header, and only views/chart includes the chart
library. A folder that holds C++ files and is in no layer fails the check, so
a new folder is placed in the order when it is made.

Usage: scripts/check-layers.py [ROOT]   (exit status 1 and one line per fault)
"""
import pathlib
import re
import sys

# Bottom to top. Folders on one line are siblings: each may include the lines
# before it, none includes another of its line.
LAYERS = [
    ["text", "ui"],
    ["model"],
    ["results/common"],
    ["results/timeseries", "results/longitudinal"],
    ["simulation"],
    ["analysis"],
    ["compare"],
    ["exports"],
    ["cli", "python"],
    ["views/common"],
    ["views/chart"],
    ["views/timeseries", "views/longitudinal", "views/analysis", "views/compare"],
    ["mainwindow"],
    ["app"],
]
# Over everything: they may include any layer.
FREE = ["tests", "bench", "fuzz", "examples", "desktop", "docs"]
CORE_TOP = LAYERS.index(["cli", "python"])  # below views/: no Qt
CHART_LIBRARY = "views/chart"

RANK = {folder: rank for rank, line in enumerate(LAYERS) for folder in line}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)


def unit_of(path: str):
    """The layer folder a path of the tree lies in (longest match), or None."""
    parts = path.split("/")
    for n in (2, 1):
        if len(parts) > n and "/".join(parts[:n]) in RANK:
            return "/".join(parts[:n])
    return None


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    faults = []
    for file in sorted(root.rglob("*")):
        if file.suffix not in (".cpp", ".h") or not file.is_file():
            continue
        rel = file.relative_to(root).as_posix()
        top = rel.split("/")[0]
        if top.startswith("build") or top.startswith(".") or top in FREE or "/" not in rel:
            continue
        unit = unit_of(rel)
        if unit is None:
            faults.append(f"{rel}: its folder is in no layer (place it in scripts/check-layers.py and the README)")
            continue
        rank = RANK[unit]
        text = file.read_text(encoding="utf-8", errors="replace")
        for lineno, (kind, name) in ((text.count("\n", 0, m.start()) + 1, m.groups()) for m in INCLUDE.finditer(text)):
            where = f"{rel}:{lineno}"
            if kind == "<":
                if rank <= CORE_TOP and re.match(r"Q[A-Za-z]|qcustomplot", name):
                    faults.append(f"{where}: the core includes <{name}>")
                elif name.startswith("qcustomplot") and unit != CHART_LIBRARY:
                    faults.append(f"{where}: <{name}> outside {CHART_LIBRARY}")
                continue
            if "/" not in name:
                continue  # a file of the same folder
            target = unit_of(name)
            if target is None:
                if name.split("/")[0] in RANK or (root / name).exists():
                    faults.append(f'{where}: "{name}" lies in no layer')
                continue
            if target == unit:
                continue
            if RANK[target] > rank:
                faults.append(f'{where}: {unit} includes "{name}" of {target}, a layer above it')
            elif RANK[target] == rank:
                faults.append(f'{where}: {unit} includes "{name}" of its sibling {target}')
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The Python module's speed: a hundred runs of the tidal-channel example from Python against a
hundred zova-run processes, and the same hundred runs in four threads against one.

    python3 bench/python_bench.py [BUILD_DIR]        (default: build; after scripts/setup.sh)

Every figure is the best of three rounds, since the machine may be shared.
"""
import os
import pathlib
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

ROOT = pathlib.Path(__file__).resolve().parents[1]
BUILD = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build"
sys.path.insert(0, str(BUILD / "python"))
import zova  # noqa: E402

MODEL = ROOT / "examples" / "tidal-channel.zvf"
RUNS = 100


def best_of_three(work):
    times = []
    for _ in range(3):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    model = zova.Model.load(MODEL)
    result = zova.run(model)  # numpy's first import is not part of a run
    cores = len(os.sched_getaffinity(0))
    print(f"{MODEL.name}: {len(result.times)} rows of {len(result.columns['H'])} nodes and "
          f"{len(result.columns['Q'])} branches; {cores} cores")

    in_python = best_of_three(lambda: [zova.run(model) for _ in range(RUNS)])
    with tempfile.TemporaryDirectory() as out:
        command = [str(BUILD / "zova-run"), str(MODEL), out]
        processes = best_of_three(
            lambda: [subprocess.run(command, check=True, stderr=subprocess.DEVNULL) for _ in range(RUNS)])
    print(f"{RUNS} runs from Python, one after the other: {in_python:.3f} s")
    print(f"{RUNS} zova-run processes, one after the other: {processes:.3f} s "
          f"({processes / in_python:.1f} x the time from Python)")

    def threads(count):
        with ThreadPoolExecutor(max_workers=count) as pool:
            list(pool.map(zova.run, [model] * RUNS))

    one = best_of_three(lambda: threads(1))
    cpu = time.process_time()
    four = best_of_three(lambda: threads(4))
    busy = (time.process_time() - cpu) / 3  # cores kept busy, on average, by the four threads
    print(f"{RUNS} runs from Python in 1 thread: {one:.3f} s; in 4 threads: {four:.3f} s "
          f"({one / four:.2f} x as fast on {cores} cores; the 4 threads used {busy / four:.2f} s of processor "
          f"time a second)")


if __name__ == "__main__":
    main()

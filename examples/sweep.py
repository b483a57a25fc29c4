#!/usr/bin/env python3
"""How bed friction shapes the tide up an estuary: a sweep of the Chezy coefficient.

Runs the convergent example once for every Chezy coefficient given (the same for every branch),
analyses each run's water levels and plots the M2 amplification (M2 amplitude at a node divided
by that at the mouth, node 1) along the estuary, one line per coefficient, into a PNG.

    PYTHONPATH=build/python python3 examples/sweep.py [--chezy 30 40 ...] [--out sweep.png]
"""
import argparse
import pathlib
import warnings

import matplotlib

matplotlib.use("Agg")  # a file, no window
import matplotlib.pyplot as plt  # noqa: E402

import zova  # noqa: E402

HERE = pathlib.Path(__file__).resolve().parent
# Which long-period constituents the runs cannot separate does not touch M2.
warnings.filterwarnings("ignore", category=zova.AnalysisWarning)


def amplification(model, chezy):
    """M2 amplitude at every node over that at node 1, after the first day, when the run settles."""
    for branch in model.branches:
        branch.chezy = chezy
    result = zova.run(model)
    rows_per_day = round(24 * 60 / result.row_step)
    rows = len(result.times)
    block = (rows_per_day + 1, rows) if rows >= 2 * rows_per_day else None
    levels = zova.harmonics(result, rows=block)
    mouth = levels["H1"]["M2"][0]
    return [levels[name]["M2"][0] / mouth for name in result.columns["H"]]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--model", default=HERE / "convergent-estuary.zvf", type=pathlib.Path)
    parser.add_argument("--chezy", nargs="+", type=float, default=[30, 40, 50, 60, 70, 80, 90])
    parser.add_argument("--out", default="sweep.png", type=pathlib.Path)
    args = parser.parse_args()

    model = zova.Model.load(args.model)
    # Node k lies at the sum of the lengths of the branches before it.
    distance = [0.0]
    for branch in model.branches:
        distance.append(distance[-1] + branch.length / 1000)

    figure, axes = plt.subplots(figsize=(8, 4.5), dpi=100)
    print("Chezy  M2 amplification at the head")
    for chezy in args.chezy:
        along = amplification(model, chezy)
        print(f"{chezy:5g}  {along[-1]:.3f}")
        axes.plot(distance, along, label=f"C = {chezy:g}")
    axes.axhline(1, color="grey", linewidth=0.8)
    axes.set_xlabel("distance from the mouth (km)")
    axes.set_ylabel("M2 amplitude / amplitude at the mouth")
    axes.set_title(f"{model.job_name or args.model.stem}: M2 amplification for each Chezy coefficient")
    axes.grid(True, alpha=0.3)
    axes.legend(fontsize="small")
    figure.tight_layout()
    figure.savefig(args.out)
    print(f"written: {args.out}")


if __name__ == "__main__":
    main()

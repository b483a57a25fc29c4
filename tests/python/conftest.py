"""Fixtures of the Python module's tests: zova-run's own files as the reference.

Every expected number comes from zova-run run on the same model inside the test, so the tests
hold whatever the examples and the analysis become.
"""
import os
import pathlib
import subprocess

import pytest

import zova

ROOT = pathlib.Path(__file__).resolve().parents[2]
EXAMPLES = ROOT / "examples"
EXAMPLE_MODELS = sorted(EXAMPLES.glob("*.zvf"))
ZOVA_RUN = os.environ.get("ZOVA_RUN", str(ROOT / "build" / "zova-run"))


class Runner:
    """zova-run on a model file, with the tables and exports it wrote."""

    def __init__(self, model_path, outdir, *options):
        outdir.mkdir(parents=True, exist_ok=True)
        done = subprocess.run([ZOVA_RUN, *options, str(model_path), str(outdir)], capture_output=True, check=False)
        self.status = done.returncode
        self.stderr = done.stderr.decode("utf-8")  # line ends as written
        self.outdir = outdir

    def lines(self, name):
        """The file's lines (CR LF ended), each split at its commas."""
        text = (self.outdir / name).read_bytes().decode("utf-8")
        assert text.endswith("\r\n")
        return [line.split(",") for line in text[:-2].split("\r\n")]

    def showed(self, messages):
        """Whether the runner showed exactly these texts: each followed by an empty line."""
        return self.stderr == "".join(f"{text}\n\n" for text in messages)


@pytest.fixture
def runner(tmp_path):
    count = iter(range(1000))
    return lambda model_path, *options: Runner(model_path, tmp_path / f"out{next(count)}", *options)


@pytest.fixture
def small_model():
    """Two 4 km branches, an M2 tide of 1 m, hourly output for one day."""
    model = zova.Model()
    model.job_name = "small"
    model.start_date = "01/01/2000"
    model.start_time = "00:00"
    model.output_step = 60
    model.calculations_per_output_step = 10
    model.duration_days = 1
    model.boundary_a["M2"] = (1, 0)
    for _ in range(2):
        model.branches.append(zova.Branch(bottom=-8, width=300, length=4000, chezy=50))
    return model

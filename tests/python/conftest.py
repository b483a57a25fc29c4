"""Fixtures of the Python module's tests: zova-run's own files as the reference.

Every expected number comes from zova-run run on the same model inside the test, so the tests
hold whatever the examples and the analysis become.
"""
import os
import pathlib
import subprocess
import threading
import time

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


def make_unstable(model):
    """The model's branches 50 m long, stepped an output step (an hour for small_model) at a time
    for three days: the run blows up after some rows."""
    model.calculations_per_output_step = 1
    model.duration_days = 3
    for branch in model.branches:
        branch.length = 50


MEASURED = EXAMPLES / "measured-estuary.zvf"


def listed_gauges(model_path=MEASURED):
    """The (node, file) pairs of the list beside a model, read here without the module."""
    entries = []
    for line in pathlib.Path(f"{model_path}.observations").read_text().splitlines():
        if line.strip():
            node, path = line.split("=", 1)
            entries.append((int(node), model_path.parent / path.strip()))
    return entries


def with_field_text(model_path, name, text):
    """Rewrites one field's text in a model file, as a file from elsewhere may hold a text the
    window's fields (and the module's) refuse, such as 3.3 calculations per output step: its
    38-byte record (class, name and text, each a length byte and a fixed slot) in place."""
    data = bytearray(pathlib.Path(model_path).read_bytes())
    slot = bytes([len(name)]) + name.encode("ascii") + bytes(15 - len(name))
    at = data.index(slot) + len(slot)
    data[at:at + 11] = bytes([len(text)]) + text.encode("ascii") + bytes(10 - len(text))
    pathlib.Path(model_path).write_bytes(bytes(data))
    return model_path


def observed_options(gauges):
    """zova-run's --observed options for (node, file) pairs."""
    return [option for node, path in gauges for option in ("--observed", f"{node}={path}")]


def write_observations(path, lines, header="date/time,water level (m)"):
    """An observation file of "dd/mm/yyyy hh:mm,LEVEL" lines after a header, CR LF ended."""
    path.write_bytes("".join(f"{line}\r\n" for line in [header, *lines]).encode("utf-8"))
    return path


def near(value, field, decimals):
    """A figure equals a file's field written with so many decimals (an empty field: None)."""
    if field == "":
        return value is None
    return value is not None and abs(value - float(field)) <= 0.5 * 10.0 ** -decimals + 1e-9 * 10.0 ** -decimals


@pytest.fixture
def short_measured(tmp_path):
    """The measured estuary over its first 5 days, saved with its gauge list: quick to calibrate."""
    model = zova.Model.load(MEASURED)
    model.duration_days = 5
    path = tmp_path / "short.zvf"
    model.save(path)
    (tmp_path / "short.zvf.observations").write_text(
        "".join(f"{node}={gauge}\r\n" for node, gauge in listed_gauges()))
    return path


def ticks_while(work):
    """Runs work() in a thread while this one ticks every millisecond; returns what work gave,
    how long it took and how many ticks fell well inside it. A run that held the interpreter
    lock throughout would let this thread tick only before and after it."""
    span = {}
    done = threading.Event()

    def timed():
        span["start"] = time.perf_counter()
        span["value"] = work()
        span["end"] = time.perf_counter()
        done.set()

    thread = threading.Thread(target=timed)
    thread.start()
    ticks = []
    while not done.is_set():
        ticks.append(time.perf_counter())
        time.sleep(0.001)
    thread.join()
    inside = [t for t in ticks if span["start"] + 0.02 < t < span["end"] - 0.02]
    return span["value"], span["end"] - span["start"], len(inside)

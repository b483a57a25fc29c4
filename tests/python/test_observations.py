"""Observations read by the program's reader: the files, the list beside a model, and arrays from Python."""
import datetime
import os
import random

import numpy as np
import pytest

import zova
from conftest import MEASURED, listed_gauges, observed_options, write_observations


def file_measurements(path):
    """The file's measurements, read here: times and levels of every line after the header."""
    times, levels = [], []
    for line in path.read_text().splitlines()[1:]:
        moment, level = line.split(",")
        times.append(datetime.datetime.strptime(moment, "%d/%m/%Y %H:%M"))
        levels.append(float(level))
    return np.array(times, dtype="datetime64[ms]"), np.array(levels)


def test_a_gauge_file_reads_as_its_lines():
    node, path = listed_gauges()[0]
    observations = zova.Observations.load(path, node)
    times, levels = file_measurements(path)
    assert observations.node == node and observations.path == str(path) and len(observations) == len(levels)
    np.testing.assert_array_equal(observations.times, times)
    np.testing.assert_array_equal(observations.levels, levels)
    assert observations.times.dtype == np.dtype("datetime64[ms]") and observations.levels.dtype == np.float64


def test_the_list_beside_a_model_gives_its_files_in_order():
    listed = zova.Observations.load_beside(MEASURED)
    assert [(o.node, o.path) for o in listed] == [(node, str(path)) for node, path in listed_gauges()]
    for observations, (node, path) in zip(listed, listed_gauges()):
        np.testing.assert_array_equal(observations.levels, zova.Observations.load(path, node).levels)


def test_a_model_without_a_list_has_no_observations(tmp_path):
    model = tmp_path / "m.zvf"
    model.write_bytes(MEASURED.read_bytes())
    assert zova.Observations.load_beside(model) == []


def test_headers_blank_lines_seconds_and_disorder_read_as_the_reader_reads_them(tmp_path):
    path = write_observations(tmp_path / "o.csv", [
        "02/03/2026 01:00,1.5", "", "02/03/2026 00:30:15,-0.25", "  02/03/2026 00:30 , 2 ", "02/03/2026 01:00,1.75"])
    observations = zova.Observations.load(path, 3)
    expected = np.array(["2026-03-02T00:30:00", "2026-03-02T00:30:15", "2026-03-02T01:00", "2026-03-02T01:00"],
                        dtype="datetime64[ms]")
    np.testing.assert_array_equal(observations.times, expected)
    np.testing.assert_array_equal(observations.levels, [2, -0.25, 1.5, 1.75])  # same moments keep the file's order


def test_arrays_give_the_same_observations_as_a_file(tmp_path):
    node, path = listed_gauges()[1]
    read = zova.Observations.load(path, node)
    made = zova.Observations(node, list(read.times.astype(datetime.datetime))[::-1], read.levels[::-1].tolist())
    assert made.path == "" and len(made) == len(read)
    np.testing.assert_array_equal(made.times, read.times)
    np.testing.assert_array_equal(made.levels, read.levels)
    result = zova.run(zova.Model.load(MEASURED))
    assert zova.skill(result, made) == zova.skill(result, read)


def refusal(runner, option_value):
    refused = runner(MEASURED, "--observed", option_value)
    assert refused.status == 2
    prefix = "zova-run: --observed: "
    assert refused.stderr.startswith(prefix) and refused.stderr.endswith("\n")
    return refused.stderr[len(prefix):-1]


def test_a_missing_file_or_a_folder_is_an_os_error_with_the_runners_text(tmp_path, runner):
    missing = tmp_path / "none.csv"
    with pytest.raises(FileNotFoundError) as error:
        zova.Observations.load(missing, 6)
    assert str(error.value) == refusal(runner, f"6={missing}")
    with pytest.raises(OSError) as error:
        zova.Observations.load(tmp_path, 6)
    assert not isinstance(error.value, FileNotFoundError)
    assert str(error.value) == refusal(runner, f"6={tmp_path}")


@pytest.mark.skipif(os.geteuid() == 0, reason="root reads every file")
def test_an_unreadable_file_is_an_os_error(tmp_path):
    locked = write_observations(tmp_path / "locked.csv", ["02/03/2026 00:00,1.0"])
    locked.chmod(0)
    with pytest.raises(OSError):
        zova.Observations.load(locked, 6)


@pytest.mark.parametrize("line", ["02/03/2026,1.0", "30/02/2026 00:00,1.0", "02/03/2026 24:00,1.0",
                                  "02/03/2026 00:00;1.0", "02/03/2026 00:00,1,5", "02/03/2026 00:00,",
                                  "x" * 100])
def test_a_line_that_does_not_read_is_a_value_error_with_the_runners_text(tmp_path, runner, line):
    path = write_observations(tmp_path / "bad.csv", ["02/03/2026 00:00,1.0", line])
    with pytest.raises(ValueError) as error:
        zova.Observations.load(path, 6)
    assert str(error.value) == refusal(runner, f"6={path}")
    assert "line 3" in str(error.value)


def test_a_list_that_does_not_read_names_its_line(tmp_path):
    model = tmp_path / "m.zvf"
    model.write_bytes(MEASURED.read_bytes())
    (tmp_path / "m.zvf.observations").write_text("6=a.csv\n\nH11=b.csv\n")
    with pytest.raises(ValueError, match=r'^Cannot read the observation list ".*m\.zvf\.observations": line 3, '):
        zova.Observations.load_beside(model)


def test_a_listed_file_that_is_missing_is_a_file_not_found_error(tmp_path):
    model = tmp_path / "m.zvf"
    model.write_bytes(MEASURED.read_bytes())
    write_observations(tmp_path / "a.csv", ["02/03/2026 00:00,1.0"])
    (tmp_path / "m.zvf.observations").write_text("6=a.csv\n11=gone.csv\n")
    with pytest.raises(FileNotFoundError, match="gone.csv"):
        zova.Observations.load_beside(model)


@pytest.mark.parametrize("call", [
    lambda: zova.Observations.load(listed_gauges()[0][1], 0),
    lambda: zova.Observations.load(listed_gauges()[0][1], -3),
    lambda: zova.Observations.load(listed_gauges()[0][1], 2 ** 40),
    lambda: zova.Observations.load(listed_gauges()[0][1], "6"),
    lambda: zova.Observations.load(None, 6),
    lambda: zova.Observations.load("\0", 6),
    lambda: zova.Observations.load_beside(None),
    lambda: zova.Observations(0, [], []),
    lambda: zova.Observations(2, ["2026-03-02T00:00"], [1.0, 2.0]),
    lambda: zova.Observations(2, [["2026-03-02T00:00"]], [[1.0]]),
    lambda: zova.Observations(2, "2026-03-02T00:00", 1.0),
    lambda: zova.Observations(2, ["not a time"], [1.0]),
    lambda: zova.Observations(2, [np.datetime64("NaT")], [1.0]),
    lambda: zova.Observations(2, [np.datetime64("10000-01-01")], [1.0]),
    lambda: zova.Observations(2, ["2026-03-02T00:00"], [float("nan")]),
    lambda: zova.Observations(2, ["2026-03-02T00:00"], [float("inf")]),
    lambda: zova.Observations(2, ["2026-03-02T00:00"], ["high"]),
    lambda: zova.Observations(2, [object()], [1.0]),
    lambda: zova.Observations(2, None, None),
])
def test_wrong_arguments_raise(call):
    with pytest.raises((TypeError, ValueError, OSError)):
        call()


def test_observations_do_not_change_through_their_arrays():
    node, path = listed_gauges()[0]
    observations = zova.Observations.load(path, node)
    levels = observations.levels
    levels[:] = 0
    assert observations.levels[0] != 0
    with pytest.raises(AttributeError):
        observations.node = 3


@pytest.mark.filterwarnings("ignore::zova.AnalysisWarning")
def test_garbage_files_load_or_fail_and_whatever_loads_is_assessed_or_refused(tmp_path):
    rng = random.Random(17)
    node, path = listed_gauges()[0]
    good = path.read_bytes()[:4000]
    model = zova.Model.load(MEASURED)
    model.duration_days = 2
    result = zova.run(model)
    loaded = []
    for i in range(60):
        data = bytearray(good)
        for _ in range(rng.randint(1, 2)):
            data[rng.randrange(len(data))] = rng.choice(b"0123456789/:,.-e \r\n\0\xff")
        garbage = tmp_path / f"g{i}.csv"
        garbage.write_bytes(bytes(data[: rng.randrange(len(data))] if i % 3 == 0 else data))
        try:
            observations = zova.Observations.load(garbage, rng.randint(1, 23))
        except (ValueError, OSError):
            continue
        loaded.append(observations)
        try:
            skill = zova.skill(result, observations)
        except ValueError:
            continue
        assert list(skill) == [f"H{observations.node}"]
    assert loaded
    for observations in loaded[:3]:
        try:
            calibration = zova.calibrate(model, observations)
        except ValueError:
            continue
        assert calibration.runs >= 1

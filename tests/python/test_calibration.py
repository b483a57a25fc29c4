"""zova.calibrate makes zova-run's search: calibration.txt, calibrated.zvf and the calibrated run's files."""
import _thread
import os
import pty
import re
import signal
import subprocess
import threading
import time

import numpy as np
import pytest

import zova
from conftest import (MEASURED, ZOVA_RUN, listed_gauges, make_unstable, near, observed_options, ticks_while,
                      write_observations)
from test_skill import assert_skill_equals_file
from test_tables import assert_same_tables


def gauges_of(model_path):
    return [zova.Observations.load(path, node) for node, path in listed_gauges(model_path)]


def test_calibration_equals_the_runners_files(tmp_path, runner):
    gauges = [listed_gauges()[0], listed_gauges()[2]]
    written = runner(MEASURED, "--calibrate", *observed_options(gauges))
    assert written.status == 0, written.stderr
    model = zova.Model.load(MEASURED)
    observations = [zova.Observations.load(path, node) for node, path in gauges]
    calibration = zova.calibrate(model, observations)

    lines = written.lines("calibration.txt")
    assert [line[0] for line in lines] == ["Calibration of the Chezy coefficients", "factor", "RMSE before (m)",
                                           "RMSE after (m)", "runs"]
    assert near(calibration.factor, lines[1][1], 4)
    assert near(calibration.rmse_before, lines[2][1], 6) and near(calibration.rmse_after, lines[3][1], 6)
    assert calibration.runs == int(lines[4][1])
    assert calibration.rmse_after < calibration.rmse_before and calibration.factor != 1
    assert calibration.measurements_used == sum(len(o) for o in observations)

    calibration.model.save(tmp_path / "calibrated.zvf")
    assert (tmp_path / "calibrated.zvf").read_bytes() == (written.outdir / "calibrated.zvf").read_bytes()
    assert model == zova.Model.load(MEASURED)  # the model given is left as it was
    assert written.showed(calibration.messages)
    assert calibration.result.status == "completed"
    assert_same_tables(calibration.result, written)
    assert_skill_equals_file(zova.skill(calibration.result, observations), written.lines("skill.csv"))
    np.testing.assert_array_equal(zova.run(calibration.model).H, calibration.result.H)


def progress_line_texts(model_path, gauges, outdir):
    """The texts zova-run's progress line shows on a terminal while it calibrates."""
    controller, terminal = pty.openpty()
    with subprocess.Popen([ZOVA_RUN, "--calibrate", *observed_options(gauges), str(model_path), str(outdir)],
                          stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=terminal) as process:
        os.close(terminal)
        shown = b""
        while True:
            try:
                chunk = os.read(controller, 65536)
            except OSError:  # the terminal's other end is closed
                break
            if not chunk:
                break
            shown += chunk
        assert process.wait() == 0
    os.close(controller)
    return [text.strip() for text in shown.decode().replace("\n", "").split("\r") if text.strip()]


def runs_and_factors(texts):
    pairs = []
    for text in texts:
        found = re.match(r"^Calibrating\.\.\. run (\d+) \(factor (-?[0-9.]+)\)", text)
        assert found, text
        if not pairs or pairs[-1] != found.groups():
            pairs.append(found.groups())
    return pairs


def test_the_search_goes_run_for_run_as_the_runners_progress_line_shows(short_measured, tmp_path):
    gauges = listed_gauges(short_measured)
    shown = progress_line_texts(short_measured, gauges, tmp_path / "out")
    heard = []
    calibration = zova.calibrate(zova.Model.load(short_measured), gauges_of(short_measured), progress=heard.append)
    texts = [p.text for p in heard]
    assert runs_and_factors(texts) == runs_and_factors(shown)
    assert [int(p.run) for p in heard] == sorted(int(p.run) for p in heard)
    assert heard[-1].run == calibration.runs and heard[-1].best_factor == calibration.factor
    assert heard[-1].search_fraction == 1 and heard[-1].best_rmse == calibration.rmse_after
    assert texts[-1] == shown[-1]
    assert heard[0].run == 1 and heard[0].factor == 1 and heard[0].best_factor is None


@pytest.mark.parametrize("stop_at", [1, 3])
def test_returning_false_stops_the_search_after_that_run(short_measured, stop_at):
    heard = []

    def progress(p):
        heard.append(p.run)
        return p.run < stop_at

    with pytest.raises(zova.CalibrationCancelled) as cancelled:
        zova.calibrate(zova.Model.load(short_measured), gauges_of(short_measured), progress=progress)
    assert cancelled.value.runs == stop_at
    assert str(cancelled.value) == f"Cancelled after {stop_at} runs."
    assert heard[-1] == stop_at and heard.count(stop_at) == 1  # not called again once it said False


def test_none_from_the_callback_goes_on():
    heard = []
    model = zova.Model.load(MEASURED)
    model.duration_days = 3
    calibration = zova.calibrate(model, gauges_of(MEASURED)[:1], progress=lambda p: heard.append(p) and None)
    assert heard and calibration.runs > 3


def test_an_exception_in_the_callback_stops_the_search_and_is_raised(short_measured):
    heard = []

    def progress(p):
        heard.append(p.run)
        if p.run == 2:
            raise ZeroDivisionError("from the callback")

    with pytest.raises(ZeroDivisionError, match="^from the callback$"):
        zova.calibrate(zova.Model.load(short_measured), gauges_of(short_measured), progress=progress)
    assert heard[-1] == 2


def test_ctrl_c_stops_a_search_without_a_callback_within_a_run():
    class Interrupted(Exception):
        pass

    def interrupted(signum, frame):
        raise Interrupted

    model = zova.Model.load(MEASURED)
    start = time.perf_counter()
    zova.run(model)
    one_run = time.perf_counter() - start
    previous = signal.signal(signal.SIGINT, interrupted)
    try:
        timer = threading.Timer(2 * one_run, _thread.interrupt_main)
        start = time.perf_counter()
        timer.start()
        with pytest.raises(Interrupted):
            zova.calibrate(model, gauges_of(MEASURED))
        stopped = time.perf_counter() - start
        timer.join()
    finally:
        signal.signal(signal.SIGINT, previous)
    # A search of about a dozen runs, stopped within a run or two of the interrupt.
    assert stopped < 6 * one_run


def test_python_goes_on_while_a_calibration_computes():
    model = zova.Model.load(MEASURED)
    observations = gauges_of(MEASURED)
    calibration, seconds, inside = ticks_while(lambda: zova.calibrate(model, observations))
    assert seconds > 0.1
    assert inside >= 20
    assert calibration.runs > 1


def test_a_model_whose_own_run_is_not_done_is_not_calibrated(small_model, tmp_path):
    for branch in small_model.branches:
        branch.length = 500  # the time step question comes first
    observations = zova.Observations(2, np.arange("2000-01-01T01", "2000-01-01T20", dtype="datetime64[h]"),
                                     np.linspace(-1, 1, 19))
    with pytest.raises(ValueError) as failed:
        zova.calibrate(small_model, observations, answer="no")
    assert str(failed.value) == "The model as it is did not run: there is nothing to calibrate."
    with pytest.raises(zova.RunError) as refused:
        zova.run(small_model, answer="no")
    assert failed.value.messages == refused.value.messages

    make_unstable(small_model)
    with pytest.raises(ValueError, match="^The run of the model as it is stopped by instability"):
        zova.calibrate(small_model, observations)


def test_observations_that_cannot_calibrate_are_refused(tmp_path, runner):
    model = zova.Model.load(MEASURED)
    late = write_observations(tmp_path / "late.csv", ["01/01/2030 00:00,1.0"])
    with pytest.raises(ValueError, match=r"^No measurement falls within the run's rows\.$"):
        zova.calibrate(model, zova.Observations.load(late, 5))
    with pytest.raises(ValueError, match=r"^There are no observations to calibrate against\.$"):
        zova.calibrate(model, [])
    node, path = listed_gauges()[0]
    refused = runner(MEASURED, "--calibrate", "--observed", f"30={path}")
    assert refused.status == 2
    with pytest.raises(ValueError) as error:
        zova.calibrate(model, zova.Observations.load(path, 30))
    assert refused.stderr == f"zova-run: --observed: {error.value}\n"
    with pytest.raises(zova.RunError, match=r"^No branches defined\.\.\.  $"):
        zova.calibrate(zova.Model(), zova.Observations.load(path, node))


@pytest.mark.parametrize("call", [
    lambda m, o: zova.calibrate(None, o),
    lambda m, o: zova.calibrate(m, None),
    lambda m, o: zova.calibrate(m, [o, "x"]),
    lambda m, o: zova.calibrate(m, o, progress=5),
    lambda m, o: zova.calibrate(m, o, progress="print"),
    lambda m, o: zova.calibrate(m, o, progress=lambda: None),  # takes no argument
    lambda m, o: zova.calibrate(m, o, answer="maybe"),
    lambda m, o: zova.calibrate(m, o, answer=None),
])
def test_wrong_arguments_raise(call):
    model = zova.Model.load(MEASURED)
    model.duration_days = 3
    node, path = listed_gauges()[0]
    with pytest.raises((TypeError, ValueError)):
        call(model, zova.Observations.load(path, node))


def test_a_model_changed_during_the_search_does_not_change_the_search(short_measured):
    model = zova.Model.load(short_measured)
    observations = gauges_of(short_measured)
    alone = zova.calibrate(model.copy(), observations)

    def progress(p):
        model.branches[0].chezy = 5 + p.run
        model.duration_days = 1
        del observations[:]

    changed = zova.calibrate(model, observations, progress=progress)
    assert (changed.factor, changed.runs, changed.rmse_after) == (alone.factor, alone.runs, alone.rmse_after)
    assert changed.model == alone.model

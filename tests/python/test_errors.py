"""Bad input raises a Python exception with the program's message; nothing crashes the interpreter."""
import os
import random

import pytest

import zova
from conftest import EXAMPLE_MODELS


def test_a_missing_file_does_not_exist(tmp_path):
    with pytest.raises(FileNotFoundError, match=r"^File does not exist\.$"):
        zova.Model.load(tmp_path / "none.zvf")
    with pytest.raises(FileNotFoundError):
        zova.Model.load(tmp_path)  # a folder is no model file


def test_a_short_file_is_a_read_failure(tmp_path):
    cut = tmp_path / "cut.zvf"
    cut.write_bytes(EXAMPLE_MODELS[0].read_bytes()[:100])
    with pytest.raises(OSError, match="^HD read failure encoutered: "):
        zova.Model.load(cut)


@pytest.mark.skipif(os.geteuid() == 0, reason="root reads and writes every file")
def test_an_unreadable_file_is_an_os_error(tmp_path):
    locked = tmp_path / "locked.zvf"
    locked.write_bytes(EXAMPLE_MODELS[0].read_bytes())
    locked.chmod(0)
    with pytest.raises(OSError):
        zova.Model.load(locked)


def test_save_failures_are_os_errors_naming_the_file(tmp_path):
    model = zova.Model.load(EXAMPLE_MODELS[0])
    target = tmp_path / "no such folder" / "m.zvf"
    with pytest.raises(OSError, match="no such folder"):
        model.save(target)
    assert not target.parent.exists()


def test_a_model_without_branches_is_neither_saved_nor_run(tmp_path):
    with pytest.raises(ValueError, match=r"^No branches defined\.\.\.  $"):
        zova.Model().save(tmp_path / "empty.zvf")
    assert not (tmp_path / "empty.zvf").exists()
    with pytest.raises(zova.RunError, match=r"^No branches defined\.\.\.  $"):
        zova.run(zova.Model())


def test_a_refused_run_says_why(small_model):
    small_model.set_field("Edit67", "")
    with pytest.raises(zova.RunError) as error:
        zova.run(small_model)
    assert str(error.value) == "Invalid value Calculation / output step\n\rOR\n\rInvalid value duration"
    assert error.value.outcome == "refused"


def test_no_to_the_time_step_question_abandons_the_run(small_model, tmp_path, runner):
    for b in small_model.branches:
        b.length = 500  # an hour's output in 10 steps of 6 minutes: longer than the wave takes
    with pytest.raises(zova.RunError) as error:
        zova.run(small_model, answer="no")
    assert error.value.outcome == "abandoned"
    assert error.value.messages == [
        "Calculation time step DTCalc is probably too large: DTCalc > Length/sqrt(g*depth)\r\n\r\nContinue?"]
    small_model.save(tmp_path / "long-step.zvf")
    assert runner(tmp_path / "long-step.zvf", "--answer-no").showed(error.value.messages)


def test_a_setting_that_is_no_number_fails_with_the_conversion_message(tmp_path):
    # Only a file can hold such a text: the window and set_field refuse it.
    data = bytearray(EXAMPLE_MODELS[0].read_bytes())
    at = data.find(b"\x06Edit67")  # the name's length byte; the text's follows the 15-byte name slot
    assert at > 0
    data[at + 16:at + 19] = b"\x02x1"
    (tmp_path / "bad.zvf").write_bytes(bytes(data))
    model = zova.Model.load(tmp_path / "bad.zvf")
    with pytest.raises(zova.RunError) as error:
        zova.run(model)
    assert error.value.outcome == "failed"
    assert str(error.value) == "'x1' is not a valid integer value"
    with pytest.raises(ValueError, match="x1"):
        model.duration_days


@pytest.mark.parametrize("call", [
    lambda m: zova.run("model.zvf"),
    lambda m: zova.run(m, answer="maybe"),
    lambda m: zova.run(m, answer=True),
    lambda m: zova.harmonics(None),
    lambda m: zova.harmonics(zova.run(m), rows=(1,)),
    lambda m: zova.harmonics(zova.run(m), rows="all"),
    lambda m: zova.statistics(m),
    lambda m: m.branches["1"],
    lambda m: m.branches[50],
    lambda m: m.branches.remove(-40),
    lambda m: m.branches.insert(99, zova.Branch(-5, 100, 1000, 40)),
    lambda m: m.branches.append(None),
    lambda m: m.branches.append(m),
    lambda m: setattr(m.branches[0], "chezy", None),
    lambda m: setattr(m.branches[0], "chezy", "45"),
    lambda m: zova.Branch(width="wide"),
    lambda m: m.set_field(1, "2"),
    lambda m: m.set_field("Edit64", None),
    lambda m: setattr(m, "duration_days", True),
    lambda m: setattr(m, "duration_days", [3]),
    lambda m: setattr(m, "start_date", 20260301),
    lambda m: setattr(m, "start_time", "6.30"),
    lambda m: m.boundary_a.__setitem__("M2", 3),
    lambda m: m.boundary_a.__setitem__("M2", (1, 2, 3)),
    lambda m: m.boundary_a.__setitem__("M2", "12"),
    lambda m: m.boundary_a["X1"],
    lambda m: m.boundary_b.__setitem__("K1", (float("nan"), 0)),
    lambda m: m.boundary_b.__setitem__("K1", (1e300, 0)),
    lambda m: zova.Model.load(None),
    lambda m: zova.Model.load("\0"),
    lambda m: m.save(""),
])
def test_wrong_arguments_raise(call):
    model = zova.Model.load(EXAMPLE_MODELS[0])
    with pytest.raises((TypeError, ValueError, LookupError, OSError)):
        call(model)


@pytest.mark.filterwarnings("ignore::zova.AnalysisWarning")
def test_garbage_files_load_or_fail_and_whatever_loads_runs_or_is_refused(tmp_path):
    rng = random.Random(18)
    good = EXAMPLE_MODELS[0].read_bytes()
    counts_and_branches = 4 + 61 * 64 + 4  # the settings' texts stay, so that every run stays short
    for i in range(60):
        data = bytearray(good)
        for _ in range(rng.randint(1, 12)):
            data[rng.randrange(counts_and_branches)] = rng.randrange(256)
        if i % 3 == 0:
            data = data[: rng.randrange(len(data))]
        path = tmp_path / f"g{i}.zvf"
        path.write_bytes(bytes(data))
        try:
            model = zova.Model.load(path)
        except OSError:
            continue
        try:
            result = zova.run(model)
        except zova.RunError:
            continue
        assert result.status in ("completed", "unstable")
        assert result.H.shape[0] == len(result.times)
        for analyse in (zova.harmonics, zova.statistics):
            try:
                analyse(result)
            except ValueError:
                pass

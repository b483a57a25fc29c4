"""A run from Python gives zova-run's tables: every cell, the times and the column names."""
import numpy as np
import pytest

import zova
from conftest import EXAMPLE_MODELS, make_unstable


def table_numbers(lines):
    return np.array([[float(cell) for cell in line[1:]] for line in lines[1:]], dtype=np.float64)


def label_times(lines):
    def iso(label):  # "dd/mm/yyyy hh:nn"
        return f"{label[6:10]}-{label[3:5]}-{label[0:2]}T{label[11:16]}"
    return np.array([iso(line[0]) for line in lines[1:]], dtype="datetime64[m]")


def assert_same_tables(result, tables):
    for name in "HQVC":
        lines = tables.lines(f"{name}.csv")
        array = getattr(result, name)
        assert array.dtype == np.float64
        np.testing.assert_array_equal(array, table_numbers(lines), err_msg=name)
        assert result.columns[name] == [cell.strip() for cell in lines[0][1:]]
        np.testing.assert_array_equal(result.times, label_times(lines))
    assert result.times.dtype == np.dtype("datetime64[m]")


@pytest.mark.parametrize("path", EXAMPLE_MODELS, ids=lambda p: p.stem)
def test_example_tables_equal_the_runners_cell_for_cell(path, runner):
    tables = runner(path)
    assert tables.status == 0, tables.stderr
    result = zova.run(zova.Model.load(path))
    assert result.status == "completed"
    assert tables.showed(result.messages)
    assert_same_tables(result, tables)


def test_a_chezy_changed_from_python_changes_the_run_and_survives_save(tmp_path, runner):
    path = EXAMPLE_MODELS[0]
    model = zova.Model.load(path)
    before = zova.run(model)
    for branch in model.branches:
        branch.chezy = branch.chezy * 0.5
    after = zova.run(model)
    assert not np.array_equal(before.H, after.H)

    saved = tmp_path / "rougher.zvf"
    model.save(saved)
    assert zova.Model.load(saved) == model
    tables = runner(saved)
    assert tables.status == 0, tables.stderr
    assert_same_tables(after, tables)


def test_an_unstable_run_gives_the_runners_cut_back_tables(small_model, tmp_path, runner):
    make_unstable(small_model)
    small_model.save(tmp_path / "unstable.zvf")
    tables = runner(tmp_path / "unstable.zvf")
    assert tables.status == 3, tables.stderr

    result = zova.run(small_model)
    assert result.status == "unstable"
    assert tables.showed(result.messages)
    assert len(result.times) < 3 * 24
    assert_same_tables(result, tables)


def test_the_answer_no_is_given_to_every_question(tmp_path, runner):
    # Boundary B constants filled but not applied: the question comes first.
    model = zova.Model.load(EXAMPLE_MODELS[0])
    model.apply_boundary_b = False
    model.boundary_b["M2"] = (0.5, 10)
    model.save(tmp_path / "b.zvf")

    no = runner(tmp_path / "b.zvf", "--answer-no")
    assert no.status == 1
    with pytest.raises(zova.RunError) as refused:
        zova.run(model, answer="no")
    assert isinstance(refused.value, ValueError)
    assert str(refused.value) == "Calculation discontinued... "
    assert refused.value.outcome == "refused"
    assert no.showed(refused.value.messages)

    yes = runner(tmp_path / "b.zvf")
    result = zova.run(model, answer="yes")
    assert yes.showed(result.messages)
    assert result.messages[0].startswith("Tidal constants for boundary B are specified but not applied")
    assert_same_tables(result, yes)

"""zova.skill equals skill.csv and zova.compare equals compare.csv, as zova-run writes them."""
import warnings

import numpy as np
import pytest

import zova
from conftest import (EXAMPLES, MEASURED, listed_gauges, make_unstable, near, observed_options, with_field_text,
                      write_observations)

SKILL_FIELDS = [("bias", 6), ("rmse", 6), ("correlation", 4), ("m2_amplitude_observed", 6),
                ("m2_amplitude_computed", 6), ("m2_phase_difference", 2)]
COMPARE_FIELDS = [("range_first", 6), ("range_second", 6), ("mean_first", 6), ("mean_second", 6),
                  ("m2_amplitude_first", 6), ("m2_amplitude_second", 6), ("m2_phase_difference", 2)]


def with_notes(call, *args):
    """What the call returned and the texts of the warnings that came with it."""
    with warnings.catch_warnings(record=True) as said:
        warnings.simplefilter("always")
        value = call(*args)
    assert all(w.category is zova.AnalysisWarning for w in said)
    return value, [str(w.message) for w in said]


def runner_notes(written, option):
    return [line[len(f"zova-run: {option}: "):] for line in written.stderr.splitlines()
            if line.startswith(f"zova-run: {option}: ")]


def assert_skill_equals_file(skill, lines):
    assert lines[0] == ["Comparison with observed water levels"]
    assert lines[2][0] == "node" and len(lines[2]) == 1 + 1 + len(SKILL_FIELDS)
    assert list(skill) == [line[0] for line in lines[3:]]
    for line in lines[3:]:
        figures = skill[line[0]]
        assert figures["observations"] == int(line[1])
        for (name, decimals), field in zip(SKILL_FIELDS, line[2:]):
            assert near(figures[name], field, decimals), (line[0], name, figures[name], field)


def assert_comparison_equals_file(comparison, lines):
    assert lines[0] == ["Comparison of two runs"]
    assert list(comparison) == [line[0] for line in lines[3:]]
    for line in lines[3:]:
        for (name, decimals), field in zip(COMPARE_FIELDS, line[1:]):
            assert near(comparison[line[0]][name], field, decimals), (line[0], name)


@pytest.mark.parametrize("model_path", [MEASURED, EXAMPLES / "measured-estuary-deepened.zvf"], ids=lambda p: p.stem)
def test_skill_of_the_gauges_equals_the_file(model_path, runner):
    gauges = listed_gauges(model_path)
    written = runner(model_path, *observed_options(gauges))
    assert written.status == 0, written.stderr
    skill = zova.skill(zova.run(zova.Model.load(model_path)), zova.Observations.load_beside(model_path))
    assert_skill_equals_file(skill, written.lines("skill.csv"))
    assert set(skill) == {f"H{node}" for node, _ in gauges}
    assert all(figures["observations"] > 0 and None not in figures.values() for figures in skill.values())


def test_gauges_of_one_node_go_together_and_a_node_outside_the_run_is_said(tmp_path, runner):
    (node, first), (_, second) = listed_gauges()[:2]
    result = zova.run(zova.Model.load(MEASURED))
    rows = [f"{t.item():%d/%m/%Y %H:%M},{level!r}" for t, level in
            zip(result.times[::7], result.H[::7, 3])]
    late = write_observations(tmp_path / "late.csv", ["01/01/2030 00:00,1.0", "02/01/2030 00:00,1.5"])
    own = write_observations(tmp_path / "own.csv", rows[::-1], header="levels of the run itself, reversed")
    gauges = [(node, first), (node, second), (4, own), (9, late)]
    written = runner(MEASURED, *observed_options(gauges))
    assert written.status == 0, written.stderr

    observations = [zova.Observations.load(path, n) for n, path in gauges]
    skill, notes = with_notes(zova.skill, result, observations)
    assert_skill_equals_file(skill, written.lines("skill.csv"))
    assert notes == runner_notes(written, "--observed") and len(notes) == 1
    assert skill["H9"]["observations"] == 0 and skill["H9"]["rmse"] is None
    # A run's own levels match it exactly.
    assert skill["H4"]["rmse"] == pytest.approx(0, abs=1e-12) and skill["H4"]["correlation"] == pytest.approx(1)


def test_a_span_shorter_than_one_tide_has_no_m2_as_the_file_has_none(tmp_path, runner):
    path = write_observations(tmp_path / "short.csv", [f"05/03/2026 0{h}:00,{h / 10}" for h in range(8)])
    written = runner(MEASURED, "--observed", f"7={path}")
    assert written.status == 0, written.stderr
    skill = zova.skill(zova.run(zova.Model.load(MEASURED)), zova.Observations.load(path, 7))
    assert skill["H7"]["m2_amplitude_observed"] is None and skill["H7"]["m2_phase_difference"] is None
    assert_skill_equals_file(skill, written.lines("skill.csv"))


def refusal(written, option):
    assert written.status == 2
    return written.stderr[len(f"zova-run: {option}: "):-1]


def test_no_measurement_within_the_run_is_refused_with_the_runners_text(tmp_path, runner):
    late = write_observations(tmp_path / "late.csv", ["01/01/2030 00:00,1.0"])
    with pytest.raises(ValueError) as error:
        zova.skill(zova.run(zova.Model.load(MEASURED)), [zova.Observations.load(late, 5)])
    assert str(error.value) == refusal(runner(MEASURED, "--observed", f"5={late}"), "--observed")
    with pytest.raises(ValueError, match="^no measurement falls within the run's rows"):
        zova.skill(zova.run(zova.Model.load(MEASURED)), [])


def test_a_node_the_model_does_not_have_is_refused_with_the_runners_text(runner):
    node, path = listed_gauges()[0]
    result = zova.run(zova.Model.load(MEASURED))
    with pytest.raises(ValueError) as error:
        zova.skill(result, zova.Observations.load(path, 22))
    assert str(error.value) == refusal(runner(MEASURED, "--observed", f"22={path}"), "--observed")
    made = zova.Observations(22, [], [])
    with pytest.raises(ValueError, match=r"^Node 22 is not a node of the model \(nodes 1 to 21\)\.$"):
        zova.skill(result, made)


@pytest.mark.parametrize("first, second", [
    (MEASURED, EXAMPLES / "measured-estuary-deepened.zvf"),
    (EXAMPLES / "convergent-estuary.zvf", EXAMPLES / "tidal-channel.zvf"),  # 21 nodes beside 11
])
def test_comparison_of_two_runs_equals_the_file(first, second, runner):
    written = runner(first, "--compare", str(second))
    assert written.status == 0, written.stderr
    lines = written.lines("compare.csv")
    assert lines[1] == [f"first: {first.name}", f" second: {second.name}"]
    comparison = zova.compare(zova.run(zova.Model.load(first)), zova.run(zova.Model.load(second)))
    assert_comparison_equals_file(comparison, lines)


def test_an_unstable_run_is_compared_over_its_rows_before_it_blew_up(small_model, tmp_path, runner):
    make_unstable(small_model)
    small_model.save(tmp_path / "unstable.zvf")
    stable = EXAMPLES / "tidal-channel.zvf"
    written = runner(stable, "--compare", str(tmp_path / "unstable.zvf"))
    assert written.status == 0, written.stderr
    unstable = zova.run(small_model)
    assert unstable.status == "unstable"
    comparison, notes = with_notes(zova.compare, zova.run(zova.Model.load(stable)), unstable)
    assert_comparison_equals_file(comparison, written.lines("compare.csv"))
    assert len(comparison) == 3 and notes and "instability" in notes[0]


@pytest.mark.parametrize("call", [
    lambda r, o: zova.skill(None, o),
    lambda r, o: zova.skill(r, None),
    lambda r, o: zova.skill(r, "H6"),
    lambda r, o: zova.skill(r, [o, 6]),
    lambda r, o: zova.skill(r, 6),
    lambda r, o: zova.skill(zova.Model.load(MEASURED), o),
    lambda r, o: zova.compare(r, None),
    lambda r, o: zova.compare(r, o),
    lambda r, o: zova.compare(zova.Model.load(MEASURED), r),
])
def test_wrong_arguments_raise(call):
    node, path = listed_gauges()[0]
    with pytest.raises((TypeError, ValueError)):
        call(zova.run(zova.Model.load(MEASURED)), zova.Observations.load(path, node))


def test_rows_between_minutes_have_exact_times_that_the_runs_own_levels_match(tmp_path, runner):
    """3.3 calculations per 10-minute output step: three steps of 181.8 s a row, 9 min 5.45 s."""
    model = zova.Model.load(MEASURED)
    model.duration_days = 3
    path = tmp_path / "rows.zvf"
    model.save(path)
    result = zova.run(zova.Model.load(with_field_text(path, "Edit7", "3.3")))
    rows = np.arange(len(result.times))
    assert result.times.dtype == np.dtype("datetime64[ms]")
    exact = np.datetime64("2026-03-01T00:00:00.000") + ((rows * 12_000_000 + 11) // 22).astype("timedelta64[ms]")
    np.testing.assert_array_equal(result.times, exact)
    # The tables' labels keep the nearest minute.
    tables = runner(path)
    assert tables.status == 0, tables.stderr
    labels = [line[0] for line in tables.lines("H.csv")[1:]]
    assert labels == [f"{t.item():%d/%m/%Y %H:%M}" for t in (exact + np.timedelta64(30, "s")).astype("datetime64[m]")]

    nodes = [f"H{n}" for n in range(1, result.H.shape[1] + 1)]
    harmonics, _ = with_notes(zova.harmonics, result)  # three days: S2 and O1 not separated
    comparison = zova.compare(result, result)
    skill = zova.skill(result, [zova.Observations(n + 1, result.times, result.H[:, n]) for n in range(len(nodes))])
    for node in nodes:
        figures = skill[node]
        assert (figures["observations"], figures["bias"], figures["rmse"]) == (len(rows), 0, 0), node
        assert figures["m2_phase_difference"] == 0, node
        assert figures["m2_amplitude_computed"] == pytest.approx(harmonics[node]["M2"][0], abs=1e-9), node
        assert comparison[node]["m2_amplitude_first"] == pytest.approx(harmonics[node]["M2"][0], abs=1e-12), node

    # The same measurements in a file, their moments to the millisecond, give zova-run the same figures.
    own = write_observations(tmp_path / "own.csv", [
        f"{t.item():%d/%m/%Y %H:%M:%S}.{t.item().microsecond // 1000:03d},{level!r}"
        for t, level in zip(result.times, result.H[:, 5])])
    written = runner(path, "--observed", f"6={own}")
    assert written.status == 0, written.stderr
    assert written.lines("skill.csv")[3][:4] == ["H6", str(len(rows)), "0.000000", "0.000000"]
    assert_skill_equals_file(zova.skill(result, zova.Observations.load(own, 6)), written.lines("skill.csv"))

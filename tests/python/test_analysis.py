"""zova.harmonics equals harmonics.csv and zova.statistics the statistics export, as zova-run writes them."""
import warnings

import pytest

import zova
from conftest import EXAMPLE_MODELS

# harmonics.csv: Z0 and amplitudes with 6 decimals, phases with 2 (360.00 written 0.00).
HALF_AMPLITUDE_DIGIT = 0.5e-6 + 1e-12
HALF_PHASE_DIGIT = 0.005 + 1e-9


def assert_equal_to_file(analysis, lines):
    header = lines[2]
    names = [title[: -len(" amplitude")] for title in header[2::2]]
    assert [title for title in header[3::2]] == [f"{name} phase" for name in names]
    assert list(analysis) == [line[0] for line in lines[3:]]
    for line in lines[3:]:
        column = analysis[line[0]]
        assert list(column) == ["Z0", *names]
        assert abs(column["Z0"] - float(line[1])) <= HALF_AMPLITUDE_DIGIT
        for k, name in enumerate(names):
            amplitude, phase = column[name]
            assert abs(amplitude - float(line[2 + 2 * k])) <= HALF_AMPLITUDE_DIGIT, (line[0], name)
            assert 0 <= phase < 360
            apart = abs(phase - float(line[3 + 2 * k])) % 360
            assert min(apart, 360 - apart) <= HALF_PHASE_DIGIT, (line[0], name)


def analysed_with_notes(result, rows=None):
    """The analysis and the texts of the warnings that came with it."""
    with warnings.catch_warnings(record=True) as said:
        warnings.simplefilter("always")
        analysis = zova.harmonics(result, rows=rows)
    assert all(w.category is zova.AnalysisWarning for w in said)
    return analysis, [str(w.message) for w in said]


def runner_notes(written):
    return [line[len("zova-run: --harmonics: "):] for line in written.stderr.splitlines()]


@pytest.mark.parametrize("path", EXAMPLE_MODELS, ids=lambda p: p.stem)
def test_harmonics_of_all_rows_equal_the_file(path, runner):
    written = runner(path, "--harmonics", "all")
    assert written.status == 0, written.stderr
    analysis, notes = analysed_with_notes(zova.run(zova.Model.load(path)))
    assert_equal_to_file(analysis, written.lines("harmonics.csv"))
    assert notes == runner_notes(written)


def test_harmonics_of_a_block_equal_the_file(runner):
    path = EXAMPLE_MODELS[0]
    result = zova.run(zova.Model.load(path))
    first, last = 2, len(result.times) - 3
    written = runner(path, "--harmonics", f"{first}-{last}")
    assert written.status == 0, written.stderr
    analysis, notes = analysed_with_notes(result, rows=(first, last))
    assert analysis != analysed_with_notes(result)[0]
    assert_equal_to_file(analysis, written.lines("harmonics.csv"))
    assert notes == runner_notes(written)


def test_a_block_that_separates_little_says_so_as_the_runner_does(runner):
    path = EXAMPLE_MODELS[-1]
    written = runner(path, "--harmonics", "1-200")
    assert written.status == 0, written.stderr
    analysis, notes = analysed_with_notes(zova.run(zova.Model.load(path)), rows=(1, 200))
    assert_equal_to_file(analysis, written.lines("harmonics.csv"))
    assert notes and notes == runner_notes(written)


@pytest.mark.parametrize("rows", [(0, 10), (5, 4), (1, 100000)])
def test_harmonics_refuse_rows_outside_the_tables(rows):
    result = zova.run(zova.Model.load(EXAMPLE_MODELS[0]))
    with pytest.raises(ValueError, match=f"^Rows {rows[0]} to {rows[1]} are not a block of the {len(result.times)} "):
        zova.harmonics(result, rows=rows)
    with pytest.raises(ValueError, match="^Rows "):
        zova.statistics(result, rows=rows)


def test_harmonics_refuse_a_block_too_short_with_the_runners_message(runner):
    path = EXAMPLE_MODELS[0]
    refused = runner(path, "--harmonics", "3-4")
    assert refused.status == 2
    with pytest.raises(ValueError) as error:
        zova.harmonics(zova.run(zova.Model.load(path)), rows=(3, 4))
    assert refused.stderr == f"zova-run: --harmonics: {error.value}\n"


@pytest.mark.parametrize("path", EXAMPLE_MODELS[:1], ids=lambda p: p.stem)
@pytest.mark.parametrize("rows", [None, (3, 40)])
def test_statistics_equal_the_statistics_export(path, rows, runner):
    asked = "all" if rows is None else f"{rows[0]}-{rows[1]}"
    written = runner(path, "--statistics", asked)
    assert written.status == 0, written.stderr
    lines = written.lines("statistics.txt")
    statistics = zova.statistics(zova.run(zova.Model.load(path)), rows=rows)
    assert list(statistics) == [line[0] for line in lines[3:]]
    for label, maximum, minimum, average in lines[3:]:
        values = statistics[label]
        # Maximum and minimum in the general form (15 digits), the average with 2 decimals.
        assert values["max"] == pytest.approx(float(maximum), rel=1e-14, abs=1e-300)
        assert values["min"] == pytest.approx(float(minimum), rel=1e-14, abs=1e-300)
        assert abs(values["average"] - float(average)) <= 0.005 + 1e-9

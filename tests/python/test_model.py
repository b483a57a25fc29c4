"""Editing a model from Python follows the program's rules: the branch menu, the window's fields, the file."""
import datetime

import pytest

import zova
from conftest import EXAMPLE_MODELS


def branch(length=1000.0, **values):
    return zova.Branch(**{"bottom": -5, "width": 200, "length": length, "chezy": 50, **values})


def lengths(model):
    return [b.length for b in model.branches]


def test_an_empty_model_is_the_one_new_gives():
    model = zova.Model()
    assert len(model.branches) == 0
    assert model.start_date == "  /  /    " and model.start_time == "  :  "
    assert model.duration_days is None and model.river_discharge is None
    assert model.boundary_a["M2"] == (None, None) and model.boundary_a.z0 is None
    assert not model.apply_boundary_b and not model.include_n2_k2_p1


def test_branch_attributes_read_and_write_the_table(tmp_path):
    model = zova.Model.load(EXAMPLE_MODELS[0])
    first = model.branches[0]
    assert first.number == 1 and model.branches[-1].number == len(model.branches)
    values = dict(bottom=-12.5, width=800, length=2500, chezy=44, extra_storage_level=1.25,
                  extra_storage_width=300, initial_discharge=-20, initial_level=0.5)
    for name, value in values.items():
        setattr(first, name, value)
    assert model.branches[0] == zova.Branch(**values)
    model.save(tmp_path / "m.zvf")
    assert zova.Model.load(tmp_path / "m.zvf").branches[0] == zova.Branch(**values)


def test_insert_append_and_remove_renumber_as_the_menu_does():
    model = zova.Model()
    for k in range(1, 6):
        model.branches.append(branch(k * 1000))
    model.branches.insert(3, branch(3500))  # the new branch 4, after branch 3
    assert lengths(model) == [1000, 2000, 3000, 3500, 4000, 5000]
    model.branches.insert(0, branch(500))
    model.branches.remove(1)
    del model.branches[-1]
    assert lengths(model) == [500, 2000, 3000, 3500, 4000]
    model.branches.insert(2, model.branches[1])  # paste a copy after itself
    assert model.branches[1] == model.branches[2]
    model.branches[0] = branch(750)
    assert lengths(model) == [750, 2000, 2000, 3000, 3500, 4000]
    assert [b.number for b in model.branches[-2:]] == [5, 6]


def test_a_removal_empties_the_stored_series_codes_of_the_former_last_branch():
    model = zova.Model()
    for k in range(12):
        model.branches.append(branch())
    codes = {"Edit21": "H12", "Edit26": "H120", "Edit27": "H11", "Edit28": "Q1", "Edit35": "V12"}
    for name, code in codes.items():
        model.set_field(name, code)
    model.branches.remove(0)
    assert {name: model.field(name) for name in codes} == {"Edit21": "", "Edit26": "", "Edit27": "H11",
                                                            "Edit28": "Q1", "Edit35": ""}


def test_at_most_fifty_branches_with_the_programs_message():
    model = zova.Model()
    for _ in range(50):
        model.branches.append(branch())
    for add in (lambda: model.branches.append(branch()), lambda: model.branches.insert(3, branch())):
        with pytest.raises(ValueError, match=r"^Maximum number of branches reached: 50$"):
            add()
    assert len(model.branches) == 50


@pytest.mark.parametrize("name, value", [("width", 0.1), ("length", 0.05), ("chezy", -3)])
def test_a_branch_the_dialog_would_not_take_is_refused_and_nothing_changes(name, value):
    model = zova.Model.load(EXAMPLE_MODELS[0])
    before = model.copy()
    with pytest.raises(ValueError, match="greater than 0.1"):
        setattr(model.branches[2], name, value)
    with pytest.raises(ValueError, match="greater than 0.1"):
        model.branches.insert(1, branch(**{name: value}))
    with pytest.raises(ValueError, match="greater than 0.1"):
        model.branches[1] = branch(**{name: value})
    assert model == before


@pytest.mark.parametrize("value", [float("nan"), float("inf"), -float("inf")])
def test_a_value_that_is_no_number_is_an_invalid_value(value):
    model = zova.Model.load(EXAMPLE_MODELS[0])
    before = model.copy()
    with pytest.raises(ValueError, match="^invalid value$"):
        model.branches[0].bottom = value
    with pytest.raises(ValueError, match="^invalid value$"):
        zova.Branch(-5, 100, 1000, 40, initial_level=value)
    own = branch()
    with pytest.raises(ValueError, match="^invalid value$"):
        own.initial_discharge = value
    assert model == before and own == branch()


def test_a_branch_without_a_required_value_is_missing_a_value():
    with pytest.raises(ValueError, match=r"^value missing\.\.\.$"):
        zova.Branch(bottom=-5, width=100, length=1000)
    assert zova.Branch(-5, 100, 1000, 40).extra_storage_width == 0


def test_a_view_of_a_removed_branch_no_longer_reads():
    model = zova.Model()
    model.branches.append(branch())
    view = model.branches[0]
    model.branches.remove(0)
    with pytest.raises(IndexError):
        view.length
    with pytest.raises(IndexError):
        model.branches[0]


@pytest.mark.parametrize("name, text, stored", [
    ("MaskEdit20", "1/3/2026", "01/03/2026"),
    ("MaskEdit20", "29/02/2020", "29/02/2020"),
    ("MaskEdit20", " 1/ 3/2026", "01/03/2026"),
    ("MaskEdit21", "6:30", "06:30"),
    ("MaskEdit21", " 6:30", "06:30"),
    ("ComboBox1", "120", "120"),
    ("Edit67", "", ""),
    ("edit64", "1500", "1500"),
    ("zo_1", "-0.25", "-0.25"),
    ("Edit35", "h3", "H3"),
    ("Edit29", "h12", "h12"),
    ("jobname", "J" * 30, "J" * 30),
])
def test_fields_take_what_the_window_takes(name, text, stored):
    model = zova.Model.load(EXAMPLE_MODELS[0])
    model.set_field(name, text)
    assert model.field(name) == stored


@pytest.mark.parametrize("name, text, message", [
    ("MaskEdit20", "31/02/2020", "Invalid start date"),
    ("MaskEdit20", "01/03/26", "Invalid start date"),
    ("MaskEdit21", "24:00", "Invalid start time"),
    ("MaskEdit21", "12:5", "Invalid start time"),
    ("MaskEdit21", "12:30:00", "Invalid start time"),
    ("MaskEdit20", "  /  /    ", "Invalid start date"),
    ("ComboBox1", "15", "Output steps (minutes): one of 5, 10, 20, 30, 40, 60, 120"),
    ("Edit7", "", "Invalid value Calculations / output step.    "),
    ("Edit7", "000", "Invalid value Calculations / output step.    "),
    ("Edit7", "1000", "Calculations / output step: digits only, at most 3"),
    ("Edit67", "2.5", "Duration (days): digits only, at most 2"),
    ("Edit64", "15a", "Invalid character: a"),
    ("Edit64", "1.5", "River Discharge (m3/sec): digits only, at most 7"),
    ("gm2_2", "1.2.3", "Invalid character: ."),
    ("am2_1", "5-", "Invalid character: -"),
    ("ao1_1", "1e-3", "Invalid character: e"),
    ("zo_2", "0,5", "Invalid character: ,"),
    ("gk1_1", "123.45", "gK1 boundary A: at most 5 characters"),
    ("Edit29", "H123", "Time Series Graphs set 1 field 5: at most 3 characters"),
    ("jobname", "J" * 31, "Job name: at most 30 characters"),
])
def test_fields_refuse_what_the_window_refuses_with_its_message(name, text, message):
    model = zova.Model.load(EXAMPLE_MODELS[0])
    before = model.field(name)
    with pytest.raises(ValueError) as error:
        model.set_field(name, text)
    assert str(error.value) == message
    assert model.field(name) == before


# Where the window's keys decide: a key it drops without a word is refused
# with the rule that drops it, a box it shows comes first, keys typed into a
# mask fill its positions, and the chooser's codes go where typing is short.
@pytest.mark.parametrize("name, text, outcome", [
    ("Edit64", "1.2.3", ValueError("River Discharge (m3/sec): digits only, at most 7")),
    ("Edit64", "--5", ValueError("River Discharge (m3/sec): digits only, at most 7")),
    ("zo_1", "12345..", ValueError("ZO boundary A: at most 5 characters")),
    ("Edit7", "00a", ValueError("Invalid value Calculations / output step.    ")),
    ("MaskEdit20", "29022020", "29/02/2020"),
    ("MaskEdit20", "01:03:2026", ValueError("Invalid start date")),
    ("MaskEdit21", "2359", "23:59"),
    ("Edit29", "M2 - B", "M2 - B"),
    ("Edit29", "M2 - X", ValueError("Time Series Graphs set 1 field 5: at most 3 characters")),
])
def test_fields_follow_the_windows_keys(name, text, outcome):
    model = zova.Model.load(EXAMPLE_MODELS[0])
    if isinstance(outcome, str):
        model.set_field(name, text)
        assert model.field(name) == outcome
        return
    before = model.field(name)
    with pytest.raises(ValueError) as error:
        model.set_field(name, text)
    assert str(error.value) == str(outcome) and model.field(name) == before


def test_texts_are_one_byte_a_character_as_in_the_window_and_the_file(tmp_path):
    model = zova.Model.load(EXAMPLE_MODELS[0])
    model.job_name = "Zoë"
    model.set_field("Edit36", "hä")  # the graph set that raises letters
    assert model.job_name == "Zoë" and model.field("Edit36") == "HÄ"
    model.save(tmp_path / "m.zvf")
    data = (tmp_path / "m.zvf").read_bytes()
    assert b"Zo\xeb" in data and b"H\xc4" in data
    again = zova.Model.load(tmp_path / "m.zvf")
    assert again.job_name == "Zoë" and again.fields()["Edit36"] == "HÄ" and "Zoë" in repr(again)
    for value in ("Zo€", "Zo\t"):
        with pytest.raises(ValueError, match="^Job name: printable Latin-1 characters only$"):
            model.job_name = value
    assert model.job_name == "Zoë"


def test_unknown_field_names_are_key_errors():
    with pytest.raises(KeyError):
        zova.Model().field("Edit99")
    with pytest.raises(KeyError):
        zova.Model().set_field("CheckBox2", "1")


def test_plain_names_write_the_stored_fields():
    model = zova.Model()
    model.start_date = datetime.date(2026, 3, 1)
    model.start_time = datetime.time(6, 30)
    model.output_step = 10
    model.calculations_per_output_step = 20
    model.duration_days = 3.0
    model.river_discharge = 150
    model.boundary_a.z0 = 0.1
    model.boundary_a["M2"] = (1.25, 45)
    model.boundary_b["K1"] = ("0.1", -20)
    assert {name: model.field(name) for name in ("MaskEdit20", "MaskEdit21", "ComboBox1", "Edit7", "Edit67",
                                                 "Edit64", "zo_1", "am2_1", "gm2_1", "ak1_2", "gk1_2")} == {
        "MaskEdit20": "01/03/2026", "MaskEdit21": "06:30", "ComboBox1": "10", "Edit7": "20", "Edit67": "3",
        "Edit64": "150", "zo_1": "0.1", "am2_1": "1.25", "gm2_1": "45", "ak1_2": "0.1", "gk1_2": "-20"}
    assert (model.output_step, model.duration_days, model.river_discharge) == (10, 3, 150)
    assert model.boundary_a["M2"] == (1.25, 45.0) and model.boundary_b["K1"] == (0.1, -20.0)
    model.boundary_a["M2"] = (None, None)
    assert model.field("am2_1") == "" and model.field("gm2_1") == ""


def test_a_pair_of_constants_is_written_whole_or_not_at_all():
    model = zova.Model()
    model.boundary_a["S2"] = (0.5, 120)
    with pytest.raises(ValueError, match="^gS2 boundary A: at most 5 characters$"):
        model.boundary_a["S2"] = (0.75, 123.456)
    assert model.boundary_a["S2"] == (0.5, 120.0)


def test_river_discharge_and_boundary_b_exclude_each_other():
    model = zova.Model()
    model.river_discharge = 150
    model.apply_boundary_b = True
    assert model.river_discharge is None and model.field("Edit64") == ""
    model.set_field("Edit64", "1")
    assert not model.apply_boundary_b


def test_numbers_read_as_the_run_reads_them():
    model = zova.Model.load(EXAMPLE_MODELS[0])
    model.boundary_a["O1"] = (0.1, 200)
    assert model.boundary_a["O1"] == (0.1, 200.0)


def test_copies_are_independent():
    model = zova.Model.load(EXAMPLE_MODELS[0])
    other = model.copy()
    other.branches[0].chezy = 20
    other.job_name = "other"
    assert model.branches[0].chezy != 20 and model.job_name != "other"
    assert other != model


def test_save_and_load_keep_everything(tmp_path):
    model = zova.Model.load(EXAMPLE_MODELS[0])
    model.job_name = "changed"
    model.include_n2_k2_p1 = not model.include_n2_k2_p1
    model.branches.append(branch())
    model.save(tmp_path / "m.zvf")
    assert zova.Model.load(str(tmp_path / "m.zvf")) == model

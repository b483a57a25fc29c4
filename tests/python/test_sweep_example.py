"""examples/sweep.py runs and draws, and its amplification is the analysis zova-run writes."""
import subprocess
import sys

import pytest

import zova
from conftest import EXAMPLES, ROOT


def test_the_sweep_prints_the_head_amplification_and_writes_its_picture(tmp_path, runner):
    picture = tmp_path / "sweep.png"
    done = subprocess.run([sys.executable, str(ROOT / "examples" / "sweep.py"), "--chezy", "35", "75",
                           "--out", str(picture)], capture_output=True, text=True, check=True)
    lines = done.stdout.splitlines()
    assert lines[0] == "Chezy  M2 amplification at the head"
    assert [line.split()[0] for line in lines[1:3]] == ["35", "75"]
    assert lines[3] == f"written: {picture}"
    assert picture.read_bytes().startswith(b"\x89PNG\r\n\x1a\n")

    # Chezy 35 everywhere, through the file and zova-run's own analysis of the same rows.
    model = zova.Model.load(EXAMPLES / "convergent-estuary.zvf")
    for branch in model.branches:
        branch.chezy = 35
    model.save(tmp_path / "c35.zvf")
    result = zova.run(model)
    rows = len(result.times)
    day = round(24 * 60 / result.row_step)
    block = f"{day + 1}-{rows}" if rows >= 2 * day else "all"
    written = runner(tmp_path / "c35.zvf", "--harmonics", block).lines("harmonics.csv")
    amplitude = written[2].index("M2 amplitude")
    levels = [line for line in written[3:] if line[0].startswith("H")]
    head = float(levels[-1][amplitude]) / float(levels[0][amplitude])
    assert float(lines[1].split()[1]) == pytest.approx(head, abs=1e-3)

"""Runs in threads go side by side: the interpreter lock is released while a run computes."""
from concurrent.futures import ThreadPoolExecutor

import numpy as np

import zova
from conftest import EXAMPLE_MODELS, ticks_while


def test_runs_in_threads_give_the_tables_of_a_run_alone():
    models = [zova.Model.load(path) for path in EXAMPLE_MODELS]
    alone = [zova.run(model) for model in models]
    with ThreadPoolExecutor(max_workers=4) as pool:
        together = list(pool.map(zova.run, models * 3))
    for k, result in enumerate(together):
        np.testing.assert_array_equal(result.H, alone[k % len(models)].H)
        np.testing.assert_array_equal(result.V, alone[k % len(models)].V)


def test_python_goes_on_while_a_run_computes(small_model):
    # A run long enough to be seen: 60 days at 5 minutes, 40 calculations an output step.
    small_model.output_step = 5
    small_model.calculations_per_output_step = 40
    small_model.duration_days = 60
    _, seconds, inside = ticks_while(lambda: zova.run(small_model))
    assert seconds > 0.1
    assert inside >= 20

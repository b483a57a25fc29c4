// The Python module zova: the model, the calculation run, the analyses of
// the program's core and its comparisons with measurements, for notebooks and
// scripts.
#include "bindings.h"

PYBIND11_MODULE(zova, m) {
    m.doc() = R"(ZOVA from Python: models, runs, the analysis of their tables and their skill against measurements.

    model = zova.Model.load("examples/convergent-estuary.zvf")
    model.branches[0].chezy = 45
    result = zova.run(model)
    result.H, result.times                  # numpy arrays of the water level table
    zova.harmonics(result)["H21"]["M2"]     # (amplitude, phase) at the last node

    estuary = zova.Model.load("examples/measured-estuary.zvf")
    gauges = zova.Observations.load_beside("examples/measured-estuary.zvf")
    zova.skill(zova.run(estuary), gauges)   # bias, RMSE, M2 ... per gauge, as skill.csv
    zova.calibrate(estuary, gauges).factor  # the Chezy factor zova-run --calibrate finds
)";
    zova::python::bindModel(m);
    zova::python::bindRun(m);
    zova::python::bindAnalysis(m);
    zova::python::bindObservations(m);
    zova::python::bindComparison(m);
    zova::python::bindCalibration(m);
}

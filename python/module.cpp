// The Python module zova: the model, the calculation run and the analyses of
// the program's core, for notebooks and scripts.
#include "bindings.h"

PYBIND11_MODULE(zova, m) {
    m.doc() = R"(ZOVA from Python: models, runs and the analysis of their tables.

    model = zova.Model.load("examples/convergent-estuary.zvf")
    model.branches[0].chezy = 45
    result = zova.run(model)
    result.H, result.times                  # numpy arrays of the water level table
    zova.harmonics(result)["H21"]["M2"]     # (amplitude, phase) at the last node
)";
    zova::python::bindModel(m);
    zova::python::bindRun(m);
    zova::python::bindAnalysis(m);
    zova::python::bindObservations(m);
    zova::python::bindComparison(m);
    zova::python::bindCalibration(m);
}

// libFuzzer target for the model-file reader: any bytes must give either a
// model or a read failure, never a crash, and a model whose branch table
// keeps its invariants and survives writing and reading again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "model/modelfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    zova::Model model;
    model.clearInputs();
    const bool failed = zova::readModel(in, model).has_value();
    const int count = model.branches.count();
    if (count > zova::kMaxBranches) std::abort();
    for (int i = count; i < zova::kBranchSlots; ++i)
        if (!(model.branches.records[i] == zova::TBranchRecord{})) std::abort();
    if (!failed) {
        const std::vector<std::uint8_t> bytes = zova::encodeModel(model);
        std::istringstream again(std::string(bytes.begin(), bytes.end()));
        zova::Model back;
        back.clearInputs();
        if (zova::readModel(again, back).has_value()) std::abort();
        if (!(back.branches == model.branches) || back.applyBoundaryB != model.applyBoundaryB) std::abort();
    }
    return 0;
}

// Access to the model's field texts by name.
#include "model.h"

namespace zova {

const std::string& Model::text(std::string_view name) const {
    // The static empty string lets an unknown name return a reference that stays valid after the
    // call.
    static const std::string empty;
    const int i = fieldIndex(name);
    return i < 0 ? empty : texts[i];
}

void Model::setText(std::string_view name, std::string_view value) {
    const int i = fieldIndex(name);
    if (i >= 0) texts[i] = std::string(value);
}

void Model::clearInputs() {
    branches.clear();
    for (auto& t : texts) t.clear();
    // The masks are set after the loop, which would otherwise have emptied them.
    setText(field::startDate, kEmptyDateMask);
    setText(field::startTime, kEmptyTimeMask);
}

}  // namespace zova

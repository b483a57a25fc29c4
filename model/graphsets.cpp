// Clean-up of the stored series codes after a branch removal.
#include "graphsets.h"

namespace zova {

// With nrofBraches 3 the search text is "4", so both "H4" and "Q14" are emptied.
void removefrompreselectedgraph(std::span<std::string> codes, int nrofBraches) {
    const std::string former = std::to_string(nrofBraches + 1);
    for (std::string& code : codes)
        if (!code.empty() && code.find(former) != std::string::npos) code.clear();
}

void removefrompreselectedgraph(Model& model, int nrofBraches) {
    for (const auto& set : field::graphSets)
        for (std::string_view name : set) {
            std::string code = model.text(name);
            // A copy of each text goes through the span overload as a one-element span, then is
            // written back.
            removefrompreselectedgraph(std::span<std::string>(&code, 1), nrofBraches);
            model.setText(name, code);
        }
}

}  // namespace zova

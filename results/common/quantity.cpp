// Letters and series codes of the quantities.
#include "quantity.h"

namespace zova {

// None leaves the switch and gets the empty letter; the switch has no default, so each enumerator
// is handled by name.
std::string_view quantityLetter(Quantity quantity) {
    switch (quantity) {
        case Quantity::H: return "H";
        case Quantity::Q: return "Q";
        case Quantity::V: return "V";
        case Quantity::C: return "C";
        case Quantity::None: break;
    }
    return "";
}

// Only the first character decides, so "Q12" maps to Q; an empty code or any other first character
// maps to C.
Quantity quantityOfCode(std::string_view code) {
    if (code.empty()) return Quantity::C;
    switch (code.front()) {
        case 'H': return Quantity::H;
        case 'V': return Quantity::V;
        case 'Q': return Quantity::Q;
        default: return Quantity::C;
    }
}

}  // namespace zova

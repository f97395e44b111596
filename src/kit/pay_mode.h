// Payment modes that name a cheque or a transfer carry its number after "N°": the mode a
// document is written with must say which one.
#pragma once

#include <string>

#include "util/operator.h"
#include "util/text.h"

namespace kelmo::kit {

// "CHEQUE N°", "VIREMENT N°", "VIRT N°" with nothing after the "N°".
inline bool mode_lacks_number(const std::string& mode) {
    const std::string m = trim(to_upper_ascii(mode));
    const bool by_number =
        m.starts_with("CHEQUE") || m.starts_with("VIREMENT") || m.starts_with("VIRT");
    if (!by_number) return false;
    const size_t at = m.find("N°");
    if (at == std::string::npos) return false;
    return trim(m.substr(at + std::string("N°").size())).empty();
}

inline constexpr const char* kModeNumberRefusal =
    "Indiquez le numéro du chèque ou du virement après N° !";

// Refuses (shown) a mode without its number; true when refused.
inline bool refuse_mode_without_number(Operator& op, const std::string& mode) {
    if (!mode_lacks_number(mode)) return false;
    op.message("Erreur", kModeNumberRefusal);
    return true;
}

}  // namespace kelmo::kit

#include "kit/document_cursor.h"

#include "util/numbers.h"
#include "util/text.h"

namespace kelmo::kit {

std::optional<long long> DocumentCursor::allocate() {
    const std::optional<long long> n = store::next_free_number(store_, kind_);
    if (!n) return std::nullopt;
    book_.note(kind_, *n);
    owned_ = *n;
    return n;
}

bool DocumentCursor::owns(const std::string& typed) const {
    const std::string t = trim(typed);
    return owned_ > 0 && is_number(t) && whole_value(t) == owned_ &&
           t.find_first_of(".,") == std::string::npos;
}

std::optional<long long> DocumentCursor::previous(long long n) {
    if (n - 1 <= 0) return std::nullopt;
    navigation_ = n - 1;
    return navigation_;
}

std::optional<long long> DocumentCursor::next(long long n) {
    if (n >= book_.last(kind_)) return std::nullopt;
    navigation_ = n + 1;
    return navigation_;
}

StoredNumber ask_replace_stored(Operator& op, const std::string& text) {
    switch (op.ask_choice("Confirmation", text,
                          {"Remplacer", "Enregistrer comme nouveau", "Annuler"}, 2)) {
        case 0:
            return StoredNumber::Replace;
        case 1:
            return StoredNumber::SaveAsNew;
        default:
            return StoredNumber::Cancel;
    }
}

}  // namespace kelmo::kit

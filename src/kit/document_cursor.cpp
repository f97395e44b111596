/*
 * Hands out, claims and browses document numbers for one kind: allocate() and own_landed() note a
 * number in the shared book and own it, while claim() settles, inside the writing transaction,
 * whether an unwritten owned number is still free. Browsing keeps its own navigation number, apart
 * from the owned one.
 */
#include "kit/document_cursor.h"

#include "kit/typed_amount.h"

namespace kelmo::kit {

std::optional<long long> DocumentCursor::allocate() {
    const std::optional<long long> n = next_free();
    if (!n) return std::nullopt;
    book_.note(kind_, *n);
    // Owned but unwritten: the first write goes through claim(), which may still move it if
    // another program takes it first.
    owned_ = *n;
    unwritten_ = true;
    return n;
}

std::optional<long long> DocumentCursor::next_free() const {
    return store::next_free_number(store_, kind_);
}

void DocumentCursor::own_landed(long long number) {
    book_.note(kind_, number);
    owned_ = number;
    unwritten_ = false;
}

// The number stays unwritten after a move, so a later claim before written() checks the new number
// again.
std::optional<long long> DocumentCursor::claim() {
    if (!unwritten()) return owned_;
    const std::optional<bool> taken = store::number_in_use(store_, kind_, owned_);
    if (!taken) return std::nullopt;
    if (!*taken) return owned_;
    const std::optional<long long> n = next_free();
    if (!n) return std::nullopt;
    book_.note(kind_, *n);
    owned_ = *n;
    return owned_;
}

bool DocumentCursor::owns(const std::string& typed) const {
    return owned_ > 0 && typed_document_number(typed) == owned_;
}

std::optional<long long> DocumentCursor::previous(long long n) {
    // From 1 there is nothing before: zero and negative numbers are never reached.
    if (n - 1 <= 0) return std::nullopt;
    navigation_ = n - 1;
    return navigation_;
}

std::optional<long long> DocumentCursor::next(long long n) {
    // With 40 as the last number handed out, next(39) gives 40 and next(40) gives nothing.
    if (n >= book_.last(kind_)) return std::nullopt;
    navigation_ = n + 1;
    return navigation_;
}

StoredNumber ask_replace_stored(Operator& op, const std::string& text) {
    // Choice 2, "Annuler", is the default, and any answer other than 0 or 1 also cancels.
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

std::string taken_number_note(long long taken, long long given) {
    return "Le N° " + to_text(taken) +
           " vient d'être pris par un autre poste : ce bon prend le N° " + to_text(given) + " !";
}

std::string show_first_refusal(const std::string& caption, const std::string& typed) {
    return "Appuyez sur Entrée dans " + caption + " pour afficher le bon " + trim(typed) + " !";
}

}  // namespace kelmo::kit

// The document a tab owns and the browsing by number that every document tab shares.
//
// A tab writes only the document it allocated or loaded: a different number typed over it
// names another document, which the tab must load before it may change it. The next free
// number handed out last (per kind, for the whole session) bounds "next number".
#pragma once

#include <optional>
#include <string>

#include "store/numbering.h"
#include "util/operator.h"

namespace kelmo::store {
class Store;
}

namespace kelmo::kit {

// A typed number is already stored: the operator replaces the stored document, saves this
// one under a new number, or saves nothing ("Annuler", the default, and closing the box).
enum class StoredNumber { Replace, SaveAsNew, Cancel };
StoredNumber ask_replace_stored(Operator& op, const std::string& text);

class DocumentCursor {
  public:
    DocumentCursor(store::Store& store, store::NumberBook& book, store::Numbered kind)
        : store_(store), book_(book), kind_(kind) {}

    // A new number, noted in the book as the last handed out, and owned; nothing when the
    // numbering failed (reported).
    std::optional<long long> allocate();
    // The next free number for a write still to land: neither owned nor noted until
    // own_landed(), so that a write that fails leaves the tab on its former number.
    std::optional<long long> next_free() const;
    void own_landed(long long number);

    // The number of the document shown (allocated or loaded); 0 for none.
    long long owned() const { return owned_; }
    // `stored`: the document has rows. A number shown empty is claimed by its first write
    // like a new one.
    void own(long long number, bool stored = true) {
        owned_ = number;
        unwritten_ = !stored;
    }
    void release() {
        owned_ = 0;
        unwritten_ = false;
    }
    // True when `typed` names the owned document.
    bool owns(const std::string& typed) const;

    // Nothing has been written here under the owned number (handed out, or shown empty)
    // yet: rows found under it belong to another program.
    bool unwritten() const { return unwritten_ && owned_ > 0; }
    // The number to write the owned document under. Called inside the transaction that
    // writes it (over store::numbering_files of the kind): an unwritten number that another
    // program took meanwhile gives way to the next free one, noted and owned. Nothing when
    // a query failed (reported).
    std::optional<long long> claim();
    // The transaction that first wrote the owned number committed.
    void written() { unwritten_ = false; }

    // Browsing from number n. Previous: n - 1 when above zero. Next: n + 1 while n is below
    // the last number handed out. Nothing at either end. The number reached is noted.
    std::optional<long long> previous(long long n);
    std::optional<long long> next(long long n);
    long long navigation() const { return navigation_; }
    // The last number handed out for this kind since the program started (0 before).
    long long last_handed_out() const { return book_.last(kind_); }

  private:
    store::Store& store_;
    store::NumberBook& book_;
    store::Numbered kind_;
    long long owned_ = 0;
    bool unwritten_ = false;
    long long navigation_ = 0;
};

// What the operator is told when the number shown was taken by another program and the
// document went to the next free one.
std::string taken_number_note(long long taken, long long given);

// A number typed over the one shown names a document the tab has not loaded: the operator
// is told to load it from the number field captioned `caption` ("N° BON").
std::string show_first_refusal(const std::string& caption, const std::string& typed);

}  // namespace kelmo::kit

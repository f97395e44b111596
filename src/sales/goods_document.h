// What the cash-sale tab (BLC, table Fblc) and the receipt tab (BR, table FBr) share: a
// document of line rows plus one header row (product code "9999") with its totals and
// payment mode, written line by line. CashSale and Receipt give the operations their names
// and their own rules (availability for sales; products created by receipts).
//
// The tab writes only the document it owns: the number it allocated or loaded. A number
// typed over it is loaded by Return first; until then every write refuses it. Each change
// (a line with its header row, the stock of its product and a partner or product created on
// the fly; a deletion; a cancellation) runs in one transaction, and the form shows its
// result and "validé" only once that transaction committed.
#pragma once

#include <optional>
#include <string>

#include "kit/document_cursor.h"
#include "sales/goods_form.h"

namespace kelmo {
class Operator;
namespace store {
class Store;
class NumberBook;
}  // namespace store
}  // namespace kelmo

namespace kelmo::sales {

// Highlight of a receipt line without designation, which blocks the header save.
inline constexpr Rgb kBadLineBack{255, 69, 0};
inline constexpr Rgb kBadLineFront{0, 0, 128};

class GoodsDocument {
  public:
    enum class Kind { CashSale, Receipt };

    GoodsDocument(Kind kind, store::Store& store, Operator& op, store::NumberBook& numbers);
    virtual ~GoodsDocument() = default;

    GoodsForm form;

    Kind kind() const { return kind_; }
    // The number of the document the tab owns; 0 for none.
    long long owned() const { return cursor_.owned(); }
    // The client or supplier code the document is written with ("" while unresolved).
    const std::string& partner_code() const { return partner_code_; }

    // Tab-change initialisation: the cash default for a tab that shows no document, and a
    // number for an empty number field.
    void tab_chosen();
    // "Nouveau bon".
    void new_document();
    void clear_form();
    void clear_line_fields();
    // Loads the document of the number field and owns it (an unused number shows empty).
    void load();
    // "Numéro précédent" / "Numéro suivant": nothing at either end.
    void previous();
    void next();

    // "Valider la saisie" and Return in "P. U.:".
    void add_line();
    // "Supprimer la ligne": the line of the designation and unit price shown.
    void delete_line();
    // "Annuler le bon", after confirmation.
    void cancel();
    // The totals as the stored lines give them, shown only (nothing is written).
    void recompute_totals();
    // Recomputes the totals and rewrites the header row ("ENREGISTRER ...", Return in
    // "REMISE :" or "VERSEMENT:", an option chosen). Does nothing without lines. True when
    // the header landed; `confirm` shows "validé" then.
    bool save_header(bool confirm = true);
    // An option button chosen: the mode field follows and the header is saved again.
    void option_chosen(PayOption option);
    // Before a printout: the document shown is saved, so that the note prints what the
    // file holds. False when it could not be (the reason was shown).
    bool prepare_print();

    // Look-ups.
    void search_partner();      // "CLIENT:" / "FOURNISSEUR:" typed
    void search_tel();          // "N° TEL. :" typed
    void search_designation();  // "Désignation:" typed
    void search_code();         // "Code produit:" typed
    void choose(int row);       // a click in the chooser
    void pick_line(int row);    // a click in the line list
    void show_product(const std::string& code);
    // Return in "Désignation:" (or, `by_code`, in "Code produit:"): the product named so is
    // shown as a click in the chooser shows it. False when none is named.
    bool take_typed_product(bool by_code);

  protected:
    // The product panel and the tab's price in "P. U.:".
    void take_product(const std::string& code);
    struct Totals {
        long long total = 0, discount = 0, paid = 0, net = 0, remaining = 0;
    };
    struct Header {
        std::string date, day, partner;
    };

    // The owned number when the field names it. With `may_allocate`, an empty field on a
    // tab that owns nothing gets a new number. Otherwise refused (shown): nothing.
    std::optional<long long> document_number(bool may_allocate);
    // The totals over `total` with the discount and payment of the form, by the tab's rules;
    // nothing when a figure is refused (shown).
    std::optional<Totals> totals_for(long long total);
    void show_totals(const Totals& t);
    // The partner of the trimmed name: the one chosen while the name is unchanged, or the
    // one of that name. "" when there is none; nothing when the lookup failed (reported).
    std::optional<std::string> resolve_partner(const std::string& name);
    // Writes (or rewrites) the header row and carries its date and partner to every row of
    // the document. Inside the caller's transaction.
    bool write_header(const std::string& num, const Totals& t, const Header& h);
    struct StoredLine {
        std::string rowid;
        long long quantity = 0;
    };
    // The stored line (number, product, unit price) of the document, in `line` when there
    // is one. False when the query failed (reported).
    bool find_line(const std::string& num, const std::string& code, long long p,
                   std::optional<StoredLine>& line);
    // Receipts: the first list row without designation is highlighted and refused.
    bool lines_have_designations();
    // Sum of the document's line amounts; nothing when the query failed.
    std::optional<long long> stored_total(const std::string& num);

    int doc_db() const;
    const char* table() const;
    const char* partner_column() const;
    int partner_db() const;
    const char* partner_refusal() const;

    Kind kind_;
    store::Store& store_;
    Operator& op_;
    kit::DocumentCursor cursor_;
    std::string partner_code_;
    std::string partner_name_;  // the name the code above goes with
    std::string frais_ = "0";   // cash sales: charges, written back as loaded
};

}  // namespace kelmo::sales

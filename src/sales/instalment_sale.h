// The instalment tab's logic: the instalment sale document (BLF) with its lines and
// schedule figures, its calendar and instalments paid, and the client and product
// look-ups of the tab. Every operation reads the form afresh and writes its results back
// to it; the widget only moves texts between its controls and the form.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "kit/document_cursor.h"
#include "sales/instalment_form.h"

namespace kelmo {
class Operator;
namespace store {
class Store;
}
}  // namespace kelmo

namespace kelmo::sales {

// Colours of the calendar, one per month, alternating.
inline constexpr Rgb kCalendarFirst{175, 238, 238};   // pale turquoise
inline constexpr Rgb kCalendarSecond{224, 255, 255};  // light cyan

class InstalmentSale {
  public:
    // `numbers` is the session's book of the last numbers handed out.
    InstalmentSale(store::Store& store, Operator& op, store::NumberBook& numbers);

    InstalmentForm form;

    // Window values.
    const std::string& client_code() const { return client_code_; }
    const std::string& client_name() const { return client_name_; }
    long long navigation_number() const { return cursor_.navigation(); }
    // The document the tab owns (allocated or loaded): the only one its operations write.
    long long owned_number() const { return cursor_.owned(); }
    bool validation_failed() const { return validation_failed_; }
    LookupKind lookup_kind() const { return form.chooser.kind; }
    // The total of the instalments paid of the document shown, as last listed.
    const std::string& total_paid() const { return total_paid_; }

    // The next free number: the one last allocated since the program started (0 before).
    long long next_free_number() const { return cursor_.last_handed_out(); }

    // Opens the small product window; given the designation typed on the tab. Returns when
    // the operator closed it. Without one, an unknown product is simply not created.
    std::function<void(const std::string& designation)> create_product_quickly;

    // --- Document -------------------------------------------------------------------------
    // Nothing when the numbering failed (reported).
    std::optional<long long> new_instalment_sale_number();
    void clear_instalment_sale_form();
    void new_instalment_sale();
    void load_instalment_sale();
    void previous_instalment_sale();
    void next_instalment_sale();
    void show_instalment_sale_lines();
    void add_instalment_sale_line();
    void delete_instalment_sale_line();
    void recompute_instalment_schedule();
    // True when the document passed its checks and its row was written.
    bool save_instalment_sale();
    void cancel_instalment_sale();

    // --- Calendar and payments ------------------------------------------------------------
    void generate_instalment_calendar();
    void record_instalment_payment();
    void delete_instalment_payment();
    void show_instalment_payments();
    // "Impayé au {date}:": the stored sale's arrears as of today and its instalments missed.
    void show_unpaid();

    // --- Client and product look-ups ------------------------------------------------------
    void search_by_name();         // "CLIENT :" changed
    void search_by_tel();          // "N° TEL. :"
    void search_by_ccp();          // "N° CCP :"
    void search_by_designation();  // "Désignation :" changed
    void code_changed();           // "Code P.:": search by product reference
    // A click on chooser row `row` (out of range: nothing).
    void choose(int row);
    // A click on a row of the line list / of the payment list.
    void pick_line(int row);
    void pick_payment(int row);
    // Return in "Qté:": the instalment price goes to "Pu:".
    void take_instalment_price();

    void show_instalment_client();
    // "S O L D E": the balance of the client of the document shown, as the files hold it.
    void show_balance();
    // After a payment recorded or deleted: the balance shown, if any, anew.
    void refresh_balance();
    void show_instalment_product(const std::string& code);
    // Return in "Désignation :" (or, `by_code`, in "Code P.:"): the product named so is
    // shown as a click in the chooser shows it, its instalment price in "Pu:". False when
    // none is named.
    bool take_typed_product(bool by_code);
    // Fills the occupation box when it is empty.
    void fill_occupations();
    // Tab-change initialisation of the instalment tab.
    void tab_chosen();

  private:
    // The document number typed in "N° BLF", read as every tab reads one; 0 for none.
    long long typed_number() const;
    void set_client_code(const std::string& code);
    // The number typed names the document the tab owns; otherwise refused with a message.
    bool check_number(long long& numdoc);
    // Shows document `n` reached by browsing (nothing: the form empties).
    void browse_to(std::optional<long long> n);
    // The products of the document's lines as stored, and those on show; false when the
    // query failed (reported).
    bool document_products(const std::string& numdoc, std::set<std::string>& codes);
    void clear_product_panel();
    // After a line was stored or deleted: the line band emptied, the figures recomputed.
    void line_done();
    // The checks of a payment to record (with its amount) or to delete, in their order.
    bool check_payment(long long& numdoc, bool with_amount);
    // A product chosen: its panel, and its instalment price in "Pu:".
    void take_product(const std::string& code);
    // A client chosen in the chooser or resolved by name: its fields and balance.
    void take_client(const std::string& code);

    store::Store& store_;
    Operator& op_;
    std::string client_code_;
    std::string client_name_;
    kit::DocumentCursor cursor_;
    // The owned document has its fBLf row (loaded or validated): validating updates it.
    // A new number whose row appeared meanwhile belongs to another program's sale.
    bool stored_ = false;
    // A number loaded that names no sale the tab may write (0 for none).
    long long unowned_shown_ = 0;
    bool validation_failed_ = false;
    std::string total_paid_ = "0.00";
};

}  // namespace kelmo::sales

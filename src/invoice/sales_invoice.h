// The invoice tab's logic: a sales invoice with its lines, VAT, stamp duty and payment mode,
// kept in facv as one row per line and one header row (product code "999") holding the
// totals. Every operation reads the form afresh and writes its results back to it; the
// widget only moves texts between its controls and the form.
//
// The tab writes only the invoice it owns (allocated by "Nouvelle facture" or loaded from
// the number box). A line, the header rewritten with the totals, and the date and client
// of every row of the invoice land together in one transaction; the form changes only once
// it committed.
#pragma once

#include <optional>
#include <string>

#include "invoice/invoice_form.h"
#include "invoice/invoice_totals.h"
#include "kit/document_cursor.h"

namespace kelmo {
class Operator;
namespace store {
class Store;
}
}  // namespace kelmo

namespace kelmo::invoice {

class SalesInvoice {
  public:
    SalesInvoice(store::Store& store, Operator& op, store::NumberBook& numbers);

    InvoiceForm form;

    // The number of the invoice the tab owns, 0 for none; true when it has rows stored.
    long long owned() const { return cursor_.owned(); }
    bool stored() const { return stored_; }
    // True when the number box names the invoice the tab owns.
    bool shows_owned() const { return cursor_.owns(form.number); }

    // The window opened: the number and product boxes filled (when still empty), a new
    // invoice, paid "A TERME".
    void open_invoice_window();

    // "Nouvelle facture": an empty invoice under the next number.
    void new_invoice();
    // The number box changed: the invoice of that number, or an empty form.
    void load_invoice();
    // "Valider", Return in "Prix unitaire:".
    void save_invoice_line();
    // "Supprimer": the line of the product shown.
    void delete_invoice_line();
    // "Annuler la facture".
    void cancel_invoice();
    // After a payment option, Return in the VAT rate or the payment-mode field.
    void compute_invoice_totals();
    // A payment option chosen: its text in the mode field, then the totals.
    void choose_option(PaymentOption option);

    // Return in "Produit:": the product of that designation proposes its cash price in
    // "Prix unitaire:".
    void take_typed_product();
    // A click on row `row` of the line list puts it in the line fields.
    void pick_line(int row);
    // The client name typed: the chooser offers the clients whose name holds it.
    void search_client();
    // A click in the chooser: that client's name.
    void choose_client(int row);

    // The text an option writes in the mode field.
    static std::string option_text(PaymentOption option);

  private:
    // The rate and the mode, checked before anything is written.
    std::optional<long long> checked_rate();
    // The date and client that every save writes on the invoice's rows.
    bool check_date_and_client();
    // The payment fields and totals as last accepted (for a stored invoice, as its header
    // holds them): a refused change of mode or rate puts them back, so that the tab never
    // shows, nor prints, figures the file does not hold.
    struct Payment {
        PaymentOption option = PaymentOption::OnAccount;
        std::string mode, rate, vat_label, ht, tva, timbre, ttc;
    };
    void accept_payment();
    void restore_payment();
    // compute_invoice_totals without its consequence: nothing when refused or not written.
    std::optional<InvoiceTotals> write_totals();
    // The number a write goes to: the owned one; a fresh one for an invoice never stored;
    // nothing (refused or failed) for a typed number naming another stored invoice.
    bool resolve_number(long long& n, bool& fresh);
    // Inside a transaction over facv: the totals from the stored lines, the header written
    // and the invoice's date and client on every row. Nothing when a write failed or the
    // totals pass the bound.
    std::optional<InvoiceTotals> rewrite_header(const std::string& n, long long rate);
    void show_totals(const InvoiceTotals& t, long long rate);
    void clear_line_fields();
    void note_number(long long n);
    void forget_number(long long n);
    // The confirmation text naming an invoice: "N° 12 (BENALI, Total TTC: 3 004.75)".
    std::optional<std::string> invoice_name(const std::string& n);

    store::Store& store_;
    Operator& op_;
    kit::DocumentCursor cursor_;
    bool stored_ = false;
    Payment accepted_;
};

}  // namespace kelmo::invoice

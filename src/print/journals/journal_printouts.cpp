// The journals' printouts: each prints its list as shown, on the list printout pattern.
#include "kit/typed_amount.h"
#include "print/journals/cash_journal.h"
#include "print/journals/purchase_journals.h"
#include "print/journals/stock_journal.h"
#include "print/layout.h"
#include "print/list_printout.h"
#include "util/numbers.h"
#include "util/text.h"

namespace kelmo::journals {

using print::CellPlace;
using print::cm_to_y;
using print::ColumnTitle;
using print::ListPrintout;
using print::Page;
using print::PrintState;
using print::x_at;

namespace {

// Title in font 88 at the first boundary, the period in font 56 on the same line at
// `period_cm`, the table 1 cm lower with its column titles in `titles_font`.
std::function<void(Page&, PrintState&)> period_header(std::string title, std::string period,
                                                      float period_cm, std::vector<float> columns,
                                                      int titles_font,
                                                      std::vector<ColumnTitle> titles) {
    // The lambda captures by value because it is called for every page, long after this function
    // has returned. The period is kept between period_cm and the last column boundary, and y moves
    // down 1 cm before the column titles are drawn.
    return [=](Page& page, PrintState& s) {
        print::start_page_header(page, s, columns);
        page.select_font(88);
        page.text(s.columns[0], s.y, title);
        page.select_font(56);
        print::draw_text_within(page, x_at(page, period_cm), s.y, s.columns.back(), period);
        s.y += cm_to_y(page, 1);
        print::draw_column_titles(page, s, titles_font, titles);
    };
}

std::string period_text(const std::string& from, const std::string& to) {
    return "Période du " + from + " au " + to;
}

// A displayed amount without its decimal part ("2.50" -> "2").
std::string cut_fraction(const std::string& shown) {
    // Removes the last three characters, the separator and two decimals: "12000.00" becomes
    // "12000". A text of three characters or fewer becomes empty, so "1.5" prints nothing.
    return shown.size() > 3 ? shown.substr(0, shown.size() - 3) : "";
}

// The journals' right-aligned amounts.
constexpr float kInset = 0.3f;
// Used for the cash, payments, margin and regularisation amounts and for every right-aligned cell
// of the receptions rows.
constexpr float kPitch = 0.14f;

}  // namespace

print::PrintOutcome StockJournal::print_stock_journal(const std::string& user) {
    // The header lambda gets its own copy of the date.
    const std::string arrete = date;
    ListPrintout p;
    p.page_header = [arrete](Page& page, PrintState& s) {
        print::start_page_header(page, s, {1.2f, 2.0f, 13.5f, 15.0f, 17.0f, 20.0f});
        page.select_font(88);
        page.text(s.columns[0], s.y, "JOURNAL DE STOCK");
        page.select_font(81);
        page.text(x_at(page, 15.5f), s.y, "ARRETE AU");
        page.select_font(56);
        page.text(x_at(page, 18.0f), s.y, arrete);
        s.y += cm_to_y(page, 1);
        print::draw_column_titles(page, s, 81,
                                  {{"N°", 1.3f},
                                   {"DESIGNATION", 6.0f},
                                   {"STOCK", 13.6f},
                                   {"P.M.P.", 15.5f},
                                   {"VALEUR", 17.5f}});
    };
    // A row counts as a total when its cell 6 starts with "T"; rfind at position 0 is a
    // starts-with test, and an empty cell is never a total.
    auto is_total = [](const ListRow& row) { return row.cell(6).rfind("T", 0) == 0; };
    // draw_row is stored and copied as a std::function, so the counter is shared to keep one
    // running count across copies and pages.
    auto number = std::make_shared<int>(0);
    p.draw_row = [number, is_total](Page& page, PrintState& s, const ListRow& row) {
        const bool total = is_total(row);
        if (total) {
            page.select_font(81);
        } else {
            // The pre-increment numbers the first printed row 1; total rows get no number and do
            // not advance the count.
            page.text(x_at(page, 1.5f), s.y, std::to_string(++*number));
        }
        if (!row.cell(1).empty()) page.text(x_at(page, 2.2f), s.y, row.cell(1));
        // The stock quantity is printed without its decimals, right-aligned on the 15 cm boundary.
        print::draw_right_aligned(page, cut_fraction(row.cell(5)), x_at(page, 15), s.y, 0.5f,
                                  0.19f);
        // A total row shows its label from cell 6 at 15.2 cm in the place of the P.M.P.
        if (total) {
            page.text(x_at(page, 15.2f), s.y, row.cell(6));
        } else {
            print::draw_right_aligned(page, row.cell(6), x_at(page, 17), s.y, 0.2f, 0.18f);
        }
        print::draw_right_aligned(page, row.cell(7), x_at(page, 20), s.y, 0.4f, 0.19f);
    };
    // Total rows get no rule and no 0.2 cm gap, so they stay close to the row above.
    p.after_row = [is_total](Page& page, PrintState& s, const ListRow& row) {
        if (is_total(row)) return;
        page.line(x_at(page, 1.2f), s.y, x_at(page, 20), s.y);
        s.y += cm_to_y(page, 0.2f);
    };
    p.user = user;
    p.document = print::document_name({"Journal-de-stock", arrete});
    return print::print_list(op_, p, rows_);
}

print::PrintOutcome CashJournal::print_cash_journal() {
    ListPrintout p;
    p.page_header = period_header("JOURNAL DE CAISSE", period_text(from, to), 12.5f,
                                  {1.2f, 3.3f, 12.5f, 15.0f, 17.5f, 20.0f}, 81,
                                  {{" DATE", 1.4f},
                                   {"LIBELLE DE L'OPERATION", 5.3f},
                                   {"RECETTE", 12.7f},
                                   {"DEPENSE", 15.2f},
                                   {" SOLDE", 17.7f}});
    // Cells marked true are placed at their columns' right boundaries (15, 17.5 and 20 cm), while
    // the date and label start inside their columns.
    p.cells = {{0, 1.4f}, {1, 3.5f}, {2, 15.0f, 0, true}, {3, 17.5f, 0, true}, {4, 20.0f, 0, true}};
    p.inset_cm = kInset;
    p.pitch_cm = kPitch;
    p.document = print::document_name({"Journal-de-caisse", from, to});
    return print::print_list(op_, p, rows_->all());
}

print::PrintOutcome PaymentsJournal::print_payments_journal() {
    ListPrintout p;
    p.page_header = period_header("JOURNAL DES VERSEMENTS", period_text(from, to), 12.0f,
                                  {1.2f, 3.5f, 12.0f, 15.0f, 20.0f}, 67,
                                  {{" DATE", 1.4f},
                                   {"LIBELLE DE L'OPERATION", 5.5f},
                                   {"MONTANT", 12.2f},
                                   {"C L I E N T", 16.2f}});
    // The client (cell 3) starts at 15.2 cm in its column, and the amount (cell 2) sits at 15.0
    // cm, the right end of the MONTANT column.
    p.cells = {{0, 1.4f}, {1, 3.7f}, {3, 15.2f}, {2, 15.0f, 0, true}};
    p.inset_cm = kInset;
    p.pitch_cm = kPitch;
    p.document = print::document_name({"Journal-des-versements", from, to});
    return print::print_list(op_, p, rows_->all());
}

print::PrintOutcome ReceptionsJournal::print_receptions_journal() {
    ListPrintout p;
    p.page_header = period_header("JOURNAL DES RECEPTIONS", period_text(from, to), 12.5f,
                                  {1.2f, 3.3f, 10.0f, 11.0f, 12.5f, 14.5f, 16.0f, 17.5f, 20.0f}, 67,
                                  {{" DATE", 1.4f},
                                   {"PRODUIT", 5.3f},
                                   {"QTE", 10.2f},
                                   {"P. U.", 11.2f},
                                   {"MNT BRUT", 12.7f},
                                   {"FRAIS", 14.7f},
                                   {"REMISE", 16.2f},
                                   {"MNT NET", 17.7f}});
    // The columns are narrow (1 cm for a quantity, 1.5 cm for a unit price): the rows print
    // in Calibri, the narrowest face at the same height, so that a quantity of 12 and a
    // price of 42 000.00 stand apart.
    p.row_font = 64;
    // Gross amount, discount and net on every row, the totals row included; receipts carry
    // no charges, so "FRAIS" stays empty.
    p.draw_row = [](Page& page, PrintState& s, const ListRow& row) {
        auto right = [&](const std::string& text, float cm) {
            print::draw_right_aligned(page, text, x_at(page, cm), s.y, kInset, kPitch);
        };
        // Only cells 0 (date) and 2 (product) are printed on the left; cell 1 is not printed.
        if (!row.cell(0).empty()) page.text(x_at(page, 1.4f), s.y, row.cell(0));
        if (!row.cell(2).empty()) page.text(x_at(page, 3.5f), s.y, row.cell(2));
        // Cell 3, the quantity, loses its decimals and ends at 11 cm; the unit price, gross amount
        // and discount end at 12.5, 14.5 and 17.5 cm, leaving the FRAIS column between 14.5 and 16
        // cm blank.
        right(cut_fraction(row.cell(3)), 11.0f);
        right(row.cell(4), 12.5f);
        right(row.cell(5), 14.5f);
        right(row.cell(6), 17.5f);
        // The net is the gross minus the discount in cents: for "1000.00" and "50.00" that is
        // 100000 - 5000 = 95000, printed through format_amount at 20 cm.
        const long long net = kit::amount_cents(row.cell(5)) - kit::amount_cents(row.cell(6));
        right(format_amount(net), 20.0f);
    };
    p.document = print::document_name({"Journal-des-receptions", from, to});
    return print::print_list(op_, p, rows_);
}

print::PrintOutcome MarginJournal::print_margin() {
    ListPrintout p;
    p.page_header = period_header("MARGE BENEFICIAIRE", period_text(from, to), 12.5f,
                                  {1.2f, 2.4f, 9.5f, 11.5f, 14.3f, 17.1f, 20.0f}, 67,
                                  {{"CODE", 1.3f},
                                   {"DESIGNATION", 2.6f},
                                   {"QTE VENDUE", 9.6f},
                                   {"VALEUR ACHAT", 11.6f},
                                   {"VALEUR VENTE", 14.4f},
                                   {"MARGE", 17.2f}});
    // The code and designation start inside their columns, and the four figures end on the 11.5,
    // 14.3, 17.1 and 20 cm boundaries.
    p.cells = {{0, 1.3f},           {1, 2.6f},           {2, 11.5f, 0, true},
               {3, 14.3f, 0, true}, {4, 17.1f, 0, true}, {5, 20.0f, 0, true}};
    p.inset_cm = kInset;
    p.pitch_cm = kPitch;
    p.document = print::document_name({"Marge-beneficiaire", from, to});
    return print::print_list(op_, p, rows_);
}

print::PrintOutcome RegularisationsJournal::print_regularisations_journal() {
    ListPrintout p;
    p.page_header = period_header("JOURNAL DES BRS", period_text(from, to), 12.5f,
                                  {1.2f, 3.3f, 4.8f, 11.0f, 13.0f, 15.0f, 20.0f}, 67,
                                  {{" DATE", 1.4f},
                                   {"N° DOC.", 3.4f},
                                   {"PRODUIT", 5.0f},
                                   {"QTE ENTREE", 11.1f},
                                   {"QTE SORTIE", 13.1f},
                                   {"OBSERVATIONS", 15.2f}});
    // The quantities in and out end at 13 and 15 cm, and the observations (cell 5) start at 15.2
    // cm, just inside the last column.
    p.cells = {{0, 1.4f},           {1, 3.5f},           {2, 5.0f},
               {3, 13.0f, 0, true}, {4, 15.0f, 0, true}, {5, 15.2f}};
    p.inset_cm = kInset;
    p.pitch_cm = kPitch;
    p.document = print::document_name({"Journal-des-BRS", from, to});
    return print::print_list(op_, p, rows_);
}

}  // namespace kelmo::journals

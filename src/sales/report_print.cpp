// The printouts of the goods reports: the sales journal, the stock card and the product
// movement. Each prints the rows its tab shows, under the product, period and filters of
// the display that made them.
#include "print/layout.h"
#include "print/list_printout.h"
#include "sales/product_movement.h"
#include "sales/sales_journal.h"
#include "sales/stock_card.h"

namespace kelmo::sales {

using print::ColumnTitle;
using print::Page;
using print::PrintState;
using print::cm_to_y;
using print::x_at;

namespace {

// Title at 1.2 cm in font 88 and the period at 14.5 cm in font 56, on the line at y; the
// period ends at the table's right edge at the latest.
void title_line(Page& page, PrintState& s, const std::string& title, const std::string& from,
                const std::string& to) {
    page.set_text_colours(print::kBlack, print::kWhite);
    page.select_font(88);
    page.text(x_at(page, 1.2f), s.y, title);
    page.select_font(56);
    print::draw_text_within(page, x_at(page, 14.5f), s.y, s.columns.back(),
                            "Période du " + from + " au " + to);
}

// One more line in font 56 under the title: `left` at 1.2 cm, `right` at 14.5 cm.
void sub_title_line(Page& page, PrintState& s, const std::string& left, const std::string& right) {
    s.y += cm_to_y(page, 0.6f);
    page.select_font(56);
    if (!left.empty()) page.text(x_at(page, 1.2f), s.y, left);
    if (!right.empty()) page.text(x_at(page, 14.5f), s.y, right);
}

ListRow caption_row(const char* caption) {
    ListRow row;
    row.cells = {caption};
    return row;
}

}  // namespace

void SalesJournal::print_sales_journal() {
    print::ListPrintout p;
    const SalesJournalForm& f = form;
    p.page_header = [&f](Page& page, PrintState& s) {
        print::start_page_header(page, s, {1.2f, 3.5f, 6, 14.5f, 15.5f, 17.5f, 20});
        title_line(page, s, "JOURNAL DE VENTE", f.shown_from, f.shown_to);
        if (!f.shown_client.empty() || !f.shown_product.empty())
            sub_title_line(page, s, f.shown_client.empty() ? "" : "CLIENT : " + f.shown_client,
                           f.shown_product.empty() ? "" : "PRODUIT : " + f.shown_product);
        s.y += cm_to_y(page, 1);
        print::draw_column_titles(page, s, 67,
                                  {{" DATE", 1.4f},
                                   {"N° BON", 3.7f},
                                   {"     P R O D U I T", 9},
                                   {"QTE", 14.7f},
                                   {"   P. U.  ", 15.7f},
                                   {" MONTANT ", 17.7f}});
    };
    p.draw_row = [](Page& page, PrintState& s, const ListRow& row) {
        for (auto [cell, cm] : {std::pair{0, 1.4f}, {1, 3.7f}, {2, 6.2f}})
            if (!row.cell(cell).empty()) page.text(x_at(page, cm), s.y, row.cell(cell));
        // The quantity in whole units: its last three characters (".00") cut.
        const std::string& q = row.cell(3);
        const std::string units = q.size() > 3 ? q.substr(0, q.size() - 3) : std::string();
        print::draw_right_aligned(page, units, x_at(page, 15.5f), s.y, 0.5f, 0.14f);
        print::draw_right_aligned(page, row.cell(4), x_at(page, 17.5f), s.y, 0.3f, 0.14f);
        print::draw_right_aligned(page, row.cell(5), x_at(page, 20), s.y, 0.3f, 0.14f);
    };
    // The totals row alone is no journal.
    static const std::vector<ListRow> kNone;
    p.document = print::document_name({"Journal-de-vente", form.shown_from, form.shown_to});
    print::print_list(op_, p, form.rows.size() > 1 ? form.rows : kNone);
}

void StockCard::print_stock_card() {
    print::ListPrintout p;
    const StockCardForm& f = form;
    p.page_header = [&f](Page& page, PrintState& s) {
        print::start_page_header(page, s, {1.2f, 3.3f, 4.6f, 5.9f, 14, 16, 18, 20});
        title_line(page, s, "FICHE DE STOCK", f.shown_from, f.shown_to);
        sub_title_line(page, s, "PRODUIT : " + f.shown_product, "PMP : " + f.pmp);
        s.y += cm_to_y(page, 1);
        print::draw_column_titles(page, s, 67,
                                  {{"DATE", 1.5f},
                                   {"DOC.", 3.5f},
                                   {"N°", 5},
                                   {"MOUVEMENT DU STOCK", 8},
                                   {"ENTREE", 14.4f},
                                   {"SORTIE", 16.4f},
                                   {"STOCK", 18.5f}});
    };
    p.cells = {{0, 1.3f},       {1, 3.4f},       {2, 4.7f},      {3, 6},
               {4, 16, 0, true}, {5, 18, 0, true}, {6, 20, 0, true}};
    // The pitch of the delivery notes: the digits of font 54 do not touch.
    p.inset_cm = 0.4f;
    p.pitch_cm = 0.18f;
    p.document = print::document_name({"Fiche-de-stock", form.shown_product});
    print::print_list(op_, p, form.rows);
}

void ProductMovement::print_product_movement() {
    print::ListPrintout p;
    const ProductMovementForm& f = form;
    p.page_header = [&f](Page& page, PrintState& s) {
        print::start_page_header(page, s, {1.2f, 6.5f, 8.5f, 11, 13.5f, 16.5f, 20});
        title_line(page, s, "MOUVEMENT PRODUIT", f.shown_from, f.shown_to);
        sub_title_line(page, s, "PRODUIT : " + f.shown_product, "STOCK : " + f.stock);
        s.y += cm_to_y(page, 1);
        print::draw_column_titles(page, s, 67,
                                  {{"FOURNISSEUR / CLIENT", 1.4f},
                                   {"N°", 6.7f},
                                   {"DATE", 8.7f},
                                   {"QTE", 11.8f},
                                   {"P. U.", 14.4f},
                                   {"MONTANT", 17.5f}});
    };
    p.cells = {{0, 1.3f}, {1, 6.6f}, {2, 8.6f}, {3, 13.5f, 0, true}, {4, 16.5f, 0, true},
               {5, 20, 0, true}};
    p.inset_cm = 0.4f;
    p.pitch_cm = 0.18f;
    // Both lists, each under its caption.
    std::vector<ListRow> rows;
    if (!form.receipts.empty() || !form.sales.empty()) {
        rows.push_back(caption_row("A C H A T"));
        rows.insert(rows.end(), form.receipts.begin(), form.receipts.end());
        rows.push_back(caption_row("V E N T E"));
        rows.insert(rows.end(), form.sales.begin(), form.sales.end());
    }
    p.document = print::document_name({"Mouvement-produit", form.shown_product});
    print::print_list(op_, p, rows);
}

}  // namespace kelmo::sales

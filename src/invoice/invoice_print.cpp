/*
 * Prints the sales invoice from the tab's form values only. print_invoice first picks a refusal
 * (the number is not the tab's own, or there are no lines) and hands it, with a drawing callback,
 * to run_print_job. Inside the callback a DocumentPrintout is filled with callbacks for the title
 * block, the column header, each line and the totals, and draw_document drives them over f.lines.
 * InvoiceLayout turns the centimetre column boundaries into page units once. The first_page and
 * row_number flags are captured by reference, so they change across callback calls in drawing
 * order.
 */
#include "invoice/invoice_print.h"

#include "invoice/sales_invoice.h"
#include "kit/typed_amount.h"
#include "print/document_printout.h"
#include "print/layout.h"
#include "util/numbers.h"
#include "util/text.h"
#include "util/words.h"

namespace kelmo::invoice {

using print::cm_to_x;
using print::cm_to_y;
using print::Page;

namespace {

// Fill of the column-header band; the header captions are drawn in kTitleGrey over this same
// colour.
const Rgb kBand{211, 211, 211};
const Rgb kTitleGrey{128, 128, 128};
// Fill of the thin bar drawn at 28 cm under the signature.
const Rgb kFootBand{159, 159, 159};

// Column boundaries: reference, designation, unit, quantity, unit price, amount.
constexpr float kColumnsCm[] = {1.f, 2.5f, 11.f, 13.f, 14.5f, 17.f, 20.f};
// Indices into kColumnsCm and InvoiceLayout::col: c1 is the left edge at 1 cm and c7 the right
// edge at 20 cm, so seven boundaries enclose the six columns.
enum { c1, c2, c3, c4, c5, c6, c7 };

// Holds a reference to the page, so it must not outlive the page it was built for.
struct InvoiceLayout {
    Page& page;
    std::vector<int> col;

    explicit InvoiceLayout(Page& p) : page(p) {
        for (float cm : kColumnsCm) col.push_back(cm_to_x(p, cm));
    }
    // A boundary plus an offset: x(c2, 0.5f) is the point 2.5 + 0.5 = 3 cm across, in page units.
    int x(int c, float plus_cm) const { return col[c] + cm_to_x(page, plus_cm); }
    int dy(float cm) const { return cm_to_y(page, cm); }
    // Amounts end near a column's right edge, one character every 0.18 cm.
    void right(const std::string& text, int c, float inset_cm, int y) {
        // The column boundary col[c] is passed as the edge the text ends near, with the inset and
        // the per-character width.
        print::draw_right_aligned(page, text, col[c], y, inset_cm, 0.18f);
    }
};

}  // namespace

print::PrintOutcome print_invoice(Operator& op, const SalesInvoice& invoice) {
    const InvoiceForm& f = invoice.form;
    std::string refusal;
    // The number is checked before the lines, so a foreign number with no lines reports the number
    // message.
    if (!invoice.shows_owned())
        refusal = "N° de facture incorrect !";
    else if (f.lines.empty())
        refusal = print::kNothingToPrint;
    // Trimmed once and used in the title, the continuation title and the document name.
    const std::string number = trim(f.number);
    return print::run_print_job(op, refusal, [&](Page& page) {
        InvoiceLayout l(page);
        print::DocumentPrintout doc;
        doc.columns_cm.assign(std::begin(kColumnsCm), std::end(kColumnsCm));
        doc.letterhead = print::kInvoiceLetterheadImage;
        doc.line_step_cm = 0.4f;
        // Returns the top of the next block: the start y plus 1.5 cm to the client line, plus 0.8
        // cm below it.
        doc.title_block = [&](Page&, int y) {
            page.select_font(80);
            page.text(l.col[c2], y, "FACTURE N° " + number);
            page.select_font(81);
            page.text(l.col[c5], y + l.dy(0.2f), "DATE : " + f.date);
            y += l.dy(1.5f);
            page.text(l.col[c1], y, "CLIENT:");
            page.select_font(36);
            page.text(l.x(c2, 0.5f), y, f.client);
            return y + l.dy(0.8f);
        };
        // The first call of column_header skips the continuation title. Each later call draws
        // "(suite)" 0.8 cm above the header.
        bool first_page = true;
        doc.column_header = [&](Page&, int top) {
            if (!first_page) {
                // A continuation page says which invoice it continues.
                page.select_font(81);
                page.text(l.col[c1], top - l.dy(0.8f), "FACTURE N° " + number + " (suite)");
            }
            first_page = false;
            // The band is 0.8 cm high with its captions 0.3 cm below its top. The bottom is
            // returned as the place where the lines start.
            const int bottom = top + l.dy(0.8f);
            page.box(l.col[c1], top, l.col[c7], bottom, kBand);
            const int y = top + l.dy(0.3f);
            page.select_font(81);
            page.set_text_colours(kTitleGrey, kBand);
            page.text(l.x(c1, 0.4f), y, "Ref.");
            page.text(l.x(c2, 2.5f), y, "Désignation");
            page.text(l.x(c3, 0.4f), y, "U. M.");
            page.text(l.x(c4, 0.1f), y, "Qté");
            page.text(l.x(c5, 0.1f), y, "Prix unitaire");
            page.text(l.x(c6, 0.8f), y, "Montant");
            // The colours are reset so the line text prints black on white.
            page.set_text_colours(print::kBlack, print::kWhite);
            return bottom;
        };
        // The printed "N°" is a running count, not the product code in cell 0. Cells 1 to 5 hold
        // the designation, unit, quantity, unit price and amount; the figures end near c5, c6 and
        // c7.
        int row_number = 0;
        doc.draw_line = [&](Page&, int y, const ListRow& row) {
            page.select_font(36);
            page.text(l.x(c1, 0.5f), y, to_text(++row_number));
            page.text(l.x(c2, 0.2f), y, row.cell(1));
            const std::string& unit = row.cell(2);
            // Units longer than three characters start 0.1 cm in rather than 0.2 cm. The length is
            // counted in UTF-8 characters, so accented letters are not counted by bytes.
            page.text(l.x(c3, print::utf8_characters(unit).size() > 3 ? 0.1f : 0.2f), y, unit);
            l.right(row.cell(3), c5, 0.8f, y);
            l.right(row.cell(4), c6, 0.4f, y);
            l.right(row.cell(5), c7, 0.4f, y);
        };
        // Totals, words, stamp and signature: kept together, above the signature's place
        // at 24 cm.
        constexpr float kTotalsCm = 4.6f;
        // Reserves the 4.6 cm block plus the stretch between the 24 cm mark and the page's bottom
        // limit. This is because the signature and the foot bar are drawn at fixed page positions,
        // not below the last line.
        doc.totals_height = [&](Page&) {
            return l.dy(kTotalsCm) + (print::bottom_limit(page) - l.dy(24));
        };
        // bottom is where the last line ended. The payment mode goes 0.5 cm below it and the
        // totals column between c5 and c7 starts 0.3 cm below it.
        doc.totals = [&](Page&, int bottom) {
            page.select_font(36);
            page.text(l.x(c1, 0.1f), bottom + l.dy(0.5f), "MODE DE PAYEMENT:");
            page.text(l.x(c2, 2), bottom + l.dy(0.5f), f.mode);

            int y = bottom + l.dy(0.3f);
            // Reads y by reference, so each caller moves y down before the call.
            auto total = [&](const std::string& caption, const std::string& value, bool rule) {
                page.text(l.x(c5, 0.8f), y, caption);
                l.right(value, c7, 0.4f, y);
                if (rule) page.line(l.col[c5], y + l.dy(0.4f), l.col[c7], y + l.dy(0.4f));
            };
            total("Total HT:", f.ht, true);
            // Every figure counted in the TTC is printed, so that the invoice adds up.
            if (kit::amount_cents(f.tva) > 0) {
                y += l.dy(0.6f);
                total(f.vat_label, f.tva, true);
            }
            if (kit::amount_cents(f.timbre) > 0) {
                y += l.dy(0.6f);
                total("Timbre :", f.timbre, true);
            }
            y += l.dy(0.6f);
            total("Total TTC :", f.ttc, false);
            const int block_end = y + l.dy(0.5f);
            page.line(l.col[c5], bottom, l.col[c5], block_end);
            page.line(l.col[c7], bottom, l.col[c7], block_end);
            page.line(l.col[c5], block_end, l.col[c7], block_end);

            page.select_font(40);
            // 3 cm below bottom, which is under the box even when all four totals are printed (2.6
            // cm).
            const int words = bottom + l.dy(3);
            page.text(l.col[c1], words, "ARRETE LA PRESENTE FACTURE A LA SOMME DE");
            page.select_font(36);
            page.text(l.col[c1], words + l.dy(0.8f), amount_in_words(f.ttc));

            // Fixed positions measured from the page top, independent of where the lines ended.
            page.text(l.col[c4], l.dy(24), "CACHET ET SIGNATURE");
            page.box(l.col[c1], l.dy(28), l.col[c7], l.dy(28) + l.dy(0.2f), kFootBand);
        };
        // The lines are the tab's rows as shown, in their list order.
        print::draw_document(page, doc, f.lines);
    }, print::document_name({"Facture", number}));
}

}  // namespace kelmo::invoice

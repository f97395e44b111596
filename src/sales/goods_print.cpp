/*
 * Prints the delivery note of a cash sale or the reception note of a receipt from the values of
 * its form. print_note gives run_print_job a refusal text: "N° de Bon incorrect !" for an empty
 * number, checked first, or the nothing-to-print text for a form without lines. The layout is a
 * DocumentPrintout whose callbacks (title block, column header, line, totals height and totals)
 * draw_document calls around the list rows. Only the party block, the title and the document name
 * differ between the two notes.
 */
#include "sales/goods_print.h"

#include "print/document_printout.h"
#include "print/layout.h"
#include "sales/cash_sale.h"
#include "sales/instalment_common.h"
#include "sales/receipt.h"
#include "util/text.h"

namespace kelmo::sales {

using print::cm_to_x;
using print::cm_to_y;
using print::Page;

namespace {

const Rgb kHeaderBox{211, 211, 211};
const Rgb kTitleFront{69, 69, 69};
const Rgb kTitleBack{206, 206, 206};
// Column edges in cm: the quantity, unit price and amount figures are right-aligned against the
// last three (15, 17.5 and 20).
constexpr float kColumnsCm[] = {1.2f, 3.5f, 13.5f, 15.f, 17.5f, 20.f};

// The note of either document: only the party block differs.
print::PrintOutcome print_note(Operator& op, const GoodsForm& f, bool sale) {
    std::string refusal;
    if (trim(f.number).empty())
        refusal = "N° de Bon incorrect !";
    else if (f.lines.empty())
        refusal = print::kNothingToPrint;
    return print::run_print_job(op, refusal, [&](Page& page) {
        auto x = [&](float cm) { return cm_to_x(page, cm); };
        auto dy = [&](float cm) { return cm_to_y(page, cm); };
        auto right = [&](const std::string& text, float edge_cm, float inset_cm, int y) {
            print::draw_right_aligned(page, text, x(edge_cm), y, inset_cm, 0.18f);
        };
        print::DocumentPrintout note;
        note.columns_cm.assign(std::begin(kColumnsCm), std::end(kColumnsCm));
        // Returns the y under the block: the party line sits 2 cm below the title line, and the
        // block ends 0.8 cm below that party line.
        note.title_block = [&](Page&, int y) {
            page.select_font(87);
            page.text(x(1.2f), y,
                      (sale ? "BON DE LIVRAISON N° " : "BON DE RECEPTION N° ") + trim(f.number));
            page.select_font(81);
            page.text(x(16), y, "DATE : ");
            page.select_font(56);
            page.text(x(17.5f), y, f.date);
            y += dy(2);
            page.select_font(88);
            if (sale) {
                page.text(x(1.2f), y, "CLIENT:");
                page.select_font(56);
                const std::string address = trim(f.address);
                page.text(x(3.2f), y,
                          trim(f.partner) + (address.empty() ? "" : " (" + address + ")"));
                page.text(x(19), y, "(BLC)");
            } else {
                page.text(x(1.2f), y, "FOURNISSEUR:");
                page.select_font(56);
                page.text(x(4.7f), y, trim(f.partner));
            }
            return y + dy(0.8f);
        };
        // The header box is 0.8 cm high and its bottom is returned as the first line's top. The
        // colours go back to black on white so that the lines drawn after it are not shaded.
        note.column_header = [&](Page&, int top) {
            const int bottom = top + dy(0.8f);
            page.box(x(1.2f), top, x(20), bottom, kHeaderBox);
            const int y = top + dy(0.3f);
            page.select_font(81);
            page.set_text_colours(kTitleFront, kTitleBack);
            page.text(x(2.2f), y, "REF.");
            page.text(x(6.3f), y, "DESIGNATION");
            page.text(x(13.8f), y, "QTE");
            page.text(x(16), y, "P. U.");
            page.text(x(17.9f), y, "MONTANT");
            page.set_text_colours(print::kBlack, print::kWhite);
            return bottom;
        };
        note.draw_line = [&](Page&, int y, const ListRow& row) {
            page.select_font(54);
            page.text(x(1.7f), y, row.cell(0));
            page.text(x(3.7f), y, row.cell(1));
            right(row.cell(2), 15, 0.3f, y);
            right(row.cell(3), 17.5f, 0.4f, y);
            right(row.cell(4), 20, 0.4f, y);
        };
        // A discount or payment of less than a dinar is printed too, so that the block adds
        // up to what is due.
        const bool with_discount = detail::cents(f.discount) != 0;
        const bool with_paid = detail::cents(f.paid) != 0;
        // Must match the space that `totals` uses. With a discount and no payment: 0.3 + 0.6 × 2 +
        // 0.4 + 0.3 = 2.2 cm, of which 1.9 cm is taken by the figures and their rules. Each bool
        // counts as 0 or 1.
        note.totals_height = [&](Page&) {
            return dy(0.3f) + dy(0.6f) * (1 + with_discount + with_paid) + dy(0.4f) + dy(0.3f);
        };
        note.totals = [&](Page&, int bottom) {
            page.select_font(81);
            page.text(x(1.3f), bottom + dy(0.5f), "MODE DE PAYEMENT:");
            page.select_font(57);
            page.text(x(5.5f), bottom + dy(0.5f), trim(f.mode));
            // The figures start 0.3 cm under the last line. Each optional figure moves the next
            // one down by 0.6 cm.
            int y = bottom + dy(0.3f);
            // Labels in Calibri 0.24 cm bold: at 0.28 cm their baseline would sit on the rule
            // 0.4 cm under them and "NET A PAYER :" would reach the boundary at 17.5 cm.
            auto figure = [&](const char* caption, const std::string& value, bool ruled) {
                page.select_font(84);
                page.text(x(15.3f), y, caption);
                page.select_font(57);
                right(value, 20, 0.4f, y);
                if (ruled) page.line(x(15), y + dy(0.4f), x(20), y + dy(0.4f));
            };
            figure("TOTAL HT:", f.total, true);
            if (with_discount) {
                y += dy(0.6f);
                figure("REMISE :", f.discount, true);
            }
            if (with_paid) {
                y += dy(0.6f);
                figure("VERSEMENT :", f.paid, true);
            }
            y += dy(0.6f);
            // The last figure gets no rule of its own: the bottom line of the block closes it.
            figure("NET A PAYER :", f.remaining, false);
            const int block_bottom = y + dy(0.4f);
            // Vertical rules at 15, 17.5 and 20 cm frame the captions and figures from the list
            // bottom down to the block bottom.
            for (float cm : {15.f, 17.5f, 20.f}) page.line(x(cm), bottom, x(cm), block_bottom);
            page.line(x(15), block_bottom, x(20), block_bottom);
        };
        print::draw_document(page, note, f.lines);
    }, print::document_name({sale ? "Bon-de-livraison-VC" : "Bon-de-reception", trim(f.number)}));
}

}  // namespace

// The cash-sale form, with the client party block and the "(BLC)" mark.
print::PrintOutcome print_cash_delivery_note(Operator& op, const CashSale& sale) {
    return print_note(op, sale.form, true);
}

// The receipt form, with the supplier party block.
print::PrintOutcome print_receipt_note(Operator& op, const Receipt& receipt) {
    return print_note(op, receipt.form, false);
}

}  // namespace kelmo::sales

// The printed statement: the client, the sale's figures in a band, then the instalments
// paid with their running balance, continued on further pages under the column titles.
#include "debit/statement.h"
#include "print/layout.h"
#include "print/list_printout.h"

namespace kelmo::debit {

namespace {

using print::cm_to_x;
using print::cm_to_y;
using print::Page;
using print::PrintState;

// One column of the figures band: its title, the x in centimetres of the title and of the column's
// left rule, and the x where its value is written.
struct BandColumn {
    const char* title;
    float title_cm;
    float value_cm;
};

// Left edges in centimetres of the payment table's columns, converted to page units in each page
// header.
const std::vector<float> kTableColumns = {1.2f, 3.5f, 4.4f, 7.0f, 9.5f};

// The titles are written 0.3 cm above s.y, so callers first move s.y down to the title line.
void draw_payment_titles(Page& page, PrintState& s) {
    page.select_font(64);
    const int y = s.y - cm_to_y(page, 0.3f);
    page.text(cm_to_x(page, 1.2f), y, "        DATE ");
    page.text(cm_to_x(page, 3.5f), y, "  TR.");
    page.text(cm_to_x(page, 4.4f), y, "     MONTANT ");
    page.text(cm_to_x(page, 7.0f), y, "     SOLDE");
}

}  // namespace

print::PrintOutcome DebitStatement::print_statement() {
    // The form and client code are copied, so the printout works from what was on screen when
    // printing began.
    const StatementForm f = form;
    const std::string code = client_code_;
    // The band's order differs from the form's: the file number comes first and monthly comes
    // before months. values[i] is written under band[i], so both lists must keep the same order
    // and length.
    const std::vector<std::string> values = {
        f.file_number, f.date,    f.total,  f.discount,  f.first_payment,
        f.net,         f.monthly, f.months, f.per_month, f.per_instalment};
    static const std::vector<BandColumn> band = {
        {"  N° DOSSIER", 1.2f, 1.3f},      {"   DATE LIV.", 2.7f, 2.84f},
        {"   TOTAL BON", 4.2f, 4.5f},      {"   REMISE", 5.9f, 6.0f},
        {"   1ER VERS.", 7.2f, 7.4f},      {"   NET A PAYER", 8.7f, 9.2f},
        {"   MENSUALITE", 10.7f, 11.2f},   {"   NBRE DE MOIS", 12.7f, 13.5f},
        {"  TRANCHES/MOIS", 14.7f, 15.7f}, {"  MNT PAR TRANCHE", 16.7f, 17.2f}};

    // The header lambda captures this by reference, so the full heading is drawn once and every
    // later page gets only the column titles.
    bool first_page = true;
    print::ListPrintout statement;
    statement.page_header = [&](Page& page, PrintState& s) {
        // Columns are rebuilt on each page because cm_to_x converts through that page.
        s.columns.clear();
        for (float cm : kTableColumns) s.columns.push_back(cm_to_x(page, cm));
        if (!first_page) {
            // Continuation: the column titles alone at the top of the page.
            s.table_top = cm_to_y(page, 0.5f);
            s.y = cm_to_y(page, 0.9f);
            draw_payment_titles(page, s);
            s.header_bottom = s.y + cm_to_y(page, 0.3f);
            s.y = cm_to_y(page, 1.7f);
            return;
        }
        first_page = false;
        print::draw_letterhead(page);
        s.y = cm_to_y(page, 4);
        page.select_font(80);
        page.text(cm_to_x(page, 1.2f), s.y, "RELEVE DES OPERATIONS POSTALES");
        const int client_y = s.y + cm_to_y(page, 1);
        page.select_font(90);
        page.text(cm_to_x(page, 1.2f), client_y, "CODE CLIENT:");
        page.text(cm_to_x(page, 5.5f), client_y, "NOM DU CLIENT:");
        page.text(cm_to_x(page, 16.5f), client_y, "N° CCP:");
        page.select_font(54);
        page.text(cm_to_x(page, 3.2f), client_y, code);
        page.text(cm_to_x(page, 8), client_y, f.client);
        page.text(cm_to_x(page, 18), client_y, f.ccp);

        // The sale's figures in a band of ten columns.
        s.y += cm_to_y(page, 2);
        const int band_top = s.y;
        s.y += cm_to_y(page, 0.5f);
        page.select_font(62);
        for (const BandColumn& c : band)
            page.text(cm_to_x(page, c.title_cm), s.y - cm_to_y(page, 0.2f), c.title);
        s.y += cm_to_y(page, 0.5f);
        for (size_t i = 0; i < band.size(); ++i)
            page.text(cm_to_x(page, band[i].value_cm), s.y, values[i]);
        s.y += cm_to_y(page, 0.5f);
        const int band_bottom = s.y;
        page.set_draw_colour(print::kBlack);
        const int left = cm_to_x(page, 1.2f), right = cm_to_x(page, 19.2f);
        // Three horizontal rules (top, under the titles at 0.8 cm, and bottom); each title_cm also
        // places a column's left rule, and right closes the band at 19.2 cm.
        for (int y : {band_top, band_top + cm_to_y(page, 0.8f), band_bottom})
            page.line(left, y, right, y);
        for (const BandColumn& c : band)
            page.line(cm_to_x(page, c.title_cm), band_top, cm_to_x(page, c.title_cm), band_bottom);
        page.line(right, band_top, right, band_bottom);

        // The payments table.
        s.y += cm_to_y(page, 0.5f);
        s.table_top = s.y;
        s.y += cm_to_y(page, 0.4f);
        draw_payment_titles(page, s);
        s.y += cm_to_y(page, 0.3f);
        s.header_bottom = s.y;
        s.y += cm_to_y(page, 0.5f);
    };
    // Row columns 0 to 3 map to x positions in centimetres. Date and instalment sit inside their
    // table columns (1.6 against 1.2, 3.8 against 3.5); amount and balance use the column edges
    // 7.0 and 9.5.
    statement.cells = {{0, 1.6f}, {1, 3.8f}, {2, 7.0f, 0, true}, {3, 9.5f, 0, true}};
    statement.row_font = 54;
    statement.row_step_cm = 0.6f;
    statement.inset_cm = 0.4f;
    statement.pitch_cm = 0.18f;
    // The print job is named after the file number shown.
    statement.document = print::document_name({"Releve", f.file_number});
    // The rows are the payment list as last shown, totals row included; the outcome of print_list
    // is returned as it is.
    return print::print_list(op_, statement, f.payments);
}

}  // namespace kelmo::debit

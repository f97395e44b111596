/*
 * Draws the three Treasury printouts from what their tabs hold. The payment receipt is drawn
 * directly on one page through run_print_job, with labels and values in matching rows inside a
 * grey frame. The account card and the global balances each fill a ListPrintout with a page header
 * callback, cell positions in centimetres and the tab's rows, then hand it to print_list. Each
 * function serves both clients and suppliers, which differ only in titles, file names and some
 * column positions.
 */
#include "treasury/treasury_print.h"

#include "print/layout.h"
#include "print/list_printout.h"
#include "treasury/account_cards.h"
#include "treasury/payments.h"
#include "util/dates.h"
#include "util/text.h"

namespace kelmo::treasury {

using print::cm_to_x;
using print::cm_to_y;
using print::Page;
using print::PrintState;

namespace {
// Colour of the four edges of the receipt frame.
const Rgb kGrey{128, 128, 128};

// With from "X" and to "Y" the line reads "Période du X au Y"; it is drawn at the right of the
// header of both list printouts.
std::string period_text(const std::string& from, const std::string& to) {
    return "Période du " + from + " au " + to;
}
}  // namespace

print::PrintOutcome print_payment_receipt(Operator& op, const PaymentTab& tab,
                                          const std::string& user) {
    const PaymentForm& f = tab.form;
    const bool client = tab.partner() == Partner::Client;
    // The job is refused only when the name and the amount are both blank after trimming; a
    // receipt with either one filled still prints, even if every other field is empty.
    const std::string refusal =
        trim(f.name).empty() && trim(f.amount).empty() ? print::kNothingToPrint : "";
    // labels and values are parallel, nine each, and must stay in the same order: both loops start
    // from the same y and step 1 cm per entry, so entry i of each lands on the same line.
    const std::string labels[] = {"DATE DE VERSEMENT : ",
                                  client ? "C L I E N T : " : "F O U R N I S S E U R : ",
                                  "ADRESSE : ",
                                  "N° TELEPHONE : ",
                                  "MONTANT VERSE : ",
                                  "MODE DE VERSEMENT : ",
                                  "OBSERVATIONS :",
                                  "ANCIEN SOLDE",
                                  "NOUVEAU SOLDE"};
    const std::string values[] = {f.date, f.name, f.address,     f.tel,        f.amount,
                                  f.mode, f.obs,  f.old_balance, f.new_balance};
    return print::run_print_job(op, refusal, [&](Page& page) {
        print::draw_letterhead(page);
        // Horizontal guides in centimetres: labels start 0.4 cm right of 5, values 0.4 cm right of
        // 9, and the frame spans 5 to 15.
        const int left = cm_to_x(page, 5), value = cm_to_x(page, 9), right = cm_to_x(page, 15);
        page.select_font(88);
        page.text(left + cm_to_x(page, 2.5f), cm_to_y(page, 4), "RECU DE VERSEMENT N° " + f.number);
        // The frame starts 0.8 cm under the title and is 10 cm tall; the first row sits 0.5 cm
        // inside it, so the ninth row starts 8.5 cm below the frame top.
        int y = cm_to_y(page, 4) + cm_to_y(page, 0.8f);
        const int height = cm_to_y(page, 10);
        // The edges are thin filled boxes: the top and bottom are 0.02 cm high, the left and right
        // 0.03 cm wide.
        page.box(left, y, right, y + cm_to_y(page, 0.02f), kGrey);
        page.box(left, y + height, right, y + height + cm_to_y(page, 0.02f), kGrey);
        page.box(left, y, left + cm_to_x(page, 0.03f), y + height, kGrey);
        page.box(right, y, right + cm_to_x(page, 0.03f), y + height, kGrey);
        y += cm_to_y(page, 0.5f);
        const int first = y;
        page.select_font(68);
        for (const std::string& l : labels) {
            page.text(left + cm_to_x(page, 0.4f), y, l);
            y += cm_to_y(page, 1);
        }
        // These colours are set only before the values; the labels are drawn with whatever colours
        // the page held after the letterhead.
        page.set_draw_colour(print::kBlack);
        page.set_text_colours(print::kBlack, print::kWhite);
        page.select_font(54);
        y = first;
        for (const std::string& v : values) {
            page.text(value + cm_to_x(page, 0.4f), y, v);
            y += cm_to_y(page, 1);
        }
        // The footer carries the printing user and the moment of printing, not the payment's date,
        // at 29 cm from the top.
        const Stamp now = stamp_now();
        page.select_font(56);
        page.text(left, cm_to_y(page, 29), print::footer_text(user, now.date, now.time));
    }, print::document_name({"Recu-de-versement", f.number}));
}

// The header lambda captures name, period and columns by reference; this holds because print_list
// runs before they go out of scope, so p must not be kept beyond this call.
print::PrintOutcome print_account_card(Operator& op, const AccountCard& card,
                                       const std::string& user) {
    const CardForm& f = card.form;
    const bool client = card.partner() == Partner::Client;
    const std::string name = f.name;
    const std::string period = period_text(f.from, f.to);
    print::ListPrintout p;
    // The supplier card moves the money columns left (12.5, 15, 17.5 against 14, 16, 18), and the
    // period text moves with its first money column. The sixth position, 20 cm, has no title; it
    // is the right bound of the period text through s.columns.back().
    const float period_cm = client ? 14.f : 12.5f;
    const std::vector<float> columns =
        client ? std::vector<float>{1.2f, 3.2f, 14, 16, 18, 20}
               : std::vector<float>{1.2f, 3.2f, 12.5f, 15, 17.5f, 20};
    p.page_header = [&](Page& page, PrintState& s) {
        print::start_page_header(page, s, columns);
        page.select_font(88);
        page.text(s.columns[0], s.y, client ? "FICHE CLIENT (VF)" : "FICHE FOURNISSEUR");
        s.y += cm_to_y(page, 0.8f);
        page.select_font(67);
        page.text(s.columns[0], s.y, name);
        print::draw_text_within(page, cm_to_x(page, period_cm), s.y, s.columns.back(), period);
        s.y += cm_to_y(page, 1);
        print::draw_column_titles(page, s, 68,
                                  {{"Date", columns[0], 0.4f},
                                   {"Libellé de l'opération", columns[1], 0.5f},
                                   {"Débit", columns[2], 0.5f},
                                   {"Crédit", columns[3], 0.5f},
                                   {"Solde", columns[4], 0.5f}});
    };
    // Cells map row fields 0 to 4 to x positions in cm; the two variants also differ in the
    // positions and offsets of the date and label cells.
    if (client)
        p.cells = {{0, 1.2f, 0.1f}, {1, 3.2f, 0.2f}, {2, 16, 0, true}, {3, 18, 0, true},
                   {4, 20, 0, true}};
    else
        p.cells = {{0, 1.3f}, {1, 3.4f}, {2, 15, 0, true}, {3, 17.5f, 0, true}, {4, 20, 0, true}};
    p.step_before_frame = true;
    p.user = user;
    p.footer_cm = 1.2f;
    p.document = print::document_name({client ? "Fiche-client" : "Fiche-fournisseur", name});
    return print::print_list(op, p, f.rows);
}

print::PrintOutcome print_global_balances(Operator& op, const GlobalBalances& balances,
                                          const std::string& user) {
    const BalancesForm& f = balances.form;
    const bool client = balances.partner() == Partner::Client;
    const std::string period = period_text(f.from, f.to);
    print::ListPrintout p;
    p.page_header = [&](Page& page, PrintState& s) {
        print::start_page_header(page, s, {1.2f, 5, 7.5f, 10, 12.5f, 15, 17.5f});
        page.select_font(88);
        page.text(s.columns[0], s.y,
                  client ? "FICHE GLOBALE DES SOLDES CLIENTS"
                         : "FICHE GLOBALE DES SOLDES FOURNISSEURS");
        page.select_font(67);
        print::draw_text_within(page, cm_to_x(page, 15), s.y, s.columns.back(), period);
        s.y += cm_to_y(page, 1);
        print::draw_column_titles(page, s, 68,
                                  {{"Nom ou Raison sociale", 1.2f, 0.4f},
                                   {"Ancien solde", 5, 0.5f},
                                   {client ? "Vente" : "Achat", 7.5f, 0.5f},
                                   {"Remise", 10, 0.5f},
                                   {"Versement", 12.5f, 0.5f},
                                   {"Solde", 15, 0.5f}});
    };
    // Row field 0 is not printed: fields 1 to 6 fill the name column and the five amount columns.
    p.cells = {{1, 1.3f},         {2, 7.5f, 0, true}, {3, 10, 0, true},
               {4, 12.5f, 0, true}, {5, 15, 0, true}, {6, 17.5f, 0, true}};
    p.step_before_frame = true;
    p.user = user;
    p.footer_cm = 1.2f;
    // The file name is built from the statement kind and both ends of the period.
    p.document = print::document_name(
        {client ? "Soldes-clients" : "Soldes-fournisseurs", f.from, f.to});
    return print::print_list(op, p, f.rows);
}

}  // namespace kelmo::treasury

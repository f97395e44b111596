// The printouts of the unpaid instalments: the list as shown, and the reminder letters
// ("Lettre de relance"), one page per client.
#include <unordered_map>

#include "debit/collections.h"
#include "print/layout.h"
#include "print/list_printout.h"
#include "util/dates.h"
#include "util/numbers.h"
#include "util/text.h"
#include "util/words.h"

namespace kelmo::debit {

namespace {

using print::cm_to_x;
using print::cm_to_y;
using print::Page;
using print::PrintState;

// Print fonts of the letter: Calibri 0.27 cm, and 0.28 cm bold.
constexpr int kBody = 69;
constexpr int kBold = 86;

// Days a client is given to pay from the letter's date.
constexpr int kDaysToPay = 15;

// `text` in the current font, cut into lines no wider than `width` at the spaces.
std::vector<std::string> wrap(Page& page, const std::string& text, int width) {
    // Splits at each single space, so repeated spaces give empty words. Example: "a b c", where "a
    // b" fits but "a b c" does not, gives "a b" and "c". An empty text gives no lines.
    std::vector<std::string> lines;
    std::string line;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        const std::string longer = line.empty() ? word : line + " " + word;
        // A line is never broken before its first word, so a word wider than `width` still gets
        // its own line.
        if (!line.empty() && page.text_width(longer) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        start = end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// A paragraph from the left margin; y moves past it.
void paragraph(Page& page, int& y, const std::string& text, float step_cm = 0.6f) {
    // Lines start 2 cm from the left and wrap within 17 cm. Each one moves y by step_cm, measured
    // in the font selected by the caller.
    const int left = cm_to_x(page, 2.0f);
    for (const std::string& line : wrap(page, text, cm_to_x(page, 17.0f))) {
        page.text(left, y, line);
        y += cm_to_y(page, step_cm);
    }
}

// `text` ending 0.3 cm left of `edge`, in the current font (a letter's amounts read as typed
// text, not as columns of figures).
void right_of(Page& page, const std::string& text, int edge, int y) {
    // Right-aligns by subtracting the measured width of `text`, so the font must already be
    // selected.
    page.text(edge - cm_to_x(page, 0.3f) - page.text_width(text), y, text);
}

// `first` is the sale whose client details head the letter. `total` is the sum of the arrears of
// `sales`.
struct ClientLetter {
    const LateSale* first = nullptr;
    std::vector<const LateSale*> sales;
    long long total = 0;
};

// Draws top-down with a running y. Each select_font comes before the text it measures, since wrap
// and right_of use the current font.
void draw_letter(Page& page, const ClientLetter& letter, const std::string& as_of,
                 const Stamp& today) {
    const LateSale& c = *letter.first;
    print::draw_letterhead(page);
    int y = cm_to_y(page, 4.0f);
    page.select_font(kBody);
    page.text(cm_to_x(page, 13.0f), y, "Le " + today.date);
    y += cm_to_y(page, 1.0f);
    page.select_font(kBold);
    const int address_x = cm_to_x(page, 11.5f);
    page.text(address_x, y, c.client);
    page.select_font(kBody);
    int line_y = y + cm_to_y(page, 0.55f);
    // Blank lines are skipped: an empty address, and CCP or telephone when they are empty.
    for (const std::string& line : {c.address, c.ccp.empty() ? "" : "CCP : " + c.ccp,
                                    c.tel.empty() ? "" : "Tél. : " + c.tel}) {
        if (trim(line).empty()) continue;
        page.text(address_x, line_y, line);
        line_y += cm_to_y(page, 0.55f);
    }
    // The next block starts 0.8 cm below the lower of the address end and 2 cm under the name.
    y = std::max(line_y, y + cm_to_y(page, 2.0f)) + cm_to_y(page, 0.8f);

    page.select_font(80);
    page.text(cm_to_x(page, 2.0f), y, "Objet : Lettre de relance - échéances impayées");
    y += cm_to_y(page, 1.2f);
    page.select_font(kBody);
    page.text(cm_to_x(page, 2.0f), y, "Madame, Monsieur,");
    y += cm_to_y(page, 0.9f);
    paragraph(page, y,
              "Sauf erreur de notre part, à la date du " + as_of +
                  ", les échéances suivantes de vos achats par facilité restent impayées :");
    y += cm_to_y(page, 0.4f);

    // The late sales: number, date, file number, instalments missed, arrears.
    const std::vector<float> edges = {2.0f, 4.5f, 7.5f, 10.5f, 14.0f, 19.0f};
    std::vector<int> x;
    for (float cm : edges) x.push_back(cm_to_x(page, cm));
    const int top = y;
    page.select_font(kBold);
    const int titles_y = y + cm_to_y(page, 0.2f);
    const char* titles[] = {"N° BON", "DATE", "N° DOSSIER", "ECH. IMPAYEES", "MONTANT IMPAYE"};
    for (int i = 0; i < 5; ++i) page.text(x[i] + cm_to_x(page, 0.2f), titles_y, titles[i]);
    y += cm_to_y(page, 0.8f);
    const int header_bottom = y;
    y += cm_to_y(page, 0.2f);
    page.select_font(kBody);
    for (const LateSale* s : letter.sales) {
        page.text(x[0] + cm_to_x(page, 0.2f), y, to_text(s->numdoc));
        page.text(x[1] + cm_to_x(page, 0.2f), y, s->date);
        page.text(x[2] + cm_to_x(page, 0.2f), y, s->file_number);
        right_of(page, to_text(s->figures.missed), x[4], y);
        right_of(page, format_amount(s->figures.arrears), x[5], y);
        y += cm_to_y(page, 0.6f);
    }
    // A rule under the last sale, then the total in the arrears column, then the frame from the
    // table top to below the total.
    page.set_draw_colour(print::kBlack);
    page.line(x.front(), y, x.back(), y);
    const int total_y = y + cm_to_y(page, 0.2f);
    page.select_font(kBold);
    page.text(x[3] + cm_to_x(page, 0.2f), total_y, "TOTAL");
    const std::string total = format_amount(letter.total);
    right_of(page, total, x[5], total_y);
    y += cm_to_y(page, 0.8f);
    print::draw_table_frame(page, x, top, header_bottom, y);

    y += cm_to_y(page, 0.8f);
    page.select_font(kBody);
    paragraph(page, y, "Soit un total de " + total + " DA, arrêté à la somme de :");
    page.select_font(kBold);
    paragraph(page, y, amount_in_words(total) + ".");
    y += cm_to_y(page, 0.4f);
    page.select_font(kBody);
    // today.day is moved forward by kDaysToPay days counted in kSecondsPerDay units, so the
    // deadline is the letter's date plus 15 days.
    const std::string pay_by =
        date_of_day_number(today.day + static_cast<long long>(kDaysToPay) * kSecondsPerDay);
    paragraph(page, y,
              "Nous vous prions de bien vouloir régler cette somme au plus tard le " + pay_by +
                  ", à notre caisse ou en approvisionnant votre compte CCP pour le prélèvement. "
                  "Si votre règlement nous est parvenu entre-temps, veuillez ne pas tenir compte "
                  "de la présente.");
    y += cm_to_y(page, 0.4f);
    paragraph(page, y,
              "Nous vous prions d'agréer, Madame, Monsieur, l'expression de nos salutations "
              "distinguées.");
    y += cm_to_y(page, 1.2f);
    page.select_font(kBold);
    page.text(cm_to_x(page, 14.0f), y, "La Direction");
}

}  // namespace

// Groups the sales by client code in order of first appearance. Only sales with computable figures
// and positive arrears are kept. With no letters, the refusal text is handed to run_print_job.
print::PrintOutcome print_reminder_letters(Operator& op, const std::vector<const LateSale*>& sales,
                                           const std::string& as_of) {
    std::vector<ClientLetter> letters;
    std::unordered_map<std::string, size_t> index;
    for (const LateSale* sale : sales) {
        const LateSale& s = *sale;
        if (!s.figures.computable || s.figures.arrears <= 0) continue;
        const auto [it, added] = index.emplace(s.client_code, letters.size());
        if (added) letters.push_back(ClientLetter{&s, {}, 0});
        ClientLetter& letter = letters[it->second];
        letter.sales.push_back(&s);
        letter.total += s.figures.arrears;
    }
    const std::string refusal = letters.empty() ? "Aucun client en retard à relancer ! " : "";
    // Taken once, so every letter in the job has the same date and deadline.
    const Stamp today = stamp_now();
    return print::run_print_job(op, refusal, [&](Page& page) {
        for (size_t i = 0; i < letters.size(); ++i) {
            // A new page before every letter but the first gives one page per client.
            if (i > 0) page.new_page();
            draw_letter(page, letters[i], as_of, today);
        }
    }, print::document_name({"Lettres-de-relance", as_of}));
}

// Prints rows_ as shown, totals included. The column positions here match those given to
// start_page_header, and the title uses the date of the last read.
print::PrintOutcome Collections::print_list(const std::string& user) {
    // Copied into a local that the header lambda captures.
    const std::string date = shown_date_;
    print::ListPrintout list;
    list.page_header = [&](Page& page, PrintState& s) {
        print::start_page_header(page, s,
                                 {1.0f, 5.8f, 8.2f, 9.6f, 11.6f, 14.0f, 16.6f, 17.8f, 19.6f});
        page.select_font(80);
        page.text(s.columns[0], s.y, "ECHEANCES IMPAYEES - SITUATION AU " + date);
        s.y += cm_to_y(page, 0.9f);
        print::draw_column_titles(page, s, 84,
                                  {{"CLIENT", 1.0f, 0.1f},
                                   {"TELEPHONE", 5.8f, 0.1f},
                                   {"N° BON", 8.2f, 0.1f},
                                   {"DATE", 9.6f, 0.1f},
                                   {"MENSUALITE", 11.6f, 0.2f},
                                   {"IMPAYE", 14.0f, 0.6f},
                                   {"ECH.", 16.6f, 0.2f},
                                   {"JOURS", 17.8f, 0.2f}},
                                  0.8f);
    };
    list.cells = {{kClientCell, 1.0f, 0.1f},      {kTelCell, 5.8f, 0.1f},
                  {kNumberCell, 8.2f, 0.1f},      {kDateCell, 9.6f, 0.1f},
                  {kMonthlyCell, 14.0f, 0, true}, {kArrearsCell, 16.6f, 0, true},
                  {kMissedCell, 17.8f, 0, true},  {kDaysCell, 19.6f, 0, true}};
    list.row_font = 64;
    list.row_step_cm = 0.5f;
    list.user = user;
    list.document = print::document_name({"Echeances-impayees", date});
    return print::print_list(op_, list, rows_);
}

}  // namespace kelmo::debit

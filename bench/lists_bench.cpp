// What the operator feels on a busy shop: the time from a click on the clients tab to its
// list shown, the program's resident memory with that list on screen, and one keystroke of
// search as you type in the instalment tab's "CLIENT :" field (logic and chooser list).
// Then the cash and payments journals in their window over one year and the whole history:
// from "(#F8) Afficher" to the list painted (its first screen, totals and whole list come
// together), the resident memory, and a jump to the list's end; beside their floor (the
// journal's statements with their rows read and dropped). With $KELMO_BENCH_DATA_X4 the
// journals run on that shop too.
// Runs the real windows on Qt's offscreen platform over $KELMO_BENCH_DATA (or the generated
// five-year shop) and prints the figures.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include <QDateEdit>
#include <QPushButton>
#include <QScrollBar>
#include <cstdlib>

#include "gui/list_view.h"
#include "gui/session.h"
#include "gui/working_window.h"
#include "print/journals/journal_pages.h"
#include "print/journals/journals_window.h"
#include "masters/tables_window.h"
#include "sales/instalment_tab.h"
#include "sales/sales_window.h"
#include "shop_data.h"
#include "store/store.h"

using namespace kelmo;

namespace {

// Resident and peak resident memory of this process, in MB.
std::pair<double, double> memory_mb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    double rss = 0, peak = 0;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) rss = std::stod(line.substr(6)) / 1024;
        if (line.rfind("VmHWM:", 0) == 0) peak = std::stod(line.substr(6)) / 1024;
    }
    return {rss, peak};
}

double ms(const QElapsedTimer& t) {
    return t.nsecsElapsed() / 1e6;
}

// CPU time of this process, in ms: on a machine busy with other work the wall time says
// more about the other work than about this program.
double cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The journals' statements with their rows read and dropped.
double floor_ms(store::Store& store, const std::vector<std::pair<int, std::string>>& statements,
                const std::string& from, const std::string& to) {
    QElapsedTimer timer;
    timer.start();
    for (const auto& [db, sql] : statements)
        store.for_each(db, sql, {from, to}, [](const store::Row&) { return true; });
    return ms(timer);
}

const std::vector<std::pair<int, std::string>> kPaymentsFloor = {
    {store::kBlf,
     "SELECT numdoc, datedoc, datenum, codeclient, FirstVer, ModeP, rowid FROM fblf where "
     "+datenum>=CAST(? AS INTEGER) And +datenum<=CAST(? AS INTEGER) and FirstVer>0"},
    {store::kBlfVer,
     "SELECT NumDoc, codeclient, DateV, Datenum, MntV, tr, rowid FROM fBlfVer where "
     "+Datenum>=CAST(? AS INTEGER) and +Datenum<=CAST(? AS INTEGER) and MntV>0"},
    {store::kBlc,
     "SELECT Numdoc, DateDoc, DateNum, Codeclient, ver, modep, rowid FROM fblc where ver>'0' and "
     "+datenum>=CAST(? AS INTEGER) And +datenum<=CAST(? AS INTEGER)"}};

const std::vector<std::pair<int, std::string>> kCashFloor = {
    {store::kBlc,
     "SELECT Numdoc, DateDoc, DateNum, Codeclient, ver, 0, rowid FROM fblc where ver>'0' and "
     "modep='ESPECE' And +datenum>=CAST(? AS INTEGER) And +datenum<=CAST(? AS INTEGER)"},
    {store::kBlf,
     "SELECT numdoc, datedoc, datenum, codeclient, FirstVer, 0, rowid FROM fblf where ModeP "
     "='ESPECE' and firstver>0 And +datenum>=CAST(? AS INTEGER) And +datenum<=CAST(? AS "
     "INTEGER)"},
    {store::kBr,
     "SELECT Numdoc, DateDoc, DateNum, CodeFour, 0, ver, rowid FROM fbr where modep='ESPECE' "
     "and ver>0 And +datenum>=CAST(? AS INTEGER) And +datenum<=CAST(? AS INTEGER)"},
    {store::kCaisse,
     "SELECT numdoc, Datedoc, DateNum, motif, rec, dep, rowid FROM fcaisse where +datenum>=CAST(? "
     "AS INTEGER) And +datenum<=CAST(? AS INTEGER)"},
    {store::kVer,
     "SELECT numdoc, DateDoc, DateNum, CodeClient, Mnt, 0, rowid FROM fVerR where "
     "modep='ESPECE' And +datenum>=CAST(? AS INTEGER) And +datenum<=CAST(? AS INTEGER)"},
    {store::kVer,
     "SELECT numdoc, DateDoc, DateNum, CodeFour, 0, Mnt, rowid FROM fVerE where "
     "modep='ESPECE' And +datenum>=CAST(? AS INTEGER) And +datenum<=CAST(? AS INTEGER)"}};

// The cash and payments journals in their window over `folder`.
void show_journals(const std::string& folder, const char* label) {
    bench::QuietOperator op;
    auto store = store::Store::open(op, folder);
    if (!store) return;
    gui::Session session{*store, op, "BENCH", 0};
    journals::JournalsWindow window(session, nullptr);
    struct Span {
        const char* name;
        QDate from;
    };
    // The generated shops end on 31/12/2025.
    const Span spans[] = {{"one year", QDate(2025, 1, 1)}, {"whole history", QDate(2000, 1, 1)}};
    const QDate to(2025, 12, 31);
    auto measure = [&](const char* name, int tab, journals::PeriodPickers period,
                       QPushButton* show, gui::ListView* list,
                       const std::vector<std::pair<int, std::string>>& floor) {
        window.window().select_tab(tab);
        window.window().show();
        QApplication::processEvents();
        for (const Span& span : spans) {
            period.from->setDate(span.from);
            period.to->setDate(to);
            QElapsedTimer timer;
            timer.start();
            const double cpu = cpu_ms();
            QTest::mouseClick(show, Qt::LeftButton);
            QApplication::processEvents();  // painted
            const double shown = ms(timer), shown_cpu = cpu_ms() - cpu;
            const auto [rss, peak] = memory_mb();
            timer.restart();
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
            list->viewport()->repaint();
            const double end = ms(timer);
            const double fl =
                floor_ms(*store, floor, std::to_string(span.from.startOfDay().toSecsSinceEpoch()),
                         std::to_string(to.startOfDay().toSecsSinceEpoch()));
            std::printf(
                "%s%s, %s: %d rows shown (first screen, totals, whole list) in %.0f ms (CPU %.0f "
                "ms), floor %.0f ms; resident %.0f MB (peak %.0f MB); to its end %.1f ms\n",
                name, label, span.name, list->row_count(), shown, shown_cpu, fl, rss, peak, end);
        }
    };
    journals::CashPage& cash = window.cash();
    measure("cash journal", journals::kCashTab, cash.period, cash.show_button, cash.list,
            kCashFloor);
    journals::PaymentsPage& payments = window.payments();
    measure("payments journal", journals::kPaymentsTab, payments.period, payments.show_button,
            payments.list, kPaymentsFloor);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::QuietOperator op;
    auto store = store::Store::open(op, bench::bench_data_folder());
    if (!store) return 1;
    gui::Session session{*store, op, "BENCH", 0};
    const long long clients =
        store->sum(store::kClient, "select count(*) from fclient").value_or(0);
    std::printf("shop: %lld clients\n", clients);

    {
        masters::TablesWindow window(session);
        window.open_on(masters::TablesWindow::Products);
        window.show();
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        const double cpu = cpu_ms();
        window.tabs()->setCurrentIndex(masters::TablesWindow::Clients);  // as a click does
        QApplication::processEvents();                                   // painted
        const double shown = ms(timer);
        const double shown_cpu = cpu_ms() - cpu;
        const auto [rss, peak] = memory_mb();
        std::printf("clients tab click to list shown: %.0f ms (CPU %.0f ms)\n", shown, shown_cpu);
        std::printf("resident memory with the clients list shown: %.0f MB (peak %.0f MB)\n", rss,
                    peak);
    }

    {
        sales::SalesWindow window(session, nullptr);
        window.window().show();
        QApplication::processEvents();
        QLineEdit* client = window.instalment().client;
        client->setFocus();
        const char* keys = "BENALI";
        double worst = 0, total = 0, worst_cpu = 0, total_cpu = 0;
        int n = 0;
        for (int round = 0; round < 5; ++round) {
            client->clear();
            QApplication::processEvents();
            for (const char* k = keys; *k; ++k) {
                QElapsedTimer timer;
                timer.start();
                const double cpu = cpu_ms();
                QTest::keyClick(client, *k);
                QApplication::processEvents();
                const double t = ms(timer);
                const double c = cpu_ms() - cpu;
                worst_cpu = std::max(worst_cpu, c);
                total_cpu += c;
                worst = std::max(worst, t);
                total += t;
                ++n;
            }
        }
        std::printf(
            "keystroke in CLIENT : (search and chooser list): mean %.1f ms, worst %.1f ms "
            "(CPU mean %.1f ms, worst %.1f ms)\n",
            total / n, worst, total_cpu / n, worst_cpu);
    }

    show_journals(bench::bench_data_folder(), "");
    if (const char* x4 = std::getenv("KELMO_BENCH_DATA_X4"); x4 && *x4) show_journals(x4, " (x4)");
    return 0;
}

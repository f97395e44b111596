// What the operator feels on a busy shop: the time from a click on the clients tab to its
// list shown, the program's resident memory with that list on screen, and one keystroke of
// search as you type in the instalment tab's "CLIENT :" field (logic and chooser list).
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

#include "gui/session.h"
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
    return 0;
}

// The journal tabs' events: texts move from the controls to the logic, the journal is
// computed, and its rows come back to the list. Long journals repaint the window as they
// advance; the operator's clicks and keys wait until they end.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "gui/catalogue.h"
#include "gui/desktop.h"
#include "gui/list_view.h"
#include "gui/session.h"
#include "gui/widgets.h"
#include "print/journals/journal_pages.h"
#include "util/dates.h"

namespace kelmo::journals {

using gui::qs;
using gui::text_of;

namespace {
// One font value for the period captions and pickers, the stock tab's date and the cash totals, so
// they all read at the same height.
constexpr int kPeriodFont = 23;
}  // namespace

// Both caption and picker pairs sit on one row at y 20, and the "to" picker ends at x 1000, the
// right edge of the 1000-pixel lists below. The pickers take the captions' font so the period
// reads as one line.
PeriodPickers period_pickers(QWidget* page, const char* from_caption, const char* to_caption) {
    gui::label(page, from_caption, 560, 20, 130, kPeriodFont);
    QDateEdit* from = gui::date_picker(page, "from", 690, 20, 120);
    gui::label(page, to_caption, 830, 20, 50, kPeriodFont);
    QDateEdit* to = gui::date_picker(page, "to", 880, 20, 120);
    gui::mark_period(from, to);
    from->setFont(gui::screen_font(kPeriodFont));
    to->setFont(gui::screen_font(kPeriodFont));
    return {from, to};
}

// ExcludeUserInputEvents lets paints and other pending events through but leaves clicks and keys
// queued, so they are delivered once the journal ends rather than during it.
void repaint_now() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

namespace {

// Drops the operator's input while a journal is computed, noting Échap.
class EscapeWatch : public QObject {
  public:
    // Set by eventFilter on an Escape key press and read by repaint_or_stop once its single pass
    // of events is over.
    bool pressed = false;

  protected:
    // Installed on the application, so it sees every object's events. Returning true swallows the
    // event, so input during the run is lost rather than deferred, and Close is swallowed so the
    // window cannot be closed mid-journal. Everything else, painting included, passes with false.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) pressed = true;
                return true;
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::Close:
                return true;
            default:
                return false;
        }
    }
};

}  // namespace

// The filter stays in place for one processEvents pass only. It must be removed before returning
// because watch lives on this stack frame, and the operator's input works normally again
// afterwards.
bool repaint_or_stop() {
    EscapeWatch watch;
    QCoreApplication::instance()->installEventFilter(&watch);
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&watch);
    return watch.pressed;
}

namespace {

// A double click on a journal line opens the window of its document, when there is one.
void open_line_document(gui::Session& session, const std::optional<RowDocument>& doc) {
    // Nothing happens when the row has no document or the session provides no way to open one.
    if (doc && session.open_document)
        session.open_document(gui::DocumentRef{doc->kind, doc->number});
}

gui::ListView* journal_list(QWidget* page, const QRect& at, const std::vector<ListColumn>& columns,
                            Rgb background, const char* name) {
    gui::ListView* list = gui::make_list(page, at, columns, background);
    list->setObjectName(name);
    return list;
}

}  // namespace

// --- Stock journal -----------------------------------------------------------------------

StockPage::StockPage(QWidget* page, gui::Session& session)
    : gui::TabPage(page), session_(session), logic_(session.store, session.op) {
    // The stock is stated as of the moment the tab is built: the date is set once here and shown
    // unchanged in the label.
    gui::heading(page, "JOURNAL DE STOCK");
    logic_.date = stamp_now().date;
    gui::label(page, "ARRETE AU", 760, 20, 110, kPeriodFont);
    date = gui::label(page, qs(logic_.date), 880, 20, 120, kPeriodFont);
    date->setObjectName("stockDate");
    gui::frame(page, 10, 55, 1000, 50);
    // All three boxes start ticked, so the first display includes positive, zero and negative
    // stock.
    positive = gui::check_box(page, "Afficher le stock positif", 20, 68, 200, true);
    zero = gui::check_box(page, "Afficher le stock nul", 230, 68, 180, true);
    negative = gui::check_box(page, "Afficher le stock négatif", 420, 68, 200, true);
    export_button = gui::button(page, "Exporter vers fichier excel", 630, 65, 190);
    open_button = gui::button(page, "Ouvrir le fichier excel", 830, 65, 170);
    list = journal_list(page, QRect(10, 115, 1000, 320), StockJournal::columns(), kStockListBack,
                        "stockList");
    print_button = gui::button(page, "(#F2) Imprimer", 10, 445, 130);
    // The stock journal reports its progress as text, so it gets a read-only field rather than a
    // bar.
    progress = gui::read_only(page, "stockProgress", 150, 448, 720, {255, 250, 205});
    show_button = gui::button(page, "(#F8) Afficher", 880, 445, 130);

    // The stock logic calls this as it advances. It repaints without any chance to stop, unlike
    // the cash and payments journals.
    logic_.show_progress = [this] {
        gui::set_text(progress, logic_.progress);
        repaint_now();
    };
    // from_top comes after run, so the list refilled by push is shown from its first row.
    on_press(show_button, [this] {
        run([this] { logic_.show_stock_journal(); });
        list->from_top();
    });
    on_press(print_button, [this] { logic_.print_stock_journal(session_.user); });
    // Export and open both use the current working directory, so the open button finds the file
    // the export wrote only while that directory is unchanged.
    on_press(export_button,
             [this] { logic_.export_stock_journal(QDir::currentPath().toStdString()); });
    on_press(open_button, [this] {
        logic_.open_stock_export(QDir::currentPath().toStdString(), gui::open_with_desktop);
    });
}

// Only the three filters go to the logic; the date stays as it was fixed in the constructor.
void StockPage::pull() {
    logic_.show_positive = positive->isChecked();
    logic_.show_zero = zero->isChecked();
    logic_.show_negative = negative->isChecked();
}

// The stock rows are handed over whole through set_rows, where cash and payments pass a shared
// source through set_source.
void StockPage::push() {
    gui::set_text(progress, logic_.progress);
    list->set_rows(logic_.rows());
}

// --- Cash journal ------------------------------------------------------------------------

CashPage::CashPage(QWidget* page, gui::Session& session)
    : gui::TabPage(page), session_(session), logic_(session.store, session.op) {
    gui::heading(page, "JOURNAL DE CAISSE");
    period = period_pickers(page, "PERIODE DU :", "AU :");
    list = journal_list(page, QRect(10, 60, 1000, 320), CashJournal::columns(), kCashListBack,
                        "cashList");
    print_button = gui::button(page, "(#F2) Imprimer", 10, 390, 120);
    // The bar's maximum is kCashProgressEnd, the scale in which the logic counts its progress.
    progress = gui::progress_bar(page, 140, 397, 740, kCashProgressEnd);
    show_button = gui::button(page, "(#F8) Afficher", 890, 390, 120);
    gui::frame(page, 10, 430, 1000, 50);
    // Each total is a 120-pixel caption followed by a 170-pixel gold field. Placed at x 20, 350
    // and 680, the fields end at 310, 640 and 970, inside the frame that spans x 10 to 1010.
    auto total = [page](const char* caption, const char* name, int x) {
        gui::label(page, caption, x, 443, 120);
        QLineEdit* f = gui::read_only(page, name, x + 120, 443, 170, {255, 215, 0});
        f->setAlignment(Qt::AlignCenter);
        f->setFont(gui::screen_font(kPeriodFont));
        gui::colours(f, QColor(0, 0, 205), QColor(255, 215, 0));
        return f;
    };
    total_receipts = total("Total recettes:", "totalReceipts", 20);
    total_expenses = total("Total dépenses:", "totalExpenses", 350);
    difference = total("Différence:", "difference", 680);

    // Escape during a repaint sets the logic's stop flag, which the cash logic reads to end its
    // work early.
    logic_.show_progress = [this] {
        progress->setValue(logic_.progress);
        if (repaint_or_stop()) logic_.stop = true;
    };
    on_press(show_button, [this] {
        run([this] { logic_.cash_journal(); });
        list->from_top();
    });
    on_press(print_button, [this] { run([this] { logic_.print_cash_journal(); }); });
    // The row index given by the list is the one document_of expects for the same rows.
    connect(list, &gui::ListView::rowDoubleClicked, this,
            [this](int row) { open_line_document(session_, logic_.document_of(row)); });
}

// The period goes to the logic as the pickers' texts; the logic does the checking and converting.
void CashPage::pull() {
    logic_.from = text_of(period.from);
    logic_.to = text_of(period.to);
}

void CashPage::push() {
    progress->setValue(logic_.progress);
    gui::set_text(total_receipts, logic_.total_receipts);
    gui::set_text(total_expenses, logic_.total_expenses);
    gui::set_text(difference, logic_.difference);
    list->set_source(logic_.shared_rows());
}

// --- Payments journal --------------------------------------------------------------------

PaymentsPage::PaymentsPage(QWidget* page, gui::Session& session)
    : gui::TabPage(page), session_(session), logic_(session.store, session.op) {
    gui::heading(page, "JOURNAL DES VERSEMENTS");
    period = period_pickers(page, "PERIODE DU: ", "AU: ");
    gui::frame(page, 10, 55, 900, 40);
    cash = gui::check_box(page, "VERSEMENT EN ESPECE", 20, 64, 220, true);
    cheque = gui::check_box(page, "VERSEMENT PAR CHEQUE", 250, 64, 220, true);
    debit = gui::check_box(page, "VERSEMENT/VO", 480, 64, 200, true);
    list = journal_list(page, QRect(10, 105, 900, 350), PaymentsJournal::columns(),
                        kPaymentsListBack, "paymentsList");
    print_button = gui::button(page, "(#F2) Imprimer", 10, 465, 120);
    progress = gui::progress_bar(page, 140, 472, 640, kCashProgressEnd);
    show_button = gui::button(page, "(#F8) Afficher", 790, 465, 120);

    logic_.show_progress = [this] {
        progress->setValue(logic_.progress);
        if (repaint_or_stop()) logic_.stop = true;
    };
    on_press(show_button, [this] {
        run([this] { logic_.payments_journal(); });
        list->from_top();
    });
    on_press(print_button, [this] { run([this] { logic_.print_payments_journal(); }); });
    // The list shown no longer matches the boxes once one more mode is wanted.
    for (QCheckBox* box : {cash, cheque, debit})
        connect(box, &QCheckBox::toggled, this, [this](bool on) {
            // Only ticking a box triggers this; unticking (on false) leaves the list as it is.
            if (on) run([this] { logic_.mode_ticked(); });
        });
    connect(list, &gui::ListView::rowDoubleClicked, this,
            [this](int row) { open_line_document(session_, logic_.document_of(row)); });
}

// The period and all three payment modes go to the logic; no totals come back for this journal.
void PaymentsPage::pull() {
    logic_.from = text_of(period.from);
    logic_.to = text_of(period.to);
    logic_.cash = cash->isChecked();
    logic_.cheque = cheque->isChecked();
    logic_.debit = debit->isChecked();
}

void PaymentsPage::push() {
    progress->setValue(logic_.progress);
    list->set_source(logic_.shared_rows());
}

}  // namespace kelmo::journals

/*
 * Builds the Qt widgets of the unpaid instalments tab and connects them to a Collections object.
 * pull copies the date, client, minimum days, bucket, sort and grouping widgets into its inputs,
 * and push shows its rows in the list. Afficher, F8 and Return in the input fields read again. The
 * sort box, the grouping box and clicks on two column titles only rearrange what was read. A
 * double-click on a sale opens it and reads again afterwards.
 */
#include "debit/collections_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

#include "gui/catalogue.h"
#include "gui/list_view.h"
#include "gui/session.h"
#include "gui/widgets.h"
#include "util/dates.h"

namespace kelmo::debit {

namespace {
// Index 1 stands for Arrears and index 0 for DaysLate, as pull reads them.
const std::vector<std::string> kSortChoices = {"Jours de retard", "Montant impayé"};
}

CollectionsTab::CollectionsTab(QWidget* page, gui::Session& session)
    : gui::TabPage(page), session_(session), logic_(session.store, session.op) {
    gui::heading(page, "ECHEANCES IMPAYEES");
    gui::label(page, "Situation au:", 560, 20, 100, 23);
    as_of = gui::date_picker(page, "as_of", 660, 20, 110);

    gui::frame(page, 10, 55, 1300, 50);
    gui::label(page, "Client:", 20, 68, 55);
    client = gui::capitals(page, "client", 75, 68, 200);
    gui::label(page, "Retard minimum (jours):", 295, 68, 165);
    min_days = gui::field(page, "min_days", 460, 68, 50);
    gui::label(page, "Retard:", 530, 68, 55);
    bucket = gui::combo(page, "bucket", 585, 68, 160, false);
    bucket->setEditable(false);
    // Filled from bucket_choices, so the combo index is the index Collections::bucket expects.
    gui::set_entries(bucket, bucket_choices(), bucket_choices().front());
    gui::label(page, "Trier par:", 765, 68, 70);
    sort = gui::combo(page, "sort", 835, 68, 150, false);
    sort->setEditable(false);
    gui::set_entries(sort, kSortChoices, kSortChoices.front());
    by_client = gui::check_box(page, "Regrouper par client", 1000, 68, 180);

    list = gui::make_list(page, QRect(10, 115, 1300, 420), collections_columns());
    list->setObjectName("collections_list");
    list->setFont(gui::screen_font(23));
    print_button = gui::button(page, "(#F2) Imprimer", 10, 545, 140);
    letter_button = gui::button(page, "Lettre de relance", 160, 545, 160);
    export_button = gui::button(page, "Exporter", 330, 545, 120);
    show_button = gui::button(page, "(#F8) Afficher", 1170, 545, 140);

    // Return in any of the three input fields shows the list, like F8.
    return_chain({as_of, client, min_days}, [this] { run([this] { logic_.show(); }); });
    on_press(
        show_button, [this] { run([this] { logic_.show(); }); }, QKeySequence(Qt::Key_F8));
    on_press(
        print_button, [this] { run([this] { logic_.print_list(session_.user); }); },
        QKeySequence(Qt::Key_F2));
    on_press(letter_button, [this] {
        const int row = list->current_row();
        // A current row naming a client prints only that client's letter. Otherwise, after
        // confirmation, letters go to every late client shown.
        if (row < 0 || !logic_.client_of_row(row)) {
            if (!session_.op.ask_yes_no("Confirmation",
                                        "Imprimer une lettre de relance pour chaque client en "
                                        "retard affiché ?"))
                return;
            run([this] { logic_.print_letters(std::nullopt); });
        } else {
            run([this, row] { logic_.print_letters(row); });
        }
    });
    on_press(export_button,
             [this] { run([this] { logic_.export_list(QDir::currentPath().toStdString()); }); });
    // The sort and the grouping rearrange what is shown, without reading again.
    const auto rearrange = [this] {
        // Skipped while pushing() is true.
        if (!pushing()) run([this] { logic_.arrange(); });
    };
    connect(sort, &QComboBox::currentIndexChanged, this, rearrange);
    connect(by_client, &QCheckBox::toggled, this, rearrange);
    // A click on the title of "IMPAYE" or "JOURS" sorts by it.
    list->header()->setSectionsClickable(true);
    connect(list->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        // Changing the sort box raises currentIndexChanged, and through it the rearrange above.
        // Arrears picks index 1, days index 0.
        if (column == kArrearsCell || column == kDaysCell)
            sort->setCurrentIndex(column == kArrearsCell ? 1 : 0);
    });
    connect(list, &gui::ListView::rowDoubleClicked, this, [this](int row) { open_row(row); });
}

CollectionsTab::~CollectionsTab() = default;

void CollectionsTab::focus_first() {
    gui::focus(as_of);
}

void CollectionsTab::pull() {
    logic_.as_of = gui::text_of(as_of);
    logic_.client = gui::text_of(client);
    logic_.min_days = gui::text_of(min_days);
    // A combo with no selection gives -1, which becomes 0, "Tous".
    logic_.bucket = std::max(0, bucket->currentIndex());
    logic_.sort = sort->currentIndex() == 1 ? SortBy::Arrears : SortBy::DaysLate;
    logic_.view = by_client->isChecked() ? View::ByClient : View::BySale;
}

void CollectionsTab::push() {
    gui::show_rows(list, logic_.rows());
}

void CollectionsTab::open_row(int row) {
    const std::optional<long long> sale = logic_.sale_of_row(row);
    // Only sale rows of the by-sale view open a document, and only when the session provides
    // open_document.
    if (!sale || !session_.open_document) return;
    session_.open_document(gui::DocumentRef{"BLF", *sale});
    // Payments may have been recorded there: the list shows them on return.
    run([this] { logic_.show(); });
}

}  // namespace kelmo::debit

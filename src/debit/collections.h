// The tab "ECHEANCES IMPAYEES": every instalment sale still owing as of a date, with what
// is due, paid and late (arrears.h), filtered, sorted, by sale or by client, with its
// totals; the reminder letters and the spreadsheet export. Qt-free.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "debit/arrears.h"
#include "print/print_job.h"
#include "util/list_rows.h"

namespace kelmo {
class Operator;
namespace store {
class Store;
}
}  // namespace kelmo

namespace kelmo::debit {

// One sale owing as of the date.
struct LateSale {
    long long numdoc = 0;
    std::string client_code, client, tel, ccp, address;
    std::string file_number, date, last_payment;
    long long monthly = 0;
    Arrears figures;
};

// The list's cells, in column order.
enum CollectionsCell {
    kClientCell,
    kTelCell,
    kCcpCell,
    kFileCell,
    kNumberCell,
    kDateCell,
    kMonthlyCell,
    kDueCell,
    kPaidCell,
    kArrearsCell,
    kMissedCell,
    kDaysCell,
    kLastPaymentCell,
    kCellCount
};

// The bucket filter's entries: "Tous" and then the buckets in order.
const std::vector<std::string>& bucket_choices();

enum class SortBy { DaysLate, Arrears };
enum class View { BySale, ByClient };

// Row colours by bucket.
Rgb bucket_colour(Bucket b);

// The list's columns.
const std::vector<ListColumn>& collections_columns();

// Every sale owing as of day `x`, unfiltered, in numdoc order; nothing when a read failed
// (reported once).
std::optional<std::vector<LateSale>> sales_owing(store::Store& store, long long x);

class Collections {
  public:
    Collections(store::Store& store, Operator& op);

    // The tab's inputs, as typed.
    std::string as_of;     // "Situation au:", dd/mm/yyyy
    std::string client;    // part of the client's name
    std::string min_days;  // minimum days late, empty for none
    int bucket = 0;        // index in bucket_choices()
    SortBy sort = SortBy::DaysLate;
    View view = View::BySale;

    // "(#F8) Afficher": reads, computes, filters, sorts and builds the rows. On bad input or
    // a failed read the list is emptied.
    void show();
    // Re-sorts or regroups what is shown without reading again.
    void arrange();

    const std::vector<ListRow>& rows() const { return rows_; }
    // The sales shown, in list order (the rows of the by-sale view before its totals).
    const std::vector<const LateSale*>& shown() const { return shown_; }
    // The day shown ("Situation au:" when last shown).
    const std::string& shown_date() const { return shown_date_; }

    // The sale of list row `row` (by-sale view), or nothing (totals, by-client view).
    std::optional<long long> sale_of_row(int row) const;
    // The client of list row `row` in either view.
    std::optional<std::string> client_of_row(int row) const;

    // "(#F2) Imprimer": the list as shown.
    print::PrintOutcome print_list(const std::string& user);
    // "Lettre de relance": one page per client late among those shown, or only the client of
    // `row` when it names one.
    print::PrintOutcome print_letters(std::optional<int> row);
    // "Exporter": the rows shown to a spreadsheet file in `folder`; its path, or "" when it
    // could not be written (reported).
    std::string export_list(const std::string& folder);

  private:
    void build_rows();

    store::Store& store_;
    Operator& op_;
    std::vector<LateSale> all_;
    std::vector<const LateSale*> shown_;  // into all_
    std::vector<ListRow> rows_;
    std::vector<std::string> row_clients_;  // the client code of each row ("" for totals)
    std::string shown_date_;
    long long shown_day_ = 0;
};

// The reminder letters: one page per client, the client's late sales with their arrears.
// Draws nothing and refuses when no client in `sales` is late.
print::PrintOutcome print_reminder_letters(Operator& op, const std::vector<const LateSale*>& sales,
                                           const std::string& as_of);

}  // namespace kelmo::debit

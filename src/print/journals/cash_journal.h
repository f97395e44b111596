// The cash journal tab: the cash balance before the period, every cash movement of the
// period with a running balance, and the period's totals; and the payments journal tab:
// the payments received on sales in the period, by payment mode.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "print/journals/journal_common.h"
#include "print/print_job.h"
#include "util/list_rows.h"

namespace kelmo::journals {

inline constexpr Rgb kCashListBack{168, 206, 246};
inline constexpr Rgb kCashListText{3, 5, 5};
inline constexpr Rgb kCashTotalBack{25, 25, 112};
inline constexpr Rgb kCashTotalText{255, 255, 255};
inline constexpr Rgb kPaymentsListBack{226, 253, 253};
inline constexpr Rgb kPaymentsEdgeBack{164, 164, 164};
inline constexpr Rgb kPaymentsEdgeLabelBack{247, 193, 130};

// Kinds of the documents journal lines come from, as double clicks hand them on.
inline constexpr const char* kCashSaleKind = "BLC";
inline constexpr const char* kInstalmentSaleKind = "BLF";
inline constexpr const char* kReceiptKind = "BR";
inline constexpr const char* kCashOperationKind = "CC";
inline constexpr const char* kClientPaymentKind = "VR";
inline constexpr const char* kSupplierPaymentKind = "VE";

// One movement of the cash journal, amounts in hundredths.
struct CashLine {
    long long day = 0;
    std::string date, label;
    long long receipt = 0, expense = 0;
    std::string kind, number;
};

// The document a journal row names: its kind and number ("" for the opening and totals rows).
struct RowDocument {
    std::string kind;
    long long number = 0;
};

// The cash before the period: opening balance, receipts and expenses of the days before.
struct CashOpening {
    long long opening = 0, receipts = 0, expenses = 0;
    long long balance() const { return opening + receipts - expenses; }
};

std::optional<CashOpening> cash_before(store::Store& store, const Period& period);
// The movements of the period in journal order: by day, then cash sales, first payments,
// purchases, cash register, client payments, supplier payments, each by document number
// and then in the order entered.
// `progress` gets the number of lines gathered as they come.
std::optional<std::vector<CashLine>> cash_lines(
    store::Store& store, const Period& period,
    const std::function<void(size_t)>& progress = {});
// The same movements handed to `take` one by one in journal order, once every statement
// has succeeded (false, with nothing handed, when one failed).
bool for_each_cash_line(store::Store& store, const Period& period,
                        const std::function<void(size_t)>& progress,
                        const std::function<void(CashLine&)>& take);

// The cash journal's rows: the opening balance, the movements with their running balance,
// the totals. A movement is held in a few numbers and indexes into the texts movements
// share; its row's texts are made when it is shown or printed.
class CashRows : public RowSource {
  public:
    // The movements of the period in journal order; nothing when a statement failed
    // (reported) or `progress`, told the number of movements read as they come, asked to
    // stop (false).
    static std::shared_ptr<CashRows> read(store::Store& store, const Period& period,
                                          const std::function<bool(size_t)>& progress);
    // Opens the journal on the cash before the period: the running balances, the opening
    // and totals rows.
    void open_on(const CashOpening& before);

    size_t size() const override { return shown_ ? movements_.size() + 2 : 0; }
    ListRow row(size_t i) const override;
    size_t movements() const { return movements_.size(); }
    CashLine line(size_t i) const;
    std::optional<RowDocument> document(size_t i) const;
    long long receipts() const { return receipts_; }
    long long expenses() const { return expenses_; }

  private:
    struct Movement {
        long long day, number, rowid, receipt, expense, partner, balance;
        uint32_t date, number_text, motif;  // number_text: kOwnDigits or a pool index
        int source;
    };
    static constexpr uint32_t kOwnDigits = UINT32_MAX;
    std::string number_text(const Movement& m) const;
    std::string label(const Movement& m) const;

    std::vector<Movement> movements_;
    TextPool texts_;
    std::unique_ptr<CodeNames> clients_, suppliers_;
    CashOpening before_;
    long long receipts_ = 0, expenses_ = 0;
    bool shown_ = false;
};

class CashJournal {
  public:
    CashJournal(store::Store& store, Operator& op);
    static const std::vector<ListColumn>& columns();

    std::string from, to;  // the period pickers
    int progress = 0;      // 0 to kCashProgressEnd
    std::function<void()> show_progress;
    // Set while the journal is computed (by show_progress): it stops, showing nothing.
    bool stop = false;
    // The totals fields, as shown.
    std::string total_receipts, total_expenses, difference;

    const CashRows& rows() const { return *rows_; }
    // The same rows, for a list view to share.
    std::shared_ptr<const CashRows> shared_rows() const { return rows_; }

    void cash_journal();
    print::PrintOutcome print_cash_journal();
    // The document of list row `row`; nothing for the opening and totals rows.
    std::optional<RowDocument> document_of(int row) const;

  private:
    store::Store& store_;
    Operator& op_;
    std::shared_ptr<const CashRows> rows_ = std::make_shared<CashRows>();
};
inline constexpr int kCashProgressEnd = 300;

// One payment of the payments journal.
struct PaymentLine {
    long long day = 0;
    int source = 0;  // first payments, cash sales, instalments: their order within a day
    long long number = 0;
    std::string kind, date, client, mode, label;
    long long amount = 0;
};

// The payments received in the period in journal order, before the mode filter.
std::optional<std::vector<PaymentLine>> payment_lines(
    store::Store& store, const Period& period,
    const std::function<void(size_t)>& progress = {});
// The same lines handed to `take` one by one in journal order, once every statement has
// succeeded (false, with nothing handed, when one failed).
bool for_each_payment_line(store::Store& store, const Period& period,
                           const std::function<void(size_t)>& progress,
                           const std::function<void(PaymentLine&)>& take);

// The payment modes a journal shows (its three boxes).
struct PaymentModes {
    bool cash = true, cheque = true, debit = true;
};

// The payments journal's rows, then its totals row. A payment is held in a few numbers
// (day, document, amount, client code) and indexes into the texts payments share; its row's
// texts are made when it is shown or printed.
class PaymentRows : public RowSource {
  public:
    // The payments of the period in the modes wanted, in journal order; nothing when a
    // statement failed (reported) or `progress`, told the number of rows read as they come,
    // asked to stop (false).
    static std::shared_ptr<PaymentRows> read(store::Store& store, const Period& period,
                                             PaymentModes modes,
                                             const std::function<bool(size_t)>& progress);

    size_t size() const override { return shown_ ? payments_.size() + 1 : 0; }
    ListRow row(size_t i) const override;
    size_t payments() const { return payments_.size(); }
    PaymentLine line(size_t i) const;
    std::optional<RowDocument> document(size_t i) const;

  private:
    struct Payment {
        long long day, number, tr, rowid, amount, client;
        uint32_t date, mode, number_text;  // number_text: kOwnDigits or a pool index
        int source;
    };
    static constexpr uint32_t kOwnDigits = UINT32_MAX;
    std::string label(const Payment& p) const;

    std::vector<Payment> payments_;
    TextPool texts_;
    std::unique_ptr<CodeNames> names_;
    long long total_ = 0;
    bool shown_ = false;
};

class PaymentsJournal {
  public:
    PaymentsJournal(store::Store& store, Operator& op);
    static const std::vector<ListColumn>& columns();

    std::string from, to;
    bool cash = true, cheque = true, debit = true;  // the three mode boxes
    int progress = 0;
    std::function<void()> show_progress;
    // Set while the journal is computed (by show_progress): it stops, showing nothing.
    bool stop = false;

    const PaymentRows& rows() const { return *rows_; }
    // The same rows, for a list view to share.
    std::shared_ptr<const PaymentRows> shared_rows() const { return rows_; }

    void payments_journal();
    // Ticking a mode box: the list no longer matches the boxes and is emptied.
    void mode_ticked() { rows_ = std::make_shared<PaymentRows>(); }
    print::PrintOutcome print_payments_journal();
    std::optional<RowDocument> document_of(int row) const;

  private:
    store::Store& store_;
    Operator& op_;
    std::shared_ptr<const PaymentRows> rows_ = std::make_shared<PaymentRows>();
};

}  // namespace kelmo::journals

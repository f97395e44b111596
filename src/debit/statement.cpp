// The statement tab: client, file number, the sale's figures and its instalments paid.
#include "debit/statement.h"

#include <set>

#include "debit/vo_record.h"
#include "kit/file_number.h"
#include "kit/rows.h"
#include "kit/typed_amount.h"
#include "store/store.h"
#include "util/numbers.h"
#include "util/text.h"

namespace kelmo::debit {

namespace {
// Shown texts carry one trailing space, as StatementForm's value fields hold them; amounts arrive
// in hundredths and are formatted before the space is added.
std::string shown(const std::string& text) {
    return text + " ";
}
std::string shown_amount(const std::string& hundredths) {
    return format_amount(hundredths) + " ";
}
}  // namespace

DebitStatement::DebitStatement(store::Store& store, Operator& op) : store_(store), op_(op) {}

// Empties the ten value fields, the net that opens the running balance, and the payment list, so a
// later failed lookup leaves nothing stale on screen.
void DebitStatement::clear_document() {
    for (std::string* f :
         {&form.doc_number, &form.date, &form.total, &form.discount, &form.first_payment, &form.net,
          &form.months, &form.monthly, &form.per_month, &form.per_instalment})
        f->clear();
    net_ = 0;
    form.payments.clear();
}

// Only clients with at least one sale in fBLf are listed: the distinct buyer codes are read first,
// then the clients are walked in name order and kept when their code is a buyer. client_codes_ is
// pushed in step with form.clients, so one index names the same client in both. If the buyer read
// fails, the box stays empty.
void DebitStatement::fill_statement_clients() {
    form.clients.clear();
    client_codes_.clear();
    std::set<std::string> buyers;
    if (!store_.for_each(store::kBlf, "SELECT DISTINCT codeclient FROM fBLf", {},
                         [&](const store::Row& r) {
                             buyers.insert(r.text(0));
                             return true;
                         }))
        return;
    store_.for_each(store::kClient, "SELECT CodeClient, nom FROM fclient order by fr_key(nom)", {},
                    [&](const store::Row& r) {
                        if (buyers.count(r.text(0))) {
                            client_codes_.push_back(r.text(0));
                            form.clients.push_back(r.text(1));
                        }
                        return true;
                    });
}

void DebitStatement::choose_statement_client(int index) {
    // Nothing of the previous client may stay on screen under this one's name.
    client_code_.clear();
    form.ccp.clear();
    form.file_number.clear();
    form.file_numbers.clear();
    doc_numbers_.clear();
    clear_document();

    // The index is used only if its entry still equals the box's text. A typed or edited name
    // falls back to the first CodeClient bearing that name, so two clients named alike resolve to
    // the lower code.
    if (index >= 0 && static_cast<size_t>(index) < form.clients.size() &&
        form.clients[index] == form.client) {
        client_code_ = client_codes_[index];
    } else {
        store::Rows found = store_.query(
            store::kClient, "SELECT CodeClient FROM fclient where nom=? order by CodeClient",
            {form.client});
        if (!found.ok() || found.empty()) return;
        client_code_ = found.first();
    }
    // If this lookup fails, client_code_ is already set but the CCP and file numbers stay empty.
    store::Rows client =
        store_.query(store::kClient, "SELECT ccp FROM fclient where codeClient=?", {client_code_});
    if (!client.ok() || client.empty()) return;
    form.ccp = client.first();
    // doc_numbers_ grows in step with form.file_numbers, one entry per sale in numdoc order, so a
    // file number shared by several sales appears once per sale.
    store_.for_each(store::kBlf,
                    "Select numdoc, NumDos FROM fBLf where codeClient=? order by numdoc",
                    {client_code_}, [&](const store::Row& r) {
                        doc_numbers_.push_back(r.text(0));
                        form.file_numbers.push_back(r.text(1));
                        return true;
                    });
}

void DebitStatement::show_statement_document(int index) {
    clear_document();
    if (trim(form.file_number).empty()) return;
    std::string numdoc;
    // A chosen entry whose text still matches maps straight to its numdoc through the parallel
    // list.
    if (index >= 0 && static_cast<size_t>(index) < form.file_numbers.size() &&
        form.file_numbers[index] == form.file_number) {
        numdoc = doc_numbers_[index];
    } else if (!client_code_.empty()) {
        // Typed: the first of the client's sales with that file number.
        const std::string key = kit::file_key(form.file_number);
        // Both sides go through file_key rather than being compared as raw texts; the loop stops
        // at the first match.
        for (size_t i = 0; i < form.file_numbers.size() && numdoc.empty(); ++i)
            if (kit::file_key(form.file_numbers[i]) == key) numdoc = doc_numbers_[i];
    } else {
        // With no client chosen, the file number is looked up across all sales, and the lowest
        // numdoc is taken.
        store::Rows found =
            store_.query(store::kBlf, "Select numdoc FROM fBLf where numdos=? order by numdoc",
                         {form.file_number});
        if (!found.ok() || found.empty()) return;
        numdoc = found.first();
    }
    if (numdoc.empty()) return;
    store::Rows doc = store_.query(store::kBlf, "Select * FROM fBLf where numdoc=?", {numdoc});
    if (!doc.ok() || doc.empty()) return;
    // Fields are read by position in the Select * row: 0 and 1 give the number and date, 5 to 7
    // and 10 the amounts, and 11 to 14 the schedule.
    const store::Row& d = doc[0];
    form.doc_number = shown(d.text(0));
    form.date = shown(d.text(1));
    form.total = shown_amount(d.text(5));
    form.discount = shown_amount(d.text(6));
    form.first_payment = shown_amount(d.text(7));
    form.net = shown_amount(d.text(10));
    form.months = shown(d.text(11));
    form.monthly = shown_amount(d.text(12));
    form.per_month = shown(d.text(13));
    form.per_instalment = shown_amount(d.text(14));
    // net_ keeps the raw net in hundredths for show_statement_payments. It stays 0 whenever no
    // document was found.
    net_ = d.integer(10);
}

void DebitStatement::show_statement_payments() {
    form.payments.clear();
    // The number is taken back from the shown doc_number text, so payments list only after a
    // document was shown or a number was typed there.
    const std::optional<long long> number = kit::typed_document_number(form.doc_number);
    if (!number) return;
    // The balance starts at the net and drops by each payment in date and instalment order. For
    // example, a net of 100000 with payments of 20000 and then 30000 shows balances of 80000 and
    // 50000, formatted as amounts.
    long long balance = net_;
    long long total = 0;
    std::vector<ListRow> rows;
    // On a failed read the form's list stays empty, since rows reaches the form only at the end.
    if (!store_.for_each(store::kBlfVer, "Select * FROM fBlfVer where numdoc=? order by datenum,tr",
                         {to_text(*number)}, [&](const store::Row& r) {
                             const long long paid = r.integer(6);
                             total += paid;
                             balance -= paid;
                             rows.push_back(
                                 kit::make_row({r.text(3), r.text(5), format_amount(paid),
                                                format_amount(balance)}));
                             return true;
                         }))
        return;
    // A totals row follows only when there are payments, and its balance cell repeats the last
    // row's balance.
    if (!rows.empty())
        rows.push_back(
            kit::totals_row({kit::kTotalsCaption, "", format_amount(total), rows.back().cell(3)}));
    form.payments = std::move(rows);
}

}  // namespace kelmo::debit

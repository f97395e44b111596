// The schedule figures of an instalment sale and its validation.
#include "kit/file_number.h"
#include "masters/partners.h"
#include "sales/instalment_common.h"
#include "sales/instalment_sale.h"
#include "store/store.h"
#include "util/dates.h"
#include "util/operator.h"

namespace kelmo::sales {

using detail::cents;
using store::kBlf;
using store::kBlfProd;
using store::kClient;

void InstalmentSale::recompute_instalment_schedule() {
    store::Rows sum = store_.query(kBlfProd, "SELECT sum(mnt) FROM FblfProd where numdoc=?",
                                   {to_text(typed_number())});
    if (!sum.ok()) {  // reported
        for (std::string* f : {&form.total, &form.discount, &form.first_payment, &form.monthly,
                               &form.instalment, &form.remaining})
            f->clear();
        return;
    }
    long long total = whole_value(sum.first());
    long long discount = cents(form.discount);
    long long first = cents(form.first_payment);
    // A month count below one would divide by zero or give negative instalments: it gets
    // the default, like a count that is not a number.
    if (!is_number(form.months) || whole_value(form.months) < 1) form.months = "5";
    long long months = whole_value(form.months);
    long long net = (total - discount) - first;  // 64-bit: a large sale never wraps
    long long monthly = net / months;
    long long per_month = whole_value(form.per_month);
    long long instalment = monthly;
    if (per_month > 0)
        instalment = monthly / per_month;
    else
        form.per_month = "1";
    form.total = format_amount(total);
    form.discount = format_amount(discount);
    form.first_payment = format_amount(first);
    form.net = format_amount(net);
    form.monthly = format_amount(monthly);
    form.instalment = format_amount(instalment);
    form.count_text = form.per_month + " X";
}

bool InstalmentSale::save_instalment_sale() {
    validation_failed_ = false;
    // An empty number asks for a new document; a number typed over the one shown is
    // refused, so that validating never rewrites a sale the operator did not load.
    const bool new_number = trim(form.number).empty() || !is_number(form.number);
    long long owned = 0;
    if (!new_number && !check_number(owned)) {
        validation_failed_ = true;
        return false;
    }
    const std::string mode = trim(form.mode);
    const auto filled_and_not = [](const std::string& text, bool (*check)(std::string_view)) {
        return !trim(text).empty() && !check(text);
    };

    const char* refusal = nullptr;
    if (!is_valid_date(form.date))
        refusal = "Date incorrecte !";
    else if (!is_number(form.months) || whole_value(form.months) < 1)
        refusal = "Nbre de mois incorrect !";
    else if (!is_number(form.per_month))
        refusal = "Nbre de tranches par mois incorrect !";
    else if (!is_amount(form.instalment))
        refusal = "Montant à verser incorrect !";
    else if (!is_amount(form.total))
        refusal = "Montant total blf incorrect !";
    // Empty figures count as 0, as the form stores them; typed ones must be amounts.
    else if (filled_and_not(form.net, is_amount))
        refusal = "Net à payer incorrect !";
    else if (filled_and_not(form.monthly, is_amount))
        refusal = "Mensualité incorrecte !";
    else if (filled_and_not(form.discount, is_amount))
        refusal = "Remise incorrecte !";
    if (!refusal) {
        // Only once the figures above passed does a first payment that is not a number
        // become 0.
        if (!is_number(form.first_payment)) form.first_payment = "0";
        const bool first_above_zero = whole_value(form.first_payment) > 0;
        if (!is_amount(form.first_payment))
            refusal = "1er versement incorrect !";
        else if ((first_above_zero && trim(form.first_date).empty()) ||
                 filled_and_not(form.first_date, is_valid_date))
            refusal = "Date 1er versement incorrecte !";
        else if (first_above_zero && mode.empty())
            refusal = "Mode de 1er versement incorrect !";
        else if (trim(form.file_number).empty())
            refusal = "N° de dossier incorrect !";
        else if (trim(form.client).empty())
            refusal = "Nom de client incorrect !";
        else if (trim(form.ccp).empty())
            refusal = "N° de CCP incorrect !";
    }
    if (refusal) {
        op_.message("Erreur", refusal);
        validation_failed_ = true;
        return false;
    }

    // The header, a client created on the spot and a number allocated here land together,
    // and the insert-or-update decision is taken under the same lock as the write.
    std::vector<int> files = {kBlf, kClient};
    for (int db : store::numbering_files(store::Numbered::InstalmentSale)) files.push_back(db);
    store::Store::Transaction transaction(store_, files);
    const auto failed = [this] {
        validation_failed_ = true;
        return false;
    };
    if (new_number) {
        const std::optional<long long> n = new_instalment_sale_number();
        if (!n) return failed();
        owned = *n;
    }
    const std::string numdoc = to_text(owned);

    const std::string name = trim(form.client);
    const std::string ccp = trim(form.ccp);
    const store::Rows client =
        store_.query(kClient, "SELECT * FROM fclient where nom=? and ccp=?", {name, ccp});
    if (!client.ok()) return failed();
    std::string code = client.empty() ? "" : client[0].text(0);
    // The post office's debits find their sale by its file number: a file number already
    // carried by another client's sale would send his debits astray. The same client's
    // sales share his file number.
    const std::vector<std::string> texts = kit::file_number_texts(kit::file_key(form.file_number));
    std::string sql = "SELECT numdoc, codeclient FROM fBLf where NumDos in (?";
    for (size_t i = 1; i < texts.size(); ++i) sql += ",?";
    sql += ") and numdoc<>? order by numdoc";
    store::Params params(texts.begin(), texts.end());
    params.push_back(numdoc);
    std::string taken;
    if (!store_.for_each(kBlf, sql, params, [&](const store::Row& r) {
            if (!code.empty() && whole_value(r.text(1)) == whole_value(code)) return true;
            taken = r.text(0);
            return false;
        }))
        return failed();
    if (!taken.empty()) {
        op_.message("Erreur", "Le N° de dossier " + trim(form.file_number) +
                                  " est déjà celui du bon N° " + taken + " d'un autre client !");
        return failed();
    }
    if (client.empty()) {
        // No birth date or opening balance on this form: none is recorded.
        const std::optional<std::string> created =
            masters::insert_new_client(store_, {"", name, trim(form.address), trim(form.tel),
                                                trim(form.occupation), "", ccp, "0", "1"});
        if (!created) return failed();
        code = *created;
    }

    const store::Rows header = store_.query(kBlf, "Select * FROM fBLf where numdoc=?", {numdoc});
    if (!header.ok()) return failed();
    if (!header.empty() && !stored_) {
        // The number handed out here was taken meanwhile by another program's sale.
        op_.message("Erreur", "Le N° " + numdoc +
                                  " vient d'être pris par un autre poste : faites NOUVEAU BON !");
        return failed();
    }

    std::string discount = form.discount.empty() ? "0" : form.discount;
    std::string first_date = trim(form.first_date).empty() ? form.date : trim(form.first_date);
    store::Params values{form.date,
                         day_number_text(form.date),
                         code,
                         form.debit_day,
                         to_text(cents(form.total)),
                         to_text(cents(discount)),
                         to_text(cents(form.first_payment)),
                         first_date,
                         mode,
                         to_text(cents(form.net)),
                         to_text(whole_value(form.months)),
                         to_text(cents(form.monthly)),
                         to_text(whole_value(form.per_month)),
                         to_text(cents(form.instalment)),
                         to_text(cents(form.remaining)),
                         trim(form.file_number),
                         numdoc};
    bool written;
    if (!header.empty()) {
        written =
            store_.update(kBlf,
                          "update fBLf set datedoc=?,datenum=?,codeclient=?,jp=?,totblf=?,remise=?,"
                          "firstver=?,datefirstV=?,modep=?,netAPayer=?,NbreMois=?,mensualite=?,"
                          "NbreTranche=?,MntParTranche=?,ResteARemb=?,NumDos=? where numdoc=?",
                          values);
    } else {
        values.insert(values.begin(), numdoc);
        values.pop_back();
        written = store_.update(
            kBlf,
            "insert into fBLf (numdoc,datedoc,datenum,codeclient,Jp,TotBlf,Remise,FirstVer,"
            "DateFirstV,ModeP,netApayer,nbreMois,mensualite,NbreTranche,MntParTranche,"
            "ResteARemb,NumDos) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
            values);
    }
    // A row that could not be written (reported by the store) is not a validated document.
    if (!written || !transaction.commit()) return failed();
    stored_ = true;
    form.number = numdoc;
    form.discount = discount;
    form.first_date = first_date;
    set_client_code(code);
    show_balance();
    return true;
}

}  // namespace kelmo::sales

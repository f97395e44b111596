#include "sales/regularisation.h"

#include "kit/typed_amount.h"
#include "masters/stock.h"
#include "sales/report_common.h"
#include "store/store.h"
#include "util/dates.h"
#include "util/numbers.h"
#include "util/operator.h"
#include "util/text.h"

namespace kelmo::sales {

using store::kBrs;
using store::kProd;

namespace {
// A number typed over the one shown names another regularisation: it is shown first.
std::string not_shown(const std::string& typed) {
    return kit::show_first_refusal("N° BRS", typed);
}
}  // namespace

Regularisation::Regularisation(store::Store& store, Operator& op, store::NumberBook& numbers)
    : store_(store), op_(op), cursor_(store, numbers, store::Numbered::Regularisation) {}

std::optional<long long> Regularisation::new_regularisation_number() {
    return cursor_.allocate();
}

void Regularisation::clear_regularisation_form() {
    for (std::string* f :
         {&form.number, &form.product, &form.quantity_in, &form.quantity_out, &form.obs})
        f->clear();
    cursor_.release();
    loaded_code_.clear();
}

void Regularisation::new_regularisation() {
    clear_regularisation_form();
    form.old_stock.clear();
    form.new_stock.clear();
    form.date = stamp_now().date;
    if (const auto n = new_regularisation_number()) form.number = to_text(*n);
}

void Regularisation::tab_chosen() {
    if (trim(form.number).empty()) new_regularisation();
}

bool Regularisation::quantity_in_given() const {
    const std::optional<long long> q = typed_quantity(form.quantity_in);
    return q && *q > 0;
}

std::optional<long long> Regularisation::number_to_write() {
    const std::string typed = trim(form.number);
    // An empty field asks for a new regularisation; other text that is no number does only
    // when none is shown: typed over a loaded one, it would save a copy under a new number.
    if (!kit::typed_document_number(typed) && (typed.empty() || cursor_.owned() == 0)) {
        const std::optional<long long> n = new_regularisation_number();
        if (n) form.number = to_text(*n);
        return n;
    }
    // Only the document this tab allocated or loaded is written: a number typed over it
    // names another one, which must be loaded first.
    if (!cursor_.owns(typed)) {
        op_.message("Erreur", not_shown(typed));
        return std::nullopt;
    }
    return cursor_.owned();
}

bool Regularisation::validate_regularisation() {
    std::optional<long long> numdoc = number_to_write();
    if (!numdoc) return false;
    const std::string date = trim(form.date);
    const long long day = is_valid_date(date) ? day_number(date) : -1;
    if (day < 0) {
        op_.message("Erreur", "Date incorrecte !");
        return false;
    }
    const std::string product = trim(form.product);
    if (product.empty()) {
        op_.message("Erreur", "Nom de produit incorrect !");
        return false;
    }
    // Quantities are whole hundredths, never negative, and exactly one of them is given.
    const std::optional<long long> qe = typed_quantity(form.quantity_in);
    const std::optional<long long> qs = typed_quantity(form.quantity_out);
    if (!qe || !qs || (*qe == 0 && *qs == 0)) {
        op_.message("Erreur", "Quantité incorrecte !");
        return false;
    }
    if (*qe > 0 && *qs > 0) {
        op_.message("Erreur",
                    "Quantités incorrectes ! Il faut saisir une seule quantité (soit entrée soit "
                    "sortie)");
        return false;
    }
    if (trim(form.obs).empty()) {
        op_.message("Erreur", "Observations incorrecte !");
        return false;
    }
    const store::Rows found = store_.query(kProd, "SELECT * FROM FProd where prod=?", {product});
    if (!found.ok()) return false;
    if (found.empty()) {
        op_.message("Erreur", "Ce produit n'existe pas dans la table !");
        return false;
    }
    const std::string code = found[0].text(0);
    // A regularisation moves one product: moving its quantity to another one would leave
    // the first product's stock changed unchecked and its stored stock stale.
    if (!loaded_code_.empty() && code != loaded_code_) {
        op_.message("Erreur",
                    "Le produit d'un BRS validé ne peut pas être changé ! Supprimez ce BRS puis "
                    "saisissez-en un nouveau.");
        return false;
    }

    // The regularisation and its product's stock land together.
    store::Store::Transaction transaction(store_, masters::kStockFiles);
    if (!transaction.ok()) return false;
    // The number is checked free under the lock of the write that first uses it.
    const long long shown_number = *numdoc;
    numdoc = cursor_.claim();
    if (!numdoc) return false;
    form.number = to_text(*numdoc);
    const store::Rows stored =
        store_.query(kBrs, "SELECT * FROM FBrs where numdoc=?", {to_text(*numdoc)});
    if (!stored.ok()) return false;
    const std::optional<masters::StockBySums> s = masters::product_stock_by_sums(store_, code);
    if (!s) return false;
    // The stock without this document's own quantities, when it is validated again.
    long long before = s->hundredths;
    if (!stored.empty()) before += -stored[0].integer(4) + stored[0].integer(5);
    if (*qs > before) {
        op_.message("Erreur", "Cette quantité dépasse le stock disponible !");
        return false;
    }
    const std::string num = to_text(*numdoc);
    const bool written =
        stored.empty()
            ? store_.update(kBrs,
                            "insert into FBrs (Numdoc,DateDoc,DateNum,CodeProd,Qe,Qs,Obs) "
                            "values(?,?,?,?,?,?,?)",
                            {num, date, to_text(day), code, to_text(*qe), to_text(*qs), form.obs})
            : store_.update(
                  kBrs, "update FBrs set  datedoc=?, datenum=?, qe=?, qs=?, obs=?  where numdoc=?",
                  {date, to_text(day), to_text(*qe), to_text(*qs), form.obs, num});
    if (!written || !masters::recompute_product_stock(store_, code)) return false;
    if (!transaction.commit()) return false;
    cursor_.written();

    form.old_stock = masters::whole_units_text(before);
    form.new_stock = masters::whole_units_text(before + *qe - *qs);
    if (*numdoc != shown_number)
        op_.message("Confirmation", kit::taken_number_note(shown_number, *numdoc));
    op_.message("Confirmation", "BRS validé !");
    clear_regularisation_form();
    return true;
}

void Regularisation::load_regularisation() {
    const std::string typed = trim(form.number);
    clear_regularisation_form();
    form.number = typed;
    form.old_stock.clear();
    form.new_stock.clear();
    const std::optional<long long> typed_n = kit::typed_document_number(typed);
    if (!typed_n) return;
    const long long n = *typed_n;
    const store::Rows rows = store_.query(kBrs, "SELECT * FROM FBrs where numdoc=?", {to_text(n)});
    if (rows.empty()) return;
    const store::Row& r = rows[0];
    const std::string stored_date = date_of_day_number(r.integer(2));
    form.date = stored_date.empty() ? r.text(1) : stored_date;
    const std::string code = r.text(3);
    const long long qe = r.integer(4);
    const long long qs = r.integer(5);
    form.quantity_in = format_amount(qe);
    form.quantity_out = format_amount(qs);
    form.obs = r.text(6);
    form.number = to_text(n);
    // Empty when the product is no longer in the table.
    const store::Rows product =
        store_.query(kProd, "SELECT prod from FProd where codeprod=?", {code});
    if (!product.ok()) return;  // reported; not shown, so not owned
    form.product = product.first();
    cursor_.own(n);
    loaded_code_ = code;
    // The product's stock now, and as it would be without this regularisation.
    if (const auto s = masters::product_stock_by_sums(store_, code)) {
        form.old_stock = masters::whole_units_text(s->hundredths - qe + qs);
        form.new_stock = s->units;
    }
}

void Regularisation::delete_regularisation() {
    const std::string typed = trim(form.number);
    if (typed.empty()) return;
    if (!cursor_.owns(typed)) {
        op_.message("Erreur", not_shown(typed));
        return;
    }
    const std::string num = to_text(cursor_.owned());
    // Never validated: nothing to delete, the form is given up. What another program stored
    // meanwhile under a number handed out here is not this one's.
    if (cursor_.unwritten()) return clear_regularisation_form();
    const store::Rows stored = store_.query(kBrs, "select * FROM FBrs where numdoc=?", {num});
    if (!stored.ok()) return;
    if (stored.empty()) return clear_regularisation_form();
    if (!op_.ask_yes_no("Confirmation", "Voulez-vous vraiment supprimer ce BRS ?")) return;
    const std::string code = stored[0].text(3);
    const long long qe = stored[0].integer(4);
    const long long qs = stored[0].integer(5);
    store::Store::Transaction transaction(store_, masters::kStockFiles);
    if (!transaction.ok()) return;
    if (!store_.update(kBrs, "Delete FROM FBrs where numdoc=?", {num})) return;
    if (!masters::recompute_product_stock(store_, code)) return;
    const std::optional<masters::StockBySums> s = masters::product_stock_by_sums(store_, code);
    if (!s || !transaction.commit()) return;
    // The stock with the regularisation, and without it now.
    form.old_stock = masters::whole_units_text(s->hundredths + qe - qs);
    form.new_stock = s->units;
    clear_regularisation_form();
}

void Regularisation::browse_to(long long n) {
    form.number = to_text(n);
    load_regularisation();
}

void Regularisation::previous_regularisation() {
    if (const auto n = cursor_.previous(kit::typed_document_number(form.number).value_or(0)))
        browse_to(*n);
}

void Regularisation::next_regularisation() {
    if (const auto n = cursor_.next(kit::typed_document_number(form.number).value_or(0)))
        browse_to(*n);
}

}  // namespace kelmo::sales

// The account card tabs "Fiche client" and "Fiche fournisseur" and the global statements
// "Etat global (CLIENTS)" and "Etat global (Fournisseurs)", as plain values. Nothing is
// written.
//
// A client card and the global client statement agree: both count the client's instalment
// sales, instalments paid, cash-sale remainders and payments on the client payment tab, in
// the opening balance as in the period.
#pragma once

#include <string>
#include <vector>

#include "treasury/payments.h"
#include "util/list_rows.h"

namespace kelmo::treasury {

// Colours of the opening and closing rows of a card.
inline constexpr Rgb kCardEndsBack{164, 164, 164};
inline constexpr Rgb kCardEndsHighlight{247, 193, 130};

struct CardForm {
    std::string name;                    // "CLIENT:" / "Client/Fournisseur:" box text
    std::vector<std::string> names;      // its entries
    std::vector<std::string> name_keys;  // the partner code of each entry
    std::string from, to;                // "PERIODE DU: " / "AU: " picker texts
    std::string si;                      // "Solde initial:"
    std::string new_balance;             // "Nouveau solde:"
    int progress = 0;                    // 0 to 300
    std::vector<ListRow> rows;           // date, label, debit, credit, balance, kind, number
};

class AccountCard {
  public:
    AccountCard(store::Store& store, Operator& op, Partner partner);

    CardForm form;
    Partner partner() const { return partner_; }
    static const std::vector<ListColumn>& columns(Partner partner);

    // The operator chose the tab: the names when the box has none.
    void tab_chosen();
    void fill_names();
    // "(#F8) Afficher": client_card or supplier_card. False when refused.
    bool show_card();

  private:
    struct Line;
    std::optional<std::string> find_partner(std::string& si);
    bool client_lines(const std::string& code, long long from, long long to, long long& opening,
                      std::vector<Line>& lines);
    bool supplier_lines(const std::string& code, long long from, long long to, long long& opening,
                        std::vector<Line>& lines);

    store::Store& store_;
    Operator& op_;
    Partner partner_;
};

struct BalancesForm {
    std::string from, to;    // "Période du: " / "au: "
    bool show_zero = true;   // "Afficher les soldes nuls"
    int progress = 0;        // 0 to 2000
    std::string small_text;  // under the list
    std::vector<ListRow> rows;  // N°, name, opening, sales (purchases), discount, paid, balance
};

class GlobalBalances {
  public:
    GlobalBalances(store::Store& store, Operator& op, Partner partner);

    BalancesForm form;
    Partner partner() const { return partner_; }
    static const std::vector<ListColumn>& columns(Partner partner);

    // "(#F8) Afficher": global_client_balances or global_supplier_balances.
    bool show_balances();

  private:
    store::Store& store_;
    Operator& op_;
    Partner partner_;
};

// The period's day numbers, checked in order ("Date debut incorrecte !", "Date fin
// incorrecte !", "Dates incorrectes !"); false with the message shown.
bool check_period(Operator& op, const std::string& from, const std::string& to,
                  long long& from_day, long long& to_day);

}  // namespace kelmo::treasury

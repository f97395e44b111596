/*
 * Turns menu command numbers and toolbar buttons into windows to open, and defines the main menu.
 * dispatch_command first checks the numbered ranges, then the single commands, then the end of
 * session. tool_command maps a button to a command, and tool_tip finds that command's text in
 * main_menu.
 */
#include "app/dispatcher.h"

#include <iterator>
#include <utility>

namespace kelmo::app {

namespace {

// first and last are both inclusive bounds.
struct Range {
    int first;
    int last;
    Window window;
};

// Tested in this order; the selected entry is the number less the range's first.
constexpr Range kRanges[] = {
    {1, 3, Window::Tables},
    {10, 16, Window::Sales},
    {22, 24, Window::Debit},
    {30, 36, Window::Treasury},
    {40, 45, Window::Journals},
    {50, 51, Window::Invoice},
    {61, 62, Window::AccessParameters},
};

}  // namespace

Outcome dispatch_command(int command, gui::Session& session, WindowOpener& opener) {
    for (const Range& range : kRanges) {
        if (command >= range.first && command <= range.last) {
            // For example, command 12 falls in Sales (10–16), so the selected entry is 2.
            session.selected_entry = command - range.first;
            opener.open(range.window, session);
            return Outcome::Continue;
        }
    }
    // Single commands are checked only after every range has failed to match.
    for (const auto& [number, window] :
         {std::pair{kInitialBalancesCommand, Window::InitialBalances},
          std::pair{kBackupCommand, Window::Backup}, std::pair{kRestoreCommand, Window::Restore}}) {
        if (command == number) {
            opener.open(window, session);
            return Outcome::Continue;
        }
    }
    // Either the menu command or the toolbar button's number ends the session.
    if (command == kEndOfSessionCommand || command == kEndOfSessionButtonNumber)
        return Outcome::EndSession;
    // Unmatched numbers, such as 0 or 20, open nothing, and the session goes on.
    return Outcome::Continue;
}

int tool_command(int button) {
    // In the order of the pictures: tables, sales and stock, post office, treasury, reports.
    static constexpr int kCommands[] = {1,  2,  3,  10, 11, 13, 14, 15, 16, 12,
                                        23, 22, 30, 31, 32, 35, 40, 44, 50, kEndOfSessionCommand};
    // For example, the button at kFirstToolButton + 3 gives index 3, which maps to command 10.
    const int i = button - kFirstToolButton;
    // Buttons outside the table give 0, which tool_tip turns into an empty tip.
    if (i < 0 || i >= static_cast<int>(std::size(kCommands))) return 0;
    return kCommands[i];
}

std::string tool_tip(int button) {
    const int command = tool_command(button);
    for (const Menu& menu : main_menu())
        for (const MenuItem& item : menu.items)
            if (command != 0 && item.command == command) return item.text;
    return {};
}

const std::vector<Menu>& main_menu() {
    // The menus are built once, on the first call. The empty {} items sit between groups of
    // entries.
    static const std::vector<Menu> menus = {
        {"Tables",
         {{1, "Table des produits"}, {2, "Table des clients"}, {3, "Table des fournisseurs"}}},
        {"Ventes et réceptions",
         {{10, "Vente par facilité"},
          {11, "Vente ordinaire"},
          {},
          {12, "Journal de vente"},
          {},
          {13, "Achat"},
          {},
          {14, "Fiche de stock"},
          {15, "Mouvement produit"},
          {},
          {16, "Régularisation du stock"}}},
        {"Prélèvement sur compte CCP",
         {{22, "Relevé des opérations"},
          {23, "Importer le fichier délivré par la Poste"},
          {24, "Echéances impayées"}}},
        {"Trésorerie",
         {{30, "Caisse dépenses - recettes"},
          {31, "Versement client"},
          {32, "Versement fournisseur"},
          {33, "Fiche client"},
          {34, "Fiche Fournisseur"},
          {35, "Etat global des soldes clients"},
          {36, "Etat global des soldes fournisseurs"}}},
        {"Rapports et journaux",
         {{40, "Journal de stock"},
          {41, "Journal de caisse"},
          {42, "Journal des réceptions"},
          {43, "Journal des versements"},
          {44, "Marge bénéficiaire"},
          {45, "Journal des Brs"}}},
        {"Factures", {{50, "Facture vente"}}},
        {"Paramètres",
         {{61, "Paramètres d'accès (ADMINISTRATEUR)"},
          {62, "Paramètres d'accès (UTILISATEUR)"},
          {},
          {63, "Configurer les soldes initiaux"},
          {},
          {64, "Sauvegarder les données…"},
          {65, "Restaurer une sauvegarde…"},
          {},
          {99, "Fin de session"}}},
    };
    return menus;
}

int filler_button_count(int numbered_icons_width, int blank_width, int inner_width) {
    if (blank_width <= 0) return 0;  // a missing blank picture would never fill the width
    int count = 0;
    // Blanks are added while the running width stays below inner_width - 50. With icons 900, blank
    // 40 and inner 1000, the widths 900 and 940 pass and 980 does not, so the count is 2.
    for (int width = numbered_icons_width; width < inner_width - 50; width += blank_width) ++count;
    return count;
}

}  // namespace kelmo::app

// One line per working window: the call that builds it, runs it and returns when it closes.
#include "app/dispatch.h"

#include <QCoreApplication>

#include "app/access_parameters_window.h"
#include "app/backups.h"
#include "app/initial_balances_window.h"
#include "debit/debit_window.h"
#include "invoice/invoice_window.h"
#include "masters/tables_window.h"
#include "print/journals/journals_window.h"
#include "sales/sales_window.h"
#include "treasury/treasury_window.h"

namespace kelmo::app {

namespace {

void restore_backup(gui::Session& session) {
    switch (Backups(session.store, session.op).restore(session.user)) {
        case Backups::Restored::No:
            return;
        // Numbers handed out bound the next ones: those of the replaced data no longer do.
        case Backups::Restored::Yes:
            session.numbers = store::NumberBook();
            return;
        case Backups::Restored::StoreLost:
            QCoreApplication::exit(1);
            return;
    }
}

}  // namespace

void ProgramWindows::open(Window window, gui::Session& session) {
    // clang-format off
    switch (window) {
        case Window::Tables:           return masters::tables_window(session, parent_);
        case Window::Sales:            return sales::sales_window(session, parent_);
        case Window::Debit:            return debit::open_debit_window(session, parent_);
        case Window::Treasury:         return treasury::treasury_window(session, parent_);
        case Window::Journals:         return journals::journals_window(session, parent_);
        case Window::Invoice:          return invoice::invoice_window(session, parent_);
        case Window::AccessParameters: return access_parameters_window(session, parent_);
        case Window::InitialBalances:  return initial_balances_window(session, parent_);
        case Window::Backup:           return Backups(session.store, session.op).backup_now();
        case Window::Restore:          return restore_backup(session);
    }
    // clang-format on
}

}  // namespace kelmo::app

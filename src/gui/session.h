// What every working window receives from the application shell.
#pragma once

#include <functional>
#include <string>

#include "store/numbering.h"
#include "store/store.h"
#include "util/operator.h"

namespace kelmo::gui {

// A document a working window can be asked to open on: its kind as the journals name it
// ("BLF", "BLC", "BR" in the Sales and receptions window; "CC", "VR", "VE" in the Treasury
// window) and its number.
struct DocumentRef {
    std::string kind;
    long long number = 0;
};

struct Session {
    store::Store& store;
    Operator& op;
    std::string user;        // the name admitted by the login, printed in footers
    int selected_entry = 0;  // menu item number minus the first number of the window's range

    // Opens the working window that holds `doc` on its tab with the document loaded, and
    // returns when that window is closed (a journal line double-clicked). Set by the
    // program; empty where nothing may be opened.
    std::function<void(const DocumentRef&)> open_document;

    // The last number handed out per document kind since the program started: it bounds the
    // next-number buttons of every window opened during the session.
    store::NumberBook numbers;
};

}  // namespace kelmo::gui

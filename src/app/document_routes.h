// Where a document named by a journal line opens: its working window, on its tab, loaded.
#pragma once

#include <string>

class QWidget;

namespace kelmo::gui {
struct DocumentRef;
struct Session;
}  // namespace kelmo::gui

namespace kelmo::app {

enum class DocumentWindow { None, Sales, Treasury };

// "BLF", "BLC", "BR": the Sales and receptions window; "CC", "VR", "VE": the Treasury window.
DocumentWindow window_for(const std::string& kind);

// Opens the window of `doc` over the window shown (or `parent`) and returns when it closes.
void open_document_window(gui::Session& session, QWidget* parent, const gui::DocumentRef& doc);

}  // namespace kelmo::app

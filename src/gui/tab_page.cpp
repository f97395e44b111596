/*
 * TabPage keeps one tab's tables: Return actions keyed by widget and key actions in registration
 * order, which the window runs through handle_return and handle_key. run brackets an operation
 * with pull and push, and records the running tab in a static pointer so that show_running can
 * push its values before a box appears mid-operation; nested runs restore the outer tab.
 */
#include "gui/tab_page.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <QWidget>

#include "gui/widgets.h"

namespace kelmo::gui {

// Parented to its page, so the tab is deleted together with it.
TabPage::TabPage(QWidget* page) : QObject(page), page_(page) {}

TabPage::~TabPage() {
    // Clearing the static pointer keeps show_running from reaching a destroyed tab.
    if (running_ == this) running_ = nullptr;
}

void TabPage::on_return(QWidget* field, std::function<void()> action) {
    // A second action for the same field replaces the first.
    on_return_[field] = std::move(action);
}

void TabPage::return_moves(QWidget* from, QWidget* to) {
    on_return(from, [to] { focus(to); });
}

void TabPage::return_chain(const std::vector<QWidget*>& fields, std::function<void()> last) {
    // Fields a, b, c: Return in a moves to b, in b to c; c runs `last`, or has no action when
    // `last` is empty.
    for (size_t i = 0; i + 1 < fields.size(); ++i) return_moves(fields[i], fields[i + 1]);
    if (!fields.empty() && last) on_return(fields.back(), std::move(last));
}

void TabPage::on_key(const QKeySequence& keys, std::function<void()> action) {
    // Kept in registration order; when two entries have the same keys, handle_key runs the earlier
    // one.
    keys_.emplace_back(keys, std::move(action));
}

QKeySequence keys_named_in(const QString& caption) {
    // Only a caption that begins with the pattern counts: "(#F12) Valider" gives F12, "Valider
    // (#F12)" gives nothing.
    static const QRegularExpression function_key(R"(^\(#(F\d{1,2})\))");
    if (const auto m = function_key.match(caption); m.hasMatch())
        return QKeySequence::fromString(m.captured(1), QKeySequence::PortableText);
    if (caption.startsWith("(#Alt+#SUP)")) return QKeySequence(Qt::ALT | Qt::Key_Delete);
    return {};
}

void TabPage::on_press(QAbstractButton* button, std::function<void()> action,
                       const QKeySequence& keys) {
    // A key named on the button's caption works as the button does.
    const QKeySequence bound = keys.isEmpty() ? keys_named_in(button->text()) : keys;
    // Explicit keys replace the key named on the caption.
    if (!bound.isEmpty()) on_key(bound, action);
    connect(button, &QAbstractButton::clicked, this, [action] { action(); });
}

bool TabPage::handle_return(QWidget* focus_widget) {
    // Walks up from the focused widget to the nearest ancestor that has an action, stopping before
    // the page itself.
    for (QWidget* w = focus_widget; w && w != page_; w = w->parentWidget()) {
        auto it = on_return_.find(w);
        if (it != on_return_.end()) {
            // The action may replace the table (a tab rebuilt): run a copy.
            const std::function<void()> action = it->second;
            action();
            return true;
        }
    }
    return false;
}

bool TabPage::handle_key(const QKeySequence& keys) {
    for (const auto& [bound, action] : keys_) {
        if (bound == keys) {
            const std::function<void()> copy = action;
            copy();
            return true;
        }
    }
    return false;
}

std::vector<QWidget*> TabPage::return_fields() const {
    std::vector<QWidget*> out;
    // The order follows the map's ordering of pointers, not the order of registration.
    for (const auto& [w, action] : on_return_) out.push_back(w);
    return out;
}

TabPage* TabPage::running_ = nullptr;

void TabPage::run(const std::function<void()>& operation) {
    // pull runs before the operation and push after it; running_ names this tab only while the
    // operation runs.
    pull();
    TabPage* const outer = running_;
    running_ = this;
    operation();
    running_ = outer;
    // pushing_ stays true for the whole of push, so change handlers can ignore the texts it sets.
    pushing_ = true;
    push();
    pushing_ = false;
}

void TabPage::show_running() {
    // Outside any run there is no tab to refresh.
    if (!running_) return;
    running_->pushing_ = true;
    running_->push();
    running_->pushing_ = false;
}

}  // namespace kelmo::gui

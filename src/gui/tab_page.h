// One way to build a working tab: its controls on the tab's page, its table of Return
// actions (the next field, or the field's operation), its function keys, its tab-change
// initialisation, and operations run between the moves of texts to and from its logic.
// The working window dispatches to the tab shown.
#pragma once

#include <QKeySequence>
#include <QObject>
#include <functional>
#include <map>
#include <vector>

class QAbstractButton;
class QWidget;

namespace kelmo::gui {

// The key a button's caption names ("(#F8) Afficher" is F8), or none.
QKeySequence keys_named_in(const QString& caption);

class TabPage : public QObject {
    Q_OBJECT
  public:
    explicit TabPage(QWidget* page);
    ~TabPage() override;
    QWidget* page() const { return page_; }

    // The operator chose this tab (not called for the tab the window opens on).
    virtual void tab_chosen() {}
    // The window opened, whichever tab it shows.
    virtual void window_opened() {}
    // The tab has just been shown (opened on or chosen): the cursor goes to its form.
    virtual void focus_first() {}
    // A report tab whose choice lists are filled by its tab-change initialisation gets it
    // also when the window opens on it, so that it never shows empty lists.
    bool initialised_when_opened_on() const { return initialised_when_opened_on_; }

    // Return in `field` (or a control inside it: a combo box's line edit) runs `action`.
    void on_return(QWidget* field, std::function<void()> action);
    // Return in `from` gives the focus to `to`.
    void return_moves(QWidget* from, QWidget* to);
    // Return in each field moves to the next; in the last it runs `last` (when given).
    void return_chain(const std::vector<QWidget*>& fields, std::function<void()> last = {});
    // `keys` while this tab is shown runs `action`.
    void on_key(const QKeySequence& keys, std::function<void()> action);
    // A click on `button`, and `keys` (by default the key its caption names: "(#F2) Imprimer",
    // "(#Alt+#SUP) Supprimer"), run `action`.
    void on_press(QAbstractButton* button, std::function<void()> action,
                  const QKeySequence& keys = {});

    // The window's dispatch: true when the tab has an action for Return in `focus` or for
    // `keys` (the action has run).
    bool handle_return(QWidget* focus);
    // Before a box is shown in the middle of an operation, the tab running it shows the
    // logic's values as they stand: a confirmation appears over what it confirms.
    static void show_running();
    bool handle_key(const QKeySequence& keys);
    std::vector<QWidget*> return_fields() const;

  protected:
    void initialise_when_opened_on() { initialised_when_opened_on_ = true; }
    // Texts to the logic, the operation, the logic's values back to the controls.
    void run(const std::function<void()>& operation);
    virtual void pull() {}
    virtual void push() {}
    // True while push() sets texts: their change signals are not the operator's typing.
    bool pushing() const { return pushing_; }

  private:
    QWidget* page_;
    std::map<QWidget*, std::function<void()>> on_return_;
    std::vector<std::pair<QKeySequence, std::function<void()>>> keys_;
    bool pushing_ = false;
    bool initialised_when_opened_on_ = false;
    static TabPage* running_;
};

}  // namespace kelmo::gui

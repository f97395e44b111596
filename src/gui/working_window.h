// The frame every working window shares: a maximised modal window with a background
// colour and a tab panel at (10, 10) as large as the desktop less a margin. A tab titled
// " FERMER" closes the window when chosen. The window opens on the selected entry's tab
// without reporting it as a tab change: only a change made by the operator is reported
// (tabChosen, and the tab page's tab_chosen), so the tab the window opens on starts without
// its initialisation.
//
// Each tab's behaviour is a TabPage registered with add_page: the window sends it Return
// (whatever control has the focus: Return never clicks a button here), the function keys
// while it is shown, and its tab-change initialisation.
#pragma once

#include <QColor>
#include <QDate>
#include <QDialog>
#include <QStringList>
#include <functional>
#include <map>

class QTabWidget;

namespace kelmo::gui {

class TabPage;

struct FrameLayout {
    QString title;
    QColor background;
    QStringList tabs;      // in order, captions exactly as shown (" FERMER" closes)
    int width_less = 100;  // the tab panel is the desktop's width less this
    int height_less = 50;  // and its height less this
};

// Shows `window` maximised over the desktop and returns when it is closed. The window is
// first given the desktop's size, so that it fills the screen even where no window
// manager maximises it.
void run_maximised(QDialog& window);

class WorkingWindow : public QDialog {
    Q_OBJECT
  public:
    explicit WorkingWindow(const FrameLayout& frame, QWidget* parent = nullptr);
    ~WorkingWindow() override;

    // The page widget of tab `index`, where the tab's controls are placed.
    QWidget* page(int index) const;
    QTabWidget* tabs() const { return tabs_; }

    // Selects the tab of `entry` (not reported as a change), shows the window maximised and
    // returns when it is closed.
    void run(int entry);
    // The same, on the tab where `show` loaded a document (a journal line asking for it), or
    // on the tab of `entry` when `show` held no such document. The pages learn that the
    // window opened before the document is loaded into them.
    void run_on_document(const std::function<bool()>& show, int entry);

    // Selects a tab as the program does (not reported either).
    void select_tab(int index);

    // The behaviour of tab `index` (owned by its page widget).
    void add_page(int index, TabPage* page);
    TabPage* page_at(int index) const;
    // Tells every page that the window opened (run() does it before showing).
    void opened();

  signals:
    // The operator chose another tab (never emitted for " FERMER", which closes).
    void tabChosen(int index);

  protected:
    // Escape would close the window like a dialog and drop what was typed; the window
    // closes only by its close box or " FERMER".
    void keyPressEvent(QKeyEvent* event) override;
    // Return and the function keys, before the control with the focus sees them.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void on_current_changed(int index);
    // The period shown by the tab being left is kept and handed to the tab coming in.
    void carry_period(int from_index, int to_index);

    QTabWidget* tabs_;
    std::map<int, TabPage*> pages_;
    bool programmatic_ = false;
    bool opened_ = false;
    int shown_ = -1;
    QDate period_from_, period_to_;  // the period last chosen in one of the tabs
};

}  // namespace kelmo::gui

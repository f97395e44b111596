// The controls every working window places at fixed pixel positions, built one way: labels,
// fields, boxes, pickers, buttons, frames and headings, and the moves of texts between them
// and the plain values of the logic classes.
#pragma once

#include <QColor>
#include <QString>
#include <string>
#include <vector>

#include "util/list_rows.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kelmo::gui {

inline constexpr int kFieldHeight = 22;
inline constexpr int kButtonHeight = 28;

QString qs(const std::string& s);
QColor to_qcolor(const Rgb& c);

// Front (text) and, when valid, back colour of a control.
void colours(QWidget* w, const QColor& front, const QColor& back = QColor());

// The tab's heading (screen font 17) at (20, 20).
QLabel* heading(QWidget* page, const QString& text);

// A caption, 22 pixels high; `font` is a screen font number, -1 for the application's.
QLabel* label(QWidget* parent, const QString& text, int x, int y, int width, int font = -1,
              const QColor& front = QColor());

// A text field; `name` is its object name (tests and windows reach it by it).
QLineEdit* field(QWidget* parent, const QString& name, int x, int y, int width,
                 int height = kFieldHeight);
// A field that capitalises what is typed.
QLineEdit* capitals(QWidget* parent, const QString& name, int x, int y, int width);
// A read-only text on a coloured background (codes, stock), out of the Tab order.
QLineEdit* read_only(QWidget* parent, const QString& name, int x, int y, int width,
                     const Rgb& background);

// An editable combo box that keeps what is typed (capitals when asked).
QComboBox* combo(QWidget* parent, const QString& name, int x, int y, int width,
                 bool upper_case = true, int height = kFieldHeight);

// A date picker showing "dd/mm/yyyy", set to today by the program's clock.
QDateEdit* date_picker(QWidget* parent, const QString& name, int x, int y, int width);
// Marks two pickers as a tab's period: the working window hands the period last chosen in
// one of its tabs to the next tab shown.
void mark_period(QDateEdit* from, QDateEdit* to);
inline constexpr const char* kPeriodEnd = "kelmoPeriodEnd";

// A push button; Return never clicks it (Return belongs to the fields' chains).
QPushButton* button(QWidget* parent, const QString& caption, int x, int y, int width,
                    int height = kButtonHeight);
// A square picture button (image `picture`) with its tool tip, out of the Tab order.
QPushButton* picture_button(QWidget* parent, const QString& name, int picture, int x, int y,
                            int size, const QString& tool_tip);

QCheckBox* check_box(QWidget* parent, const QString& caption, int x, int y, int width,
                     bool checked = false);
QRadioButton* option(QWidget* parent, const QString& caption, int x, int y, int width);
QProgressBar* progress_bar(QWidget* parent, int x, int y, int width, int maximum,
                           int height = 15);

// A flat frame around a group of controls, drawn behind them.
QFrame* frame(QWidget* parent, int x, int y, int width, int height);

// The flags of every working window: a window with system menu, minimise, maximise and
// close buttons.
void set_window_flags(QWidget* window);

// --- Texts between controls and plain values --------------------------------------------
std::string text_of(const QLineEdit* f);
std::string text_of(const QComboBox* b);
std::string text_of(const QDateEdit* d);
// Only a changed text is set, so that the cursor of the field being typed in stays put.
void set_text(QLineEdit* f, const std::string& s);
void set_text(QLabel* l, const std::string& s);
// A long designation or name shows from its first letter, not its end.
void show_from_start(QLineEdit* f, const std::string& s);
// The box's entries (replaced when they differ) and its edit text.
void set_entries(QComboBox* b, const std::vector<std::string>& entries, const std::string& text);
// A picker takes only a real date; anything else leaves it as it was.
void set_date(QDateEdit* d, const std::string& date);

// Gives `w` the focus, its text selected so that typing replaces it.
void focus(QWidget* w);
// A payment mode waiting for its number ("CHEQUE N°") gets the focus with the cursor after
// "N° ", so that the number is typed straight away; any other text is left alone.
void focus_after_number(QLineEdit* f);

}  // namespace kelmo::gui

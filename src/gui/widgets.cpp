/*
 * Builds the Qt controls that the working windows place at fixed pixel positions, and moves texts
 * between those controls and plain std::string values. Each builder creates its control as a child
 * of the given parent, sets the object name and geometry, and returns it, so the parent's object
 * tree owns it. Dates cross the boundary as "dd/MM/yyyy" strings. DateField reads a date typed
 * whole through read_typed_date, and text_of and set_date convert at either side. The set_ helpers
 * write only a text that differs, and the focus helpers select the text or place the cursor so
 * that typing carries on where the operator expects.
 */
#include "gui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include "gui/catalogue.h"
#include "gui/upper_case.h"
#include "kit/pay_mode.h"
#include "util/dates.h"

namespace kelmo::gui {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

QColor to_qcolor(const Rgb& c) {
    return QColor(c.r, c.g, c.b);
}

// An invalid colour, such as the default QColor(), leaves its roles as they were. The front colour
// covers the window, field and button text roles, so one call serves labels, fields and buttons
// alike. A back colour also switches on auto-fill, without which a label would not paint its
// Window role.
void colours(QWidget* w, const QColor& front, const QColor& back) {
    QPalette pal = w->palette();
    if (front.isValid()) {
        pal.setColor(QPalette::WindowText, front);
        pal.setColor(QPalette::Text, front);
        pal.setColor(QPalette::ButtonText, front);
    }
    if (back.isValid()) {
        pal.setColor(QPalette::Window, back);
        pal.setColor(QPalette::Base, back);
        w->setAutoFillBackground(true);
    }
    w->setPalette(pal);
}

// The object name "heading" lets styles and tests find it. With no width given, adjustSize sizes
// the label to its text.
QLabel* heading(QWidget* page, const QString& text) {
    auto* l = new QLabel(text, page);
    l->setObjectName("heading");
    l->setFont(screen_font(17));
    l->move(20, 20);
    l->adjustSize();
    return l;
}

// A negative font keeps the inherited font. The height is always kFieldHeight, whatever font is
// chosen.
QLabel* label(QWidget* parent, const QString& text, int x, int y, int width, int font,
              const QColor& front) {
    auto* l = new QLabel(text, parent);
    if (font >= 0) l->setFont(screen_font(font));
    l->setGeometry(x, y, width, kFieldHeight);
    if (front.isValid()) colours(l, front);
    return l;
}

QLineEdit* field(QWidget* parent, const QString& name, int x, int y, int width, int height) {
    auto* f = new QLineEdit(parent);
    f->setObjectName(name);
    f->setGeometry(x, y, width, height);
    return f;
}

QLineEdit* capitals(QWidget* parent, const QString& name, int x, int y, int width) {
    QLineEdit* f = field(parent, name, x, y, width);
    make_upper_case(f);
    return f;
}

// NoFocus keeps the field out of both Tab and click focus. Only the Base role is recoloured, so
// the text keeps the palette's own colour.
QLineEdit* read_only(QWidget* parent, const QString& name, int x, int y, int width,
                     const Rgb& background) {
    QLineEdit* f = field(parent, name, x, y, width);
    f->setReadOnly(true);
    f->setFocusPolicy(Qt::NoFocus);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Base, to_qcolor(background));
    f->setPalette(pal);
    return f;
}

// The box is editable with NoInsert: any text may be typed, but Return never adds it to the list,
// so the entries stay exactly as set_entries placed them.
QComboBox* combo(QWidget* parent, const QString& name, int x, int y, int width, bool upper_case,
                 int height) {
    auto* b = new QComboBox(parent);
    b->setObjectName(name);
    b->setEditable(true);
    b->setInsertPolicy(QComboBox::NoInsert);
    b->setGeometry(x, y, width, height);
    if (upper_case) make_upper_case(b);
    return b;
}

namespace {

// Returns nothing when read_typed_date cannot read the text. Otherwise its year, month and day
// become a QDate.
std::optional<QDate> typed_date(const QString& text) {
    const auto d = read_typed_date(text.toStdString());
    if (!d) return std::nullopt;
    return QDate(d->year, d->month, d->day);
}

// A date field that reads a date typed whole, the way people type it ("1/1/25", "01012025"),
// instead of one section at a time: the plain QDateEdit sends each digit to the section under
// the cursor, so a typed day never takes. Up and Down move by a day; the calendar still pops up.
class DateField : public QDateEdit {
  public:
    using QDateEdit::QDateEdit;

    // Moves the whole date by days, whatever section holds the cursor. addDays rolls over month
    // and year ends, so one step Up from the last day of a month gives the first day of the next.
    void stepBy(int steps) override { setDate(date().addDays(steps)); }

  protected:
    // Up and Down are always offered, since stepBy moves the whole date instead of one section
    // that could sit at its limit.
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

    // Leaving the field with a date that cannot be read keeps it as typed (the plain field
    // would put back the last date without a word): the operation then refuses it.
    void focusOutEvent(QFocusEvent* event) override {
        if (typed_date(text())) {
            QDateEdit::focusOutEvent(event);
        } else {
            // Calls QWidget's handler directly, so QAbstractSpinBox's focus-out processing is
            // skipped entirely.
            QWidget::focusOutEvent(event);
        }
    }

    void keyPressEvent(QKeyEvent* event) override {
        // Select All is applied to the inner line edit, so the whole text is selected rather than
        // one section.
        if (event->matches(QKeySequence::SelectAll)) {
            lineEdit()->selectAll();
            return;
        }
        const QString t = event->text();
        const bool typing = (!t.isEmpty() && t.at(0).isPrint()) ||
                            event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
        // Plain text editing: the sections of QDateEdit stay out of the way.
        if (typing) {
            // QAbstractSpinBox's handler edits the line edit as free text, bypassing
            // QDateTimeEdit's section logic. validate then judges the whole text.
            QAbstractSpinBox::keyPressEvent(event);
            return;
        }
        // Other keys, such as arrows, Tab and Page keys, keep QDateEdit's handling, which is how
        // Up and Down reach stepBy.
        QDateEdit::keyPressEvent(event);
    }

    // A readable date is Acceptable. A half-typed text of at most ten digits, slashes, dashes,
    // dots or spaces is Intermediate, so typing can go on. Anything else, such as a letter or an
    // eleventh character, is Invalid and the keystroke is refused.
    QValidator::State validate(QString& input, int&) const override {
        if (typed_date(input)) return QValidator::Acceptable;
        static const QRegularExpression partial("^[0-9/\\-. ]{0,10}$");
        return partial.match(input).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
    }

    // Rewrites a readable date in the display format. An unreadable text is left untouched.
    void fixup(QString& input) const override {
        if (const auto d = typed_date(input)) input = d->toString("dd/MM/yyyy");
    }

    QDateTime dateTimeFromText(const QString& text) const override {
        // An unreadable text yields the current date rather than an invalid one. The time is fixed
        // at midnight.
        return QDateTime(typed_date(text).value_or(date()), QTime(0, 0));
    }
};

}  // namespace

QDateEdit* date_picker(QWidget* parent, const QString& name, int x, int y, int width) {
    const LocalDateTime now = local_now();  // the program's clock, fixed in tests
    // Built as a DateField so that typed dates are read whole. The display format matches the
    // "dd/MM/yyyy" used by text_of and set_date.
    auto* d = new DateField(QDate(now.date.year, now.date.month, now.date.day), parent);
    d->setObjectName(name);
    d->setDisplayFormat("dd/MM/yyyy");
    d->setCalendarPopup(true);
    d->setGeometry(x, y, width, kFieldHeight);
    return d;
}

// Tags each picker with a dynamic property. WorkingWindow finds them by searching a page's
// children, and it takes the first picker found for each end.
void mark_period(QDateEdit* from, QDateEdit* to) {
    from->setProperty(kPeriodEnd, "from");
    to->setProperty(kPeriodEnd, "to");
}

// The object name is the caption, so tests reach the button by its caption. With both default
// flags off, Return pressed in a dialog never clicks it.
QPushButton* button(QWidget* parent, const QString& caption, int x, int y, int width,
                    int height) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(caption);
    b->setGeometry(x, y, width, height);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QPushButton* picture_button(QWidget* parent, const QString& name, int picture_number, int x,
                            int y, int size, const QString& tool_tip) {
    // Built with an empty caption and then renamed, since button names a control after its
    // caption.
    QPushButton* b = button(parent, QString(), x, y, size, size);
    b->setObjectName(name);
    b->setIcon(QIcon(picture(picture_number)));
    // The icon sits two pixels inside each edge: a 32-pixel button gets a 28-pixel icon.
    b->setIconSize(QSize(size - 4, size - 4));
    b->setToolTip(tool_tip);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QCheckBox* check_box(QWidget* parent, const QString& caption, int x, int y, int width,
                     bool checked) {
    auto* c = new QCheckBox(caption, parent);
    // The object name is the caption, as for buttons.
    c->setObjectName(caption);
    c->setGeometry(x, y, width, kFieldHeight);
    c->setChecked(checked);
    return c;
}

QRadioButton* option(QWidget* parent, const QString& caption, int x, int y, int width) {
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(caption);
    o->setGeometry(x, y, width, kFieldHeight);
    return o;
}

// The bar starts empty at 0 of `maximum` and shows no percentage text.
QProgressBar* progress_bar(QWidget* parent, int x, int y, int width, int maximum, int height) {
    auto* p = new QProgressBar(parent);
    p->setGeometry(x, y, width, height);
    p->setRange(0, maximum);
    p->setValue(0);
    p->setTextVisible(false);
    return p;
}

QFrame* frame(QWidget* parent, int x, int y, int width, int height) {
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::Box);
    f->setFrameShadow(QFrame::Plain);
    f->setGeometry(x, y, width, height);
    // lower() puts the frame at the bottom of the parent's stacking order, so controls created
    // before it still draw above it.
    f->lower();
    return f;
}

void set_window_flags(QWidget* window) {
    // setWindowFlags replaces every earlier flag with exactly this set.
    window->setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                           Qt::WindowCloseButtonHint);
}

std::string text_of(const QLineEdit* f) {
    return f->text().toStdString();
}
std::string text_of(const QComboBox* b) {
    return b->currentText().toStdString();
}
std::string text_of(const QDateEdit* d) {
    // A date typed in another form reads as "dd/mm/yyyy"; an impossible one is handed on as
    // typed, so that the operation refuses it with its field's message.
    if (const auto typed = typed_date(d->text()))
        return typed->toString("dd/MM/yyyy").toStdString();
    return d->text().toStdString();
}

void set_text(QLineEdit* f, const std::string& s) {
    const QString q = qs(s);
    if (f->text() != q) f->setText(q);
}

void set_text(QLabel* l, const std::string& s) {
    const QString q = qs(s);
    if (l->text() != q) l->setText(q);
}

// setText leaves the cursor at the end, which scrolls a long text to its end; moving the cursor to
// 0 scrolls back to the first letter. Unlike set_text, the text is set even when unchanged.
void show_from_start(QLineEdit* f, const std::string& s) {
    f->setText(qs(s));
    f->setCursorPosition(0);
}

// Compares the entries item by item so that an unchanged list is not cleared; clearing would reset
// the current index and the edit text. A box already holding {"A","B"} given {"A","B"} keeps its
// items, and only the edit text may change.
void set_entries(QComboBox* b, const std::vector<std::string>& entries, const std::string& text) {
    bool same = b->count() == static_cast<int>(entries.size());
    for (int i = 0; same && i < b->count(); ++i) same = b->itemText(i) == qs(entries[i]);
    if (!same) {
        b->clear();
        for (const std::string& e : entries) b->addItem(qs(e));
    }
    const QString q = qs(text);
    if (b->currentText() != q) b->setEditText(q);
}

void set_date(QDateEdit* d, const std::string& date) {
    // Only the strict dd/MM/yyyy form is read. An impossible day such as "31/02/2025", or an empty
    // text, gives an invalid QDate, and the picker keeps its date.
    const QDate value = QDate::fromString(qs(date), "dd/MM/yyyy");
    if (value.isValid()) d->setDate(value);
}

void focus(QWidget* w) {
    w->setFocus(Qt::OtherFocusReason);
    // A combo box's text is selected through its line edit. Any other widget only receives the
    // focus.
    if (auto* f = qobject_cast<QLineEdit*>(w)) f->selectAll();
    if (auto* b = qobject_cast<QComboBox*>(w); b && b->lineEdit()) b->lineEdit()->selectAll();
}

void focus_after_number(QLineEdit* f) {
    // Acts only when mode_lacks_number says the text still waits for its number. Trailing spaces
    // are trimmed and exactly one is added, so "X N°   " becomes "X N° ". deselect clears any
    // selection that setFocus may leave, and the cursor goes to the very end.
    if (!f || !kit::mode_lacks_number(f->text().toStdString())) return;
    QString text = f->text().trimmed();
    f->setText(text + " ");
    f->setFocus(Qt::OtherFocusReason);
    f->deselect();
    f->setCursorPosition(f->text().size());
}

}  // namespace kelmo::gui

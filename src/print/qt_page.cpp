/*
 * Implements Page on Qt paint devices through a QPainter, along with the two targets that produce
 * such pages: a system printer picked in the print dialog and a PDF writer. A QtPage either owns
 * its device (begin) or paints on one owned elsewhere (begin_on, used by the preview). Its Impl
 * holds the painter, the fonts created by number, the selected font and the current colours. Fonts
 * must be created with create_font before select_font can pick them, and each drawing call does
 * nothing once the painter is inactive.
 */
#include "print/qt_page.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>

#include <map>

#include "gui/catalogue.h"

namespace kelmo::print {

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}
QColor qcolor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

}  // namespace

struct QtPage::Impl {
    // owned is declared before painter, so the painter is destroyed before the device it paints
    // on.
    std::unique_ptr<QPagedPaintDevice> owned;
    QPagedPaintDevice* device = nullptr;
    QPainter painter;
    std::map<int, QFont> fonts;
    QFont font;
    QColor front = Qt::black, back = Qt::white, draw = Qt::black;
};

QtPage::QtPage(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}

QtPage::~QtPage() {
    end_job();
}

// The reference is taken before the move; if the painter cannot begin, the device is released when
// this function returns.
std::unique_ptr<QtPage> QtPage::begin(std::unique_ptr<QPagedPaintDevice> device) {
    QPagedPaintDevice& on = *device;
    auto page = begin_on(on);
    if (page) page->d_->owned = std::move(device);
    return page;
}

std::unique_ptr<QtPage> QtPage::begin_on(QPagedPaintDevice& device) {
    gui::install_font_substitutions();
    auto impl = std::make_unique<Impl>();
    impl->device = &device;
    if (!impl->painter.begin(impl->device)) return nullptr;
    impl->painter.setRenderHint(QPainter::SmoothPixmapTransform);
    impl->painter.setRenderHint(QPainter::TextAntialiasing);
    return std::unique_ptr<QtPage>(new QtPage(std::move(impl)));
}

int QtPage::width() const {
    return d_->device->width();
}
int QtPage::height() const {
    return d_->device->height();
}

// Falls back to 96 when there is no primary screen, or when the screen reports zero or less after
// rounding.
int QtPage::screen_logical_dpi() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 96;
    int dpi = qRound(screen->logicalDotsPerInch());
    return dpi > 0 ? dpi : 96;
}

void QtPage::create_font(int number, const FontSpec& wanted) {
    QFont font(q(wanted.face));
    // An em height below 1 is drawn at 1 pixel.
    font.setPixelSize(std::max(1, wanted.em_height));
    font.setWeight(wanted.bold ? QFont::Bold : QFont::Normal);
    // No ligatures: "ti" or "fi" drawn as one glyph would not read back as text from a PDF,
    // and a printout draws characters, not typography.
    font.setStyleHint(
        QFont::SansSerif,
        QFont::StyleStrategy((wanted.proof_quality ? QFont::PreferQuality : QFont::PreferDefault) |
                             QFont::PreferNoShaping));
    d_->fonts[number] = font;
}

void QtPage::select_font(int number) {
    // An unknown number keeps the previous font, which is a default QFont until one is selected.
    auto it = d_->fonts.find(number);
    if (it != d_->fonts.end()) d_->font = it->second;
}

void QtPage::set_text_colours(Rgb front, Rgb back) {
    d_->front = qcolor(front);
    d_->back = qcolor(back);
}

void QtPage::set_draw_colour(Rgb colour) {
    d_->draw = qcolor(colour);
}

void QtPage::text(int x, int y, const std::string& text) {
    if (!d_->painter.isActive() || text.empty()) return;
    const QString s = q(text);
    // Metrics are measured against the device, so widths match its resolution; text_width uses the
    // same measurement.
    QFontMetrics fm(d_->font, d_->device);
    QPainter& p = d_->painter;
    p.setFont(d_->font);
    // An opaque cell behind the text, as tall as the font's line.
    p.fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()), d_->back);
    p.setPen(d_->front);
    // y is the top of the text: the baseline sits at y plus the ascent.
    p.drawText(QPoint(x, y + fm.ascent()), s);
}

int QtPage::text_width(const std::string& text) {
    QFontMetrics fm(d_->font, d_->device);
    return fm.horizontalAdvance(q(text));
}

void QtPage::line(int x1, int y1, int x2, int y2) {
    if (!d_->painter.isActive()) return;
    QPen pen(d_->draw);
    pen.setWidth(1);
    // A cosmetic pen stays one device pixel wide whatever the painter's transform.
    pen.setCosmetic(true);
    d_->painter.setPen(pen);
    d_->painter.drawLine(x1, y1, x2, y2);
}

void QtPage::box(int left, int top, int right, int bottom) {
    box(left, top, right, bottom, Rgb{d_->draw.red(), d_->draw.green(), d_->draw.blue()});
}

void QtPage::box(int left, int top, int right, int bottom, Rgb colour) {
    if (!d_->painter.isActive()) return;
    // A QRect built from two corners includes the second corner, so subtracting 1 makes right and
    // bottom exclusive: box(10, 10, 20, 20) fills 10 x 10 pixels.
    d_->painter.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), qcolor(colour));
}

void QtPage::picture(int image, int x, int y, int w, int h) {
    if (!d_->painter.isActive()) return;
    const QPixmap& pixmap = gui::picture(image);
    // An unknown or empty picture draws nothing.
    if (pixmap.isNull()) return;
    d_->painter.drawPixmap(QRect(x, y, w, h), pixmap);
}

void QtPage::new_page() {
    if (d_->painter.isActive()) d_->device->newPage();
}

void QtPage::end_job() {
    // Guarded on both d_ and the painter, so a second call, or the destructor after an explicit
    // end, does nothing.
    if (d_ && d_->painter.isActive()) d_->painter.end();
}

SystemPrinter::SystemPrinter(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}
SystemPrinter::~SystemPrinter() = default;

std::unique_ptr<Page> SystemPrinter::start_job(const std::string& job_name) {
    // A second call finds printer_ already handed to the first page and returns null.
    if (!printer_) return nullptr;
    printer_->setDocName(q(job_name));
    // A printer starts one job: the page owns it from here.
    return QtPage::begin(std::move(printer_));
}

std::unique_ptr<Page> PdfFile::start_job(const std::string& job_name) {
    // Each call writes a new file at path_ with zero margins, so this Page covers the whole A4
    // sheet.
    auto writer = std::make_unique<QPdfWriter>(q(path_));
    writer->setResolution(dpi_);
    writer->setPageSize(QPageSize(QPageSize::A4));
    writer->setPageOrientation(QPageLayout::Portrait);
    writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    writer->setTitle(q(job_name));
    writer->setCreator("Kelmov2");
    return QtPage::begin(std::move(writer));
}

std::unique_ptr<PrintTarget> show_printer_dialog(QWidget* parent) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setFullPage(false);
    QPrintDialog dialog(printer.get(), parent);
    dialog.setWindowTitle("Imprimer");
    // Every page is printed: no range, selection or current-page choice.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // A cancelled dialog yields no target; run_print_job reports that as Cancelled, and the
    // preview simply stays open.
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    printer->setPrintRange(QPrinter::AllPages);
    return std::make_unique<SystemPrinter>(std::move(printer));
}

}  // namespace kelmo::print

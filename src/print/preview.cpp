/*
 * Shows a printout's pages in a modal Qt preview dialog before anything is printed, and from there
 * sends the same drawing to a printer chosen in a dialog or to a PDF file. PreviewTarget is the
 * PrintTarget that run_print_job receives: it does all its work in draw_job, which opens a
 * PreviewWindow and maps what happened there to Sent, Refused or Cancelled. The window keeps the
 * draw callback and calls it again, through a new Page, for each repaint of its own QPrinter and
 * for each target chosen; send runs one such job on any target.
 */
#include "print/preview.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSize>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "print/layout.h"
#include "print/qt_page.h"

namespace kelmo::print {

namespace {

using Draw = std::function<void(Page&)>;

// Draws the whole job on `target`: whether it was sent.
bool send(PrintTarget& target, const std::string& job_name, const Draw& draw) {
    // A null page means the target would not start the job; returning false lets the caller tell a
    // refused job from a sent one.
    std::unique_ptr<Page> page = target.start_job(job_name);
    if (!page) return false;
    draw(*page);
    page->end_job();
    return true;
}

class PreviewWindow : public QDialog {
  public:
    PreviewWindow(Operator& op, QWidget* parent, const PrinterChoice& printers,
                  const std::string& job_name, const std::string& document, const Draw& draw)
        : QDialog(parent), op_(op), printers_(printers), job_name_(job_name),
          document_(document), draw_(draw) {
        setWindowTitle(QString::fromStdString("Aperçu avant impression - " + document));
        printer_.setPageSize(QPageSize(QPageSize::A4));
        printer_.setPageOrientation(QPageLayout::Portrait);
        printer_.setFullPage(false);
        // The preview paints onto its own A4 portrait QPrinter, set up with the same page size,
        // orientation and full-page setting that show_printer_dialog starts from.
        view_ = new QPrintPreviewWidget(&printer_, this);
        connect(view_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
            // begin_on leaves the preview's printer owned by this window; draw_ is the callback
            // passed to draw_job, which in run_print_job loads the print fonts on each new page
            // before drawing.
            if (auto page = QtPage::begin_on(*printer)) {
                draw_(*page);
                page->end_job();
            }
        });
        // previewChanged follows each repaint, so the label tracks the current page count.
        connect(view_, &QPrintPreviewWidget::previewChanged, this, [this] { show_page_number(); });

        auto* bar = new QHBoxLayout;
        auto tool = [&](const QString& text, const QString& tip, auto slot) {
            auto* b = new QToolButton(this);
            b->setText(text);
            b->setToolTip(tip);
            connect(b, &QToolButton::clicked, this, slot);
            bar->addWidget(b);
            return b;
        };
        tool("−", "Réduire", [this] { view_->zoomOut(); });
        tool("+", "Agrandir", [this] { view_->zoomIn(); });
        tool("Largeur", "Ajuster à la largeur", [this] { view_->fitToWidth(); });
        tool("Page entière", "Afficher la page entière", [this] { view_->fitInView(); });
        bar->addSpacing(16);
        tool("◀", "Page précédente", [this] { go_to(view_->currentPage() - 1); });
        page_label_ = new QLabel(this);
        bar->addWidget(page_label_);
        tool("▶", "Page suivante", [this] { go_to(view_->currentPage() + 1); });
        bar->addStretch();
        print_ = new QPushButton("Imprimer…", this);
        save_ = new QPushButton("Enregistrer en PDF…", this);
        auto* close = new QPushButton("Fermer", this);
        print_->setDefault(true);
        connect(print_, &QPushButton::clicked, this, [this] { print(); });
        connect(save_, &QPushButton::clicked, this, [this] { save_pdf(); });
        connect(close, &QPushButton::clicked, this, &QDialog::reject);
        for (QPushButton* b : {print_, save_, close}) bar->addWidget(b);

        auto* layout = new QVBoxLayout(this);
        layout->addLayout(bar);
        layout->addWidget(view_, 1);
        // The 900 x 700 size is what the dialog returns to when it is no longer maximised.
        resize(900, 700);
        setWindowState(windowState() | Qt::WindowMaximized);
    }

    bool sent() const { return sent_; }
    bool refused() const { return refused_; }

  private:
    // Pages are numbered from 1. A request past either end leaves the current page unchanged but
    // still refreshes the label.
    void go_to(int page) {
        if (page >= 1 && page <= view_->pageCount()) view_->setCurrentPage(page);
        show_page_number();
    }
    void show_page_number() {
        page_label_->setText(
            QString("Page %1 / %2").arg(view_->currentPage()).arg(view_->pageCount()));
    }
    // The printer dialog; the job goes to the printer chosen and the preview closes.
    void print() {
        // A null target means the printer dialog was cancelled, and the preview stays open. A job
        // the printer would not start sets refused_ and also keeps the preview open, so another
        // printer or a PDF can still be tried.
        std::unique_ptr<PrintTarget> printer = printers_ ? printers_(this) : nullptr;
        if (!printer) return;
        if (send(*printer, job_name_, draw_)) {
            sent_ = true;
            accept();
        } else {
            refused_ = true;
        }
    }
    // A PDF file under the proposed name; the preview stays open (to print it as well).
    void save_pdf() {
        std::optional<std::string> path = op_.choose_save_file(
            "Enregistrer en PDF", "Fichiers PDF (*.pdf)", document_ + ".pdf");
        // A cancelled or empty file choice does nothing. The suffix test ignores case:
        // "Facture-12" becomes "Facture-12.pdf", while "a.PDF" stays as it is.
        if (!path || path->empty()) return;
        std::string file = *path;
        if (!QString::fromStdString(file).endsWith(".pdf", Qt::CaseInsensitive)) file += ".pdf";
        PdfFile pdf(file);
        if (send(pdf, job_name_, draw_)) {
            // Once a PDF sets sent_, draw_job reports Sent when the preview is later closed.
            sent_ = true;
        } else {
            op_.message("Erreur", "Le fichier " + file + " ne peut pas être écrit ! ");
        }
    }

    Operator& op_;
    PrinterChoice printers_;
    std::string job_name_, document_;
    Draw draw_;
    QPrinter printer_{QPrinter::HighResolution};
    QPrintPreviewWidget* view_ = nullptr;
    QLabel* page_label_ = nullptr;
    QPushButton *print_ = nullptr, *save_ = nullptr;
    bool sent_ = false, refused_ = false;
};

class PreviewTarget : public PrintTarget {
  public:
    PreviewTarget(Operator& op, QWidget* parent, PrinterChoice printers)
        : op_(op), parent_(parent), printers_(std::move(printers)) {}

    // Every job goes through draw_job; a page to draw once has nowhere to go.
    std::unique_ptr<Page> start_job(const std::string&) override { return nullptr; }

    std::optional<JobEnd> draw_job(const std::string& job_name, const std::string& document,
                                   const Draw& draw) override {
        // exec blocks until the window closes. Sent takes priority over Refused, so a refused
        // printer followed by a saved PDF still counts as sent; a window closed with neither gives
        // Cancelled.
        PreviewWindow window(op_, parent_, printers_, job_name, document, draw);
        window.exec();
        if (window.sent()) return JobEnd::Sent;
        return window.refused() ? JobEnd::Refused : JobEnd::Cancelled;
    }

  private:
    Operator& op_;
    QWidget* parent_;
    PrinterChoice printers_;
};

}  // namespace

std::unique_ptr<PrintTarget> preview_target(Operator& op, QWidget* parent, PrinterChoice printers) {
    // An empty choice falls back to the real printer dialog.
    if (!printers) printers = show_printer_dialog;
    return std::make_unique<PreviewTarget>(op, parent, std::move(printers));
}

}  // namespace kelmo::print

// The print preview every printout opens first: its pages on screen, "Imprimer…" (the
// printer dialog, here a scripted choice) and "Enregistrer en PDF…" under the proposed name.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "print/layout.h"
#include "print/preview.h"
#include "print/print_job.h"
#include "print/qt_page.h"
#include "support/scripted_operator.h"

using namespace kelmo;

class PreviewTest : public QObject {
    Q_OBJECT

  private:
    // Runs `act` on the preview once it is shown.
    static void when_preview_shows(std::function<void(QDialog*)> act) {
        // The preview is modal and blocks run_print_job until it closes, so the action is queued
        // beforehand; the 100 ms timer fires inside the dialog's own event loop, once the dialog
        // is the active modal widget.
        QTimer::singleShot(100, [act] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // QVERIFY here returns only from this lambda: a missing dialog fails the test without
            // stopping the enclosing test function.
            QVERIFY(dialog);
            act(dialog);
        });
    }
    // Matches the visible text exactly, ellipsis character included, and returns nullptr when no
    // button carries it.
    static QPushButton* button(QDialog* d, const QString& text) {
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
    static bool is_pdf(const QString& path) {
        QFile f(path);
        // Only the five-byte PDF signature is read; a missing file fails to open and gives false.
        return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
    }
    // Two pages of text.
    static void draw(print::Page& page) {
        page.select_font(54);
        page.text(print::cm_to_x(page, 1.2f), print::cm_to_y(page, 4), "FACTURE N° 12");
        // The page break makes two pages, which the first test expects as the preview's page
        // count.
        page.new_page();
        page.text(print::cm_to_x(page, 1.2f), print::cm_to_y(page, 4), "suite");
    }

  private slots:
    void shows_the_pages_and_saves_a_pdf_under_the_proposed_name() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("facture.pdf");
        const QString printed = dir.filePath("printed.pdf");
        test::ScriptedOperator op;
        // The factory answers "Imprimer…" with a PDF file at printed, so printing can be checked
        // without a printer.
        op.printers.push_back(print::preview_target(op, nullptr, [printed](QWidget*) {
            return std::make_unique<print::PdfFile>(printed.toStdString());
        }));
        // The scripted choice answers the save dialog with the path to write.
        op.choices.push_back(pdf.toStdString());
        bool seen = false;
        when_preview_shows([&](QDialog* d) {
            auto* view = d->findChild<QPrintPreviewWidget*>();
            QVERIFY(view);
            QCOMPARE(view->pageCount(), 2);
            QVERIFY(button(d, "Imprimer…"));
            QVERIFY(button(d, "Enregistrer en PDF…"));
            button(d, "Enregistrer en PDF…")->click();
            // The save finishes within click(), so the file can be checked at once.
            QVERIFY(is_pdf(pdf));
            QVERIFY(d->isVisible());  // still open, to print as well
            button(d, "Imprimer…")->click();
            seen = true;
        });
        // An empty refusal text lets the job open the preview; kNothingToPrint, in the last test,
        // makes it refuse.
        const auto outcome = print::run_print_job(op, "", draw, "Facture-12");
        QVERIFY(seen);
        QVERIFY(outcome == print::PrintOutcome::Printed);
        QVERIFY(is_pdf(printed));
        // The save dialog proposed the job name with ".pdf" added.
        QCOMPARE(QString::fromStdString(op.shown.back().kind), QString("save"));
        QCOMPARE(QString::fromStdString(op.shown.back().text), QString("Facture-12.pdf"));
    }

    void closing_the_preview_prints_nothing() {
        test::ScriptedOperator op;
        bool printer_asked = false;
        op.printers.push_back(print::preview_target(op, nullptr, [&](QWidget*) {
            printer_asked = true;
            // An empty target is enough: closing the preview never reaches the factory, as
            // printer_asked confirms.
            return std::unique_ptr<PrintTarget>();
        }));
        when_preview_shows([](QDialog* d) { button(d, "Fermer")->click(); });
        QVERIFY(print::run_print_job(op, "", draw, "Facture-12") ==
                print::PrintOutcome::Cancelled);
        QVERIFY(!printer_asked);
    }

    void a_refusal_opens_no_preview() {
        test::ScriptedOperator op;
        op.printers.push_back(print::preview_target(op, nullptr));
        // No action is queued here, since a refused job must return before any dialog opens.
        QVERIFY(print::run_print_job(op, print::kNothingToPrint, draw) ==
                print::PrintOutcome::Refused);
        QCOMPARE(op.printers.size(), size_t(1));  // never asked for
    }
};

QTEST_MAIN(PreviewTest)
#include "preview_test.moc"

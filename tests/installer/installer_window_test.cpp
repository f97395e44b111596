// The installer window's controls at their places with their captions, and what its bar,
// status line and buttons show after an installation that ends or stops.
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "installer/installer_window.h"
#include "medium.h"

using kelmo::installer::InstallerWindow;

// Qt Test runs each private slot as a test function and calls init before and cleanup after every
// one, so each test starts from a new medium, operator and window.
class InstallerWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // The window is built on the scripted operator and on the medium's surroundings, then shown
    // and waited for until exposed, so that geometry, childAt and font checks see a laid-out
    // window rather than one never shown.
    void init() {
        medium_ = std::make_unique<kelmo::test::Medium>();
        op_ = std::make_unique<kelmo::test::ScriptedOperator>();
        window_ = std::make_unique<InstallerWindow>(*op_, medium_->surroundings());
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    // The window is released first, before the operator and the medium it was built from.
    void cleanup() {
        window_.reset();
        op_.reset();
        medium_.reset();
    }

    // Equal minimum and maximum sizes mean the window cannot be resized away from 531 x 430.
    void frame() {
        QCOMPARE(window_->windowTitle(),
                 QString("Installation du logiciel Kelmov2 - Vente par facilité v.2 (2022)"));
        QCOMPARE(window_->size(), QSize(531, 430));
        QCOMPARE(window_->minimumSize(), window_->maximumSize());
    }

    // The banner is any label carrying a pixmap and the caption is found by its text; if several
    // children match, the last one found wins.
    void controls_at_their_places() {
        QLabel* banner = nullptr;
        QLabel* caption = nullptr;
        for (QLabel* l : window_->findChildren<QLabel*>()) {
            if (!l->pixmap().isNull()) banner = l;
            if (l->text() == "Dossier d'installation:") caption = l;
        }
        QVERIFY(banner && caption);
        QCOMPARE(banner->pixmap().size(), QSize(531, 297));
        QFrame* separator = nullptr;
        // Comparing the exact meta-object keeps only plain QFrame objects: QLabel derives from
        // QFrame and would match a findChildren<QFrame*> otherwise, and the empty-name test leaves
        // out the named progress frame.
        for (QFrame* f : window_->findChildren<QFrame*>())
            if (f->metaObject() == &QFrame::staticMetaObject && f->objectName().isEmpty())
                separator = f;
        QVERIFY(separator);
        struct Case {
            QWidget* widget;
            QRect geometry;
        };
        // Geometries are relative to each widget's parent; the progress frame (352 to 392) spans
        // the same rows as both buttons (352 to 382), which is why the clicks below are checked.
        const Case cases[] = {
            {banner, {2, 2, 531, 297}},
            {separator, {5, 302, 521, 3}},
            {caption, {20, 322, 130, 20}},
            {window_->folder_field(), {150, 322, 360, 20}},
            {window_->choose_button(), {150, 352, 180, 30}},
            {window_->install_button(), {360, 352, 150, 30}},
            {window_->findChild<QFrame*>("progress_frame"), {10, 352, 511, 40}},
            {window_->progress_bar(), {20, 368, 491, 15}},
            {window_->status_text(), {20, 397, 491, 20}},
        };
        // A null widget, for example a missing progress frame, fails here before its geometry is
        // read.
        for (const Case& c : cases) {
            QVERIFY(c.widget);
            QCOMPARE(c.widget->geometry(), c.geometry);
        }
        QCOMPARE(window_->choose_button()->text(), QString("Choisir un autre dossier..."));
        // Every text shows whole: the caption, the buttons' captions, the status line.
        const QLabel* status = window_->status_text();
        // The text's drawn width in the label's font must fit inside the contents rectangle, so no
        // character is cut off.
        QVERIFY(status->fontMetrics().horizontalAdvance(status->text()) <=
                status->contentsRect().width());
        QVERIFY(caption->fontMetrics().horizontalAdvance(caption->text()) <=
                caption->contentsRect().width());
        // A button whose preferred width exceeds its real width would elide or clip its caption.
        for (const QPushButton* b : {window_->choose_button(), window_->install_button()})
            QVERIFY(b->sizeHint().width() <= b->width());
        QCOMPARE(window_->install_button()->text(), QString("Installer"));
        QCOMPARE(window_->progress_bar()->minimum(), 0);
        QCOMPARE(window_->progress_bar()->maximum(), 100);
        QCOMPARE(window_->progress_bar()->value(), 0);
        // The buttons stay clickable over the frame and the bar that share their row.
        QCOMPARE(window_->childAt(225, 367), window_->choose_button());
        QCOMPARE(window_->childAt(435, 367), window_->install_button());
    }

    // The folder field starts at the home folder with the program's folder name appended.
    void opening_texts() {
        QCOMPARE(window_->folder_field()->text(),
                 QString::fromStdString((medium_->home() / "Kelmov2").string()));
        QLabel* status = window_->status_text();
        QCOMPARE(status->text(), QString("INSTALLATION DU LOGICIEL Kelmov2 - Vente par facilité -"
                                         " Edition officielle V.2 (2022)"));
        // font().family() is the family asked for, while QFontInfo below reports the family
        // actually resolved, which the test expects to be a substitute.
        QCOMPARE(status->font().family(), QString("calibri"));
        // Calibri 12, a little smaller where the line would not hold the text whole.
        QVERIFY(status->font().pointSizeF() <= 12 && status->font().pointSizeF() >= 10);
        QCOMPARE(QFontInfo(status->font()).family(), QString("Carlito"));
        QCOMPARE(status->palette().color(QPalette::WindowText), QColor(58, 68, 197));
    }

    // A path that starts with neither / nor ~ is refused with a message through the operator, and
    // the window stays open.
    void typed_folder_is_the_one_installed() {
        window_->folder_field()->clear();
        QTest::keyClicks(window_->folder_field(), "relative");
        QTest::mouseClick(window_->install_button(), Qt::LeftButton);
        QCOMPARE(
            op_->last(),
            std::string("Indiquez un dossier d'installation complet, commençant par / ou ~ !"));
        QVERIFY(window_->isVisible());
    }

    // The form's folder is set along with the field so both agree before choosing; with no
    // scripted choice the first click acts as a cancel, and with one the chosen folder gets the
    // program's folder name appended.
    void cancelled_choice_keeps_the_field() {
        window_->folder_field()->setText("/srv/typed");
        window_->logic().form().folder = "/srv/typed";
        QTest::mouseClick(window_->choose_button(), Qt::LeftButton);
        QCOMPARE(window_->folder_field()->text(), QString("/srv/typed"));
        op_->choices = {std::string("/srv/Logiciels")};
        QTest::mouseClick(window_->choose_button(), Qt::LeftButton);
        QCOMPARE(window_->folder_field()->text(), QString("/srv/Logiciels/Kelmov2"));
    }

    // The value reaches 200; the bar shows full. The program then ends.
    void finished_installation_shows_a_full_bar_and_ends() {
        // The spy counts emissions of finished, which a completed install must send exactly once.
        QSignalSpy finished(window_.get(), &InstallerWindow::finished);
        QTest::mouseClick(window_->install_button(), Qt::LeftButton);
        QCOMPARE(finished.count(), 1);
        // The form's progress runs to 200 while the bar's range stops at 100; a QProgressBar
        // ignores values outside its range, so the window has to bring the value into range for
        // the bar to show full.
        QCOMPARE(window_->logic().form().progress, 200);
        QCOMPARE(window_->progress_bar()->value(), 100);
        QCOMPARE(op_->last(), std::string("Installation terminée!"));
        QCOMPARE(window_->folder_field()->text(), QString());
        QVERIFY(!window_->isVisible());
    }

    // A stop leaves the window open, its buttons usable, the status in the working look.
    void stopped_installation_keeps_the_window() {
        // A nested folder already in the default target, together with a single scripted Yes,
        // leads the installation to stop rather than finish.
        const auto folder = medium_->home() / "Kelmov2";
        std::filesystem::create_directories(folder / "Kelmov2" / "old");
        op_->answers = {kelmo::Answer::Yes};
        QSignalSpy finished(window_.get(), &InstallerWindow::finished);
        QTest::mouseClick(window_->install_button(), Qt::LeftButton);
        QCOMPARE(finished.count(), 0);
        QVERIFY(window_->isVisible());
        QVERIFY(window_->install_button()->isEnabled());
        QVERIFY(window_->choose_button()->isEnabled());
        QLabel* status = window_->status_text();
        QCOMPARE(status->text(), QString("Installation interrompue."));
        // The stop switches the status line from the opening font and colour to another family at
        // 9 points and another colour.
        QCOMPARE(status->font().family(), QString("trebuchet ms"));
        QCOMPARE(status->font().pointSize(), 9);
        QCOMPARE(status->palette().color(QPalette::WindowText), QColor(150, 97, 160));
        QVERIFY(window_->progress_bar()->value() < 100);
    }

  private:
    // Members are destroyed in reverse order, so even without cleanup the window would go before
    // the operator and the medium.
    std::unique_ptr<kelmo::test::Medium> medium_;
    std::unique_ptr<kelmo::test::ScriptedOperator> op_;
    std::unique_ptr<InstallerWindow> window_;
};

// QTEST_MAIN supplies the main function and the application object the widgets need; the moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(InstallerWindowTest)
#include "installer_window_test.moc"

// What the page and dialog tests share: a window that holds a page and a 1x1
// focus sink like the main window's, and an answerer for modal dialogs.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace z62::testing {

// A window for a page: the page fills it, and `bHide` takes the focus away
// from whatever is being edited, as the main window's commands do.
class PageWindow {
public:
    PageWindow() {
        window.resize(877, 480);
        bHide = new QPushButton(&window);
        bHide->setObjectName("bHide");
        bHide->setGeometry(0, 0, 1, 1);
    }
    void Show(QWidget* page) {
        page->setGeometry(0, 0, 865, 445);
        bHide->raise();
        window.show();
        Activate();
    }
    // Brings the window to the front again, as a click on it would after a message box.
    void Activate() {
        if (QApplication::activeWindow() == &window) return;
        QApplication::setActiveWindow(&window);
        (void)QTest::qWaitForWindowActive(&window);
    }
    void Leave() { bHide->setFocus(Qt::OtherFocusReason); }

    QWidget window;
    QPushButton* bHide;
};

// Answers every modal dialog that opens while it lives, noting its object name
// and its message, with OK (`accept`) or Cancel.
class ModalAnswerer {
public:
    explicit ModalAnswerer(bool accept) : accept_(accept) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start();
    }

    QStringList dialogs;
    QStringList messages;

private:
    void Answer() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        dialogs << dialog->objectName();
        if (auto* message = dialog->findChild<QLabel*>("WarnDlgText"))
            messages << message->text();
        else if (auto* label = dialog->findChild<QLabel*>("Label1"))
            messages << label->text();
        dialog->done(accept_ ? QDialog::Accepted : QDialog::Rejected);
    }

    bool accept_;
    QTimer timer_;
};

}  // namespace z62::testing

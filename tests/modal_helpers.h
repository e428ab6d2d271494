// Answering modal dialogs from a test: wait until a dialog with the given
// object name is on screen, then act on it, while the test's exec() blocks.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <utility>

namespace z62::testing {

// Runs `action` on the first visible top-level widget named `objectName`, polling every 20 ms.
// The polling timer belongs to the application and deletes itself once it has acted or
// given up, so a wait never outlives its use (and one left pending goes with the application).
inline void WhenShown(const QString& objectName, std::function<void(QWidget*)> action, int attempts = 1500) {
    auto* timer = new QTimer(qApp);
    timer->setObjectName("z62-when-shown");
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, objectName, action = std::move(action), left = attempts]() mutable {
        timer->setInterval(20);
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == objectName && widget->isVisible()) {
                timer->stop();
                // The action may open further dialogs; it runs from a copy so that it
                // does not depend on when the timer (and this lambda) goes away.
                auto act = action;
                timer->deleteLater();
                act(widget);
                return;
            }
        if (left-- <= 0) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(0);
}

// Forgets every answer still waiting for its dialog (one that was never asked,
// say), so that none of them acts on a later dialog.
inline void ForgetPendingAnswers() {
    for (QTimer* timer : qApp->findChildren<QTimer*>("z62-when-shown", Qt::FindDirectChildrenOnly)) {
        timer->stop();
        timer->deleteLater();
    }
}

// Clicks the button `buttonName` of the dialog `dialogName` once it is shown.
inline void ClickWhenShown(const QString& dialogName, const QString& buttonName) {
    WhenShown(dialogName, [buttonName](QWidget* dialog) {
        if (auto* button = dialog->findChild<QPushButton*>(buttonName)) button->click();
    });
}

}  // namespace z62::testing

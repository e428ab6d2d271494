// Answering modal dialogs from a test: wait until a dialog with the given
// object name is on screen, then act on it, while the test's exec() blocks.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

namespace z62::testing {

// Runs `action` on the first visible top-level widget named `objectName`, polling every 20 ms.
inline void WhenShown(const QString& objectName, std::function<void(QWidget*)> action, int attempts = 1500) {
    auto poll = std::make_shared<std::function<void(int)>>();
    *poll = [objectName, action, poll](int left) {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == objectName && widget->isVisible()) {
                action(widget);
                return;
            }
        if (left > 0) QTimer::singleShot(20, [poll, left] { (*poll)(left - 1); });
    };
    QTimer::singleShot(0, [poll, attempts] { (*poll)(attempts); });
}

// Clicks the button `buttonName` of the dialog `dialogName` once it is shown.
inline void ClickWhenShown(const QString& dialogName, const QString& buttonName) {
    WhenShown(dialogName, [buttonName](QWidget* dialog) {
        if (auto* button = dialog->findChild<QPushButton*>(buttonName)) button->click();
    });
}

}  // namespace z62::testing

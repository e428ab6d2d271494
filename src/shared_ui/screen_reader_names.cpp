#include "shared_ui/screen_reader_names.h"

#include <QComboBox>
#include <QLabel>

namespace z62 {

void NameForScreenReader(QWidget* control, const QString& name) {
    control->setAccessibleName(name);
    if (qobject_cast<QComboBox*>(control) == nullptr || control->parentWidget() == nullptr) return;
    // The label must sit beside the list: the accessibility layer looks for it among the list's siblings.
    const QString labelName = control->objectName() + "_ScreenReaderLabel";
    auto* label = control->parentWidget()->findChild<QLabel*>(labelName, Qt::FindDirectChildrenOnly);
    if (label == nullptr) {
        label = new QLabel(control->parentWidget());
        label->setObjectName(labelName);
        label->setTextFormat(Qt::PlainText);
        label->hide();
        label->setBuddy(control);
    }
    label->setText(name);
}

}  // namespace z62

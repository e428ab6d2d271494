// Names for controls that show no label of their own, as a screen reader
// reads them.
#pragma once

#include <QString>

class QWidget;

namespace z62 {

// Gives `control` the name `name`. A list (a combo box) also gets a hidden
// label it is the buddy of: on Linux a screen reader hears a list's shown
// entry as its name and takes what the list is for from its label. Calling it
// again renames the same label.
void NameForScreenReader(QWidget* control, const QString& name);

}  // namespace z62

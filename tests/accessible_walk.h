// Walks a window as a screen reader sees it, through Qt's accessibility
// interface, and lists the controls a user could reach that have no name: a
// screen reader would say only "button" or "combo box" for them.
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QMetaEnum>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace z62::testing {

// The roles of what a user can press, type into, choose from or move through.
inline bool IsControl(QAccessible::Role role) {
    switch (role) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ComboBox:
        case QAccessible::SpinBox:
        case QAccessible::EditableText:
        case QAccessible::Table:
        case QAccessible::List:
        case QAccessible::Tree:
        case QAccessible::Slider:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
        case QAccessible::PageTab:
        case QAccessible::MenuItem:
            return true;
        default:
            return false;
    }
}

// How a control is named in a failure: its role, its object name and class, and
// the object names of the widgets it sits in.
inline QString Describe(QAccessibleInterface* node) {
    QString where;
    for (QObject* object = node->object(); object != nullptr; object = object->parent()) {
        const QString name = object->objectName().isEmpty() ? QString(object->metaObject()->className())
                                                            : object->objectName();
        where = where.isEmpty() ? name : name + "/" + where;
    }
    const char* role = QMetaEnum::fromType<QAccessible::Role>().valueToKey(node->role());
    return QString("%1 %2").arg(role != nullptr ? QString(role) : QString::number(node->role()), where);
}

// Appends to `unnamed` every shown control below `node` (itself included) without a name.
inline void WalkForUnnamed(QAccessibleInterface* node, QStringList& unnamed, int depth = 0) {
    if (node == nullptr || !node->isValid() || depth > 64) return;
    const QAccessible::State state = node->state();
    if (state.invisible) return;
    if (IsControl(node->role()) && node->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << Describe(node);
    // The cells of a table are its content, not controls of their own.
    if (node->role() == QAccessible::Table || node->role() == QAccessible::List || node->role() == QAccessible::Tree)
        return;
    for (int i = 0; i < node->childCount(); ++i) WalkForUnnamed(node->child(i), unnamed, depth + 1);
}

inline QStringList UnnamedControls(QWidget& window) {
    QStringList unnamed;
    WalkForUnnamed(QAccessible::queryAccessibleInterface(&window), unnamed);
    return unnamed;
}

}  // namespace z62::testing

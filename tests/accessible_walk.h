// Walks a window as a screen reader sees it, through Qt's accessibility
// interface, and lists the controls a user could reach that have no name: a
// screen reader would say only "button" or "combo box" for them.
#pragma once

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QGroupBox>
#include <QMetaEnum>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace z62::testing {

// A scroll bar that moves the content of a scroll area (a table's, a text's, a
// page's) belongs to that area, which carries the name; a scroll bar on its own
// is an up-down control of its own (the alignment dialog's offset steps).
inline bool IsScrollAreaBar(QObject* object) {
    auto* bar = qobject_cast<QScrollBar*>(object);
    if (bar == nullptr) return false;
    for (QWidget* above = bar->parentWidget(); above != nullptr; above = above->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(above))
            return area->horizontalScrollBar() == bar || area->verticalScrollBar() == bar;
    return false;
}

// The roles of what a user can press, type into, choose from or move through.
inline bool IsControl(QAccessibleInterface* node) {
    switch (node->role()) {
        case QAccessible::ScrollBar:
            return !IsScrollAreaBar(node->object());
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
        case QAccessible::Dial:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
        case QAccessible::PageTab:
        case QAccessible::MenuItem:
            return true;
        default:
            return false;
    }
}

// Whether a screen reader has a name to read for the control: its accessible
// name, the label it is the buddy of, or the name Qt gives it from its text.
// Qt on Linux gives a combo box its shown entry as its name and leaves its label
// to a relation, and it names a field in a titled group box after the group:
// a name that is only the control's value, or only the heading of its group
// (the same for every field in it), names nothing.
inline bool HasName(QAccessibleInterface* node) {
    auto* widget = qobject_cast<QWidget*>(node->object());
    // A combo box's own accessible name is not read on Linux; only its label counts.
    if (widget != nullptr && node->role() != QAccessible::ComboBox && !widget->accessibleName().trimmed().isEmpty())
        return true;
    QString groupTitle;
    if (auto* group = widget != nullptr ? qobject_cast<QGroupBox*>(widget->parentWidget()) : nullptr)
        groupTitle = QString(group->title()).remove('&').trimmed();
    for (const auto& [label, relation] : node->relations(QAccessible::Label))
        if (label != nullptr && qobject_cast<QGroupBox*>(label->object()) == nullptr &&
            !label->text(QAccessible::Name).trimmed().isEmpty())
            return true;
    const QString name = node->text(QAccessible::Name).trimmed();
    return !name.isEmpty() && name != node->text(QAccessible::Value).trimmed() && name != groupTitle;
}

// How a control is named in a failure: its role, its object name and class, and
// the object names of the widgets it sits in; a part of a widget (a tab, a menu
// item) adds its place in the widget ("#2").
inline QString Describe(QAccessibleInterface* node) {
    QAccessibleInterface* owner = node;
    QString place;
    while (owner != nullptr && owner->parent() != nullptr &&
           (owner->object() == nullptr || owner->object() == owner->parent()->object())) {
        place = QString("#%1").arg(owner->parent()->indexOfChild(owner)) + place;
        owner = owner->parent();
    }
    QString where;
    for (QObject* object = owner != nullptr ? owner->object() : nullptr; object != nullptr; object = object->parent()) {
        const QString name = object->objectName().isEmpty() ? QString(object->metaObject()->className())
                                                            : object->objectName();
        where = where.isEmpty() ? name : name + "/" + where;
    }
    const char* role = QMetaEnum::fromType<QAccessible::Role>().valueToKey(node->role());
    return QString("%1 %2%3").arg(role != nullptr ? QString(role) : QString::number(node->role()), where, place);
}

// Appends to `unnamed` every shown control below `node` (itself included) without a name.
inline void WalkForUnnamed(QAccessibleInterface* node, QStringList& unnamed, int depth = 0) {
    if (node == nullptr || !node->isValid() || depth > 64) return;
    const QAccessible::State state = node->state();
    if (state.invisible) return;
    if (IsControl(node) && !HasName(node)) unnamed << Describe(node);
    switch (node->role()) {
        case QAccessible::Table:
        case QAccessible::List:
        case QAccessible::Tree:
            // The cells of a table are its content, not controls of their own; an
            // editor open over a cell is.
            if (auto* view = qobject_cast<QAbstractItemView*>(node->object()))
                for (QWidget* editor : view->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (editor->isVisible())
                        WalkForUnnamed(QAccessible::queryAccessibleInterface(editor), unnamed, depth + 1);
            return;
        case QAccessible::ComboBox:
        case QAccessible::SpinBox:
            // One control: the text field of an editable combo box and the list it
            // drops down are read under the combo box's name.
            return;
        default:
            for (int i = 0; i < node->childCount(); ++i) WalkForUnnamed(node->child(i), unnamed, depth + 1);
    }
}

inline QStringList UnnamedControls(QWidget& window) {
    QStringList unnamed;
    WalkForUnnamed(QAccessible::queryAccessibleInterface(&window), unnamed);
    return unnamed;
}

}  // namespace z62::testing

// What a screen reader would be told while a test runs: Qt's accessibility
// switched on as an assistive tool switches it on, and every accessibility
// event the widgets send, noted.
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QList>
#include <QString>

// Qt sends its accessibility events only while the platform's accessibility is
// active; a desktop turns it on when a screen reader is running, the offscreen
// platform has no way to be asked. These two entry points of Qt's platform
// layer (no public header holds them) switch the offscreen platform's default
// accessibility on and off; their names and calls are those of Qt 6.
class QPlatformAccessibility {
public:
    void setActive(bool active);
};
class QPlatformIntegration {
public:
    QPlatformAccessibility* accessibility() const;
};
class QGuiApplicationPrivate {
public:
    static QPlatformIntegration* platform_integration;
};

namespace z62::testing {

// One event as the reader gets it: its kind and the name of what it names;
// for a table cell also its row and column (else -1) and what its headers say.
struct AccessibleNote {
    QAccessible::Event type = QAccessible::InvalidEvent;
    QString name;
    int row = -1;
    int column = -1;
    QString columnHeader;
    QString rowHeader;
};

// The words of the first header cell in `headers`, or empty. Qt 6 makes new
// header cells at each call and keeps none of them, so they are handed to its
// cache once read and deleted through it, as a reader that is done with them.
inline QString HeaderText(const QList<QAccessibleInterface*>& headers) {
    const QString text = headers.isEmpty() ? QString() : headers.first()->text(QAccessible::Name);
    for (QAccessibleInterface* header : headers) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(header));
    return text;
}

// While it lives Qt's accessibility is active and every event is noted in
// `events`; then the earlier state is back.
class AccessibilityEvents {
public:
    AccessibilityEvents() {
        Platform()->setActive(true);
        Current() = this;
        previous_ = QAccessible::installUpdateHandler(&AccessibilityEvents::Note);
    }
    ~AccessibilityEvents() {
        QAccessible::installUpdateHandler(previous_);
        Current() = nullptr;
        Platform()->setActive(false);
    }
    AccessibilityEvents(const AccessibilityEvents&) = delete;
    AccessibilityEvents& operator=(const AccessibilityEvents&) = delete;

    // The events of one kind that name a table cell, in order.
    QList<AccessibleNote> CellEvents(QAccessible::Event type) const {
        QList<AccessibleNote> found;
        for (const AccessibleNote& note : events)
            if (note.type == type && note.row >= 0) found << note;
        return found;
    }

    QList<AccessibleNote> events;

private:
    static QPlatformAccessibility* Platform() { return QGuiApplicationPrivate::platform_integration->accessibility(); }
    static AccessibilityEvents*& Current() {
        static AccessibilityEvents* current = nullptr;
        return current;
    }
    static void Note(QAccessibleEvent* event) {
        if (Current() == nullptr) return;
        AccessibleNote note;
        note.type = event->type();
        if (QAccessibleInterface* target = event->accessibleInterface()) {
            note.name = target->text(QAccessible::Name);
            if (QAccessibleTableCellInterface* cell = target->tableCellInterface()) {
                note.row = cell->rowIndex();
                note.column = cell->columnIndex();
                note.columnHeader = HeaderText(cell->columnHeaderCells());
                note.rowHeader = HeaderText(cell->rowHeaderCells());
            }
        }
        Current()->events << note;
    }

    QAccessible::UpdateHandler previous_ = nullptr;
};

}  // namespace z62::testing

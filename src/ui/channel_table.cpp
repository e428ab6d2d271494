// The channel grid's table: the cell painting and the sizing of rows and
// columns by their lines in the header row and the number column.
#include "ui/channel_table.h"

#include <QAccessible>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

namespace z62 {
namespace {

constexpr int kLineGrip = 2;       // how far from a line the mouse may be to grab it
constexpr int kSmallestCell = 1;  // a dragged cell never vanishes
constexpr int kRowSelectedRole = Qt::UserRole + 1;  // on the number cell of a selected row
constexpr int kDifferenceRole = Qt::UserRole + 2;   // on a cell that differs from a compared file: the file's value

// Every cell, the header cells included: odd rows green, even rows the window
// colour, the text on one line in the middle; the current cell gets a dotted frame.
class ChannelCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        painter->save();
        const QRect cell = option.rect;
        // Header cells are disabled items, but they look like the others.
        const QPalette& palette = option.palette;
        const bool rowSelected = index.siblingAtColumn(0).data(kRowSelectedRole).toBool();
        QColor fill = index.row() % 2 == 1 ? kOddRowColour : palette.color(QPalette::Active, QPalette::Base);
        if (!index.data(kDifferenceRole).toString().isEmpty()) fill = DifferenceColour(palette);
        if (rowSelected) fill = palette.color(QPalette::Active, QPalette::Highlight);
        painter->fillRect(cell, fill);
        painter->setPen(palette.color(QPalette::Active, rowSelected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(option.font);
        painter->setClipRect(cell);
        painter->drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
        if (option.state & QStyle::State_HasFocus) {
            QPen dotted(palette.color(QPalette::Active, QPalette::Text), 1, Qt::DotLine);
            painter->setPen(dotted);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(cell.adjusted(1, 1, -2, -2));
        }
        painter->restore();
    }
};

}  // namespace

ChannelTable::ChannelTable(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(kSmallestCell + kGridLineWidth);
    verticalHeader()->setMinimumSectionSize(kSmallestCell + kGridLineWidth);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setShowGrid(true);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setItemDelegate(new ChannelCellDelegate(this));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto* item = new QTableWidgetItem();
            // Header cells can be neither current nor selected, like fixed cells.
            item->setFlags(row == 0 || column == 0 ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            setItem(row, column, item);
        }
    }
    // Without items of their own the hidden headers would give a reader the
    // section numbers, one more than the channel's.
    for (int column = 0; column < columns; ++column) setHorizontalHeaderItem(column, new QTableWidgetItem());
    for (int row = 0; row < rows; ++row) setVerticalHeaderItem(row, new QTableWidgetItem());
}

void ChannelTable::SetColumnCaption(int column, const QString& caption) {
    if (QTableWidgetItem* header = item(0, column)) header->setText(caption);
    if (QTableWidgetItem* header = horizontalHeaderItem(column)) header->setText(caption);
}

void ChannelTable::SetRowName(int row, const QString& name) {
    if (QTableWidgetItem* header = verticalHeaderItem(row)) header->setText(name);
}

QString ChannelTable::ColumnCaption(int column) const {
    const QTableWidgetItem* header = horizontalHeaderItem(column);
    return header == nullptr ? QString() : header->text();
}

QString ChannelTable::RowName(int row) const {
    const QTableWidgetItem* header = verticalHeaderItem(row);
    return header == nullptr ? QString() : header->text();
}

void ChannelTable::focusInEvent(QFocusEvent* event) {
    QTableWidget::focusInEvent(event);
    // Qt tells a screen reader that the table has the focus once this event is
    // over, and names no cell; the current cell follows it, so that coming back
    // from an editor or from another control the reader hears where the keys act.
    QTimer::singleShot(0, this, &ChannelTable::AnnounceCurrentCell);
}

void ChannelTable::AnnounceCurrentCell() {
    if (!QAccessible::isActive() || !hasFocus()) return;
    const QModelIndex current = currentIndex();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
    if (!current.isValid() || table == nullptr || table->tableInterface() == nullptr) return;
    QAccessibleInterface* cell = table->tableInterface()->cellAt(current.row(), current.column());
    if (cell == nullptr) return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(table->indexOfChild(cell));
    QAccessible::updateAccessibility(&focus);
}

QColor DifferenceColour(const QPalette& palette) {
    // Amber behind the palette's own text: light behind dark text, dark behind light text.
    const bool darkText = palette.color(QPalette::Active, QPalette::Text).lightness() < 128;
    return darkText ? QColor(255, 205, 110) : QColor(125, 80, 0);
}

void ChannelTable::SetDifference(int row, int column, const QString& otherValue) {
    if (QTableWidgetItem* cell = item(row, column)) cell->setData(kDifferenceRole, otherValue);
}

QString ChannelTable::Difference(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell == nullptr ? QString() : cell->data(kDifferenceRole).toString();
}

void ChannelTable::SetRowSelected(int row, bool selected) {
    if (QTableWidgetItem* number = item(row, 0)) number->setData(kRowSelectedRole, selected);
    viewport()->update();
}

bool ChannelTable::RowSelected(int row) const {
    const QTableWidgetItem* number = item(row, 0);
    return number != nullptr && number->data(kRowSelectedRole).toBool();
}

void ChannelTable::SetCellWidth(int column, int width) {
    setColumnWidth(column, std::max(width, kSmallestCell) + kGridLineWidth);
}

void ChannelTable::SetCellHeight(int row, int height) {
    setRowHeight(row, std::max(height, kSmallestCell) + kGridLineWidth);
}

int ChannelTable::ColumnLineAt(QPoint pos) const {
    if (rowCount() == 0 || pos.y() < rowViewportPosition(0) || pos.y() >= rowViewportPosition(0) + rowHeight(0))
        return -1;
    for (int column = 0; column < columnCount(); ++column) {
        const int line = columnViewportPosition(column) + columnWidth(column) - 1;
        if (std::abs(pos.x() - line) <= kLineGrip) return column;
    }
    return -1;
}

int ChannelTable::RowLineAt(QPoint pos) const {
    if (columnCount() == 0 || pos.x() < columnViewportPosition(0) ||
        pos.x() >= columnViewportPosition(0) + columnWidth(0))
        return -1;
    for (int row = 0; row < rowCount(); ++row) {
        const int line = rowViewportPosition(row) + rowHeight(row) - 1;
        if (std::abs(pos.y() - line) <= kLineGrip) return row;
    }
    return -1;
}

void ChannelTable::ShowSizingCursor(QPoint pos) {
    if (ColumnLineAt(pos) >= 0)
        viewport()->setCursor(Qt::SplitHCursor);
    else if (RowLineAt(pos) >= 0)
        viewport()->setCursor(Qt::SplitVCursor);
    else
        viewport()->unsetCursor();
}

void ChannelTable::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        if (const int column = ColumnLineAt(pos); column >= 0) {
            sizing_ = Sizing::Column;
            sizingIndex_ = column;
            return;
        }
        if (const int row = RowLineAt(pos); row >= 0) {
            sizing_ = Sizing::Row;
            sizingIndex_ = row;
            return;
        }
    }
    QTableWidget::mousePressEvent(event);
}

void ChannelTable::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    switch (sizing_) {
        case Sizing::Column:
            SetCellWidth(sizingIndex_, pos.x() - columnViewportPosition(sizingIndex_));
            return;
        case Sizing::Row:
            SetCellHeight(sizingIndex_, pos.y() - rowViewportPosition(sizingIndex_));
            return;
        case Sizing::None:
            break;
    }
    if (event->buttons() == Qt::NoButton) ShowSizingCursor(pos);
    QTableWidget::mouseMoveEvent(event);
}

void ChannelTable::mouseReleaseEvent(QMouseEvent* event) {
    if (sizing_ != Sizing::None) {
        sizing_ = Sizing::None;
        sizingIndex_ = -1;
        ShowSizingCursor(event->position().toPoint());
        return;
    }
    QTableWidget::mouseReleaseEvent(event);
}

}  // namespace z62

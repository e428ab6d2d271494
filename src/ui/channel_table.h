// The table of the channel grid: a string grid whose row 0 and column 0 are its
// fixed header cells, drawn in the grid's row colours and resized by dragging their lines.
#pragma once

#include <QColor>
#include <QPalette>
#include <QTableWidget>

namespace z62 {

inline constexpr QColor kOddRowColour{192, 220, 192};

// The background of a cell that differs from a compared file, readable with the
// text colour of `palette`, light or dark.
QColor DifferenceColour(const QPalette& palette);

class ChannelTable : public QTableWidget {
    Q_OBJECT
public:
    ChannelTable(int rows, int columns, QWidget* parent);

    // Sizes as the settings file keeps them: the cell without its grid line.
    int CellWidth(int column) const { return columnWidth(column) - kGridLineWidth; }
    int CellHeight(int row) const { return rowHeight(row) - kGridLineWidth; }
    void SetCellWidth(int column, int width);
    void SetCellHeight(int row, int height);

    static constexpr int kGridLineWidth = 1;

    // The row whose bottom line lies under `pos` in the number column, or -1 (a press there sizes the row).
    int RowLineAt(QPoint pos) const;
    // Rows chosen by their number cell are drawn as selected.
    void SetRowSelected(int row, bool selected);
    bool RowSelected(int row) const;
    // A cell that differs from a compared file holds the file's value (drawn
    // in the difference colour); an empty value clears the mark.
    void SetDifference(int row, int column, const QString& otherValue);
    QString Difference(int row, int column) const;
    // Gives the focus to the window's next (or previous) control after the
    // table, as Tab past the last cell does.
    bool LeaveTable(bool next) { return QWidget::focusNextPrevChild(next); }

    // What a screen reader gives with a cell besides its text: the caption of
    // its column (shown in the header row too) and the name of its row. Qt's
    // own headers hold them and stay hidden.
    void SetColumnCaption(int column, const QString& caption);
    void SetRowName(int row, const QString& name);
    QString ColumnCaption(int column) const;
    QString RowName(int row) const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Sizing { None, Column, Row };
    // The column whose right line lies under `pos` in the header row, or -1.
    int ColumnLineAt(QPoint pos) const;
    void ShowSizingCursor(QPoint pos);
    // Tells a screen reader which cell the keys act on, as a move to it does.
    void AnnounceCurrentCell();

    Sizing sizing_ = Sizing::None;
    int sizingIndex_ = -1;
};

}  // namespace z62

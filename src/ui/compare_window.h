// The differences between the window's configuration and a file, in a window
// of its own: a table of item, field and both values, the programming dates,
// and Copy, which puts the table on the clipboard as tab-separated text.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "config/config_compare.h"

namespace z62 {

class TCompareWindow : public QDialog {
    Q_OBJECT
public:
    // `comparison` runs from the window's configuration to the file named `fileName`.
    TCompareWindow(const ConfigComparison& comparison, const QString& fileName, QWidget* owner);

    // The table as tab-separated text: the header row, then one row per difference.
    QString TabSeparatedText() const;

    QLabel* sSummary;
    QLabel* sDates;
    QTableWidget* DifferenceTable;
    QPushButton *CopyBtn, *CloseBtn;

private:
    void CopyBtnClick();
};

}  // namespace z62

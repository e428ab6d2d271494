// The options page: seven lists and three check boxes for the radio-wide
// settings, each storing its value into the record when it loses the focus.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QWidget>
#include <array>

#include "config/option_lists.h"
#include "shared_ui/workspace.h"

namespace z62 {

class OptionsPage : public QWidget {
    Q_OBJECT
public:
    OptionsPage(Workspace& workspace, QWidget* parent);

    // Labels and lists in the current language, selections and check marks from the record.
    void Refresh();
    // Stores the value of the control that has the focus, as its focus loss
    // would; the others hold what the record holds.
    void CommitEdit();

    QComboBox* cbSQL;
    QComboBox* cbTOT;
    QComboBox* cbTOA;
    QComboBox* cbVoice;
    QComboBox* cbSaving_Rate;
    QComboBox* cbVOX;
    QComboBox* cbVOX_DELAY;
    QCheckBox* cBeep;
    QCheckBox* cSaving;
    QCheckBox* cCal;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // An option has been stored: one user action on the record has ended.
    void Edited();

private:
    static constexpr std::size_t kListCount = std::size(kOptionLists);
    static constexpr std::size_t kCheckCount = std::size(kOptionChecks);

    // The exit handler of every list (`cbSQLExit`, `cbTOTExit`, ...): its entry into its field.
    void ListExit(std::size_t list);
    // The exit handler of every check box (`cBeepExit`, `cSavingExit`, `cCalExit`).
    void CheckExit(std::size_t check);
    void cSavingClick(bool checked);

    Workspace& workspace_;
    std::array<QComboBox*, kListCount> lists_{};
    std::array<QLabel*, kListCount> labels_{};
    std::array<QCheckBox*, kCheckCount> checks_{};
};

}  // namespace z62

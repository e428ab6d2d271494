// The options page: its controls, their refresh from the record and their
// commits into it.
#include "ui/options_page.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "config/texts.h"
#include "shared_ui/user_warn_dlg.h"

namespace z62 {
namespace {

// Each name goes to the list at the same index, whose entries, label and stored field come from
// kOptionLists at that index; the loops below read this array and kCheckNames only up to
// kListCount and kCheckCount.
constexpr const char* kListNames[] = {"cbSQL", "cbTOT", "cbTOA", "cbVoice", "cbSaving_Rate", "cbVOX", "cbVOX_DELAY"};
constexpr const char* kCheckNames[] = {"cBeep", "cSaving", "cCal"};
// A fixed width keeps the list column the same size whatever entries the current language gives
// the lists.
constexpr int kListWidth = 110;

QString Text(const TextTable& texts, int index) { return QString::fromStdString(GetText(texts, index)); }

// A focus loss that ends an edit: not the list's own drop-down opening, and not
// another window coming to the front.
bool EndsEdit(const QEvent* event) {
    // The cast holds only because the caller has already checked for QEvent::FocusOut; only focus
    // events carry a reason.
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

}  // namespace

// The controls start empty: their texts, entries and selections come from Refresh. Every list and
// check box gets this page as its event filter, so that eventFilter sees their focus losses.
OptionsPage::OptionsPage(Workspace& workspace, QWidget* parent) : QWidget(parent), workspace_(workspace) {
    setObjectName("OptionsPage");
    setFont(ProgramFont(12));

    auto* box = new QGroupBox(this);
    box->setObjectName("OptionsBox");
    auto* rows = new QGridLayout(box);
    rows->setContentsMargins(16, 14, 16, 14);
    rows->setHorizontalSpacing(12);
    rows->setVerticalSpacing(10);
    for (std::size_t i = 0; i < kListCount; ++i) {
        labels_[i] = new QLabel(box);
        labels_[i]->setObjectName(QString(kListNames[i]) + "Label");
        lists_[i] = new QComboBox(box);
        lists_[i]->setObjectName(kListNames[i]);
        lists_[i]->setEditable(false);
        lists_[i]->setFixedWidth(kListWidth);
        lists_[i]->installEventFilter(this);
        // The buddy lets the label's shortcut move the focus to the list and ties the label to the
        // list for a screen reader.
        labels_[i]->setBuddy(lists_[i]);
        rows->addWidget(labels_[i], static_cast<int>(i), 0);
        rows->addWidget(lists_[i], static_cast<int>(i), 1);
    }
    // These public pointers are other names for the array entries, so both reach the same widgets.
    cbSQL = lists_[0];
    cbTOT = lists_[1];
    cbTOA = lists_[2];
    cbVoice = lists_[3];
    cbSaving_Rate = lists_[4];
    cbVOX = lists_[5];
    cbVOX_DELAY = lists_[6];

    auto* checkColumn = new QVBoxLayout();
    checkColumn->setSpacing(14);
    checkColumn->setContentsMargins(0, 10, 0, 0);
    for (std::size_t i = 0; i < kCheckCount; ++i) {
        checks_[i] = new QCheckBox(this);
        checks_[i]->setObjectName(kCheckNames[i]);
        checks_[i]->installEventFilter(this);
        checkColumn->addWidget(checks_[i]);
    }
    checkColumn->addStretch(1);
    cBeep = checks_[0];
    cSaving = checks_[1];
    cCal = checks_[2];
    // The clicked signal comes only from the user, not from setChecked, so Refresh does not
    // trigger cSavingClick.
    connect(cSaving, &QCheckBox::clicked, this, &OptionsPage::cSavingClick);

    auto* page = new QHBoxLayout();
    page->setSpacing(24);
    page->addWidget(box, 0, Qt::AlignTop);
    page->addLayout(checkColumn);
    page->addStretch(1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    outer->addLayout(page);
    outer->addStretch(1);
}

void OptionsPage::Refresh() {
    const TextTable texts = SelectTextTable();
    const ConfigRecord& record = workspace_.config.record;
    for (std::size_t i = 0; i < kListCount; ++i) {
        const OptionList list = kOptionLists[i];
        labels_[i]->setText(Text(texts, OptionLabelText(list)));
        // Clearing and refilling the list would otherwise send change signals for indexes the
        // record never held.
        const QSignalBlocker quiet(lists_[i]);
        lists_[i]->clear();
        for (const std::string& entry : OptionEntries(list, texts)) lists_[i]->addItem(QString::fromStdString(entry));
        // A stored value that no entry stands for shows no selection.
        lists_[i]->setCurrentIndex(OptionSelection(list, record));
    }
    for (std::size_t i = 0; i < kCheckCount; ++i) {
        checks_[i]->setText(Text(texts, OptionLabelText(kOptionChecks[i])));
        checks_[i]->setChecked(OptionChecked(kOptionChecks[i], record));
    }
    // For example, a stored battSave of 0 or 2 greys out the rate list; only 1 enables it.
    cbSaving_Rate->setEnabled(record.battSave == 1);
}

bool OptionsPage::eventFilter(QObject* watched, QEvent* event) {
    // This filter only watches and always returns false, so the widget still gets its focus event.
    // Opening a list's drop-down gives PopupFocusReason, so it stores nothing.
    if (event->type() != QEvent::FocusOut || !EndsEdit(event)) return false;
    for (std::size_t i = 0; i < kListCount; ++i)
        if (watched == lists_[i]) ListExit(i);
    for (std::size_t i = 0; i < kCheckCount; ++i)
        if (watched == checks_[i]) CheckExit(i);
    return false;
}

void OptionsPage::CommitEdit() {
    // The window's focus child, also while another window is active.
    const QWidget* focus = window()->focusWidget();
    // At most one control can have the focus, so at most one value is stored and one Edited is
    // sent.
    for (std::size_t i = 0; i < kListCount; ++i)
        if (focus == lists_[i]) ListExit(i);
    for (std::size_t i = 0; i < kCheckCount; ++i)
        if (focus == checks_[i]) CheckExit(i);
}

void OptionsPage::ListExit(std::size_t list) {
    // No selection (a stored value outside the list) stores nothing.
    StoreOptionSelection(kOptionLists[list], lists_[list]->currentIndex(), workspace_.config.record);
    // Edited is sent even when the index was -1 and nothing was stored.
    emit Edited();
}

void OptionsPage::CheckExit(std::size_t check) {
    // The check state is stored, and Edited is sent, on every exit, even if the box was not
    // changed.
    StoreOptionCheck(kOptionChecks[check], checks_[check]->isChecked(), workspace_.config.record);
    emit Edited();
}

void OptionsPage::cSavingClick(bool checked) {
    // The rate list follows the box at once; battSave itself is stored when the box is left.
    cbSaving_Rate->setEnabled(checked);
}

}  // namespace z62

// The options page driven as a user drives it: choosing entries, ticking boxes,
// leaving the controls, switching the language.
#include "ui/options_page.h"

#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "config/config_defaults.h"
#include "config/texts.h"
#include "grid_test_bench.h"

namespace z62 {
namespace {

using testing::PageWindow;

// Each bench starts from English texts and a reset configuration, builds the page inside its own
// window, fills it with Refresh and shows it. So every test, and every case of a table test,
// begins with the defaults on screen.
class OptionsBench {
public:
    OptionsBench() {
        ApplyLanguage(0, "");
        ResetConfig(workspace.config);
        // The host's window is the page's parent, so the window deletes the page. Members are
        // destroyed in reverse order, so this happens while the workspace the page was built on
        // still exists.
        page = new OptionsPage(workspace, &host.window);
        page->Refresh();
        host.Show(page);
    }
    // Returns the live record. Tests change it and then call Refresh to show the change, or read
    // it after Leave to see what the page stored.
    ConfigRecord& Record() { return workspace.config.record; }
    void Leave() { host.Leave(); }

    Workspace workspace;
    PageWindow host;
    OptionsPage* page;
};

using ListMember = QComboBox* OptionsPage::*;
using Field = std::function<int(const ConfigRecord&)>;

// These shown entries are the starting points for the next test: one Down from each gives the
// stored values checked there, such as 180 to 195 and 2.0 to 2500.
TEST(OptionsPage, NewConfigurationShowsTheDefaults) {
    OptionsBench bench;
    const std::pair<ListMember, const char*> shown[] = {
        {&OptionsPage::cbSQL, "5"},     {&OptionsPage::cbTOT, "180"},         {&OptionsPage::cbTOA, "5"},
        {&OptionsPage::cbVoice, "Chinese"}, {&OptionsPage::cbSaving_Rate, "1:3"}, {&OptionsPage::cbVOX, "OFF"},
        {&OptionsPage::cbVOX_DELAY, "2.0"},
    };
    for (const auto& [list, text] : shown) EXPECT_EQ((bench.page->*list)->currentText(), text);
    EXPECT_TRUE(bench.page->cBeep->isChecked());
    EXPECT_TRUE(bench.page->cSaving->isChecked());
    EXPECT_FALSE(bench.page->cCal->isChecked());
    EXPECT_TRUE(bench.page->cbSaving_Rate->isEnabled());
    EXPECT_EQ(bench.page->cbTOT->count(), 41);
    EXPECT_EQ(bench.page->cSaving->text(), "Battery Save");
}

// A fresh bench per case means every list starts from its default and the Down key moves it
// exactly one entry. The stored value must stay unchanged until focus leaves the list.
TEST(OptionsPage, EachListStoresItsEntryWhenItIsLeft) {
    struct Case {
        ListMember list;
        Field field;
        int stored;
    };
    const Case cases[] = {
        {&OptionsPage::cbSQL, [](const ConfigRecord& r) { return r.sql; }, 6},
        {&OptionsPage::cbTOT, [](const ConfigRecord& r) { return int(r.tot); }, 195},
        {&OptionsPage::cbTOA, [](const ConfigRecord& r) { return r.toa; }, 6},
        {&OptionsPage::cbVoice, [](const ConfigRecord& r) { return r.voice; }, 2},
        {&OptionsPage::cbSaving_Rate, [](const ConfigRecord& r) { return r.battSaveRate; }, 4},
        {&OptionsPage::cbVOX, [](const ConfigRecord& r) { return r.voxGain; }, 1},
        {&OptionsPage::cbVOX_DELAY, [](const ConfigRecord& r) { return int(r.voxDelay); }, 2500},
    };
    for (const Case& c : cases) {
        OptionsBench bench;
        QComboBox* list = bench.page->*c.list;
        SCOPED_TRACE(list->objectName().toStdString());
        const int before = c.field(bench.Record());
        // Focus must be on the list first, both so the key reaches it and so Leave counts as
        // leaving it.
        list->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(c.field(bench.Record()), before) << "nothing is stored before the list is left";
        bench.Leave();
        EXPECT_EQ(c.field(bench.Record()), c.stored);
    }
}

// A stored 100 has no entry of its own. The list shows the entry below, 90, and leaving it
// unchanged writes 90 back, so the record is rounded down.
TEST(OptionsPage, TotBetweenTwoStepsShowsTheLowerStep) {
    OptionsBench bench;
    bench.Record().tot = 100;
    bench.page->Refresh();
    EXPECT_EQ(bench.page->cbTOT->currentText(), "90");
    bench.page->cbTOT->setFocus(Qt::MouseFocusReason);
    bench.Leave();
    EXPECT_EQ(bench.Record().tot, 90);
}

// When Refresh finds no matching entry, the list shows none (index -1). Leaving such a list keeps
// the old value (1234, 615, 12 or 0) instead of writing an entry over it.
TEST(OptionsPage, ValueOutsideTheListShowsNoEntryAndLeavingStoresNothing) {
    struct Case {
        ListMember list;
        std::function<void(ConfigRecord&)> store;
        Field field;
        int value;
    };
    const Case cases[] = {
        {&OptionsPage::cbVOX_DELAY, [](ConfigRecord& r) { r.voxDelay = 1234; },
         [](const ConfigRecord& r) { return int(r.voxDelay); }, 1234},
        {&OptionsPage::cbTOT, [](ConfigRecord& r) { r.tot = 615; }, [](const ConfigRecord& r) { return int(r.tot); },
         615},
        {&OptionsPage::cbSQL, [](ConfigRecord& r) { r.sql = 12; }, [](const ConfigRecord& r) { return r.sql; }, 12},
        {&OptionsPage::cbSaving_Rate, [](ConfigRecord& r) { r.battSaveRate = 0; },
         [](const ConfigRecord& r) { return r.battSaveRate; }, 0},
    };
    for (const Case& c : cases) {
        OptionsBench bench;
        QComboBox* list = bench.page->*c.list;
        SCOPED_TRACE(list->objectName().toStdString());
        c.store(bench.Record());
        bench.page->Refresh();
        EXPECT_EQ(list->currentIndex(), -1);
        list->setFocus(Qt::MouseFocusReason);
        bench.Leave();
        EXPECT_EQ(c.field(bench.Record()), c.value);
    }
}

// Clicking at x = 8, half way down, hits the box's indicator. The rate list follows the tick at
// once, but the record changes only on Leave, and the rate 3 (shown as 1:3) is kept while saving
// is off.
TEST(OptionsPage, BatterySaveSwitchesTheRateListAtOnce) {
    OptionsBench bench;
    QCheckBox* box = bench.page->cSaving;
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(bench.page->cbSaving_Rate->isEnabled());
    EXPECT_EQ(bench.Record().battSave, 1) << "stored when the box is left";
    bench.Leave();
    EXPECT_EQ(bench.Record().battSave, 0);
    EXPECT_EQ(bench.Record().battSaveRate, 3);

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    EXPECT_TRUE(bench.page->cbSaving_Rate->isEnabled());
    EXPECT_EQ(bench.page->cbSaving_Rate->currentText(), "1:3");
    bench.Leave();
    EXPECT_EQ(bench.Record().battSave, 1);

    bench.Record().battSave = 0;
    bench.page->Refresh();
    EXPECT_FALSE(bench.page->cbSaving_Rate->isEnabled());
}

// Space toggles the focused box. Key Beep starts ticked and stores 0; the calibration box starts
// clear and stores 1.
TEST(OptionsPage, CheckBoxesStoreWhenTheyAreLeft) {
    struct Case {
        QCheckBox* OptionsPage::*box;
        std::function<int(const ConfigRecord&)> field;
        int stored;
    };
    const Case cases[] = {
        {&OptionsPage::cBeep, [](const ConfigRecord& r) { return r.keyBeep; }, 0},
        {&OptionsPage::cCal, [](const ConfigRecord& r) { return r.cal; }, 1},
    };
    for (const Case& c : cases) {
        OptionsBench bench;
        QCheckBox* box = bench.page->*c.box;
        SCOPED_TRACE(box->objectName().toStdString());
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Space);
        bench.Leave();
        EXPECT_EQ(c.field(bench.Record()), c.stored);
    }
}

// TOT 0 shows as OFF, and voice 2 and VOX gain 4 move those lists off their defaults, so the test
// checks more than the default entries. Indices are compared in the order findChildren returns the
// seven lists.
TEST(OptionsPage, LanguageSwitchKeepsEverySelectionAndRenamesTheTexts) {
    OptionsBench bench;
    bench.Record().tot = 0;
    bench.Record().voice = 2;
    bench.Record().voxGain = 4;
    bench.page->Refresh();
    QList<QComboBox*> lists = bench.page->findChildren<QComboBox*>();
    ASSERT_EQ(lists.size(), 7);
    QList<int> before;
    for (QComboBox* list : lists) before << list->currentIndex();
    EXPECT_EQ(bench.page->cbTOT->currentText(), "OFF");

    // Entries are renamed only by Refresh after the language changes. Every list must keep its
    // index, and only the texts change.
    ApplyLanguage(1, "");
    bench.page->Refresh();
    for (int i = 0; i < lists.size(); ++i) EXPECT_EQ(lists[i]->currentIndex(), before[i]) << lists[i]->objectName().toStdString();
    EXPECT_EQ(bench.page->cbTOT->currentText(), "关闭");
    EXPECT_EQ(bench.page->cbVoice->currentText(), "英文");
    EXPECT_EQ(bench.page->cbVOX->itemText(0), "关闭");
    EXPECT_EQ(bench.page->cBeep->text(), "按键音");

    ApplyLanguage(2, "");
    bench.page->Refresh();
    EXPECT_EQ(bench.page->cbTOT->currentText(), "關閉");
    EXPECT_EQ(bench.page->cbVOX->currentText(), "4");
    // Back to English, the language the other tests assume.
    ApplyLanguage(0, "");
}

}  // namespace
}  // namespace z62

// The walk itself, on a small dialog: it finds a control a screen reader could
// only call by its role, and lets pass the ways such a control is named.
#include "accessible_walk.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <functional>
#include <string>

#include "shared_ui/screen_reader_names.h"

namespace {

// One row of the table: what names the case in failure traces, build fills the dialog, and
// reported holds one expected prefix per line the walk should return. Each prefix is matched with
// startsWith against the walk's line at the same index, so an empty list means the walk must
// report nothing at all.
struct WalkCase {
    const char* what;
    std::function<void(QDialog&)> build;  // puts a control, or a few, into the dialog
    QStringList reported;                 // a piece of each line the walk should give, in order
};

// Adds a bare line edit named "eField", which is the last step of the expected path
// "walked/eField". It returns the field so a case can fill it, name it, hide it or make it a
// label's buddy.
QLineEdit* AddField(QDialog& dialog) {
    auto* field = new QLineEdit(&dialog);
    field->setObjectName("eField");
    // Relies on the dialog already having a layout: the test sets a QHBoxLayout before calling
    // build, and without it layout() would be null.
    dialog.layout()->addWidget(field);
    return field;
}

// The button gets a standard icon and no text, so only its object name "bIcon" shows up in the
// expected report line.
QToolButton* AddIconButton(QDialog& dialog) {
    auto* button = new QToolButton(&dialog);
    button->setObjectName("bIcon");
    button->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton));
    dialog.layout()->addWidget(button);
    return button;
}

// A horizontal QScrollBar stands in for an up-down control; the walk reports it under the
// ScrollBar role with the name "udStep".
QScrollBar* AddUpDown(QDialog& dialog) {
    auto* upDown = new QScrollBar(Qt::Horizontal, &dialog);
    upDown->setObjectName("udStep");
    dialog.layout()->addWidget(upDown);
    return upDown;
}

// The cases that expect no line are the ways a control counts as named: a buddy label, a text, an
// accessible name, or the shared helper. The cases that expect a line show what does not count: a
// field's content, a tooltip, a group title or a combo box's entry.
const WalkCase kCases[] = {
    {"an unnamed text field", [](QDialog& d) { AddField(d); }, {"EditableText walked/eField"}},
    {"a text field's content is not its name", [](QDialog& d) { AddField(d)->setText("446.00625"); },
     {"EditableText walked/eField"}},
    {"a text field named by its label",
     [](QDialog& d) {
         // The ampersand marks a mnemonic. The buddy link is what names the field, which is why
         // this case expects nothing.
         auto* label = new QLabel("&Frequency", &d);
         d.layout()->addWidget(label);
         label->setBuddy(AddField(d));
     },
     {}},
    {"a text field with an accessible name", [](QDialog& d) { AddField(d)->setAccessibleName("Frequency"); }, {}},
    {"a text field whose only name is the title of its group",
     [](QDialog& d) {
         // The group gets a title but no object name, and the expected path shows "QGroupBox" in
         // the group's place between the dialog and the field.
         auto* group = new QGroupBox("Battery", &d);
         group->setLayout(new QHBoxLayout);
         auto* field = new QLineEdit(group);
         field->setObjectName("eBattery");
         group->layout()->addWidget(field);
         d.layout()->addWidget(group);
     },
     {"EditableText walked/QGroupBox/eBattery"}},
    {"a text field in a group, named by its own label",
     [](QDialog& d) {
         // This field has no object name, which does not matter here because a buddy label inside
         // the same group names it and nothing is expected.
         auto* group = new QGroupBox("Battery", &d);
         group->setLayout(new QHBoxLayout);
         auto* label = new QLabel("Level 1", group);
         auto* field = new QLineEdit(group);
         label->setBuddy(field);
         group->layout()->addWidget(label);
         group->layout()->addWidget(field);
         d.layout()->addWidget(group);
     },
     {}},
    {"a hidden unnamed text field", [](QDialog& d) { AddField(d)->hide(); }, {}},
    {"an icon-only tool button", [](QDialog& d) { AddIconButton(d); }, {"Button walked/bIcon"}},
    {"an icon-only tool button with a tooltip alone", [](QDialog& d) { AddIconButton(d)->setToolTip("Save"); },
     {"Button walked/bIcon"}},
    {"a tool button with a text", [](QDialog& d) { AddIconButton(d)->setText("Save"); }, {}},
    {"a tool button with an accessible name", [](QDialog& d) { AddIconButton(d)->setAccessibleName("Save"); }, {}},
    {"an unnamed combo box: its entry is not its name", [](QDialog& d) {
         // The box shows its first entry "5", and the expected line shows that this entry does not
         // count as a name.
         auto* box = new QComboBox(&d);
         box->setObjectName("cbStep");
         box->addItems({"5", "10"});
         d.layout()->addWidget(box);
     },
     {"ComboBox walked/cbStep"}},
    {"a combo box named by its label",
     [](QDialog& d) {
         auto* label = new QLabel("Step", &d);
         auto* box = new QComboBox(&d);
         box->addItems({"5", "10"});
         d.layout()->addWidget(label);
         d.layout()->addWidget(box);
         label->setBuddy(box);
     },
     {}},
    {"a combo box with only an accessible name, which Linux does not read",
     [](QDialog& d) {
         // An accessible name alone still leaves the combo box reported, unlike the text field and
         // tool button cases where setAccessibleName is enough.
         auto* box = new QComboBox(&d);
         box->setObjectName("cbStep");
         box->addItems({"5", "10"});
         box->setAccessibleName("Step");
         d.layout()->addWidget(box);
     },
     {"ComboBox walked/cbStep"}},
    {"a combo box named for a screen reader by the program's own helper",
     [](QDialog& d) {
         auto* box = new QComboBox(&d);
         box->setObjectName("cbStep");
         box->addItems({"5", "10"});
         d.layout()->addWidget(box);
         // The helper is called after the box is already in the layout, and with it the walk
         // reports nothing.
         z62::NameForScreenReader(box, "Step");
     },
     {}},
    {"an unnamed combo box, reported once even when editable",
     [](QDialog& d) {
         // An editable combo box holds an inner line edit, yet only one ComboBox line is expected,
         // so that inner editor is not reported on its own.
         auto* box = new QComboBox(&d);
         box->setObjectName("cbStep");
         box->setEditable(true);
         box->addItems({"5", "10"});
         d.layout()->addWidget(box);
     },
     {"ComboBox walked/cbStep"}},
    {"a scroll bar standing as an up-down control", [](QDialog& d) { AddUpDown(d); }, {"ScrollBar walked/udStep"}},
    {"an up-down control named by its label",
     [](QDialog& d) {
         // The buddy link names the scroll bar just as it names a text field.
         auto* label = new QLabel("Offset", &d);
         d.layout()->addWidget(label);
         label->setBuddy(AddUpDown(d));
     },
     {}},
    {"the scroll bars of a named text are the text's",
     [](QDialog& d) {
         // The fixed 80x60 size, no wrapping and 200 long lines make both scroll bars appear.
         // Expecting no line means those scroll bars count as part of the named text rather than
         // as unnamed controls.
         auto* text = new QPlainTextEdit(&d);
         text->setAccessibleName("Problems");
         text->setLineWrapMode(QPlainTextEdit::NoWrap);
         text->setPlainText(QString("a long line of a long list\n").repeated(200));
         text->setFixedSize(80, 60);
         d.layout()->addWidget(text);
     },
     {}},
    {"a tab with an icon alone, named by its place",
     [](QDialog& d) {
         // The first tab is named by its text "Channels". The second has an icon and empty text,
         // and it is reported by the tab bar's Qt object name followed by "#1", its index among
         // the tabs.
         auto* tabs = new QTabWidget(&d);
         tabs->setObjectName("pages");
         tabs->addTab(new QWidget, "Channels");
         tabs->addTab(new QWidget, QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton), "");
         d.layout()->addWidget(tabs);
     },
     {"PageTab walked/pages/qt_tabwidget_tabbar#1"}},
    {"an editor open over a cell of a named table",
     [](QDialog& d) {
         // editItem opens an editor over cell (1, 1) of a 3x2 table. The expected prefix fixes
         // only the role and the dialog root, and leaves the rest of the editor's path open.
         auto* table = new QTableWidget(3, 2, &d);
         table->setAccessibleName("Channels");
         d.layout()->addWidget(table);
         table->setItem(1, 1, new QTableWidgetItem("PMR 1"));
         table->editItem(table->item(1, 1));
     },
     {"EditableText walked/"}},
};

// Each case gets a fresh dialog named "walked", which is why every expected path starts with that
// name. SCOPED_TRACE tags any failure with the case's description.
TEST(AccessibleWalk, FindsTheControlsAScreenReaderCouldNotName) {
    for (const WalkCase& c : kCases) {
        SCOPED_TRACE(c.what);
        QDialog dialog;
        dialog.setObjectName("walked");
        dialog.setLayout(new QHBoxLayout);
        c.build(dialog);
        dialog.show();
        // Lets the shown dialog lay itself out before the walk; the hidden-window test below shows
        // that the walk sees nothing before show.
        QApplication::processEvents();
        const QStringList unnamed = z62::testing::UnnamedControls(dialog);
        // The count is asserted first and all reported lines are printed on a mismatch, so the
        // prefix loop below only runs when the counts agree.
        ASSERT_EQ(unnamed.size(), c.reported.size()) << unnamed.join("\n").toStdString();
        for (int i = 0; i < unnamed.size(); ++i)
            EXPECT_TRUE(unnamed[i].startsWith(c.reported[i])) << unnamed[i].toStdString();
    }
}

// The same unnamed field gives no line while the dialog was never shown, and gives one line once
// the dialog is shown and events have run.
TEST(AccessibleWalk, WalksNothingOfAHiddenWindow) {
    QDialog dialog;
    dialog.setLayout(new QHBoxLayout);
    AddField(dialog);
    EXPECT_TRUE(z62::testing::UnnamedControls(dialog).isEmpty());
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(z62::testing::UnnamedControls(dialog).size(), 1);
}

}  // namespace

// What the page and dialog tests share: a window that holds a page and a 1x1
// focus sink like the main window's, an answerer for modal dialogs, and the
// channel grid in such a window.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "config/channel_cells.h"
#include "config/config_defaults.h"
#include "config/texts.h"
#include "ui/channel_grid.h"

namespace z62::testing {

// A window for a page: the page fills it, and `bHide` takes the focus away
// from whatever is being edited, as the main window's commands do.
class PageWindow {
public:
    PageWindow() {
        window.resize(877, 480);
        bHide = new QPushButton(&window);
        bHide->setObjectName("bHide");
        bHide->setGeometry(0, 0, 1, 1);
    }
    void Show(QWidget* page) {
        page->setGeometry(0, 0, 865, 445);
        bHide->raise();
        window.show();
        Activate();
    }
    // Brings the window to the front again, as a click on it would after a message box.
    void Activate() {
        if (QApplication::activeWindow() == &window) return;
        QApplication::setActiveWindow(&window);
        (void)QTest::qWaitForWindowActive(&window);
    }
    void Leave() { bHide->setFocus(Qt::OtherFocusReason); }

    QWidget window;
    QPushButton* bHide;
};

// Answers every modal dialog that opens while it lives, noting its object name
// and its message, with OK (`accept`) or Cancel.
class ModalAnswerer {
public:
    explicit ModalAnswerer(bool accept) : accept_(accept) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start();
    }

    QStringList dialogs;
    QStringList messages;

private:
    void Answer() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        dialogs << dialog->objectName();
        if (auto* message = dialog->findChild<QLabel*>("WarnDlgText"))
            messages << message->text();
        else if (auto* label = dialog->findChild<QLabel*>("Label1"))
            messages << label->text();
        dialog->done(accept_ ? QDialog::Accepted : QDialog::Rejected);
    }

    bool accept_;
    QTimer timer_;
};

// The channel grid on an English page with a 400-480 MHz band (or the one given),
// its channels empty, the grid focused.
class GridBench {
public:
    explicit GridBench(std::uint32_t bandMin = 400000000, std::uint32_t bandMax = 480000000) {
        ApplyLanguage(0, "");
        ResetConfig(workspace.config);
        workspace.config.curBandMin = bandMin;
        workspace.config.curBandMax = bandMax;
        grid = new ChannelGrid(workspace, &host.window);
        grid->Refresh();
        host.Show(grid);
        grid->StringGrid1->setFocus();
    }

    ChInfor& Channel(int n) { return workspace.config.record.chInfor[n]; }

    // A channel as a file or a radio would bring it, with the defaults of a new channel.
    ChInfor& AddChannel(int n, std::uint32_t rxHz) {
        Channel(n).rxFreq = rxHz;
        SetChannelUsed(workspace.config.record, n, true);
        StringGridAutoFullRow(workspace.config.record, n);
        return Channel(n);
    }

    QString Cell(int row, int column) const { return grid->StringGrid1->item(row, column)->text(); }
    QStringList Row(int row) const {
        QStringList cells;
        for (int column = 1; column < 12; ++column) cells << Cell(row, column);
        return cells;
    }
    QPoint CellCentre(int row, int column) const {
        return grid->StringGrid1->visualItemRect(grid->StringGrid1->item(row, column)).center();
    }
    void ClickCell(int row, int column) {
        host.Activate();
        QTest::mouseClick(grid->StringGrid1->viewport(), Qt::LeftButton, {}, CellCentre(row, column));
    }
    // A first click chooses the cell, a second click on it opens its editor; on
    // the current cell of the focused grid the first click is already the second.
    void OpenCell(int row, int column) {
        ClickCell(row, column);
        if (OpenEditor() == nullptr) ClickCell(row, column);
    }
    // Opens the cell's editor with the mouse and types into it; the editor opens with its text selected.
    void TypeIntoCell(int row, int column, const QString& text) {
        OpenCell(row, column);
        Type(QApplication::focusWidget(), text);
    }
    // Keys as a keyboard (or an input method, for Chinese) gives them, one character at a time.
    static void Type(QWidget* widget, const QString& text) {
        for (int i = 0; i < text.size(); ++i) {
            if (text[i].unicode() < 0x80) {
                QTest::keyClick(widget, text[i].toLatin1());
                continue;
            }
            const int length = text[i].isHighSurrogate() ? 2 : 1;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, length));
            QApplication::sendEvent(widget, &press);
            i += length - 1;
        }
    }
    void KeyOnCell(int row, int column, Qt::Key key) {
        grid->StringGrid1->setCurrentCell(row, column);
        QTest::keyClick(grid->StringGrid1, key);
    }
    QWidget* OpenEditor() const {
        for (QWidget* editor : std::initializer_list<QWidget*>{grid->Edit_ChFreq, grid->Edit_ChName, grid->ComboBox1, grid->cbChInfor_Pow,
                                                              grid->cbChInfor_Bandwidth, grid->cbChInfor_BusyFit,
                                                              grid->cbChInfor_SCN, grid->cbChInfor_JiaMi,
                                                              grid->cbChInfor_Comp, grid->cbChInfor_Scr})
            if (editor->isVisible()) return editor;
        return nullptr;
    }
    void Leave() { host.Leave(); }

    Workspace workspace;
    PageWindow host;
    ChannelGrid* grid;
};

}  // namespace z62::testing

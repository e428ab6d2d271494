// The main window's size and place: it opens within the screen, grows and
// shrinks with the user's hand, keeps its place in the settings file, and a
// place kept on a monitor that is gone is brought back onto a screen.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "config/settings.h"
#include "main_window_bench.h"
#include "ui/channel_grid.h"
#include "ui/main_window.h"
#include "ui/options_page.h"

namespace z62 {
namespace {

using testing::MainWindowTest;

QRect ScreenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// A widget is within reach when the part of it that shows lies inside the window.
bool ShownInside(const QWidget& widget, const QWidget& window) {
    if (!widget.isVisible() || widget.visibleRegion().isEmpty()) return false;
    const QRect inWindow(widget.mapTo(&window, QPoint()), widget.size());
    return window.rect().contains(inWindow.intersected(window.rect())) && window.rect().intersects(inWindow);
}

// Every menu of the menu bar has its place in the bar (or the bar's extension
// shows the menus that do not fit), the status bar shows, and scrolling
// brings the grid's last cell and the options page's last control into view.
void ExpectAllWithinReach(TForm1& window) {
    QApplication::processEvents();
    QMenuBar* bar = window.menuBar();
    const QWidget* extension = bar->findChild<QWidget*>("qt_menubar_ext_button");
    for (QAction* menu : bar->actions()) {
        const QRect place = bar->actionGeometry(menu);
        const bool inBar = !place.isEmpty() && bar->rect().contains(place);
        EXPECT_TRUE(inBar || (extension && extension->isVisible())) << menu->text().toStdString();
    }
    EXPECT_TRUE(ShownInside(*window.statusBar(), window)) << "the status bar";
    EXPECT_EQ(window.statusBar()->mapTo(&window, QPoint()).y() + window.statusBar()->height(), window.height());

    window.PageControl_Home->setCurrentIndex(0);
    QApplication::processEvents();
    QTableWidget* grid = window.Grid->StringGrid1;
    EXPECT_TRUE(ShownInside(*grid, window));
    QTableWidgetItem* last = grid->item(grid->rowCount() - 1, grid->columnCount() - 1);
    grid->scrollToItem(last);
    QApplication::processEvents();
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualItemRect(last)))
        << "viewport " << grid->viewport()->width() << "x" << grid->viewport()->height() << ", cell at "
        << grid->visualItemRect(last).x() << "," << grid->visualItemRect(last).y() << " "
        << grid->visualItemRect(last).width() << "x" << grid->visualItemRect(last).height();

    window.PageControl_Home->setCurrentIndex(1);
    QApplication::processEvents();
    auto* scroll = window.findChild<QScrollArea*>("OptionsScroll");
    ASSERT_NE(scroll, nullptr);
    for (QWidget* control : {static_cast<QWidget*>(window.Options->cbVOX_DELAY), static_cast<QWidget*>(window.Options->cCal)}) {
        scroll->ensureWidgetVisible(control);
        const QRect inViewport(control->mapTo(scroll->viewport(), QPoint()), control->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(inViewport)) << control->objectName().toStdString();
    }
    window.PageControl_Home->setCurrentIndex(0);
}

// The test screen (800 x 600) is narrower than the window's classic size: the
// window opens smaller, wholly on the screen, with every part within reach.
TEST_F(MainWindowTest, OpensWithinTheScreenWithEveryPartWithinReach) {
    const QRect area = ScreenArea();
    ASSERT_LT(area.width(), window->DefaultSize().width()) << "the test screen has room for the classic size";
    EXPECT_TRUE(area.contains(window->frameGeometry())) << "window " << window->frameGeometry().width() << "x"
                                                         << window->frameGeometry().height();
    EXPECT_TRUE(area.contains(QRect(window->pos(), window->size().grownBy(kWindowFrameAllowance))));
    ExpectAllWithinReach(*window);
    // As small as a 1600 x 1000 screen at scale 2 leaves for it, the window keeps everything within reach.
    const QRect small(0, 0, 800, 500);
    window->setGeometry(FitOnScreens(small, {small}, small, true).marginsRemoved(kWindowFrameAllowance));
    ASSERT_LE(window->height(), 460);
    ExpectAllWithinReach(*window);
}

TEST_F(MainWindowTest, TheGridAndTheOptionsPageGrowAndShrinkWithTheWindow) {
    QTableWidget* grid = window->Grid->StringGrid1;
    auto* scroll = window->findChild<QScrollArea*>("OptionsScroll");
    ASSERT_NE(scroll, nullptr);
    EXPECT_LT(window->minimumSize().width(), window->maximumSize().width()) << "the window has a fixed size";
    window->resize(window->DefaultSize());
    // Each page is laid out when it shows.
    const auto sizes = [&] {
        QApplication::processEvents();
        window->PageControl_Home->setCurrentIndex(1);
        QApplication::processEvents();
        const QSize options = scroll->size();
        window->PageControl_Home->setCurrentIndex(0);
        QApplication::processEvents();
        return std::pair{grid->size(), options};
    };
    const auto [gridBefore, optionsBefore] = sizes();
    // At its default size the window shows every cell without scrolling.
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible());

    window->resize(window->size() + QSize(300, 200));
    const auto [gridLarger, optionsLarger] = sizes();
    EXPECT_EQ(gridLarger, gridBefore + QSize(300, 200));
    EXPECT_EQ(optionsLarger, optionsBefore + QSize(300, 200));
    EXPECT_TRUE(ShownInside(*window->statusBar(), *window));

    window->resize(520, 360);
    QApplication::processEvents();
    EXPECT_LT(grid->width(), gridBefore.width());
    EXPECT_LT(grid->height(), gridBefore.height());
    EXPECT_TRUE(grid->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
    // The date of the last write stays below the grid, within the page.
    const QRect dateInPage(window->sLastWriteTime->mapTo(window->TabSheet_ChInfo, QPoint()), window->sLastWriteTime->size());
    EXPECT_TRUE(window->TabSheet_ChInfo->rect().contains(dateInPage));
    EXPECT_GT(dateInPage.top(), grid->mapTo(window->TabSheet_ChInfo, QPoint(0, grid->height())).y());
    ExpectAllWithinReach(*window);
}

// Read back from the file as another start of the program does.
std::optional<WindowPlace> PlaceInFile(const std::filesystem::path& file) {
    ConfigState state;
    ProgramSettings settings;
    EXPECT_EQ(ReadSettingsFile(file, state, settings).state, SettingsRead::Read);
    return settings.window;
}

TEST_F(MainWindowTest, ThePlaceAndTheMaximisedStateAreKeptInTheSettingsFile) {
    const QRect area = ScreenArea();
    // The position of the frame, the size of the inside.
    const QRect place(area.left() + 40, area.top() + 50, 600, 420);
    const auto placeOf = [](const QWidget& shown) { return QRect(shown.pos(), shown.size()); };
    window->move(place.topLeft());
    window->resize(place.size());
    QApplication::processEvents();
    ASSERT_TRUE(window->FormDestroy());
    std::optional<WindowPlace> kept = PlaceInFile(workspace.settingsFile);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(QRect(kept->left, kept->top, kept->width, kept->height), place);
    EXPECT_FALSE(kept->maximized);

    // The next start opens where this one was.
    workspace.settings.window.reset();
    StartUp(workspace);
    {
        TForm1 again(workspace);
        again.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
        EXPECT_EQ(placeOf(again), place);
        EXPECT_FALSE(again.isMaximized());
    }

    // Maximised, the window keeps that state and the place it goes back to.
    window->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(window->isMaximized());
    ASSERT_TRUE(window->FormDestroy());
    kept = PlaceInFile(workspace.settingsFile);
    ASSERT_TRUE(kept.has_value());
    EXPECT_TRUE(kept->maximized);
    EXPECT_EQ(QRect(kept->left, kept->top, kept->width, kept->height), place);

    StartUp(workspace);
    TForm1 maximised(workspace);
    maximised.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&maximised));
    EXPECT_TRUE(maximised.isMaximized());
    maximised.showNormal();
    QApplication::processEvents();
    EXPECT_EQ(placeOf(maximised), place);
}

// A place kept on a monitor that is no longer there, or larger than the
// screen: the window opens wholly on the screen of today.
TEST_F(MainWindowTest, AKeptPlaceOffEveryScreenOpensOnTheScreen) {
    const QRect area = ScreenArea();
    const struct {
        WindowPlace kept;
        const char* what;
    } cases[] = {
        {{area.right() + 900, area.top() + 100, 600, 420, false}, "on a monitor right of the screen"},
        {{area.left() - 2500, area.bottom() + 300, 600, 420, true}, "below and left of it, maximised"},
        {{area.left(), area.top(), area.width() * 2, area.height() * 3, false}, "larger than the screen"},
    };
    for (const auto& c : cases) {
        workspace.settings.window = c.kept;
        TForm1 opened(workspace);
        opened.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&opened));
        if (opened.isMaximized()) opened.showNormal();
        QApplication::processEvents();
        EXPECT_TRUE(area.contains(opened.frameGeometry())) << c.what;
        EXPECT_TRUE(area.contains(QRect(opened.pos(), opened.size().grownBy(kWindowFrameAllowance)))) << c.what;
        EXPECT_EQ(opened.isMaximized(), false);
        ExpectAllWithinReach(opened);
    }
}

// Where a kept place opens among the screens of a desktop: a primary screen
// and a monitor right of it, and one left of it with negative coordinates.
// Where a window opens among the screens of a desktop: a primary screen and a
// monitor right of it, and one left of it with negative coordinates. The
// rectangles are the window's outside, frame included.
TEST(FitOnScreens, KeepsAPlaceOnAScreenAndBringsBackOneOffEveryScreen) {
    const QRect primary(0, 0, 1920, 1080), right(1920, 0, 1280, 1024), left(-1280, 56, 1280, 1024);
    const struct {
        QRect wanted;
        std::vector<QRect> screens;
        bool centre;
        QRect placed;
        const char* what;
    } cases[] = {
        {{100, 80, 916, 640}, {primary}, false, {100, 80, 916, 640}, "on the screen: stays"},
        {{2000, 100, 916, 640}, {primary, right}, false, {2000, 100, 916, 640}, "on the monitor right of it: stays"},
        {{-1000, 200, 816, 640}, {primary, left}, false, {-1000, 200, 816, 640}, "left of it, negative: stays"},
        {{2000, 100, 916, 640}, {primary}, false, {502, 220, 916, 640}, "that monitor gone: centred on the primary"},
        {{-1000, 200, 816, 640}, {primary}, false, {552, 220, 816, 640}, "the left one gone"},
        {{1500, 100, 916, 640}, {primary}, false, {1004, 100, 916, 640}, "partly off the right edge: pushed in"},
        {{100, -20, 916, 640}, {primary}, false, {100, 0, 916, 640}, "title bar above the screen: pulled down"},
        {{1800, 100, 916, 640}, {primary, right}, false, {1920, 100, 916, 640}, "mostly on the right monitor: onto it"},
        {{0, 0, 3000, 2000}, {primary}, false, {0, 0, 1920, 1080}, "larger than the screen: its size"},
        {{0, 0, 893, 600}, {QRect(0, 0, 800, 500)}, true, {0, 0, 800, 500}, "the default at scale 2 on 1600 x 1000"},
        {{0, 0, 616, 440}, {primary}, true, {652, 320, 616, 440}, "centred when asked"},
    };
    for (const auto& c : cases) EXPECT_EQ(FitOnScreens(c.wanted, c.screens, primary, c.centre), c.placed) << c.what;
}

}  // namespace
}  // namespace z62

// The main window.
#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QUrl>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "config/config_defaults.h"
#include "config/config_file.h"
#include "config/dtmf_codec.h"
#include "config/freq_codec.h"
#include "config/gbk_text.h"
#include "config/password_block.h"
#include "config/texts.h"
#include "config/user_folders.h"
#include "link/password_dlgs.h"
#include "link/port_dlg.h"
#include "link/program_dialog.h"
#include "shared_ui/user_warn_dlg.h"
#include "link/write_preview_dlg.h"
#include "service/service_access.h"
#include "ui/band_set_dlg.h"
#include "ui/channel_grid.h"
#include "shared_ui/confirm_dlgs.h"
#include "ui/options_page.h"
#include "ui/qt_translation.h"

namespace z62 {
namespace {

// The client area below the menu bar at the window's default size: the tool
// bar, the pages and the status bar.
constexpr int kClientWidth = 877, kClientHeight = 527;
// Fixed height of the tool bar, so the 32-pixel buttons with 24-pixel icons that BuildToolBar
// makes fit with a little room, and the pages below get the rest of the client height.
constexpr int kToolBarHeight = 40;

// Looks up one numbered entry in the given table and turns the UTF-8 std::string into a QString,
// so Qt widgets can take the program's texts directly.
QString Text(const TextTable& texts, int index) { return QString::fromStdString(GetText(texts, index)); }

// Fields are printed without zero padding, so a minute of 5 shows as 5 and not 05; two spaces part
// the date from the time.
QString DateText(const LastProgramDate& d) {
    // A configuration never written to a radio has no date, not "0-0-0 0:0".
    if (!HasProgramDate(d)) return QStringLiteral("-");
    return QString("%1-%2-%3  %4:%5").arg(d.year).arg(d.month).arg(d.day).arg(d.hour).arg(d.minute);
}

}  // namespace

// Runs once before the window exists: the settings file is read first, then the configuration is
// reset, and the alignment is reset to the band the configuration holds after that reset. The
// language comes last, in the same order as SwitchLanguage: the program's language, then Qt's own
// translation.
SettingsRead StartUp(Workspace& workspace) {
    // The read result is handed back to the caller, which can pass it to ShowSettingsNotRead; a
    // failed read does not stop the start.
    const SettingsRead read = LoadSettings(workspace.settingsFile, workspace.config, workspace.settings);
    ResetConfig(workspace.config);
    ResetAlignment(workspace.alignment, workspace.config.curBandMin, workspace.config.curBandMax);
    ApplyLanguage(workspace.config.language, workspace.systemLocale);
    ApplyQtTranslation();
    return read;
}

// The text carries two markers that QString::arg fills in order: the settings file's path, then
// the reason FileReasonText gives for the error.
void ShowSettingsNotRead(QWidget* owner, const std::filesystem::path& file, const SettingsRead& read) {
    const std::string text = GetText(SelectTextTable(TextFamily::Program), own_text::SettingsNotRead);
    // The program goes on with the default settings: a warning.
    ShowUserWarning(owner, MessageKind::Warning,
                    QString::fromStdString(text).arg(QString::fromStdString(file.string()),
                                                     QString::fromStdString(FileReasonText(read.error))));
}

// The constructor builds the menus, tool bar, pages and status bar in an order the later steps
// rely on, then starts the history, fills the recent files and the texts, and places the window
// last.
TForm1::TForm1(Workspace& workspace, QWidget* parent) : QMainWindow(parent), workspace_(workspace) {
    setObjectName("TForm1");
    setFont(ProgramFont(12));
    // The file commands ask for names through these members and not through the dialogs directly,
    // so whatever is assigned here decides the answer AskConfigFile and AskOtherFile get.
    askFileName = [this](bool save, const QString& start) { return AskFileNameWithDialog(save, start); };
    askOtherFileName = [this](bool save, const QString& filter, const QString& suffix, const QString& start) {
        return AskOtherFileNameWithDialog(save, filter, suffix, start);
    };
    // Hands a folder to the desktop as a file URL and returns whether it opened; the backups
    // window gets this as its showFolder action.
    openFolder = [](const QString& folder) { return QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };
    // Turns on dragEnterEvent and dropEvent, which take a single local file ending in .kvf and
    // ignore anything else.
    setAcceptDrops(true);

    // The central widget is set before BuildToolBar runs, because the tool bar is made as a child
    // of centralWidget().
    auto* client = new QWidget(this);
    client->setObjectName("client");
    setCentralWidget(client);

    bHide = new QPushButton(client);
    bHide->setObjectName("bHide");
    bHide->setGeometry(0, 0, 1, 1);
    bHide->setFlat(true);
    bHide->setFocusPolicy(Qt::NoFocus);  // given the focus on purpose only, never by Tab or a click
    // The commands store an open edit by a call, so the sink need not be seen:
    // hidden, it is also out of a screen reader's way (a button without a name).
    bHide->hide();

    // The actions start with empty texts; RefreshAll names them in the current language, so both
    // builders must run before its first call at the end of the constructor.
    BuildMenus();
    BuildToolBar();

    // BuildChannelPage makes TabSheet_ChInfo and Grid here, before addTab and the Edited
    // connection below use them.
    PageControl_Home = new QTabWidget(client);
    PageControl_Home->setObjectName("PageControl_Home");
    BuildChannelPage();
    // Made without a parent: addTab below gives the page to the tab widget, which then owns it.
    TabSheet_Option = new QWidget;
    TabSheet_Option->setObjectName("TabSheet_Option");
    // The options keep their size; on a small window the page scrolls to reach them.
    auto* optionsScroll = new QScrollArea(TabSheet_Option);
    optionsScroll->setObjectName("OptionsScroll");
    optionsScroll->setFrameShape(QFrame::NoFrame);
    optionsScroll->setWidgetResizable(true);
    // The options page is given the scroll area as its parent first; setWidget then moves it into
    // the scroll area's viewport.
    Options = new OptionsPage(workspace_, optionsScroll);
    optionsScroll->setWidget(Options);
    optionsScroll->viewport()->setAutoFillBackground(false);  // the page's own ground shows through
    auto* optionsLayout = new QVBoxLayout(TabSheet_Option);
    optionsLayout->setContentsMargins(0, 0, 0, 0);
    optionsLayout->addWidget(optionsScroll);
    // The order of addTab fixes the indices RefreshAll uses for the tab texts: 0 for the channels,
    // 1 for the options. The texts stay empty until then.
    PageControl_Home->addTab(TabSheet_ChInfo, QString());
    PageControl_Home->addTab(TabSheet_Option, QString());
    // Must follow the creation of TabSheet_Option, the hidden table's parent.
    BuildAddressBook();

    // The tool bar over the pages, which take whatever room the window has.
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);
    clientLayout->addWidget(ToolBar1);
    // Stretch 1 gives every spare pixel of height to the pages; the tool bar keeps its fixed
    // height.
    clientLayout->addWidget(PageControl_Home, 1);

    // RefreshAll writes the simulated radio's port here, so the status bar has to exist before the
    // first RefreshAll.
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    setStatusBar(StatusBar1);

    // Every stored cell or option is one step of the history.
    connect(Grid, &ChannelGrid::Edited, this, &TForm1::RecordEdit);
    connect(Options, &OptionsPage::Edited, this, &TForm1::RecordEdit);
    // Each time another page comes to the front, UpdateEditActions runs again.
    connect(PageControl_Home, &QTabWidget::currentChanged, this, &TForm1::UpdateEditActions);
    // Ctrl+Tab and Ctrl+PageDown show the next page, Ctrl+PageUp the previous one,
    // from anywhere in the window; an open cell editor stores its value first.
    const auto switchPage = [this](int step) {
        if (!CommitEdits()) return;
        const int count = PageControl_Home->count();
        // Adding count keeps the left side of % from going negative, since % in C++ keeps the sign
        // of a negative operand. With 2 pages: from page 0 with step -1, (0 - 1 + 2) % 2 = 1; from
        // page 1 with step +1, (1 + 1 + 2) % 2 = 0.
        PageControl_Home->setCurrentIndex((PageControl_Home->currentIndex() + step + count) % count);
        QWidget* page = PageControl_Home->currentWidget();
        if (page == TabSheet_ChInfo) {
            Grid->StringGrid1->setFocus(Qt::TabFocusReason);
            return;
        }
        // Follows the focus chain from the page until it wraps back to the page or reaches a
        // widget outside it. The first widget that Tab could reach gets the focus; when there is
        // none, the focus stays where it was.
        for (QWidget* next = page->nextInFocusChain(); next != page && page->isAncestorOf(next);
             next = next->nextInFocusChain()) {
            // The bit test passes for both TabFocus and StrongFocus. isVisibleTo(page) skips
            // widgets hidden inside the page even while the page is shown.
            if ((next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(page) && next->isEnabled()) {
                next->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    };
    // Only these three combinations are bound; Ctrl+Tab moves forward and there is no reverse form
    // of it here.
    const std::pair<QKeyCombination, int> pageKeys[] = {
        {Qt::CTRL | Qt::Key_Tab, 1}, {Qt::CTRL | Qt::Key_PageDown, 1}, {Qt::CTRL | Qt::Key_PageUp, -1}};
    for (const auto& [keys, step] : pageKeys) {
        auto* shortcut = new QShortcut(QKeySequence(keys), this);
        // Each lambda holds its own copy of switchPage, which captures only this, plus its own
        // step, so the shortcuts do not share state.
        connect(shortcut, &QShortcut::activated, this, [switchPage, step = step] { switchPage(step); });
    }
    // Must come before RefreshAll, which calls UpdateTitle, which asks history_.Changed; the
    // configuration loaded at start becomes the unchanged point, so the title opens without the
    // star.
    history_.Start(workspace_.config);
    RefillRecentFiles();
    RefreshAll();
    UpdateEditActions();
    // Comes after RefreshAll, because DefaultSize reads the menu bar's size hint and the window's
    // size hint, which depend on the widgets and the texts now in place.
    PlaceOnScreen();
    // The window opens with the keyboard in the grid, on channel 1: typing edits
    // at once, and a screen reader starts at the channels, not at a tool button.
    Grid->StringGrid1->setFocus(Qt::OtherFocusReason);
}

// Example: with a menu bar hint 21 high, classic is 877 by 548; if sizeHint() is 900 by 500,
// expandedTo takes the larger of each dimension and gives 900 by 548.
QSize TForm1::DefaultSize() const {
    // The menu bar over the client area the window has always had, or more
    // when the pages ask for more (wider grid columns).
    const QSize classic(kClientWidth, menuBar()->sizeHint().height() + kClientHeight);
    return classic.expandedTo(sizeHint());
}

// Places the window on the screens' available areas, where the task bars are left out: at the kept
// place when the settings hold one, otherwise centred on the primary screen at the default size.
void TForm1::PlaceOnScreen() {
    std::vector<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) screens.push_back(screen->availableGeometry());
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Without a primary screen there is nothing to fit against, so only the size is set and the
    // window manager chooses the position.
    if (primary == nullptr) {
        resize(DefaultSize());
        return;
    }
    // The frame the desktop draws is not known before the window shows: room is kept for it.
    const QMargins& frame = kWindowFrameAllowance;
    // Example: margins of 8 left, 8 right, 30 top and 8 bottom give a frame size of 16 by 38.
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const std::optional<WindowPlace>& kept = workspace_.settings.window;
    // Without a kept place: the default size in the middle of the primary screen.
    QRect outer(QPoint(), DefaultSize() + frameSize);
    // The kept left and top are the frame's, while the kept width and height are the inside, as
    // StoreWindowPlace writes them. With the frame above, a kept 800 by 600 becomes an outer 816
    // by 638.
    if (kept) outer = QRect(kept->left, kept->top, kept->width + frameSize.width(), kept->height + frameSize.height());
    // The last argument asks for centring only when no place is kept; FitOnScreens also centres a
    // kept place that lies on no screen.
    const QRect placed = FitOnScreens(outer, screens, primary->availableGeometry(), !kept);
    // The position is the frame's, as the desktop places it.
    resize(placed.size() - frameSize);
    move(placed.topLeft());
    // The maximized state is set after the normal geometry, so leaving it brings the window back
    // to the fitted place.
    if (kept && kept->maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

// Writes the place PlaceOnScreen reads back: the frame's top-left, and the inner width and height.
void TForm1::StoreWindowPlace() {
    if (isMaximized() || isFullScreen()) {
        // The place it goes back to: the inside of the normal window, with the frame as it is now.
        const QRect normal = normalGeometry();
        // An empty normal geometry leaves the previously kept place as it was.
        if (normal.isEmpty()) return;
        // The inside's offset from the frame. Example: frame at (100, 50) and inside at (108, 80)
        // give (8, 30); a normal inside at (208, 130) is then stored as (200, 100), the frame's
        // position, like x() and y() in the branch below.
        const QPoint frame = geometry().topLeft() - frameGeometry().topLeft();
        workspace_.settings.window =
            WindowPlace{normal.x() - frame.x(), normal.y() - frame.y(), normal.width(), normal.height(), isMaximized()};
        return;
    }
    // For a normal window x() and y() are the frame's position, while width() and height() are the
    // inside's.
    workspace_.settings.window = WindowPlace{x(), y(), width(), height(), false};
}

// Returns the outer rectangle to use: on the screen that shares the largest area with outer, no
// larger than that screen and wholly inside it, centred there when centre is asked for or when
// outer touches no screen.
QRect FitOnScreens(const QRect& outer, const std::vector<QRect>& screens, const QRect& primary, bool centre) {
    // The screen that holds most of the window; none: the primary screen.
    QRect area = primary;
    long long most = 0;
    for (const QRect& screen : screens) {
        const QRect common = screen.intersected(outer);
        // The product is taken in 64 bits so that very large rectangles cannot overflow int.
        const long long overlap = common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
        // A strict comparison, so on equal overlaps the earlier screen in the list wins.
        if (overlap > most) {
            most = overlap;
            area = screen;
        }
    }
    // A window on no screen, for example a place kept on a monitor since removed, is centred on
    // the primary screen.
    if (most == 0) centre = true;
    // Never larger than that screen, and wholly on it.
    QRect placed(outer.topLeft(), outer.size().boundedTo(area.size()).expandedTo(QSize(1, 1)));
    if (centre) placed.moveCenter(area.center());
    // QRect's right() is left + width - 1, hence the + 1. Example: an area from 0 to 1919 and a
    // width of 816 give an upper bound of 1104, so a left of 1500 becomes 1104. The std::max keeps
    // the upper bound from falling below the lower one, which std::clamp requires.
    placed.moveLeft(std::clamp(placed.left(), area.left(), std::max(area.left(), area.right() - placed.width() + 1)));
    placed.moveTop(std::clamp(placed.top(), area.top(), std::max(area.top(), area.bottom() - placed.height() + 1)));
    return placed;
}

// Creates every menu and action with an empty text; RefreshAll gives them their words, and the
// names are set at the end.
void TForm1::BuildMenus() {
    MenuFile = menuBar()->addMenu(QString());
    MenuFile->setObjectName("MenuFile");
    MenuFile_New = MenuFile->addAction(QString(), this, &TForm1::MenuFile_NewClick);
    MenuFile_Open = MenuFile->addAction(QString(), this, &TForm1::MenuFile_OpenClick);
    MenuFile_OpenBackup = MenuFile->addAction(QString(), this, &TForm1::MenuFile_OpenBackupClick);
    MenuFile_Backups = MenuFile->addAction(QString(), this, &TForm1::MenuFile_BackupsClick);
    MenuFile_Recent = MenuFile->addMenu(QString());
    MenuFile_Recent->setObjectName("MenuFile_Recent");
    // Save and Save As return whether the file was written, which MaySetAsideChanges needs; the
    // menu reaches them through lambdas that drop the result.
    MenuFile_Save = MenuFile->addAction(QString(), this, [this] { MenuFile_SaveClick(); });
    MenuFile_SaveAs = MenuFile->addAction(QString(), this, [this] { MenuFile_SaveAsClick(); });
    MenuFile_New->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    MenuFile_Open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    MenuFile_Save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    MenuFile_SaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    MenuFile_Compare = MenuFile->addAction(QString(), this, &TForm1::MenuFile_CompareClick);
    MenuFile->addSeparator();
    MenuFile_ImportCsv = MenuFile->addAction(QString(), this, &TForm1::MenuFile_ImportCsvClick);
    MenuFile_ExportCsv = MenuFile->addAction(QString(), this, &TForm1::MenuFile_ExportCsvClick);
    MenuFile->addSeparator();
    MenuFile_Print = MenuFile->addAction(QString(), this, &TForm1::MenuFile_PrintClick);
    MenuFile_Print->setShortcut(QKeySequence::Print);
    MenuFile_ExportPdf = MenuFile->addAction(QString(), this, &TForm1::MenuFile_ExportPdfClick);
    MenuFile->addSeparator();
    MenuFile_Exit = MenuFile->addAction(QString(), this, &TForm1::MenuFile_ExitClick);

    MenuEdit = menuBar()->addMenu(QString());
    MenuEdit->setObjectName("MenuEdit");
    MenuEdit_Undo = MenuEdit->addAction(QString(), this, &TForm1::MenuEdit_UndoClick);
    MenuEdit_Undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    MenuEdit_Redo = MenuEdit->addAction(QString(), this, &TForm1::MenuEdit_RedoClick);
    // Redo answers both Ctrl+Y and Ctrl+Shift+Z.
    MenuEdit_Redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    MenuEdit->addSeparator();
    MenuEdit_Cut = MenuEdit->addAction(QString(), this, &TForm1::MenuEdit_CutClick);
    MenuEdit_Cut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    MenuEdit_Copy = MenuEdit->addAction(QString(), this, &TForm1::MenuEdit_CopyClick);
    MenuEdit_Copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    MenuEdit_Paste = MenuEdit->addAction(QString(), this, &TForm1::MenuEdit_PasteClick);
    MenuEdit_Paste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    MenuEdit_Delete = MenuEdit->addAction(QString(), this, &TForm1::MenuEdit_DeleteClick);
    MenuEdit_Delete->setShortcut(QKeySequence(Qt::Key_Delete));
    MenuEdit_MoveUp = MenuEdit->addAction(QString(), this, &TForm1::MenuEdit_MoveUpClick);
    MenuEdit_MoveUp->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    MenuEdit_MoveDown = MenuEdit->addAction(QString(), this, &TForm1::MenuEdit_MoveDownClick);
    MenuEdit_MoveDown->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    MenuEdit->addSeparator();
    MenuEdit_Read = MenuEdit->addAction(QString(), this, &TForm1::MenuEdit_ReadClick);
    MenuEdit_Read->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    MenuEdit_Write = MenuEdit->addAction(QString(), this, &TForm1::MenuEdit_WriteClick);
    MenuEdit_Write->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    MenuEdit->addSeparator();
    MenuEdit_Password = MenuEdit->addAction(QString(), this, &TForm1::MenuEdit_PasswordClick);
    MenuEdit_SetRadioNewPD = MenuEdit->addAction(QString(), this, &TForm1::MenuEdit_SetRadioNewPDClick);
    MenuEdit->addSeparator();

    MenuPort = menuBar()->addMenu(QString());
    MenuPort->setObjectName("MenuPort");
    MenuPort_Settings = MenuPort->addAction(QString(), this, &TForm1::MenuPortClick);
    MenuPort->addSeparator();
    // These three items are connected through triggered(bool), so the handler gets the new check
    // state; RefreshAll sets the marks from the configuration.
    MenuPort_Backup = MenuPort->addAction(QString());
    MenuPort_Backup->setCheckable(true);
    connect(MenuPort_Backup, &QAction::triggered, this, &TForm1::MenuPort_BackupClick);
    MenuPort_Verify = MenuPort->addAction(QString());
    MenuPort_Verify->setCheckable(true);
    connect(MenuPort_Verify, &QAction::triggered, this, &TForm1::MenuPort_VerifyClick);
    MenuPort_Preview = MenuPort->addAction(QString());
    MenuPort_Preview->setCheckable(true);
    connect(MenuPort_Preview, &QAction::triggered, this, &TForm1::MenuPort_PreviewClick);
    MenuPort->addSeparator();
    MenuPort_Check = MenuPort->addAction(QString(), this, &TForm1::MenuPort_CheckClick);
    MenuLanguage = menuBar()->addMenu(QString());
    MenuLanguage->setObjectName("MenuLanguage");
    MenuLanguage_Chs = MenuLanguage->addAction(QString(), this, &TForm1::MenuLanguage_ChsClick);
    MenuLanguage_Cht = MenuLanguage->addAction(QString(), this, &TForm1::MenuLanguage_ChtClick);
    MenuLanguage_En = MenuLanguage->addAction(QString(), this, &TForm1::MenuLanguage_EnClick);
    for (QAction* item : {MenuLanguage_Chs, MenuLanguage_Cht, MenuLanguage_En}) item->setCheckable(true);
    // Added straight to the menu bar: a single command with no submenu.
    MenuAdjustment = menuBar()->addAction(QString(), this, &TForm1::MenuAdjustmentClick);
    MenuHelp = menuBar()->addMenu(QString());
    MenuHelp->setObjectName("MenuHelp");
    MenuAbout = MenuHelp->addAction(QString(), this, &TForm1::MenuAboutClick);

    // Object names are given after every action exists, each matching its member's name; the menus
    // get theirs where they are made.
    const std::pair<QAction*, const char*> names[] = {
        {MenuFile_New, "MenuFile_New"},           {MenuFile_Open, "MenuFile_Open"},
        {MenuFile_Save, "MenuFile_Save"},         {MenuFile_Exit, "MenuFile_Exit"},
        {MenuFile_SaveAs, "MenuFile_SaveAs"},
        {MenuEdit_Read, "MenuEdit_Read"},         {MenuEdit_Write, "MenuEdit_Write"},
        {MenuEdit_Password, "MenuEdit_Password"}, {MenuEdit_SetRadioNewPD, "MenuEdit_SetRadioNewPD"},
        {MenuPort_Settings, "MenuPort_Settings"}, {MenuLanguage_Chs, "MenuLanguage_Chs"},
        {MenuPort_Backup, "MenuPort_Backup"},     {MenuPort_Verify, "MenuPort_Verify"},
        {MenuPort_Preview, "MenuPort_Preview"},   {MenuPort_Check, "MenuPort_Check"},
        {MenuFile_OpenBackup, "MenuFile_OpenBackup"}, {MenuFile_ImportCsv, "MenuFile_ImportCsv"},
        {MenuFile_ExportCsv, "MenuFile_ExportCsv"},   {MenuFile_Print, "MenuFile_Print"},
        {MenuFile_ExportPdf, "MenuFile_ExportPdf"},   {MenuEdit_Undo, "MenuEdit_Undo"},
        {MenuEdit_Redo, "MenuEdit_Redo"},             {MenuEdit_Cut, "MenuEdit_Cut"},
        {MenuEdit_Copy, "MenuEdit_Copy"},             {MenuEdit_Paste, "MenuEdit_Paste"},
        {MenuEdit_Delete, "MenuEdit_Delete"},         {MenuEdit_MoveUp, "MenuEdit_MoveUp"},
        {MenuEdit_MoveDown, "MenuEdit_MoveDown"},
        {MenuFile_Compare, "MenuFile_Compare"},       {MenuFile_Backups, "MenuFile_Backups"},
        {MenuLanguage_Cht, "MenuLanguage_Cht"},   {MenuLanguage_En, "MenuLanguage_En"},
        {MenuAdjustment, "MenuAdjustment"},       {MenuAbout, "MenuAbout"},
    };
    for (const auto& [action, name] : names) action->setObjectName(name);
}

// The buttons start without text or tips; RefreshAll sets the tips, and the accessible names
// follow from them.
void TForm1::BuildToolBar() {
    // Needs the central widget, set earlier in the constructor.
    ToolBar1 = new QToolBar(centralWidget());
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setFixedHeight(kToolBarHeight);
    ToolBar1->setIconSize(QSize(24, 24));
    ToolBar1->setMovable(false);
    // A generic lambda, so one helper takes member functions of different return types; the bool
    // that MenuFile_SaveClick returns is dropped by the connection.
    const auto button = [this](const char* name, const char* icon, auto handler) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(name);
        // The icons come from Qt's resource system under :/icons/.
        b->setIcon(QIcon(QString(":/icons/") + icon));
        b->setFixedSize(32, 32);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, handler);
        ToolBar1->addWidget(b);
        return b;
    };
    ToolButton_New = button("ToolButton_New", "new.svg", &TForm1::MenuFile_NewClick);
    ToolButton_Open = button("ToolButton_Open", "open.svg", &TForm1::MenuFile_OpenClick);
    ToolButton_Save = button("ToolButton_Save", "save.svg", &TForm1::MenuFile_SaveClick);
    ToolBar1->addSeparator();
    ToolButton_Undo = button("ToolButton_Undo", "undo.svg", &TForm1::MenuEdit_UndoClick);
    ToolButton_Redo = button("ToolButton_Redo", "redo.svg", &TForm1::MenuEdit_RedoClick);
    ToolBar1->addSeparator();
    ToolButton_Read = button("ToolButton_Read", "read.svg", &TForm1::MenuEdit_ReadClick);
    ToolButton_Write = button("ToolButton_Write", "write.svg", &TForm1::MenuEdit_WriteClick);
    ToolBar1->addSeparator();
    ToolButton2 = button("ToolButton2", "chs.svg", &TForm1::MenuLanguage_ChsClick);
    ToolButton3 = button("ToolButton3", "cht.svg", &TForm1::MenuLanguage_ChtClick);
    ToolButton5 = button("ToolButton5", "en.svg", &TForm1::MenuLanguage_EnClick);
}

// The grid and the labels share the single cell of one grid layout: the grid fills it, and the two
// label rows lie over its top-left and bottom-left corners.
void TForm1::BuildChannelPage() {
    TabSheet_ChInfo = new QWidget;
    TabSheet_ChInfo->setObjectName("TabSheet_ChInfo");
    Grid = new ChannelGrid(workspace_, TabSheet_ChInfo);
    // The column and row sizes kept in the settings are applied before the grid is shown;
    // StoreGridSizes writes them back.
    Grid->ApplySizes(workspace_.settings.grid);

    sFreqBand = new QLabel(TabSheet_ChInfo);
    sFreqBand->setObjectName("sFreqBand");
    sFreqBand->setFont(ProgramFont(14, true));
    sFreqBand->setFrameShape(QFrame::Panel);
    sLastWrite = new QLabel(TabSheet_ChInfo);
    sLastWrite->setObjectName("sLastWrite");
    sLastWrite->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sLastWrite->setFixedSize(105, 22);
    sLastWriteTime = new QLabel(TabSheet_ChInfo);
    sLastWriteTime->setObjectName("sLastWriteTime");
    sLastWriteTime->setAlignment(Qt::AlignCenter);
    sLastWriteTime->setFrameShape(QFrame::Panel);
    sLastWriteTime->setFrameShadow(QFrame::Sunken);
    sLastWriteTime->setFixedSize(121, 22);
    // The grid fills the page; the band sits in its top margin, the date of the
    // last write in its bottom margin, whatever the page's size.
    auto* page = new QGridLayout(TabSheet_ChInfo);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(Grid, 0, 0);
    auto* band = new QHBoxLayout;
    band->setContentsMargins(8, 8, 0, 0);
    band->addWidget(sFreqBand);
    // The band panel's layout is aligned top-left in the grid's cell, so it keeps its own size and
    // does not stretch over the grid.
    page->addLayout(band, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    auto* lastWrite = new QHBoxLayout;
    lastWrite->setContentsMargins(8, 0, 0, 5);
    lastWrite->setSpacing(7);
    lastWrite->addWidget(sLastWrite);
    lastWrite->addWidget(sLastWriteTime);
    page->addLayout(lastWrite, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    // Four labels are made through pointers to their members and hidden at once; RefreshAll still
    // fills in their texts.
    for (QLabel** label : {&sDeviceSn, &sDeviceSnDisp, &sSoftwareVersion, &sSoftwareVersionDisp}) {
        *label = new QLabel(TabSheet_ChInfo);
        (*label)->hide();
    }
    sDeviceSn->setObjectName("sDeviceSn");
    sDeviceSnDisp->setObjectName("sDeviceSnDisp");
    sSoftwareVersion->setObjectName("sSoftwareVersion");
    sSoftwareVersionDisp->setObjectName("sSoftwareVersionDisp");
}

void TForm1::BuildAddressBook() {
    // Row 0 holds the headers and rows 1 to 16 the entries; column 0 is the number, 1 the name, 2
    // the digits. The table is hidden, and its sizes go to and from the settings.
    sgD_AddrBook = new QTableWidget(17, 3, TabSheet_Option);
    sgD_AddrBook->setObjectName("sgD_AddrBook");
    sgD_AddrBook->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgD_AddrBook->horizontalHeader()->hide();
    sgD_AddrBook->verticalHeader()->hide();
    // Reads entries 0 to 16 of the kept row heights, the same range StoreGridSizes writes back.
    for (int row = 0; row < 17; ++row)
        sgD_AddrBook->setRowHeight(row, workspace_.settings.grid.addrBookRowHeights[static_cast<std::size_t>(row)]);
    for (int column = 0; column < 3; ++column)
        sgD_AddrBook->setColumnWidth(column, workspace_.settings.grid.addrBookColumnWidths[static_cast<std::size_t>(column)]);
    // The row numbers are set once here; RefreshAll rewrites only row 0 and columns 1 and 2.
    for (int row = 1; row <= 16; ++row) sgD_AddrBook->setItem(row, 0, new QTableWidgetItem(QString::number(row)));
    sgD_AddrBook->hide();
}

// Rebuilt on every RefreshAll, so a language switch renames the key functions along with the rest
// of the window.
void TForm1::BuildKeyFunctionTables() {
    const TextTable texts = SelectTextTable();
    keyFunctionTable = {{0, Text(texts, 182)}, {2, Text(texts, 178)}, {3, Text(texts, 179)}, {25, Text(texts, 249)},
                        {8, Text(texts, 185)}};
}

// Rewrites every text of the window in the current language and shows the configuration's values;
// it runs after New, Open, Read, a language switch, a CSV import and a band change.
void TForm1::RefreshAll() {
    // The language in use is checked, also when it follows the system's.
    const LanguageType language = CurrentLanguageType();
    MenuLanguage_Chs->setChecked(language == LanguageType::Simplified);
    MenuLanguage_Cht->setChecked(language == LanguageType::Traditional);
    MenuLanguage_En->setChecked(language == LanguageType::English);

    const TextTable texts = SelectTextTable();
    // The key function texts are rebuilt before Grid and Options refresh further down.
    BuildKeyFunctionTables();
    // Runs before the menus are renamed; the title takes its words from the text tables, not from
    // the menus.
    UpdateTitle();

    MenuFile->setTitle(Text(texts, 1));
    MenuFile_New->setText(Text(texts, 2));
    MenuFile_Open->setText(Text(texts, 3));
    MenuFile_Save->setText(Text(texts, 4));
    MenuFile_Exit->setText(Text(texts, 5));
    MenuEdit->setTitle(Text(texts, 6));
    MenuEdit_Read->setText(Text(texts, 7));
    MenuEdit_Write->setText(Text(texts, 8));
    MenuEdit_Password->setText(Text(texts, 231));
    MenuEdit_SetRadioNewPD->setText(Text(texts, 257));
    // Entries given by number come from the main table; the program's additions come from this
    // table by own_text names.
    const TextTable own = SelectTextTable(TextFamily::Program);
    MenuFile_OpenBackup->setText(Text(own, own_text::OpenBackupItem));
    MenuFile_SaveAs->setText(Text(own, own_text::SaveAsItem));
    MenuFile_Backups->setText(Text(own, own_text::BackupsItem));
    MenuFile_Compare->setText(Text(own, own_text::CompareWithFileItem));
    MenuFile_Recent->setTitle(Text(own, own_text::RecentFilesItem));
    MenuFile_ImportCsv->setText(Text(own, own_text::ImportCsvItem));
    MenuFile_ExportCsv->setText(Text(own, own_text::ExportCsvItem));
    MenuFile_Print->setText(Text(own, own_text::PrintItem));
    MenuFile_ExportPdf->setText(Text(own, own_text::ExportPdfItem));
    const std::pair<QAction*, int> editItems[] = {
        {MenuEdit_Undo, own_text::UndoItem},     {MenuEdit_Redo, own_text::RedoItem},
        {MenuEdit_Cut, own_text::CutItem},       {MenuEdit_Copy, own_text::CopyItem},
        {MenuEdit_Paste, own_text::PasteItem},   {MenuEdit_Delete, own_text::DeleteItem},
        {MenuEdit_MoveUp, own_text::MoveUpItem}, {MenuEdit_MoveDown, own_text::MoveDownItem},
    };
    for (const auto& [item, text] : editItems) item->setText(Text(own, text));
    // The menu's words without the keyboard mark: "撤销", not "撤销(U)".
    ToolButton_Undo->setToolTip(QString::fromStdString(MenuPath({MenuEdit_Undo->text().toStdString()})));
    ToolButton_Redo->setToolTip(QString::fromStdString(MenuPath({MenuEdit_Redo->text().toStdString()})));
    MenuPort->setTitle(Text(texts, 9));
    MenuPort_Settings->setText(Text(own, own_text::PortSettingsItem));
    MenuPort_Backup->setText(Text(own, own_text::BackupBeforeWriteItem));
    MenuPort_Verify->setText(Text(own, own_text::VerifyAfterWriteItem));
    // The check marks are read back from the configuration, so whatever has just replaced it
    // shows.
    MenuPort_Backup->setChecked(workspace_.config.backupBeforeWrite);
    MenuPort_Verify->setChecked(workspace_.config.verifyAfterWrite);
    MenuPort_Preview->setText(Text(own, own_text::PreviewBeforeWriteItem));
    MenuPort_Preview->setChecked(workspace_.config.previewBeforeWrite);
    MenuPort_Check->setText(Text(own, own_text::CheckConnectionItem));
    MenuLanguage->setTitle(Text(texts, 10));
    MenuLanguage_Chs->setText(Text(texts, 11));
    MenuLanguage_Cht->setText(Text(texts, 12));
    MenuLanguage_En->setText(Text(texts, 13));
    MenuHelp->setTitle(Text(texts, 14));
    MenuAbout->setText(Text(texts, 166));
    MenuAdjustment->setText(Text(texts, 167));

    ConfigState& config = workspace_.config;
    // Picks the first preset whose limits match the current band exactly; when none matches,
    // bandSelect keeps the value it had.
    for (std::size_t i = 0; i < config.iniBands.size(); ++i)
        if (config.iniBands[i].min == config.curBandMin && config.iniBands[i].max == config.curBandMax) {
            config.bandSelect = static_cast<int>(i);
            break;
        }
    // Shows the band as its two limits joined by a hyphen, each converted from Hz by HzToFreqText;
    // adjustSize fits the panel to the new text.
    sFreqBand->setText(QString::fromStdString(HzToFreqText(config.curBandMin) + "-" + HzToFreqText(config.curBandMax)));
    sFreqBand->adjustSize();

    const std::pair<QToolButton*, int> hints[] = {
        {ToolButton_New, 244}, {ToolButton_Open, 245}, {ToolButton_Save, 246}, {ToolButton_Read, 247}, {ToolButton_Write, 248}};
    // The Read and Write tips use the same texts, 247 and 248, that RunRadio uses for its dialog
    // captions.
    for (const auto& [button, index] : hints) button->setToolTip(Text(texts, index));
    // Each language button names its language in that language, readable whatever the window shows.
    const TextRows ownRows = RowsOf(TextFamily::Program);
    const struct {
        QToolButton* button;
        int text;
        LanguageType language;
    } languageTips[] = {{ToolButton2, own_text::LanguageSimplified, LanguageType::Simplified},
                        {ToolButton3, own_text::LanguageTraditional, LanguageType::Traditional},
                        {ToolButton5, own_text::LanguageEnglish, LanguageType::English}};
    for (const auto& tip : languageTips)
        tip.button->setToolTip(Text(TextTable{ownRows.entries, ownRows.count, tip.language}, tip.text));
    // A screen reader says what the tip says: the buttons show only a picture.
    for (QToolButton* button : {ToolButton_New, ToolButton_Open, ToolButton_Save, ToolButton_Undo, ToolButton_Redo,
                                ToolButton_Read, ToolButton_Write, ToolButton2, ToolButton3, ToolButton5})
        button->setAccessibleName(button->toolTip());

    // These labels are hidden, yet they are filled on each refresh like the visible ones.
    sSoftwareVersion->setText(Text(texts, 211));
    // strnlen reads at most 9 bytes, so a field filled to the end without a zero still ends there;
    // the bytes are taken as Latin-1.
    sSoftwareVersionDisp->setText(QString::fromLatin1(config.record.firmwareVersion,
                                                      static_cast<int>(strnlen(config.record.firmwareVersion, 9))));
    sLastWrite->setText(Text(texts, 212));
    sLastWriteTime->setText(DateText(config.lastWrite));
    sDeviceSn->setText(Text(texts, 200));
    sDeviceSnDisp->setText(QString::fromLatin1(config.record.deviceSn, static_cast<int>(strnlen(config.record.deviceSn, 9))));

    // The grid and the options page show the configuration as it is now, including a band chosen
    // just above.
    Grid->Refresh();
    // The indices match the order of addTab in the constructor.
    PageControl_Home->setTabText(0, Text(texts, 25));
    PageControl_Home->setTabText(1, Text(texts, 35));
    Options->Refresh();

    // The address book (never shown): headers, then the name and digits of each entry in use.
    sgD_AddrBook->setItem(0, 0, new QTableWidgetItem(Text(texts, 147)));
    sgD_AddrBook->setItem(0, 1, new QTableWidgetItem(Text(texts, 148)));
    sgD_AddrBook->setItem(0, 2, new QTableWidgetItem(Text(texts, 227)));
    // Entries are indexed from 1 to match the table's rows. An unused entry gets empty cells, so a
    // name from an earlier configuration does not stay behind.
    for (int n = 1; n <= kAddrBookCount; ++n) {
        // Entries are read from the record straight by n, the same number as the table row.
        const AddrBookEntry& entry = config.record.addrBook[n];
        QString name, digits;
        if (CheckAddrBookUsed(config.record, n)) {
            name = QString::fromStdString(GbkToUtf8(FieldText(entry.name, sizeof entry.name)));
            // At most 11 digits are shown, whatever digitCount says; each stored code goes through
            // DtmfCodeToChar.
            for (int i = 0; i < std::min<int>(entry.digitCount, 11); ++i) digits += QChar(DtmfCodeToChar(entry.digits[i]));
        }
        sgD_AddrBook->setItem(n, 1, new QTableWidgetItem(name));
        sgD_AddrBook->setItem(n, 2, new QTableWidgetItem(digits));
    }

    // With the simulated radio, the status bar names the path locatePort gives for port 1;
    // otherwise the status bar is left as it is.
    if (workspace_.simulatedRadio) {
        const std::string path = workspace_.locatePort(1);
        StatusBar1->showMessage(QString::fromStdString(GetText(SelectTextTable(TextFamily::Program), own_text::SimulatedRadio))
                                    .arg(QString::fromStdString(path)));
    }
}

// ---- Files --------------------------------------------------------------

bool TForm1::CommitEdits() {
    // A command may run while the window is not active (right after a prompt
    // closed, say), when moving the focus sends no focus-out and so commits nothing.
    // A value the open cell editor refused stops the command: the editor stays
    // with its text and reason until the user corrects it or presses Escape.
    if (!Grid->CommitEdit()) return false;
    // Only the grid can refuse a value; the options page's commit result is not checked.
    Options->CommitEdit();
    // Puts the focus back in the grid only while the channel page is in front.
    if (PageControl_Home->currentWidget() == TabSheet_ChInfo) Grid->StringGrid1->setFocus();
    return true;
}

// Commands that work on the whole configuration use this first: it stores any open edit, then
// brings the channels to the front. It returns false only when the grid refuses a value, and the
// command then stops.
bool TForm1::ShowChannelPage() {
    if (!CommitEdits()) return false;
    PageControl_Home->setCurrentWidget(TabSheet_ChInfo);
    Grid->StringGrid1->setFocus();
    return true;
}

// The question about unsaved changes comes from closeEvent, not from here.
void TForm1::MenuFile_ExitClick() { close(); }

// ---- Radio --------------------------------------------------------------

void TForm1::RunRadio(int direction) {
    // Stores the value being typed, so a write sends it and a read does not run with an edit still
    // open.
    if (!CommitEdits()) return;
    Grid->SelectFirstCell();
    // The caption depends on the direction, using the same texts as the Read and Write tool tips.
    const QString caption = Text(SelectTextTable(), direction == DirectionRead ? 247 : 248);
    // A success is told once the dialog has closed and the window shows what was read.
    std::string success;
    // With the preview on, the write shows first what it would change on the radio.
    const RunOutcome outcome = direction == DirectionWrite && workspace_.config.previewBeforeWrite
                                   ? WriteWithPreview(this, workspace_, caption, &success)
                                   : RunProgramDialog(this, workspace_, OperationConfig, direction, caption, &success);
    // After a read the record holds the radio's configuration; a failed read changed nothing.
    if (direction == DirectionRead && outcome == RunOutcome::Success) {
        // The record now holds the radio's data: the comparison marks belonged to the old one and
        // are cleared.
        ForgetComparison();
        RefreshAll();
        // An empty name: the read configuration has no file yet, so Save asks for one. StartAfresh
        // records it as a history step that Undo can take back.
        StartAfresh(QString());
    }
    // The message comes only after a success that produced text, once the dialog has closed and
    // the window is refreshed.
    if (outcome == RunOutcome::Success && !success.empty()) ShowUserWarning(this, MessageKind::Information, QString::fromStdString(success));
}

void TForm1::MenuEdit_ReadClick() { RunRadio(DirectionRead); }
void TForm1::MenuEdit_WriteClick() { RunRadio(DirectionWrite); }

void TForm1::MenuEdit_PasswordClick() {
    if (!CommitEdits()) return;
    // The dialog works on the workspace directly; no refresh or history step follows here.
    TSetPasswordDlg dialog(workspace_, this);
    dialog.exec();
}

void TForm1::MenuEdit_SetRadioNewPDClick() {
    if (!CommitEdits()) return;
    TNewPasswordDlg dialog(workspace_, this);
    dialog.exec();
}

void TForm1::MenuPortClick() {
    if (!CommitEdits()) return;
    // The dialog gets a function to call for the scan of ports, not a list made in advance.
    TCommunicationPort dialog(workspace_, [this] { return ScanWorkspacePorts(workspace_); }, this);
    dialog.exec();
}

void TForm1::MenuPort_BackupClick(bool checked) {
    // A setting, not an edit: it goes to the settings file at once and is not a step of the
    // history.
    workspace_.config.backupBeforeWrite = checked;
    SaveSettingsOrSay();  // kept at once, like the port
}

void TForm1::MenuPort_VerifyClick(bool checked) {
    workspace_.config.verifyAfterWrite = checked;
    SaveSettingsOrSay();
}

void TForm1::MenuPort_PreviewClick(bool checked) {
    workspace_.config.previewBeforeWrite = checked;
    SaveSettingsOrSay();
}

// ---- Language -----------------------------------------------------------

void TForm1::SwitchLanguage(int language) {
    if (!CommitEdits()) return;
    // The number is kept in the configuration, so the next settings save stores the choice.
    workspace_.config.language = language;
    ApplyLanguage(language, workspace_.systemLocale);
    ApplyQtTranslation();
    RefreshAll();
    MarkDifferences();  // the hints in the new language
}

// The language numbers used here: 1 simplified, 2 traditional, 0 English.
void TForm1::MenuLanguage_ChsClick() { SwitchLanguage(1); }
void TForm1::MenuLanguage_ChtClick() { SwitchLanguage(2); }
void TForm1::MenuLanguage_EnClick() { SwitchLanguage(0); }

// ---- Service tools ------------------------------------------------------

void TForm1::OpenBandDialog() {
    // The callback refreshes the window, records a history step and saves the settings; when it
    // runs is up to the band dialog.
    TBandSetDlg dialog(workspace_, [this] {
        RefreshAll();
        RecordEdit();         // the band travels with the configuration: Undo takes it back
        SaveSettingsOrSay();  // the new band is stored at once
    }, this);
    dialog.exec();
}

void TForm1::MenuAdjustmentClick() {
    if (!CommitEdits()) return;
    // The band dialog is reached only through RunServiceAccess, which gets OpenBandDialog as the
    // thing to run.
    RunServiceAccess(this, workspace_, [this] { OpenBandDialog(); });
}

void TForm1::MenuAboutClick() { ShowAboutDialog(this); }

// ---- Closing ------------------------------------------------------------

void TForm1::closeEvent(QCloseEvent* event) {
    // Set once the question has been answered: a second close goes through at once, without asking
    // or saving the settings again.
    if (closeConfirmed_) {
        event->accept();
        return;
    }
    // What is being typed belongs to the changes the question asks about. Without
    // changes nothing is asked; Save saves first, and when the save is cancelled
    // or fails, the window stays with every value.
    if (!MaySetAsideChanges()) {
        event->ignore();
        return;
    }
    // Set before the settings save; a failed save only shows a message, and the window still
    // closes.
    closeConfirmed_ = true;
    SaveSettingsOrSay();
    event->accept();
}

// Copies the grid's sizes and the hidden table's 17 row heights and 3 column widths into the
// settings before they are written.
void TForm1::StoreGridSizes() {
    Grid->StoreSizes(workspace_.settings.grid);
    for (int row = 0; row < 17; ++row)
        workspace_.settings.grid.addrBookRowHeights[static_cast<std::size_t>(row)] = sgD_AddrBook->rowHeight(row);
    for (int column = 0; column < 3; ++column)
        workspace_.settings.grid.addrBookColumnWidths[static_cast<std::size_t>(column)] = sgD_AddrBook->columnWidth(column);
}

// Writes the settings now and names the settings file when that fails; callers go on either way.
void TForm1::SaveSettingsOrSay() {
    const SaveResult saved = FormDestroy();
    if (!saved) ShowFileNotSaved(this, QString::fromStdString(workspace_.settingsFile.string()), saved.error);
}

// Gathers the sizes and the window place, then writes the settings file unless the settings say to
// leave it alone, and returns the outcome; the caller decides what to show.
SaveResult TForm1::FormDestroy() {
    StoreGridSizes();
    StoreWindowPlace();
    // Left alone on purpose: the user heard at the start why.
    if (workspace_.settings.leaveFileAlone) return SaveResult{true, {}};
    // A simulated radio stands in for COM1 for this run only; the stored port stays.
    ConfigState stored = workspace_.config;
    // A copy is changed, so the running configuration keeps the simulated port while the file
    // keeps the stored one.
    if (workspace_.simulatedRadio) stored.comPort = workspace_.storedComPort;
    return SaveSettings(workspace_.settingsFile, stored, workspace_.settings);
}

}  // namespace z62

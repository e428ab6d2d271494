// The custom identity dialog.
#include "service/custom_id_dlg.h"

#include "config/texts.h"
#include "link/program_dialog.h"
#include "shared_ui/screen_reader_names.h"

namespace z62 {
namespace {

QString Text(int index) { return QString::fromStdString(GetText(SelectTextTable(TextFamily::Program), index)); }

QPushButton* AddButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    // Enter on the list must not start a radio run.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TCustomIdDlg::TCustomIdDlg(Workspace& workspace, QWidget* parent) : QDialog(parent), workspace_(workspace) {
    setObjectName("TCustomIdDlg");
    setWindowTitle(Text(own_text::CustomIdTitle));
    setFixedSize(200, 172);

    cbID = new QComboBox(this);
    cbID->setObjectName("cbID");
    for (int id = 0; id <= 255; ++id) cbID->addItem(QString::number(id));
    // Every opening starts at "0", whatever identity was last read or written.
    cbID->setCurrentIndex(0);
    QFont listFont;
    listFont.setFamilies({"MS Sans Serif", "Sans Serif", "WenQuanYi Micro Hei"});
    listFont.setPixelSize(32);
    cbID->setFont(listFont);
    cbID->setGeometry(24, 20, 152, 50);
    NameForScreenReader(cbID, windowTitle());  // the list is the identity the title names

    bCustom_W = AddButton(this, "bCustom_W", Text(own_text::CustomIdWrite), QRect(24, 100, 70, 40));
    bCustom_R = AddButton(this, "bCustom_R", Text(own_text::CustomIdRead), QRect(106, 100, 70, 40));
    connect(bCustom_W, &QPushButton::clicked, this, &TCustomIdDlg::bCustom_WClick);
    connect(bCustom_R, &QPushButton::clicked, this, &TCustomIdDlg::bCustom_RClick);
}

void TCustomIdDlg::bCustom_WClick() {
    // The identity to send is taken now, so a failed write still leaves it as the value last chosen.
    workspace_.customId = static_cast<std::uint8_t>(cbID->currentIndex());
    RunProgramDialog(this, workspace_, OperationCustomId, DirectionWrite, QString());
}

void TCustomIdDlg::bCustom_RClick() {
    RunProgramDialog(this, workspace_, OperationCustomId, DirectionRead, QString());
    // A failed read leaves customId as it was, and the list shows that.
    cbID->setCurrentIndex(workspace_.customId);
}

}  // namespace z62

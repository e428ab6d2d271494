// File > Backups: the backup folder's files, newest first, and for the chosen
// one Compare with the window, Open, Restore to the radio and Show the folder.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>
#include <functional>

namespace z62 {

class TBackupsWindow : public QDialog {
    Q_OBJECT
public:
    // What the buttons do with the chosen backup's file; the main window answers.
    struct Actions {
        std::function<void(const QString& file)> compare, open, restore;
        std::function<bool(const QString& folder)> showFolder;
    };
    // `folder` empty: there is no backup folder at all.
    TBackupsWindow(std::filesystem::path folder, Actions actions, QWidget* owner);

    // Reads the folder again.
    void Refill();
    // The chosen backup's file, or empty.
    QString ChosenFile() const;

    QLabel* sHeading;
    QTableWidget* BackupTable;
    QPushButton *CompareBtn, *OpenBtn, *RestoreBtn, *ShowFolderBtn, *CloseBtn;

private:
    void UpdateButtons();
    bool ChosenIsAlignment() const;

    std::filesystem::path folder_;
    Actions actions_;
};

}  // namespace z62

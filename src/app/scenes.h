// The scenes of the program: every window and dialog it shows, in the three
// languages, each brought up as the user would meet it (the main window on both
// pages, the grid with an editor open, the messages, the dialogs, the print
// preview, the connection check against a simulated radio on a pseudo-terminal,
// the modal dialogs the program opens its own way). z62-screenshots takes a
// picture of each; the tests walk each as a screen reader would.
#pragma once

#include <QString>
#include <string>

class QWidget;

namespace z62 {

// The file-name suffix of each language of the scenes: English, Simplified and Traditional Chinese.
inline constexpr const char* kSceneLanguages[] = {"en", "chs", "cht"};

// Is given each scene in turn, while it is shown.
class SceneVisitor {
public:
    virtual ~SceneVisitor() = default;
    // `widget` is shown and laid out; it is hidden or closed again after the call.
    virtual void Visit(QWidget& widget, const QString& name, int language) = 0;
    // A scene that the program's own way did not bring up.
    virtual void Missed(const QString& name, int language) = 0;
    // Every scene of `language` has been visited.
    virtual void LanguageDone(int /*language*/) {}
};

struct ScenesRun {
    bool shown = false;    // false: the scenes could not be set up, `problem` says why
    std::string problem;
    std::string device;    // the simulated radio's pseudo-terminal
};

// Shows every scene of the three languages in turn to `visitor`. `folder` (which
// must exist) takes the files the scenes need: the settings file, a backup folder
// and a few files opened on the way, their names starting with "_".
// Needs a QApplication.
ScenesRun ShowScenes(const QString& folder, SceneVisitor& visitor);

}  // namespace z62

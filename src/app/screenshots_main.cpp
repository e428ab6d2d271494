// z62-screenshots: pictures of the window and of every dialog in the three
// languages, to look at before a change to the screens is called done.
// Usage: z62-screenshots FOLDER  (run with QT_QPA_PLATFORM=offscreen or under Xvfb)
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/qt_options.h"
#include "app/scenes.h"

namespace {

QString folder;
std::vector<QPixmap> dialogs;  // the dialogs of one language, for one sheet to look at

void SavePicture(const QPixmap& picture, const QString& name, int language) {
    const QString file = QDir(folder).filePath(name + "-" + z62::kSceneLanguages[language] + ".png");
    if (!picture.save(file)) std::cerr << "cannot write " << file.toStdString() << "\n";
    if (name.endsWith("dialog") || name.endsWith("prompt")) dialogs.push_back(picture);
}

// All dialogs of a language side by side in rows, on a grey ground.
void SaveSheet(int language) {
    constexpr int kWidth = 1400, kGap = 8;
    int x = kGap, y = kGap, rowHeight = 0, height = kGap;
    std::vector<QPoint> places;
    for (const QPixmap& picture : dialogs) {
        if (x + picture.width() > kWidth && x > kGap) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        places.emplace_back(x, y);
        x += picture.width() + kGap;
        rowHeight = std::max(rowHeight, picture.height());
        height = y + rowHeight + kGap;
    }
    QPixmap sheet(kWidth, height);
    sheet.fill(Qt::gray);
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < dialogs.size(); ++i) painter.drawPixmap(places[i], dialogs[i]);
    painter.end();
    sheet.save(QDir(folder).filePath(QString("dialogs-") + z62::kSceneLanguages[language] + ".png"));
    dialogs.clear();
}

// A picture of each scene, and a sheet of the dialogs of each language.
class Pictures : public z62::SceneVisitor {
public:
    void Visit(QWidget& widget, const QString& name, int language) override { SavePicture(widget.grab(), name, language); }
    void Missed(const QString& name, int /*language*/) override {
        std::cerr << "z62-screenshots: " << name.toStdString() << " did not come up\n";
    }
    void LanguageDone(int language) override { SaveSheet(language); }
};

constexpr const char* kUsage =
    "usage: z62-screenshots FOLDER [QT-OPTIONS]\n"
    "Saves pictures of the window and of every dialog in the three languages into FOLDER\n"
    "(made when missing). Run it with QT_QPA_PLATFORM=offscreen, -platform offscreen or under Xvfb.\n"
    "  --help     this text\n"
    "  --version  the program's version\n"
    Z62_QT_OPTIONS_USAGE;

int UsageError(const std::string& problem) { return z62::SayUsageError("z62-screenshots", problem); }

}  // namespace

int main(int argc, char** argv) {
    // The command line is read before anything needs a display.
    std::vector<std::string> qt = {argv[0]};
    std::string target;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--version") {
            std::cout << "z62-screenshots " << Z62_VERSION << "\n";
            return 0;
        } else if (arg.size() > 1 && arg[0] == '-') {
            std::string problem;
            if (!z62::TakeQtOption(argc, argv, i, qt, problem)) return UsageError(problem);
        } else if (target.empty()) {
            target = arg;
        } else {
            return UsageError("one folder at a time: '" + target + "' and '" + arg + "'");
        }
    }
    if (target.empty()) return UsageError("the folder for the pictures is missing");
    std::vector<char*> qtArgv;
    for (const std::string& arg : qt) qtArgv.push_back(const_cast<char*>(arg.c_str()));
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(qt.size());
    QApplication app(qtArgc, qtArgv.data());
    folder = QString::fromLocal8Bit(target.c_str());
    if (!QDir().mkpath(folder)) {
        std::cerr << "z62-screenshots: cannot make the folder " << target << "\n";
        return 2;
    }

    Pictures pictures;
    const z62::ScenesRun run = z62::ShowScenes(folder, pictures);
    if (!run.shown) {
        std::cerr << "z62-screenshots: " << run.problem << "\n";
        return 1;
    }
    std::cout << "pictures in " << folder.toStdString() << ", the simulated radio on " << run.device << "\n";
    return 0;
}

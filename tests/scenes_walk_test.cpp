// Every window and dialog of the program, in the three languages, walked as a
// screen reader walks it: each control a user can reach has a name to be read.
#include <gtest/gtest.h>

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <array>
#include <set>
#include <vector>

#include "accessible_walk.h"
#include "app/scenes.h"

namespace {

QString Language(int language) { return z62::kSceneLanguages[language]; }

class WalkScenes : public z62::SceneVisitor {
public:
    void Visit(QWidget& widget, const QString& name, int language) override {
        seen[language].insert(name);
        if (!widget.isVisible()) notShown << Language(language) + " " + name;
        for (const QString& control : z62::testing::UnnamedControls(widget)) {
            const QString where = name + ": " + control;
            if (!unnamed.contains(where)) order << where;
            unnamed[where] << Language(language);
        }
    }
    void Missed(const QString& name, int language) override { missed << Language(language) + " " + name; }
    void LanguageDone(int language) override { done.push_back(language); }

    // One line for each unnamed control of a scene, with the languages it is unnamed in.
    std::string Report() const {
        QStringList lines;
        for (const QString& where : order) lines << unnamed[where].join(" ") + " " + where;
        return lines.join("\n").toStdString();
    }

    std::array<std::set<QString>, 3> seen;
    QStringList notShown, missed, order;
    QMap<QString, QStringList> unnamed;  // "scene: role path" -> the languages
    std::vector<int> done;
};

TEST(ScenesWalk, EveryControlOfEveryWindowAndDialogHasAName) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    WalkScenes walk;
    const z62::ScenesRun run = z62::ShowScenes(folder.path(), walk);
    ASSERT_TRUE(run.shown) << run.problem;

    // No scene silently left out: each came up, shown, in every language.
    EXPECT_EQ(walk.done, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(walk.missed.isEmpty()) << "did not come up: " << walk.missed.join(", ").toStdString();
    EXPECT_TRUE(walk.notShown.isEmpty()) << "not shown: " << walk.notShown.join(", ").toStdString();
    EXPECT_TRUE(walk.seen[0].count("main-channels") == 1 && walk.seen[0].count("main-options") == 1)
        << "the main window's pages were not walked";
    for (int language : {1, 2})
        EXPECT_EQ(walk.seen[language], walk.seen[0]) << "the scenes of " << Language(language).toStdString()
                                                     << " are not those of " << Language(0).toStdString();

    EXPECT_TRUE(walk.unnamed.isEmpty()) << walk.unnamed.size()
                                        << " controls a screen reader can only call by their role"
                                           " (languages scene: role path):\n"
                                        << walk.Report();
}

}  // namespace

// Qt's own command-line options (-platform, -style, ...), which the window
// programs pass on to QApplication: read here before anything needs a display,
// so that a mistake is named and --help works without one.
#pragma once

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace z62 {

#define Z62_QT_OPTIONS_USAGE                                                                       \
    "Qt's own options go to Qt: -platform NAME, -style NAME, -stylesheet FILE, -platformtheme NAME,\n" \
    "-platformpluginpath PATH, -plugin NAME, -qwindowgeometry GEOMETRY, -qwindowtitle TITLE,\n"       \
    "-qwindowicon FILE, -display DISPLAY, -geometry GEOMETRY, -session ID, -reverse, -widgetcount;\n" \
    "each also with two dashes, and with its value as -name=VALUE.\n"

struct QtOption {
    const char* name;
    bool takesValue;
};

inline constexpr QtOption kQtOptions[] = {
    {"platform", true},        {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowtitle", true},       {"qwindowicon", true},   {"display", true},
    {"geometry", true},        {"session", true},            {"style", true},         {"stylesheet", true},
    {"reverse", false},        {"widgetcount", false},
};

// Takes argv[i], an option that starts with a dash, as one of Qt's own: appends
// it to `qt` as Qt reads it ("-name" and its value as the next argument) and
// moves `i` past its value. Otherwise says what is wrong in `problem`.
inline bool TakeQtOption(int argc, char** argv, int& i, std::vector<std::string>& qt, std::string& problem) {
    const std::string arg = argv[i];
    std::string name = arg.substr(arg.rfind("--", 0) == 0 ? 2 : 1);
    std::optional<std::string> value;
    if (const auto equals = name.find('='); equals != std::string::npos) {
        value = name.substr(equals + 1);
        name.resize(equals);
    }
    const auto option =
        std::find_if(std::begin(kQtOptions), std::end(kQtOptions), [&](const QtOption& o) { return name == o.name; });
    if (option == std::end(kQtOptions)) {
        problem = "unknown option '" + arg + "'";
        return false;
    }
    if (!option->takesValue && value) {
        problem = "option " + arg.substr(0, arg.find('=')) + " takes no value";
        return false;
    }
    if (option->takesValue && !value) {
        if (i + 1 >= argc) {
            problem = "option " + arg + " needs a value";
            return false;
        }
        value = argv[++i];
    }
    qt.push_back("-" + name);
    if (value) qt.push_back(*value);
    return true;
}

}  // namespace z62

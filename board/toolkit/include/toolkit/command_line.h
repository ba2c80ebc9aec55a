// Both programs' command line, read before the toolkit starts: --help and --version need no display.
#pragma once

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace board {

// An option of the program's own: `--name` or `--name VALUE` (also `--name=VALUE`).
struct OwnOption {
    const char* name; // without the dashes
    bool takesValue;
};

struct CommandLine {
    std::map<std::string, std::string> options; // the program's own options given, by name
    std::vector<std::string> files;             // the other arguments, in order
    std::string error;                          // what was wrong, in one line; empty when nothing was
    bool has(const std::string& name) const { return options.count(name) != 0; }
};

namespace detail {

// The toolkit's own options, which it takes from the command line when it starts (-platform, -style, …).
inline bool toolkitOption(const std::string& name, bool& takesValue)
{
    static const char* const withValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                            "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                            "style", "stylesheet", "display", "geometry", "title", "name",
                                            "visual", "qmljsdebugger"};
    static const char* const flags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    for (const char* o : withValue)
        if (name == o) {
            takesValue = true;
            return true;
        }
    for (const char* o : flags)
        if (name == o) {
            takesValue = false;
            return true;
        }
    return false;
}

} // namespace detail

// Reads argv[1…]: the program's options, -h as --help, the toolkit's options passed over (the toolkit
// reads them itself), "--" ending the options. `program` names the program in an error line.
inline CommandLine readCommandLine(int argc, char** argv, const std::vector<OwnOption>& own, const char* program)
{
    CommandLine out;
    bool optionsEnd = false;
    for (int i = 1; i < argc && out.error.empty(); ++i) {
        const std::string arg = argv[i];
        if (optionsEnd || arg.size() < 2 || arg[0] != '-') {
            out.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnd = true;
            continue;
        }
        std::string name = arg.substr(arg[1] == '-' ? 2 : 1);
        std::string value;
        const bool inlineValue = name.find('=') != std::string::npos;
        if (inlineValue) {
            value = name.substr(name.find('=') + 1);
            name.resize(name.find('='));
        }
        if (name == "h")
            name = "help";
        const OwnOption* mine = nullptr;
        for (const OwnOption& o : own)
            if (name == o.name && (arg[1] == '-' || name == "help"))
                mine = &o;
        bool takesValue = false;
        if (mine) {
            takesValue = mine->takesValue;
        } else if (!detail::toolkitOption(name, takesValue)) {
            out.error = std::string(program) + ": 知らないオプションです: " + arg + "（" + program +
                        " --help で使い方を表示します）";
            break;
        }
        if (takesValue && !inlineValue) {
            if (i + 1 >= argc) {
                out.error = std::string(program) + ": " + arg + " には値が要ります（" + program +
                            " --help で使い方を表示します）";
                break;
            }
            value = argv[++i];
        } else if (!takesValue && inlineValue) {
            out.error = std::string(program) + ": " + name + " は値をとりません: " + arg;
            break;
        }
        if (mine)
            out.options[name] = value;
    }
    return out;
}

// The exit status of a command line that was refused.
inline constexpr int BadCommandLine = 2;

// One line on standard error, and the status to exit with.
inline int refuseCommandLine(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
    return BadCommandLine;
}

} // namespace board

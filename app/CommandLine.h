#pragma once
// The program's command line: an optional project file to open, or one of
// the options --help and --version. An argument that starts with '-' is an
// option, never a file; the project file is made absolute against the
// folder the program was started in, so that the title, the recent list and
// the autosave see the same path whichever way the file was named.
#include <string>
#include <vector>

namespace qv {

// The program's version, as --version and the About box show it.
inline constexpr const char* kProgramVersion = "0.1";

struct StartOptions {
    enum class Action {
        Run,     // start the window, with projectPath when not empty
        Help,    // print the usage on standard output and end
        Version, // print the version on standard output and end
        Invalid, // an unknown option or a second file: usage on standard error
    };
    Action action = Action::Run;
    std::string projectPath;
    // The argument that made the line invalid.
    std::string invalidArgument;
};

// arguments: the command line without the program name; currentDir: the
// absolute folder a relative project path is taken from.
StartOptions ParseCommandLine(const std::vector<std::string>& arguments, const std::string& currentDir);

// The usage and the version line, from the resource library (in the system
// code page).
std::string UsageText();
std::string VersionText();

// The path made absolute against currentDir, with "." and ".." parts
// resolved; an absolute path keeps its folder.
std::string AbsoluteProjectPath(const std::string& path, const std::string& currentDir);

} // namespace qv

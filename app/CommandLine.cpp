/*
 * Turns the arguments into one StartOptions and supplies the usage and version texts. Parsing runs
 * left to right and returns at the first help, version or invalid argument, so "--help --bad"
 * gives Help.
 */
#include "app/CommandLine.h"

#include "core/services/ResourceStrings.h"

#include <filesystem>

namespace qv {

namespace {
constexpr int32_t kUsageText = 63160;
constexpr int32_t kVersionText = 63161; // "KVX-QORVEN %s"
} // namespace

std::string UsageText() {
    return ResourceString(kUsageText);
}

std::string VersionText() {
    std::string text = ResourceString(kVersionText);
    const size_t at = text.find("%s");
    // Without a "%s" the text is returned unchanged.
    if (at != std::string::npos) text.replace(at, 2, kProgramVersion);
    return text;
}

std::string AbsoluteProjectPath(const std::string& path, const std::string& currentDir) {
    if (path.empty()) return path;
    std::filesystem::path full(path);
    if (full.is_relative()) full = std::filesystem::path(currentDir) / full;
    // Works on the text alone, so the file need not exist and links are not followed: "../a" from
    // "/home/u" gives "/home/a".
    return full.lexically_normal().string();
}

StartOptions ParseCommandLine(const std::vector<std::string>& arguments, const std::string& currentDir) {
    StartOptions options;
    for (const std::string& argument : arguments) {
        if (argument.empty()) continue;
        if (argument == "--help" || argument == "-h") {
            options.action = StartOptions::Action::Help;
            options.projectPath.clear();
            return options;
        }
        if (argument == "--version") {
            options.action = StartOptions::Action::Version;
            options.projectPath.clear();
            return options;
        }
        // A lone "-" is refused too. Once a path is taken, a second one is invalid: for "a b", b
        // is reported and a is dropped.
        if (argument[0] == '-' || !options.projectPath.empty()) {
            options.action = StartOptions::Action::Invalid;
            options.invalidArgument = argument;
            options.projectPath.clear();
            return options;
        }
        options.projectPath = AbsoluteProjectPath(argument, currentDir);
    }
    return options;
}

} // namespace qv

// The command line: options are never files, and the project file is made
// absolute against the folder the program was started in.
#include "app/CommandLine.h"
#include "core/services/ResourceStrings.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Action = StartOptions::Action;

TEST(CommandLine, OptionsAndProjectFiles) {
    struct Case {
        std::vector<std::string> arguments;
        Action action;
        std::string projectPath;
        std::string invalid;
    };
    // No row but Run with a file expects a path: a file named before --help is dropped, and of two
    // files the second is the one reported as invalid. "../other/demo.zrc" from /home/user/plc
    // loses "plc" and gives /home/user/other/demo.zrc; an absolute path ignores that folder but
    // still has its ".." resolved.
    const Case cases[] = {
        {{}, Action::Run, "", ""},
        {{"demo.zrc"}, Action::Run, "/home/user/plc/demo.zrc", ""},
        {{"./demo.zrc"}, Action::Run, "/home/user/plc/demo.zrc", ""},
        {{"../other/demo.zrc"}, Action::Run, "/home/user/other/demo.zrc", ""},
        {{"/srv/a/../b/demo.zrc"}, Action::Run, "/srv/b/demo.zrc", ""},
        {{"--help"}, Action::Help, "", ""},
        {{"-h"}, Action::Help, "", ""},
        {{"demo.zrc", "--help"}, Action::Help, "", ""},
        {{"--version"}, Action::Version, "", ""},
        {{"--verbose"}, Action::Invalid, "", "--verbose"},
        {{"-"}, Action::Invalid, "", "-"},
        {{"a.zrc", "b.zrc"}, Action::Invalid, "", "b.zrc"},
    };
    for (const Case& c : cases) {
        // front() on an empty vector is undefined, so the row without arguments needs a label of
        // its own.
        SCOPED_TRACE(c.arguments.empty() ? std::string("(none)") : c.arguments.front());
        const StartOptions options = ParseCommandLine(c.arguments, "/home/user/plc");
        EXPECT_EQ(options.action, c.action);
        EXPECT_EQ(options.projectPath, c.projectPath);
        EXPECT_EQ(options.invalidArgument, c.invalid);
    }
}

TEST(CommandLine, UsageAndVersionComeFromTheResourceTexts) {
    // Only id 63161 yields a pattern, so the version check fails if VersionText asks for another
    // id or leaves %s unfilled.
    SetResourceStringProvider(
        [](int32_t id) { return id == 63161 ? std::string("P %s") : std::string("usage"); });
    EXPECT_EQ(UsageText(), "usage");
    EXPECT_EQ(VersionText(), std::string("P ") + kProgramVersion);
    // The provider outlives this test, so it is cleared; the checks above are EXPECTs, which let a
    // failure still reach this line.
    SetResourceStringProvider({});
}

} // namespace
} // namespace qv::test

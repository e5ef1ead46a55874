// Project files whose names are as long as a folder takes: the autosave name
// is cut short before its extension when it would not fit, and a look-up
// that fails otherwise ends the search without a name, said once. Nothing
// runs on for ever: each choice is made in a child process that the test
// ends when it has not answered long after it should have.
#include "AutosaveTestSupport.h"

#include "document/ProjectDocument.h"
#include "platform/FileErrorText.h"
#include "support/FakeVorbix.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <functional>
#include <optional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qv::test {
namespace {

// Runs work in a child process and returns what it wrote, or nothing when
// it did not end within the guard (it hung, and is killed).
std::optional<std::string> RunGuarded(const std::function<std::string()>& work) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        ::close(pipeFds[0]);
        const std::string out = work();
        const bool written = ::write(pipeFds[1], out.data(), out.size()) == ssize_t(out.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(pipeFds[1]);
    std::string out;
    bool ended = false;
    pollfd wait{pipeFds[0], POLLIN, 0};
    while (::poll(&wait, 1, 60000) > 0) {
        char buffer[4096];
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) {
            ended = n == 0;
            break;
        }
        out.append(buffer, size_t(n));
    }
    ::close(pipeFds[0]);
    if (!ended) ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    if (!ended) return std::nullopt;
    return out;
}

std::string FileNameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// A project name of the given byte length ending in ".zrc", of the text
// repeated (cut to whole repeats, topped up with 'a').
std::string LongName(size_t bytes, const std::string& text = "l") {
    std::string name;
    while (name.size() + text.size() + 4 <= bytes)
        name += text;
    name.resize(bytes - 4, 'a');
    return name + ".zrc";
}

// Names of 252 to 255 bytes, the first autosave name free or taken: the
// name chosen fits the folder, ends in the project's extension and begins
// with the project's name cut at a whole character.
TEST_F(AutosaveTest, ALongProjectNameGetsAShorterAutosaveName) {
    struct Case {
        const char* what;
        std::string fileName;
        bool firstTaken;
    } cases[] = {
        {"255 bytes", LongName(255), false},
        {"254 bytes, first name taken", LongName(254), true},
        {"253 bytes, first name taken", LongName(253), true},
        {"252 bytes, first name taken", LongName(252), true},
        {"255 bytes of three-byte characters", LongName(255, "幫浦"), false},
        {"254 bytes of three-byte characters, first name taken", LongName(254, "幫浦"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.fileName.size() >= 252 && c.fileName.size() <= 255);
        std::filesystem::remove_all(data.Path() + "/save");
        processes.processes.clear();
        auto a = Start(101);
        ASSERT_TRUE(a->autosave->OnStartupRecovery());
        const std::string first = SaveFile("~" + c.fileName);
        if (c.firstTaken) WriteBytes(first, "a copy left here");
        a->host.projectPath = data.Path() + "/proj/" + c.fileName;

        const std::optional<std::string> name =
            RunGuarded([&] { return a->autosave->GetAutosaveFileName(); });
        ASSERT_TRUE(name.has_value()) << "the name was never chosen";
        ASSERT_FALSE(name->empty());
        const std::string chosen = FileNameOf(*name);
        EXPECT_EQ(*name, SaveFile(chosen));
        EXPECT_LE(chosen.size(), size_t(NAME_MAX));
        EXPECT_NE(*name, c.firstTaken ? first : std::string());
        ASSERT_GT(chosen.size(), 5u);
        EXPECT_EQ(chosen.substr(chosen.size() - 4), ".zrc");
        const std::string stem = "~" + c.fileName.substr(0, c.fileName.size() - 4);
        const size_t kept = chosen.size() - 4;
        EXPECT_EQ(stem.compare(0, kept, chosen, 0, kept), 0) << chosen;
        EXPECT_TRUE(kept == stem.size() || (uint8_t(stem[kept]) & 0xC0) != 0x80) << "cut inside a character";
        WriteBytes(*name, "autosaved");
        EXPECT_EQ(ReadBytes(*name), "autosaved");
    }
}

// A folder path so long that no autosave name in it can be looked up: the
// search ends without a name, and the autosave says once that the copy
// cannot be written and why.
TEST_F(AutosaveTest, ANameThatCannotBeLookedUpEndsTheSearch) {
    std::string deep = data.Path();
    while (deep.size() < PATH_MAX - 220)
        deep += "/" + std::string(std::min<size_t>(200, PATH_MAX - 220 - deep.size() + 1), 'd');
    std::filesystem::create_directories(deep);
    processes.Run(101);
    Instance a(101, deep, processes, trash.Path());
    ASSERT_TRUE(a.autosave->OnStartupRecovery());
    a.host.projectPath = data.Path() + "/" + LongName(255);
    const std::optional<std::string> result = RunGuarded([&] {
        ScopedFakeVorbix vorbix;
        ProjectDocument doc;
        if (doc.OnNewDocument() != 1) return std::string("no document");
        a.host.doc = &doc;
        ui.shown.clear();
        const std::string name = a.autosave->GetAutosaveFileName();
        a.autosave->AutosaveStep();
        a.autosave->AutosaveStep();
        std::string out = name + '\n';
        for (const std::string& text : ui.shown)
            out += text + '\n';
        return out;
    });
    ASSERT_TRUE(result.has_value()) << "the search never ended";
    const std::string tried = deep + "/save/~" + LongName(255).substr(0, NAME_MAX - 12 - 5) + ".zrc";
    EXPECT_EQ(*result, "\n" +
                           FormatMessageArgs(kAutosaveNotWrittenText,
                                             {QuotedPath(tried), FileErrorReason(ENAMETOOLONG)}) +
                           "\n");
}

} // namespace
} // namespace qv::test

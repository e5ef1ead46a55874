// A real process registers as an instance and is killed; the next start
// finds its entry dead through /proc. The test program is not called
// "qorven", so here an instance is a process of the test program's name.
#include "AutosaveTestSupport.h"

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace qv::test {
namespace {

std::string OwnProcessName() {
    std::string name;
    std::getline(std::ifstream("/proc/self/comm"), name);
    return name;
}

// The child: starts as an instance, writes its autosave file, reports and
// waits to be killed. Never returns.
[[noreturn]] void RunChildInstance(const std::string& dataFolder, const std::string& name, int report) {
    ProcProcessList processes;
    FakeAutosaveHost host;
    host.modified = true; // its copy holds work not saved
    AutosaveEnvironment env;
    env.dataFolder = dataFolder;
    env.processes = &processes;
    env.isInstanceName = [name](const std::string& n) { return n == name; };
    AutosaveManager autosave(host, env);
    const bool started = autosave.OnStartupRecovery();
    WriteBytes(autosave.GetAutosaveFileName(), "autosaved");
    const char ok = started ? 1 : 0;
    if (::write(report, &ok, 1) != 1) ::_exit(1);
    for (;;)
        ::pause();
}

// Kills and reaps the child however the test ends.
struct ChildGuard {
    pid_t pid;
    ~ChildGuard() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
};

TEST_F(AutosaveTest, AKilledProcessIsFoundDeadThroughProc) {
    const std::string name = OwnProcessName();
    auto isInstance = [name](const std::string& n) { return n == name; };
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        RunChildInstance(data.Path(), name, pipeFds[1]);
    }
    ChildGuard guard{child};
    ::close(pipeFds[1]);
    char ok = 0;
    ASSERT_EQ(::read(pipeFds[0], &ok, 1), 1);
    ::close(pipeFds[0]);
    ASSERT_EQ(ok, 1);
    const auto registered = List();
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0].pid, child);
    const std::string childFile = registered[0].path;

    // This process starts while the child runs: nothing to offer.
    ProcProcessList proc;
    Instance self(int32_t(::getpid()), data.Path(), proc, trash.Path(), isInstance);
    self.autosave->OnStartupRecovery();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(List().size(), 2u);

    // Killed, and left unreaped: a process that ended is dead even while
    // its parent has not collected it.
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    siginfo_t info{};
    ASSERT_EQ(::waitid(P_PID, id_t(child), &info, WEXITED | WNOWAIT), 0);

    // The next start, under an id no process has: the child's entry is
    // dead, this process's is alive.
    const int32_t unusedPid = 2000000000;
    Instance next(unusedPid, data.Path(), proc, trash.Path(), isInstance);
    ui.answers = {MsgBox::IdYes};
    next.autosave->OnStartupRecovery();
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(next.autosave->TakeRecoveredFile(), childFile);
    // The child's entry waits, offered, until its file is opened.
    const auto after = List();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].pid, child);
    EXPECT_EQ(after[0].offeredBy, unusedPid);
    EXPECT_EQ(after[1].pid, ::getpid());
    EXPECT_EQ(after[2].pid, unusedPid);
    // Each entry records its process's start, which /proc gives.
    EXPECT_TRUE(after[0].mark.Known());
    EXPECT_TRUE(after[1].mark.Known());
}

} // namespace
} // namespace qv::test

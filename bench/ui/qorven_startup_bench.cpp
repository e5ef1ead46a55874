// The real program started offscreen with a fresh data folder: the time from
// exec to its main window's first paint (the program ends right after it),
// and the most memory it held resident meanwhile, without a project.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Builds the program's path from the benchmark's own location, so both must lie in the same
// folder, whatever the working directory is.
std::string ProgramPath() {
    char self[4096];
    // readlink writes no terminating zero, so one byte of the buffer stays free for it.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "qorven";
    self[n] = '\0';
    return (std::filesystem::path(self).parent_path() / "qorven").string();
}

void BM_StartToFirstPaint(benchmark::State& state) {
    const std::string program = ProgramPath();
    const auto folder = std::filesystem::temp_directory_path() / ("qorven-bench-" + std::to_string(getpid()));
    long maxRssKb = 0;
    for (auto _ : state) {
        // Deleting the folder before the clock starts makes each run a first start and keeps the
        // deletion out of the time.
        std::filesystem::remove_all(folder);
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            setenv("QORVEN_EXIT_AFTER_FIRST_PAINT", "1", 1);
            setenv("QORVEN_DATA_DIR", (folder / "data").c_str(), 1);
            setenv("QORVEN_CONFIG_DIR", (folder / "config").c_str(), 1);
            setenv("QORVEN_TRASH_DIR", (folder / "trash").c_str(), 1);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            // Reached only when execl fails. _exit skips the exit handlers inherited from the
            // benchmark, and 127 makes the parent's status check end the measurement.
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        // wait4 gives the usage for this child, not for all children so far; ru_maxrss is in
        // kilobytes on Linux.
        wait4(child, &status, 0, &usage);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not start and end cleanly");
            break;
        }
        state.SetIterationTime(seconds);
        maxRssKb = std::max(maxRssKb, usage.ru_maxrss);
    }
    std::filesystem::remove_all(folder);
    state.counters["max_rss_MB"] = double(maxRssKb) / 1024.0;
}
// The work happens in another process, so the measured wall time is handed over by
// SetIterationTime.
BENCHMARK(BM_StartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

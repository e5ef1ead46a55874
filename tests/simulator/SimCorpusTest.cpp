// The hand-worked programs of tests/data/sim, run in both decoding modes.
#include "SimTestRig.h"
#include "simulator/SimScanCycle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace qv {
namespace {

// Reads small text programs with presets, scans and expected values, and replays each in both
// decoding modes. ReadSimCorpusCase turns a file into a SimCorpusCase, one keyword per line, and
// RunSimCorpusCase plays it on a new rig: load, presets, then for each scan the clock, the scan's
// cells, the scan itself and the comparisons. The case is passed as const, so both modes start
// from the same data. Scans are numbered from 1 in the order of their lines.
struct SimCorpusScan {
    uint32_t clockMs = 0;
    std::vector<std::pair<std::string, int64_t>> cells;
};

struct SimCorpusCase {
    int32_t family = 0;
    std::vector<std::string> parameters;
    std::vector<std::string> program;
    std::vector<std::pair<std::string, int64_t>> init;
    std::vector<SimCorpusScan> scans;
    // Keyed by the scan after which the value must hold; a multimap, since one scan may have
    // several expectations.
    std::multimap<size_t, std::pair<std::string, int64_t>> expected;
    SimLocalTime local;
};

// Splits at the first equals sign: M0=1 gives M0 and 1. A word without one throws, so a typing
// slip stops the test instead of being skipped.
std::pair<std::string, int64_t> SimCorpusAssignment(const std::string& word) {
    const size_t eq = word.find('=');
    if (eq == std::string::npos) throw std::invalid_argument(word);
    return {word.substr(0, eq), std::stoll(word.substr(eq + 1))};
}

// A file that cannot be opened yields an empty case without an error here; the caller's checks for
// an empty program and empty expectations catch it.
SimCorpusCase ReadSimCorpusCase(const std::filesystem::path& path) {
    SimCorpusCase c;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "family") {
            words >> c.family;
        } else if (key == "latch") {
            for (std::string p; words >> p;)
                c.parameters.push_back(p);
        } else if (key == "local") {
            SimLocalTime& t = c.local;
            words >> t.year >> t.month >> t.day >> t.hour >> t.minute >> t.second >> t.weekday;
        } else if (key == "il") {
            std::string rest;
            std::getline(words, rest);
            // Takes the rest of the line whole, because a statement contains blanks itself, and
            // drops those after the keyword.
            c.program.push_back(rest.substr(rest.find_first_not_of(' ')));
        } else if (key == "init") {
            std::string device;
            int64_t value = 0;
            words >> device >> value;
            c.init.emplace_back(device, value);
        } else if (key == "scan") {
            SimCorpusScan scan;
            words >> scan.clockMs;
            for (std::string w; words >> w;)
                scan.cells.push_back(SimCorpusAssignment(w));
            c.scans.push_back(scan);
        } else if (key == "expect") {
            size_t after = 0;
            std::string device;
            int64_t value = 0;
            words >> after >> device >> value;
            c.expected.emplace(after, std::make_pair(device, value));
        } else {
            throw std::invalid_argument(path.string() + ": " + line);
        }
    }
    return c;
}

void RunSimCorpusCase(const SimCorpusCase& c, SimDecodeMode mode) {
    SimRig rig(c.family, mode);
    rig.clock.local = c.local;
    rig.Load(c.program, c.parameters);
    for (const auto& [device, value] : c.init)
        PokeSim(rig.state.image, device, value);
    for (size_t k = 0; k < c.scans.size(); ++k) {
        rig.clock.now = c.scans[k].clockMs;
        for (const auto& [device, value] : c.scans[k].cells) {
            // tenths is no device: it sets the rig's tenth-second step. Likewise run, below, reads
            // the run flag.
            if (device == "tenths")
                rig.state.tenthSecondDelta = int32_t(value);
            else
                PokeSim(rig.state.image, device, value);
        }
        RunSimScan(rig.state);
        const auto [first, last] = c.expected.equal_range(k + 1);
        for (auto it = first; it != last; ++it) {
            const auto& [device, value] = it->second;
            const int64_t actual = device == "run" ? rig.state.runFlag : PeekSim(rig.state.image, device);
            EXPECT_EQ(actual, value) << "after scan " << k + 1 << ": " << device;
        }
    }
    // An expectation for a scan beyond the last would never be compared; this makes it fail
    // instead.
    EXPECT_TRUE(c.expected.empty() || c.expected.rbegin()->first <= c.scans.size());
}

TEST(SimCorpus, HandWorkedProgramsGiveTheirExpectedDevices) {
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QORVEN_SIM_CORPUS_DIR)) {
        if (entry.path().extension() != ".sim") continue;
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        const SimCorpusCase c = ReadSimCorpusCase(entry.path());
        ASSERT_FALSE(c.program.empty());
        ASSERT_FALSE(c.expected.empty());
        {
            SCOPED_TRACE("decoded once");
            RunSimCorpusCase(c, SimDecodeMode::Once);
        }
        {
            SCOPED_TRACE("decoded at every execution");
            RunSimCorpusCase(c, SimDecodeMode::EveryExecution);
        }
    }
    // A wrong or empty directory would otherwise pass with nothing run.
    EXPECT_GT(files, 0u);
}

} // namespace
} // namespace qv

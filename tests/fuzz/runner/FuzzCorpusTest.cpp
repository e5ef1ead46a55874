// Every fuzz target over its corpus folder, as a plain test: each file of
// tests/fuzz/corpus/<target>/ must pass through the target. With
// --write-seeds <folder> the program writes the seed files of every target
// into <folder>/<target>/ instead.
#include "../FuzzEnvironment.h"
#include "../FuzzTargets.h"

#include "platform/File.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace qv::fuzz {
namespace {

class FuzzCorpus : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzCorpus, EveryFileOfTheCorpusPasses) {
    const FuzzTarget& target = GetParam();
    const std::filesystem::path folder = std::filesystem::path(QORVEN_FUZZ_CORPUS_DIR) / target.name;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(entry.path().string(), bytes)) << entry.path();
        SCOPED_TRACE(entry.path().string());
        EXPECT_EQ(target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
        ++files;
    }
    EXPECT_GT(files, 0u) << "no corpus for " << target.name;
    // The empty input too.
    EXPECT_EQ(target.run(nullptr, 0), 0);
}

// The seeds as the writers make them today pass as well.
TEST_P(FuzzCorpus, SeedsPass) {
    const FuzzTarget& target = GetParam();
    const auto seeds = FuzzSeeds(target.name);
    EXPECT_FALSE(seeds.empty());
    for (const auto& [name, bytes] : seeds) {
        SCOPED_TRACE(name);
        EXPECT_EQ(target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, ::testing::ValuesIn(FuzzTargets()),
                         [](const auto& info) { return std::string(info.param.name); });

int WriteSeedFolders(const std::string& root) {
    for (const FuzzTarget& target : FuzzTargets()) {
        const std::filesystem::path folder = std::filesystem::path(root) / target.name;
        std::filesystem::create_directories(folder);
        for (const auto& [name, bytes] : FuzzSeeds(target.name))
            std::ofstream(folder / ("seed_" + name), std::ios::binary | std::ios::trunc) << bytes;
    }
    return 0;
}

} // namespace
} // namespace qv::fuzz

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-seeds") == 0) return qv::fuzz::WriteSeedFolders(argv[2]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

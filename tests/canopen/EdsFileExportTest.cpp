// Saving a copy of a node's EDS file: the copy is whole, also onto the file
// itself, and a failure is never reported as success.
#include "canopen/EdsFileExport.h"
#include "EdsTestFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(EdsFileExport, CopiesTheFileWhole) {
    test::TempDir dir;
    const std::string source = dir.File("node.eds");
    test::WriteFileBytes(source, test::SmallDeviceEds());
    test::WriteFileBytes(dir.File("old.eds"), "old contents, longer than nothing");
    for (const std::string& target : {dir.File("copy.eds"), dir.File("old.eds"), source}) {
        SCOPED_TRACE(target);
        EXPECT_TRUE(ExportEdsFile(source, target).Ok());
        EXPECT_EQ(test::ReadFileBytes(target), test::SmallDeviceEds());
    }
    EXPECT_EQ(test::ReadFileBytes(source), test::SmallDeviceEds());
}

TEST(EdsFileExport, FailuresSayWhichFileAndWhy) {
    test::TempDir dir;
    const std::string source = dir.File("node.eds");
    test::WriteFileBytes(source, test::SmallDeviceEds());
    test::WriteFileBytes(dir.File("kept.eds"), "kept");
    test::WriteFileBytes(dir.File("plain"), "a file, no folder");
    using Failure = EdsExportResult::Failure;
    struct Case {
        const char* what;
        std::string source;
        std::string target;
        Failure failure;
    } cases[] = {
        {"no EDS file", "", dir.File("kept.eds"), Failure::ReadSource},
        {"an EDS file gone", dir.File("missing.eds"), dir.File("kept.eds"), Failure::ReadSource},
        {"a folder for the EDS file", dir.Path(), dir.File("kept.eds"), Failure::ReadSource},
        {"a target in no folder", source, dir.File("no/such/folder.eds"), Failure::WriteTarget},
        {"a target under a plain file", source, dir.File("plain/x.eds"), Failure::WriteTarget},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EdsExportResult result = ExportEdsFile(c.source, c.target);
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(result.failure, c.failure);
        EXPECT_FALSE(result.reason.empty());
        EXPECT_EQ(test::ReadFileBytes(dir.File("kept.eds")), "kept");
    }
}

} // namespace
} // namespace qv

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
        EXPECT_TRUE(ExportEdsFile(source, target));
        EXPECT_EQ(test::ReadFileBytes(target), test::SmallDeviceEds());
    }
    EXPECT_EQ(test::ReadFileBytes(source), test::SmallDeviceEds());
}

TEST(EdsFileExport, FailuresAreReportedAndLeaveTheTarget) {
    test::TempDir dir;
    const std::string source = dir.File("node.eds");
    test::WriteFileBytes(source, test::SmallDeviceEds());
    test::WriteFileBytes(dir.File("kept.eds"), "kept");
    EXPECT_FALSE(ExportEdsFile("", dir.File("kept.eds")));
    EXPECT_FALSE(ExportEdsFile(dir.File("missing.eds"), dir.File("kept.eds")));
    EXPECT_FALSE(ExportEdsFile(dir.Path(), dir.File("kept.eds")));
    EXPECT_EQ(test::ReadFileBytes(dir.File("kept.eds")), "kept");
    EXPECT_FALSE(ExportEdsFile(source, dir.File("no/such/folder.eds")));
}

} // namespace
} // namespace qv

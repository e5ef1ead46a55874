// Saving a copy of a node's EDS file: the copy is whole, also onto the file
// itself, and a failure is never reported as success.
#include "canopen/EdsFileExport.h"
#include "EdsTestFiles.h"
#include "canopen/EdsLibraryMessages.h"
#include "core/services/ResourceStrings.h"
#include "platform/ByteString.h"
#include "platform/FileErrorText.h"
#include "platform/ShownPath.h"
#include "support/ResourceLibrary.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace qv {
namespace {

// Covers copying a node's EDS file to a path of the user's choice and the message shown when that
// fails. ExportEdsFile returns a result that says which side failed and why, and
// EdsExportFailureMessage turns it into text together with the same two paths. The tests compare
// file contents byte for byte, and check the result and its message for each way of failing.
TEST(EdsFileExport, CopiesTheFileWhole) {
    test::TempDir dir;
    const std::string source = dir.File("node.eds");
    test::WriteFileBytes(source, test::SmallDeviceEds());
    test::WriteFileBytes(dir.File("old.eds"), "old contents, longer than nothing");
    // The targets are a new file, one with other contents to replace, and the source itself. For
    // the last, emptying the target before the source has been read would destroy the only copy.
    for (const std::string& target : {dir.File("copy.eds"), dir.File("old.eds"), source}) {
        SCOPED_TRACE(target);
        EXPECT_TRUE(ExportEdsFile(source, target).Ok());
        EXPECT_EQ(test::ReadFileBytes(target), test::SmallDeviceEds());
    }
    EXPECT_EQ(test::ReadFileBytes(source), test::SmallDeviceEds());
}

// The message names the file that failed once, as the file system holds
// its name, never a temporary file, and gives the reason after it.
TEST(EdsFileExport, FailuresSayWhichFileAndWhy) {
    // The expected messages are built with ResourceString, so the resource library has to be in
    // place before the first lookup.
    test::UseResourceLibrary();
    test::TempDir dir;
    const std::string source = dir.File("node.eds");
    test::WriteFileBytes(source, test::SmallDeviceEds());
    test::WriteFileBytes(dir.File("kept.eds"), "kept");
    test::WriteFileBytes(dir.File("plain"), "a file, no folder");
    test::WriteFileBytes(dir.File("测试"), "a file, no folder");
    using Failure = EdsExportResult::Failure;
    // `error` is the errno value whose text the result must carry as its reason. An empty source
    // path counts as a file that is gone.
    struct Case {
        const char* what;
        std::string source;
        std::string target;
        Failure failure;
        int error;
    } cases[] = {
        {"no EDS file", "", dir.File("kept.eds"), Failure::NoSource, ENOENT},
        {"an EDS file gone", dir.File("missing.eds"), dir.File("kept.eds"), Failure::NoSource, ENOENT},
        {"an EDS file gone from a Chinese folder", dir.File("节点/输送线.eds"), dir.File("kept.eds"),
         Failure::NoSource, ENOENT},
        {"a folder for the EDS file", dir.Path(), dir.File("kept.eds"), Failure::ReadSource, EISDIR},
        {"a target in no folder", source, dir.File("no/such/folder.eds"), Failure::WriteTarget, ENOENT},
        {"a target under a plain file", source, dir.File("plain/x.eds"), Failure::WriteTarget, ENOTDIR},
        {"a target under a plain file of a Chinese name", source, dir.File("测试/コンベア.eds"),
         Failure::WriteTarget, ENOTDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EdsExportResult result = ExportEdsFile(c.source, c.target);
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(result.failure, c.failure);
        EXPECT_EQ(result.reason, FileErrorReason(c.error));
        // kept.eds is the target whenever the source is at fault, and a failed read must not have
        // emptied or replaced it.
        EXPECT_EQ(test::ReadFileBytes(dir.File("kept.eds")), "kept");
        // A missing source and an unreadable one both put the blame on the source path; only
        // WriteTarget names the target. The two sides also have different message strings.
        const bool read = c.failure != Failure::WriteTarget;
        const std::string& failed = read ? c.source : c.target;
        const std::string message = EdsExportFailureMessage(c.source, c.target, result);
        EXPECT_EQ(message, Format(ResourceString(read ? 68728 : 68729).c_str(), QuotedPath(failed).c_str(),
                                  FileErrorReason(c.error).c_str()));
        // The paths in the table are UTF-8, so the message is brought to UTF-8 before they are
        // searched for in it.
        const std::string shown = ShownTextToUtf8(message);
        // An empty path would match at both ends of the message, 0 for `find` and its length for
        // `rfind`, and so fail the check that the name stands there once.
        if (!failed.empty()) {
            // Equal positions also result when the name is missing altogether, as both searches
            // then give npos; the next check rules that out.
            EXPECT_EQ(shown.find(failed), shown.rfind(failed)) << shown;
            EXPECT_NE(shown.find(failed), std::string::npos) << shown;
        }
        EXPECT_EQ(shown.find("tmp~"), std::string::npos) << shown;
    }
}

} // namespace
} // namespace qv

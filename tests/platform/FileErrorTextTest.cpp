// Why a file could not be read or written: the common causes in the
// interface language, any other in the system's words, and never a file's
// name, so that the message around it names the user's file once.
#include "platform/FileErrorText.h"
#include "platform/File.h"
#include "platform/FileReplacement.h"
#include "platform/ResourceModule.h"
#include "support/ResourceLibrary.h"
#include "support/TempDir.h"
#include "support/ui/InterfaceLanguage.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace qv {
namespace {

TEST(FileErrorText, CommonCausesHaveTextsOfTheirOwn) {
    const struct {
        int error;
        int32_t text; // 0: the system's own words
    } cases[] = {
        {EACCES, 64410}, {EPERM, 64410},  {EROFS, 64411},   {ENOSPC, 64412},
        {EDQUOT, 64412}, {ENOENT, 64413}, {ENOTDIR, 64413}, {ENAMETOOLONG, 64414},
        {EISDIR, 64418}, {EIO, 0},        {ELOOP, 0},       {EMFILE, 0},
    };
    test::UseResourceLibrary();
    for (const test::InterfaceLanguage& language : test::kInterfaceLanguages) {
        test::InterfaceLanguageScope scope(language.language);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(language.name) + " " + std::strerror(c.error));
            EXPECT_EQ(FileErrorTextId(c.error), c.text);
            const std::string reason = FileErrorReason(c.error);
            EXPECT_FALSE(reason.empty());
            if (c.text != 0)
                EXPECT_EQ(reason, LoadString(c.text));
            else
                EXPECT_EQ(reason, std::strerror(c.error));
        }
    }
}

// Failures that the tests can cause also as root: a folder that is not
// there, a plain file where a folder should be, a name too long. The
// reason is the cause alone, without the file's name or a temporary one.
TEST(FileErrorText, ReasonsOfReadsAndWritesNameNoFile) {
    test::TempDir dir;
    ASSERT_TRUE(WriteFileAtomically(dir.File("plain"), "a file, no folder"));
    const struct {
        const char* what;
        std::string path;
        int error;
    } cases[] = {
        {"no such folder", dir.File("missing/p2.zrc"), ENOENT},
        {"a plain file for a folder", dir.File("plain/p2.zrc"), ENOTDIR},
        {"a name too long", dir.File(std::string(300, 'n') + ".zrc"), ENAMETOOLONG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string expected = FileErrorReason(c.error);
        std::string error;
        EXPECT_FALSE(ReplaceFileContent(c.path, "bytes", LinkAtPath::WriteThrough, &error));
        EXPECT_EQ(error, expected);
        error.clear();
        std::string bytes;
        EXPECT_FALSE(ReadWholeFile(c.path, bytes, &error));
        EXPECT_EQ(error, expected);
        CFile file;
        EXPECT_FALSE(file.Open(c.path, CFile::modeWrite | CFile::modeCreate));
        EXPECT_EQ(file.LastError(), expected);
        EXPECT_EQ(file.LastErrorNumber(), c.error);
    }
    // A file without any write bit is refused before anything is written,
    // also for root, with the reason of a file one may not write.
    const std::string locked = dir.File("locked.zrc");
    ASSERT_TRUE(WriteFileAtomically(locked, "old"));
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    std::string error;
    EXPECT_FALSE(ReplaceFileContent(locked, "new", LinkAtPath::WriteThrough, &error));
    EXPECT_EQ(error, FileErrorReason(EACCES));
}

} // namespace
} // namespace qv

// Replacing a file whose path is a symbolic link: by default the file it
// points to is replaced and the link stays; a folder the program keeps for
// itself has the link itself replaced, so nothing is written through it.
#include "platform/FileReplacement.h"
#include "platform/File.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace qv {
namespace {

bool IsLink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string Contents(const std::string& path) {
    std::string bytes;
    return ReadWholeFile(path, bytes) ? bytes : "<unreadable>";
}

TEST(FileReplacement, ALinkAtThePathIsWrittenThroughOrReplaced) {
    struct Case {
        const char* what;
        LinkAtPath link;
        bool pointedFileThere;
        bool linkStays;
    } cases[] = {
        {"written through to its file", LinkAtPath::WriteThrough, true, true},
        {"written through to a file not yet there", LinkAtPath::WriteThrough, false, true},
        {"replaced, its file untouched", LinkAtPath::Replace, true, false},
        {"replaced, pointing nowhere", LinkAtPath::Replace, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string pointed = dir.File("outside.txt");
        const std::string path = dir.File("library.txt");
        if (c.pointedFileThere) {
            ASSERT_TRUE(WriteFileAtomically(pointed, "outside"));
        }
        ASSERT_EQ(::symlink(pointed.c_str(), path.c_str()), 0);
        std::string error;
        ASSERT_TRUE(ReplaceFileContent(path, "new", c.link, &error)) << error;
        EXPECT_EQ(IsLink(path), c.linkStays);
        EXPECT_EQ(Contents(path), "new");
        if (c.linkStays)
            EXPECT_EQ(Contents(pointed), "new");
        else
            EXPECT_EQ(Contents(pointed), c.pointedFileThere ? "outside" : "<unreadable>");
        for (const std::string& temporary : {path + ".tmp~", pointed + ".tmp~"})
            EXPECT_NE(::access(temporary.c_str(), F_OK), 0) << temporary;
    }
}

// Replacing a link keeps nothing of the file it points to: the new file is
// made as any new file is, whatever the pointed file's mode.
TEST(FileReplacement, AReplacedLinkTakesNoModeFromItsFile) {
    test::TempDir dir;
    const std::string pointed = dir.File("outside.txt");
    ASSERT_TRUE(WriteFileAtomically(pointed, "outside"));
    ASSERT_EQ(::chmod(pointed.c_str(), 0444), 0);
    const std::string path = dir.File("library.txt");
    ASSERT_EQ(::symlink(pointed.c_str(), path.c_str()), 0);
    // Written through, the read-only file is refused ...
    EXPECT_FALSE(ReplaceFileContent(path, "new", LinkAtPath::WriteThrough));
    // ... while the link itself may be replaced.
    std::string error;
    ASSERT_TRUE(ReplaceFileContent(path, "new", LinkAtPath::Replace, &error)) << error;
    EXPECT_FALSE(IsLink(path));
    EXPECT_EQ(Contents(path), "new");
    EXPECT_EQ(Contents(pointed), "outside");
}

} // namespace
} // namespace qv

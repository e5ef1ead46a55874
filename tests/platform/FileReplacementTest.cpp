// Replacing a file whose path is a symbolic link: by default the file it
// points to is replaced and the link stays; a folder the program keeps for
// itself has the link itself replaced, so nothing is written through it.
#include "platform/FileReplacement.h"
#include "platform/File.h"
#include "platform/FileErrorText.h"
#include "platform/ResourceModule.h"
#include "support/ResourceLibrary.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>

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

// The names in a folder.
std::set<std::string> FolderNames(const std::string& folder) {
    std::set<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(d))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.insert(entry->d_name);
        ::closedir(d);
    }
    return names;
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
        const std::set<std::string> left = c.pointedFileThere || c.linkStays
                                               ? std::set<std::string>{"library.txt", "outside.txt"}
                                               : std::set<std::string>{"library.txt"};
        EXPECT_EQ(FolderNames(dir.Path()), left) << "no temporary file is left";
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

// Two writers of one file at once: each writes a temporary file of its own,
// so that the one that renames first puts its own whole file in place and
// never the other's unfinished one.
TEST(FileReplacement, TwoWritersOfOneFileNeverShareATemporaryFile) {
    test::TempDir dir;
    const std::string path = dir.File("p.zrc");
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    FileReplacement first(path), second(path);
    CFile firstFile, secondFile;
    ASSERT_TRUE(first.Open(firstFile));
    ASSERT_TRUE(firstFile.Write("first, whole", 12));
    firstFile.Close();
    // The second starts writing after the first closed its file and before
    // it renamed it.
    ASSERT_TRUE(second.Open(secondFile));
    EXPECT_NE(second.TemporaryPath(), first.TemporaryPath());
    ASSERT_TRUE(secondFile.Write("second, unfin", 13));
    ASSERT_TRUE(first.Commit());
    EXPECT_EQ(Contents(path), "first, whole");
    ASSERT_TRUE(secondFile.Write("ished", 5));
    secondFile.Close();
    ASSERT_TRUE(second.Commit());
    EXPECT_EQ(Contents(path), "second, unfinished");
    EXPECT_EQ(FolderNames(dir.Path()), std::set<std::string>{"p.zrc"});
}

// The temporary file stands beside the file and is named after it; a name
// so long that the temporary file's would pass the system's limit is cut.
TEST(FileReplacement, TheTemporaryFileIsBesideTheFileWhateverItsNameLength) {
    test::TempDir dir;
    for (const std::string& name :
         {std::string("p.zrc"), std::string(250, 'n') + ".zrc", std::string(251, 'n') + ".zrc"}) {
        SCOPED_TRACE(name.size());
        const std::string path = dir.File(name);
        FileReplacement replacement(path);
        CFile file;
        ASSERT_TRUE(replacement.Open(file));
        const std::string temporary = replacement.TemporaryPath();
        const std::string temporaryName = temporary.substr(dir.Path().size() + 1);
        EXPECT_EQ(temporary, dir.File(temporaryName));
        EXPECT_EQ(temporaryName.find('/'), std::string::npos);
        EXPECT_EQ(temporaryName.substr(0, 5), name.substr(0, 5));
        EXPECT_EQ(temporaryName.substr(temporaryName.size() - 5), ".tmp~");
        ASSERT_TRUE(file.Write("new", 3));
        file.Close();
        ASSERT_TRUE(replacement.Commit());
        EXPECT_EQ(Contents(path), "new");
        EXPECT_EQ(FolderNames(dir.Path()).count(temporaryName), 0u);
    }
}

// A folder of exactly length bytes below base, made of names that fit.
std::string DeepFolder(const std::string& base, size_t length) {
    std::string folder = base;
    while (folder.size() < length) {
        const size_t left = length - folder.size() - 1;
        // No name of the chain is left shorter than one byte.
        const size_t name = left > 200 ? std::min<size_t>(150, left - 1) : left;
        folder += "/" + std::string(name, 'd');
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

// A file whose path fits the system's limit is replaced in place, however
// little room its folder's path leaves for a name: the temporary file's name
// is cut to fit the path, or made as short as the file's own. A folder whose
// path leaves no room for any name is refused: the path is too long.
TEST(FileReplacement, APathNearTheSystemsLimitIsReplacedInPlace) {
    test::UseResourceLibrary();
    test::TempDir dir;
    struct Case {
        const char* what;
        size_t folderBytes;
        size_t pathBytes;
        bool replaced;
    } cases[] = {
        {"4,084 bytes", 4000, 4084, true},
        {"4,095 bytes", 4000, 4095, true},
        {"4,095 bytes, a short name", 4080, 4095, true},
        {"a folder of 4,084 bytes", 4084, 4095, true},
        {"a folder of 4,090 bytes, a name of 4", 4090, 4095, true},
        {"a folder of 4,092 bytes, a name of 2", 4092, 4095, true},
        {"a folder of 4,093 bytes, a name of 1", 4093, 4095, true},
        {"a name of 255 bytes near the limit", 3839, 4095, true},
        {"a folder that leaves no room", 4094, 4096, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = DeepFolder(
            dir.File(std::to_string(c.folderBytes) + "-" + std::to_string(c.pathBytes)), c.folderBytes);
        ASSERT_EQ(folder.size(), c.folderBytes);
        ASSERT_TRUE(std::filesystem::is_directory(folder));
        const std::string path = folder + "/" + std::string(c.pathBytes - c.folderBytes - 1, 'p');
        ASSERT_EQ(path.size(), c.pathBytes);
        ASSERT_TRUE(ReplaceFileContent(path, "old", LinkAtPath::WriteThrough) || !c.replaced);
        std::string error;
        EXPECT_EQ(ReplaceFileContent(path, "new", LinkAtPath::WriteThrough, &error), c.replaced) << error;
        if (c.replaced) {
            EXPECT_EQ(Contents(path), "new");
        } else {
            EXPECT_EQ(error, LoadString(70353));
            EXPECT_NE(error, FileErrorReason(ENAMETOOLONG));
        }
        EXPECT_EQ(FolderNames(folder).size(), c.replaced ? 1u : 0u) << "no temporary file is left";
    }
}

} // namespace
} // namespace qv

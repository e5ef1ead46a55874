// Deleting to the desktop's trash and for good.
#include "platform/ShellDeletePath.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened reads as an empty string, just like an empty one, so a comparison
// with non-empty content also proves that the file is there.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary, closed at the end of the statement, so the content is written out
// before the next call looks at the file. An existing file is overwritten; a missing parent folder
// is not created, so tests make it first.
void Touch(const std::string& path, const std::string& content = "x") {
    std::ofstream(path, std::ios::binary) << content;
}

// Items to delete live in one temporary folder and the trash in another. GoogleTest builds a new
// fixture for each test, so names taken in one test's trash never number those of the next. The
// tests don't create the "Trash" folder themselves: MoveToTrash has to.
class Trash : public ::testing::Test {
protected:
    std::string TrashPath(const std::string& rel) const { return trash.Path() + "/Trash/" + rel; }
    std::string TrashRoot() const { return trash.Path() + "/Trash"; }
    TempDir dir;
    TempDir trash;
};

TEST_F(Trash, AFileGoesToFilesWithARecordOfWhereItCameFrom) {
    const std::string path = dir.File("~a b%\xE4\xB8\xAD.zrc");
    Touch(path, "project");
    ASSERT_EQ(MoveToTrash(path, TrashRoot()), 0);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(Read(TrashPath("files/~a b%\xE4\xB8\xAD.zrc")), "project");
    const std::string info = Read(TrashPath("info/~a b%\xE4\xB8\xAD.zrc.trashinfo"));
    // The record holds the path percent-encoded byte by byte: the space becomes %20, the percent
    // sign %25 and the three UTF-8 bytes %E4%B8%AD, while "~" and "/" stay as they are.
    const std::string pathLine =
        "[Trash Info]\nPath=" + dir.Path() + "/~a%20b%25%E4%B8%AD.zrc\nDeletionDate=";
    // This has to stop the test on failure: with a shorter record, the substr below would start
    // past its end and throw.
    ASSERT_EQ(info.substr(0, pathLine.size()), pathLine) << info;
    // The local time as 2024-05-06T07:08:09, each digit shown as 'd'.
    std::string date = info.substr(pathLine.size());
    // The cast matters because isdigit is undefined for negative char values.
    for (char& c : date)
        if (std::isdigit(uint8_t(c))) c = 'd';
    EXPECT_EQ(date, "dddd-dd-ddTdd:dd:dd\n");
    // The mask leaves only the rwx bits to compare, so the trash must be 0700: open to its owner
    // and to nobody else.
    EXPECT_EQ(fs::status(TrashRoot()).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(Trash, NamesTakenInTheTrashGetANumber) {
    // Each move takes the file away, so the same name can be created and trashed again.
    for (const char* name : {"x.zrc", "x.zrc", "x.zrc", "notes", "notes"}) {
        Touch(dir.File(name));
        ASSERT_EQ(MoveToTrash(dir.File(name), TrashRoot()), 0) << name;
    }
    // The number starts at 2 and goes before the extension, or at the end of a name without one.
    // The record carries the same number as its item.
    for (const char* name : {"x.zrc", "x.2.zrc", "x.3.zrc", "notes", "notes.2"}) {
        EXPECT_TRUE(fs::exists(TrashPath(std::string("files/") + name))) << name;
        EXPECT_TRUE(fs::exists(TrashPath(std::string("info/") + name + ".trashinfo"))) << name;
    }
}

TEST_F(Trash, AFolderGoesWhole) {
    fs::create_directories(dir.File("temp/inner"));
    Touch(dir.File("temp/inner/f"));
    // With the trailing slash, the part after the last "/" is empty; the item must still be filed
    // as "temp".
    ASSERT_EQ(MoveToTrash(dir.File("temp/"), TrashRoot()), 0);
    EXPECT_TRUE(fs::exists(TrashPath("files/temp/inner/f")));
    EXPECT_TRUE(fs::exists(TrashPath("info/temp.trashinfo")));
}

// A name whose record's name (the name and ".trashinfo") would be too long
// goes under a shorter name, cut before its extension, the record keeping
// the whole original path; a second such name gets its number too.
TEST_F(Trash, ANameTooLongForItsRecordGoesShortened) {
    const std::string name = "~" + std::string(250, 'n') + ".zrc";
    ASSERT_EQ(name.size(), 255u);
    // ".trashinfo" takes 10 of the 255 bytes, leaving 245 for the name: 1 + 240 + 4.
    const std::string kept = "~" + std::string(240, 'n') + ".zrc";
    // The ".2" costs two more letters: 1 + 238 + 2 + 4 is 245 again.
    const std::string numbered = "~" + std::string(238, 'n') + ".2.zrc";
    for (const std::string& inTrash : {kept, numbered}) {
        SCOPED_TRACE(inTrash.size());
        // The content is the name expected in the trash, so reading it back shows which of the two
        // files landed there.
        Touch(dir.File(name), inTrash);
        ASSERT_EQ(MoveToTrash(dir.File(name), TrashRoot()), 0);
        EXPECT_FALSE(fs::exists(dir.File(name)));
        EXPECT_EQ(Read(TrashPath("files/" + inTrash)), inTrash);
        EXPECT_NE(Read(TrashPath("info/" + inTrash + ".trashinfo")).find("\nPath=" + dir.File(name) + "\n"),
                  std::string::npos);
    }
}

// A trash on another file system than the item takes a copy of it, and the
// item goes, a folder with all it holds.
TEST_F(Trash, ATrashOnAnotherFileSystemTakesACopy) {
    // A writable array, since mkdtemp replaces the X's in place.
    char shared[] = "/dev/shm/qv-trash-XXXXXX";
    struct stat here {
    }, there{};
    if (::mkdtemp(shared) == nullptr) GTEST_SKIP() << "no second file system at /dev/shm";
    // Failed ASSERTs and GTEST_SKIP return from the test, so a destructor does the clean-up on
    // those ways out too. The error_code overload reports a failed removal without throwing from
    // it.
    struct Remove {
        std::string path;
        ~Remove() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } removeShared{shared};
    ASSERT_EQ(::stat(dir.Path().c_str(), &here), 0);
    ASSERT_EQ(::stat(shared, &there), 0);
    // Equal device numbers mean a single file system, where the test would say nothing about
    // copying.
    if (here.st_dev == there.st_dev) GTEST_SKIP() << "/dev/shm is on the test folder's file system";

    const std::string otherTrash = std::string(shared) + "/Trash";
    Touch(dir.File("~p1.zrc"), "copy");
    fs::create_directories(dir.File("folder/inner"));
    Touch(dir.File("folder/inner/f"), "f");
    ASSERT_EQ(MoveToTrash(dir.File("~p1.zrc"), otherTrash), 0);
    ASSERT_EQ(MoveToTrash(dir.File("folder"), otherTrash), 0);
    EXPECT_FALSE(fs::exists(dir.File("~p1.zrc")));
    EXPECT_FALSE(fs::exists(dir.File("folder")));
    EXPECT_EQ(Read(otherTrash + "/files/~p1.zrc"), "copy");
    EXPECT_EQ(Read(otherTrash + "/files/folder/inner/f"), "f");
    EXPECT_TRUE(fs::exists(otherTrash + "/info/~p1.zrc.trashinfo"));
    EXPECT_TRUE(fs::exists(otherTrash + "/info/folder.trashinfo"));
}

TEST_F(Trash, AMissingPathFailsSilentlyAndLeavesNoRecord) {
    EXPECT_NE(MoveToTrash(dir.File("missing.zrc"), TrashRoot()), 0);
    EXPECT_NE(MoveToTrash("", TrashRoot()), 0);
    EXPECT_FALSE(fs::exists(TrashPath("info/missing.zrc.trashinfo")));
}

// The variable belongs to the whole process, so it is unset again before the second half. The
// checks in between are EXPECTs, which carry on after a failure and so still reach that line.
TEST_F(Trash, ShellDeletePathUsesTheUsersTrashOrDeletesForGood) {
    ::setenv("QORVEN_TRASH_DIR", TrashRoot().c_str(), 1);
    EXPECT_EQ(TrashFolder(), TrashRoot());
    Touch(dir.File("a.zrc"));
    EXPECT_EQ(ShellDeletePath(dir.File("a.zrc"), 0), 0);
    EXPECT_TRUE(fs::exists(TrashPath("files/a.zrc")));
    ::unsetenv("QORVEN_TRASH_DIR");

    fs::create_directories(dir.File("undo/1"));
    Touch(dir.File("undo/1/f"));
    EXPECT_EQ(ShellDeletePath(dir.File("undo"), 1), 0);
    EXPECT_FALSE(fs::exists(dir.File("undo")));
    // The folder is already gone, and deleting a missing path must report failure.
    EXPECT_NE(ShellDeletePath(dir.File("undo"), 1), 0);
}

} // namespace
} // namespace qv::test

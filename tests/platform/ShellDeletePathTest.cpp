// Deleting to the desktop's trash and for good.
#include "platform/ShellDeletePath.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qv::test {
namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Touch(const std::string& path, const std::string& content = "x") {
    std::ofstream(path, std::ios::binary) << content;
}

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
    const std::string pathLine =
        "[Trash Info]\nPath=" + dir.Path() + "/~a%20b%25%E4%B8%AD.zrc\nDeletionDate=";
    ASSERT_EQ(info.substr(0, pathLine.size()), pathLine) << info;
    // The local time as 2024-05-06T07:08:09, each digit shown as 'd'.
    std::string date = info.substr(pathLine.size());
    for (char& c : date)
        if (std::isdigit(uint8_t(c))) c = 'd';
    EXPECT_EQ(date, "dddd-dd-ddTdd:dd:dd\n");
    EXPECT_EQ(fs::status(TrashRoot()).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(Trash, NamesTakenInTheTrashGetANumber) {
    for (const char* name : {"x.zrc", "x.zrc", "x.zrc", "notes", "notes"}) {
        Touch(dir.File(name));
        ASSERT_EQ(MoveToTrash(dir.File(name), TrashRoot()), 0) << name;
    }
    for (const char* name : {"x.zrc", "x.2.zrc", "x.3.zrc", "notes", "notes.2"}) {
        EXPECT_TRUE(fs::exists(TrashPath(std::string("files/") + name))) << name;
        EXPECT_TRUE(fs::exists(TrashPath(std::string("info/") + name + ".trashinfo"))) << name;
    }
}

TEST_F(Trash, AFolderGoesWhole) {
    fs::create_directories(dir.File("temp/inner"));
    Touch(dir.File("temp/inner/f"));
    ASSERT_EQ(MoveToTrash(dir.File("temp/"), TrashRoot()), 0);
    EXPECT_TRUE(fs::exists(TrashPath("files/temp/inner/f")));
    EXPECT_TRUE(fs::exists(TrashPath("info/temp.trashinfo")));
}

TEST_F(Trash, AMissingPathFailsSilentlyAndLeavesNoRecord) {
    EXPECT_NE(MoveToTrash(dir.File("missing.zrc"), TrashRoot()), 0);
    EXPECT_NE(MoveToTrash("", TrashRoot()), 0);
    EXPECT_FALSE(fs::exists(TrashPath("info/missing.zrc.trashinfo")));
}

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
    EXPECT_NE(ShellDeletePath(dir.File("undo"), 1), 0);
}

} // namespace
} // namespace qv::test

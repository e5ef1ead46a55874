// Two paths name one file, and a path lies in a folder, however the paths
// are written: through links to the file or to a folder above it, with ".."
// and doubled slashes, for files that exist and for files still to be made.
#include "platform/FileIdentity.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace qv {
namespace {

namespace fs = std::filesystem;

// save/ holds ~a.zrc; link/ points at save/, ~a.lnk at ~a.zrc, out/ at a
// folder beside it, and other/ holds a file of the same name.
class FileIdentity : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir.File("save"));
        fs::create_directories(dir.File("beside"));
        fs::create_directories(dir.File("other"));
        fs::create_directories(dir.File("save2"));
        std::ofstream(dir.File("save/~a.zrc")) << "a";
        std::ofstream(dir.File("other/~a.zrc")) << "a";
        fs::create_directory_symlink(dir.File("save"), dir.File("link"));
        fs::create_symlink(dir.File("save/~a.zrc"), dir.File("~a.lnk"));
        fs::create_directory_symlink(dir.File("beside"), dir.File("save/out"));
    }
    test::TempDir dir;
};

TEST_F(FileIdentity, OneFileUnderEveryName) {
    const std::string file = dir.File("save/~a.zrc");
    const struct {
        std::string path;
        bool same;
    } cases[] = {
        {file, true},
        {dir.File("link/~a.zrc"), true},
        {dir.File("~a.lnk"), true},
        {dir.File("save/../save/~a.zrc"), true},
        {dir.File("save//~a.zrc"), true},
        {dir.File("link/../save/./~a.zrc"), true},
        {dir.File("other/~a.zrc"), false},
        {dir.File("save/~b.zrc"), false}, // no such file
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(SameFile(c.path, file), c.same);
        EXPECT_EQ(SameFile(file, c.path), c.same);
    }
    // Files still to be made: the same place, written two ways.
    EXPECT_TRUE(SameFile(dir.File("link/~new.zrc"), dir.File("save//~new.zrc")));
    EXPECT_FALSE(SameFile(dir.File("other/~new.zrc"), dir.File("save/~new.zrc")));
    EXPECT_EQ(CanonicalPath(dir.File("link/../link//~new.zrc")), CanonicalPath(dir.File("save/~new.zrc")));
}

TEST_F(FileIdentity, InTheFolderWhereverTheNameLeads) {
    const std::string folder = dir.File("save");
    const struct {
        std::string path;
        bool inside;
    } cases[] = {
        {dir.File("save/~a.zrc"), true},
        {dir.File("save/~new.zrc"), true},
        {dir.File("save/sub/deeper/~new.zrc"), true},
        {dir.File("link/~a.zrc"), true},
        {dir.File("~a.lnk"), true},
        {dir.File("save/../save/~a.zrc"), true},
        {dir.File("other/../save//~a.zrc"), true},
        {dir.File("save"), false}, // the folder itself
        {dir.File("link"), false},
        {dir.File("save/../other/~a.zrc"), false},
        {dir.File("save2/~a.zrc"), false},       // a name that merely starts alike
        {dir.File("save/out/p.zrc"), false},     // a link out of the folder
        {dir.File("save/out/../~a.zrc"), false}, // ".." of the linked folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsInFolder(folder, c.path), c.inside);
        EXPECT_EQ(IsInFolder(dir.File("link/"), c.path), c.inside) << "the folder through its link";
    }
    EXPECT_TRUE(IsInFolder(dir.File("not yet"), dir.File("not yet/x.zrc"))) << "a folder still to be made";
}

} // namespace
} // namespace qv

// Installing devices into the library and removing them: files first, then
// the catalogue; every failure reported; nothing catalogued that was not
// read and copied.
#include "canopen/EdsInstaller.h"
#include "EdsLibraryFixture.h"
#include "canopen/EdsCatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace qv {
namespace {

namespace fs = std::filesystem;
using Kind = EdsLibraryFailure::Kind;

// The canonical name of SmallDeviceEds with the given device type.
constexpr const char* kSmallName = "000001A2000001910000000100000002.eds";
constexpr const char* kSmallLine =
    "000001A2000001910000000100000002.eds-*-pic.bmp-**-Test Vendor-***-IO Block 8";

class EdsInstallerTest : public test::EdsLibraryFixture {
protected:
    // A source EDS file and picture outside the library.
    EdsInstallSource Source(const std::string& eds = "in.eds",
                            const std::string& text = test::SmallDeviceEds()) {
        test::WriteFileBytes(Outside(eds), text);
        test::WriteFileBytes(Outside("pic.bmp"), "BM picture");
        return {Outside(eds), Outside("pic.bmp")};
    }
};

TEST_F(EdsInstallerTest, CopiesTheFilesThenAppendsTheLine) {
    WriteCatalogue("old.eds-*-o.bmp-**-V-***-Old");
    const EdsLibraryReport report = InstallEdsFiles(Dir(), {Source()});
    EXPECT_EQ(report.changed, 1);
    EXPECT_TRUE(report.failures.empty());
    EXPECT_EQ(test::ReadFileBytes(Eds(kSmallName)), test::SmallDeviceEds());
    EXPECT_EQ(test::ReadFileBytes(Bmp("pic.bmp")), "BM picture");
    EXPECT_EQ(Catalogue(), "old.eds-*-o.bmp-**-V-***-Old\r\n" + std::string(kSmallLine) + "\r\n");
    const std::vector<EdsCatalogueEntry> catalogue = LoadEdsCatalogue(Dir());
    ASSERT_EQ(catalogue.size(), 1u);
    EXPECT_EQ(catalogue[0].edsPath, Eds(kSmallName));
}

TEST_F(EdsInstallerTest, ADeviceInstalledAgainMovesToTheEnd) {
    test::WriteFileBytes(Eds("000001a2000001910000000100000002.eds"), "old text");
    WriteCatalogue(
        "000001a2000001910000000100000002.eds-*-x.bmp-**-V-***-First\r\nb.eds-*-b.bmp-**-V-***-B\r\n");
    const EdsLibraryReport report = InstallEdsFiles(Dir(), {Source()});
    EXPECT_TRUE(report.failures.empty());
    // The file already there, in its own letter case, is overwritten.
    EXPECT_EQ(test::ReadFileBytes(Eds("000001a2000001910000000100000002.eds")), test::SmallDeviceEds());
    EXPECT_FALSE(fs::exists(Eds(kSmallName)));
    EXPECT_EQ(Catalogue(),
              "b.eds-*-b.bmp-**-V-***-B\r\n"
              "000001a2000001910000000100000002.eds-*-pic.bmp-**-Test Vendor-***-IO Block 8\r\n");
}

TEST_F(EdsInstallerTest, AFileThatIsItsOwnTargetIsNotCopiedButRecatalogued) {
    test::WriteFileBytes(Eds(kSmallName), test::SmallDeviceEds());
    test::WriteFileBytes(Bmp("pic.bmp"), "BM");
    WriteCatalogue(std::string(kSmallLine) + "\r\nb.eds-*-b.bmp-**-V-***-B\r\n");
    const EdsLibraryReport report = InstallEdsFiles(Dir(), {{Eds(kSmallName), Bmp("pic.bmp")}});
    EXPECT_EQ(report.changed, 1);
    EXPECT_TRUE(report.failures.empty());
    EXPECT_EQ(test::ReadFileBytes(Eds(kSmallName)), test::SmallDeviceEds());
    EXPECT_EQ(Catalogue(), "b.eds-*-b.bmp-**-V-***-B\r\n" + std::string(kSmallLine) + "\r\n");
}

TEST_F(EdsInstallerTest, ADeviceWithoutIdentity) {
    const EdsLibraryReport report = InstallEdsFiles(Dir(), {Source("bare.eds", "[FileInfo]\r\n")});
    EXPECT_TRUE(report.failures.empty());
    EXPECT_TRUE(fs::exists(Eds(std::string(32, '0') + ".eds")));
    EXPECT_EQ(Catalogue(), std::string(32, '0') + ".eds-*-pic.bmp-**--***-Unknown Device\r\n");
}

TEST_F(EdsInstallerTest, FailuresAreReportedAndNothingOfThemCatalogued) {
    const EdsInstallSource good = Source();
    struct Case {
        const char* what;
        EdsInstallSource source;
        Kind kind;
        std::string path;
    } cases[] = {
        {"an EDS file that cannot be read",
         {Outside("missing.eds"), good.picturePath},
         Kind::ReadEds,
         Outside("missing.eds")},
        {"an EDS path that is a folder", {Dir(), good.picturePath}, Kind::ReadEds, Dir()},
        {"a picture that cannot be read",
         {good.edsPath, Outside("missing.bmp")},
         Kind::ReadPicture,
         Outside("missing.bmp")},
    };
    for (const Case& c : cases) {
        const EdsLibraryReport report = InstallEdsFiles(Dir(), {c.source});
        EXPECT_EQ(report.changed, 0) << c.what;
        ASSERT_EQ(report.failures.size(), 1u) << c.what;
        EXPECT_EQ(report.failures[0].kind, c.kind) << c.what;
        EXPECT_EQ(report.failures[0].path, c.path) << c.what;
        EXPECT_FALSE(report.failures[0].reason.empty()) << c.what;
        EXPECT_FALSE(fs::exists(Eds("EDSpz.txt"))) << c.what;
        EXPECT_FALSE(fs::exists(Eds(kSmallName))) << c.what;
    }
}

TEST_F(EdsInstallerTest, ACopyThatFailsStopsOnlyItsOwnDevice) {
    // A folder where the copy should go cannot be replaced by a file.
    fs::create_directories(Eds(kSmallName));
    const EdsInstallSource blocked = Source();
    const EdsInstallSource other = Source("other.eds", test::SmallDeviceEds("Other", "0x192"));
    const EdsLibraryReport report = InstallEdsFiles(Dir(), {blocked, other});
    EXPECT_EQ(report.changed, 1);
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures[0].kind, Kind::CopyEds);
    EXPECT_EQ(report.failures[0].path, blocked.edsPath);
    EXPECT_EQ(Catalogue(), "000001A2000001920000000100000002.eds-*-pic.bmp-**-Test Vendor-***-Other\r\n");

    fs::create_directories(Bmp("pic.bmp.dir"));
    fs::remove_all(Eds(kSmallName));
    fs::remove(Bmp("pic.bmp"));
    fs::create_directories(Bmp("pic.bmp"));
    const EdsLibraryReport picture = InstallEdsFiles(Dir(), {blocked});
    ASSERT_EQ(picture.failures.size(), 1u);
    EXPECT_EQ(picture.failures[0].kind, Kind::CopyPicture);
}

TEST_F(EdsInstallerTest, ACatalogueThatCannotBeWritten) {
    WriteCatalogue("a.eds-*-a.bmp-**-V-***-A\r\n");
    chmod(Eds("EDSpz.txt").c_str(), 0444);
    const EdsLibraryReport report = InstallEdsFiles(Dir(), {Source()});
    EXPECT_EQ(report.changed, 0);
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures[0].kind, Kind::WriteCatalogue);
    EXPECT_EQ(Catalogue(), "a.eds-*-a.bmp-**-V-***-A\r\n");
}

TEST_F(EdsInstallerTest, FolderSourcesAreItsEdsFilesWithTheDefaultPicture) {
    fs::create_directories(Outside("src/sub.eds"));
    for (const char* name : {"b.EDS", "a.eds", "notes.txt", "c.eds.bak"})
        test::WriteFileBytes(Outside(std::string("src/") + name), "x");
    const std::string picture = Bmp("UnknownDevice.bmp");
    EXPECT_EQ(
        EdsFolderSources(Outside("src"), Dir()),
        (std::vector<EdsInstallSource>{{Outside("src/a.eds"), picture}, {Outside("src/b.EDS"), picture}}));
    EXPECT_TRUE(EdsFolderSources(Outside("none"), Dir()).empty());
}

TEST_F(EdsInstallerTest, UninstallRemovesTheLineThenTrashesTheEdsFile) {
    AddDevice("a.eds", "A", "a.bmp");
    AddDevice("b.eds", "B", "b.bmp");
    WriteCatalogue("a.eds-*-a.bmp-**-V-***-A\r\nB.eds-*-b.bmp-**-V-***-B\r\n");
    const std::vector<EdsCatalogueEntry> catalogue = LoadEdsCatalogue(Dir());
    ASSERT_EQ(catalogue.size(), 2u);
    const EdsLibraryReport report = UninstallEdsEntry(Dir(), catalogue[1], Outside("Trash"));
    EXPECT_EQ(report.changed, 1);
    EXPECT_TRUE(report.failures.empty());
    EXPECT_EQ(Catalogue(), "a.eds-*-a.bmp-**-V-***-A\r\n");
    EXPECT_FALSE(fs::exists(Eds("b.eds")));
    EXPECT_TRUE(fs::exists(Outside("Trash/files/b.eds")));
    EXPECT_TRUE(fs::exists(Outside("Trash/info/b.eds.trashinfo")));
    EXPECT_TRUE(fs::exists(Bmp("b.bmp")));

    // The file gone meanwhile: the line still goes, the failure is told.
    fs::remove(Eds("a.eds"));
    const EdsLibraryReport gone = UninstallEdsEntry(Dir(), catalogue[0], Outside("Trash"));
    EXPECT_EQ(gone.changed, 1);
    ASSERT_EQ(gone.failures.size(), 1u);
    EXPECT_EQ(gone.failures[0].kind, Kind::RecycleEds);
    EXPECT_EQ(Catalogue(), "");
}

TEST_F(EdsInstallerTest, UninstallKeepsTheFileWhenTheCatalogueCannotBeWritten) {
    AddDevice("a.eds", "A", "a.bmp");
    WriteCatalogue("a.eds-*-a.bmp-**-V-***-A\r\n");
    chmod(Eds("EDSpz.txt").c_str(), 0444);
    const EdsLibraryReport report = UninstallEdsEntry(Dir(), LoadEdsCatalogue(Dir()).at(0), Outside("Trash"));
    EXPECT_EQ(report.changed, 0);
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures[0].kind, Kind::WriteCatalogue);
    EXPECT_TRUE(fs::exists(Eds("a.eds")));
}

} // namespace
} // namespace qv

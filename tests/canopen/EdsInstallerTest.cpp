// Installing devices into the library and removing them: files first, then
// the catalogue; every failure reported; nothing catalogued that was not
// read and copied.
#include "canopen/EdsInstaller.h"
#include "EdsLibraryFixture.h"
#include "canopen/EdsCatalogue.h"
#include "canopen/EdsFileParser.h"
#include "canopen/EdsLibraryMessages.h"
#include "document/MessageText.h"
#include "platform/ShownPath.h"
#include "platform/CodePage.h"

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

// Two files of one identity take one place in the library: a file that
// would replace the installed device, or one installed before it in the
// same run, is put to the question before anything of it is written; the
// bytes already in place replace nothing and are not asked about.
TEST_F(EdsInstallerTest, AFileThatWouldReplaceADeviceIsAskedAbout) {
    const std::string driveName = "000002F5000201920000012000010002.eds";
    test::WriteFileBytes(Eds(driveName), test::DriveDeviceEds("Drive 860"));
    test::WriteFileBytes(Bmp("d.bmp"), "BM");
    const std::string installedLine = driveName + "-*-d.bmp-**-Drive Works-***-Drive 860\r\n";
    struct Case {
        const char* what;
        std::vector<bool> answers;
        std::string product; // what the library holds afterwards
        int32_t changed;
    };
    const Case cases[] = {
        {"both refused", {false, false}, "Drive 860", 0},
        {"the first taken, the second refused", {true, false}, "Drive Family", 1},
        {"both taken", {true, true}, "Drive 860 B", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::WriteFileBytes(Eds(driveName), test::DriveDeviceEds("Drive 860"));
        WriteCatalogue(installedLine);
        fs::create_directories(Outside("src"));
        const EdsInstallSource family = Source("src/family.eds", test::DriveDeviceEds("Drive Family"));
        const EdsInstallSource again = Source("src/again.eds", test::DriveDeviceEds("Drive 860 B"));
        std::vector<EdsInstallConflict> asked;
        std::vector<bool> answers = c.answers;
        const EdsLibraryReport report =
            InstallEdsFiles(Dir(), {family, again}, [&](const EdsInstallConflict& conflict) {
                asked.push_back(conflict);
                const bool answer = answers.front();
                answers.erase(answers.begin());
                return answer;
            });
        EXPECT_TRUE(report.failures.empty());
        EXPECT_EQ(report.changed, c.changed);
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[0], (EdsInstallConflict{family.edsPath, "Drive Family", "", "Drive 860"}));
        // The second file meets the first when that one went in.
        const EdsInstallConflict second =
            c.answers[0] ? EdsInstallConflict{again.edsPath, "Drive 860 B", family.edsPath, "Drive Family"}
                         : EdsInstallConflict{again.edsPath, "Drive 860 B", "", "Drive 860"};
        EXPECT_EQ(asked[1], second);
        EdsDevice held;
        ASSERT_TRUE(EdsFileParser(held, Eds(driveName)).Ok());
        EXPECT_EQ(held.productName, c.product);
        const std::vector<EdsCatalogueEntry> catalogue = LoadEdsCatalogue(Dir());
        ASSERT_EQ(catalogue.size(), 1u);
        EXPECT_EQ(catalogue[0].productName, c.product);
    }

    // The file already installed, byte for byte, asks nothing.
    bool askedAgain = false;
    const EdsLibraryReport same =
        InstallEdsFiles(Dir(), {Source("same.eds", test::ReadFileBytes(Eds(driveName)))},
                        [&](const EdsInstallConflict&) { return askedAgain = true; });
    EXPECT_FALSE(askedAgain);
    EXPECT_EQ(same.changed, 1);
}

// A device whose file names no product is catalogued under the name the
// library shows it by.
TEST_F(EdsInstallerTest, ADeviceWithoutAProductNameIsCataloguedByVendorAndProductCode) {
    std::string text = test::SmallDeviceEds("");
    const EdsLibraryReport report = InstallEdsFiles(Dir(), {Source("in.eds", text)});
    EXPECT_EQ(report.changed, 1);
    const std::vector<EdsCatalogueEntry> catalogue = LoadEdsCatalogue(Dir());
    ASSERT_EQ(catalogue.size(), 1u);
    EXPECT_EQ(catalogue[0].productName, FormatMessageArgs(68750, {"Test Vendor", "00000001"}));
}

TEST_F(EdsInstallerTest, ADeviceWithoutIdentityInstallsUnderZeros) {
    const EdsLibraryReport report =
        InstallEdsFiles(Dir(), {Source("bare.eds", "[DeviceInfo]\r\nProductName=Bare\r\n")});
    EXPECT_TRUE(report.failures.empty());
    EXPECT_TRUE(fs::exists(Eds(std::string(32, '0') + ".eds")));
    EXPECT_EQ(Catalogue(), std::string(32, '0') + ".eds-*-pic.bmp-**--***-Bare\r\n");
}

// The files of the test's folder other than the sources and the picture.
std::vector<std::string> FilesWritten(const std::string& dir) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name != "pic.bmp" && name.rfind("in", 0) != 0) files.push_back(name);
    }
    return files;
}

// The file name comes from the file's contents: only four identity texts
// of eight hexadecimal digits make one; anything else is refused, naming
// the file, and nothing is written.
TEST_F(EdsInstallerTest, AnIdentityThatIsNoHexadecimalNameIsRefused) {
    struct Case {
        const char* what;
        const char* section;
        const char* value;
    } cases[] = {
        {"a device type climbing out of eds/", "1000", "0x/../../"},
        {"a vendor id naming a folder", "1018sub1", "0x/../x"},
        {"a blank in the product code", "1018sub2", "0x12 34"},
        {"a letter past F in the revision", "1018sub3", "0x1G"},
    };
    // The folders the first two cases pass through.
    fs::create_directories(Eds("000001A20"));
    fs::create_directories(Eds("000"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = test::SmallDeviceEds();
        const size_t at = text.find(std::string("[") + c.section + "]");
        ASSERT_NE(at, std::string::npos);
        const size_t value = text.find("DefaultValue=", at) + 13;
        text.replace(value, text.find('\r', value) - value, c.value);
        const EdsInstallSource source = Source("in.eds", text);
        const EdsLibraryReport report = InstallEdsFiles(Dir(), {source});
        EXPECT_EQ(report.changed, 0);
        ASSERT_EQ(report.failures.size(), 1u);
        EXPECT_EQ(report.failures[0].kind, Kind::BadIdentity);
        EXPECT_EQ(report.failures[0].path, source.edsPath);
        EXPECT_NE(EdsFailureMessage(report.failures[0]).find(source.edsPath), std::string::npos);
        EXPECT_EQ(FilesWritten(Dir()), std::vector<std::string>{});
    }
}

// A file that names neither an identity nor a product has no place in the
// library, and the message says so.
TEST_F(EdsInstallerTest, AFileThatDescribesNoDeviceIsRefused) {
    for (const std::string& text : {std::string("[FileInfo]\r\nFileName=x.eds\r\n"),
                                    std::string("\x7F"
                                                "ELF\x02"),
                                    std::string("[DeviceInfo]\r\nProductName=\r\n"), std::string()}) {
        SCOPED_TRACE(text);
        const EdsInstallSource source = Source("in.eds", text);
        const EdsLibraryReport report = InstallEdsFiles(Dir(), {source});
        EXPECT_EQ(report.changed, 0);
        ASSERT_EQ(report.failures.size(), 1u);
        EXPECT_EQ(report.failures[0].kind, Kind::NoIdentity);
        EXPECT_NE(EdsFailureMessage(report.failures[0]).find(source.edsPath), std::string::npos);
        EXPECT_EQ(FilesWritten(Dir()), std::vector<std::string>{});
    }
}

// Files as vendors write them: the identity in [DeviceInfo] only, object
// 1018 without default values or at zero. Each takes a place of its own,
// named by the identity it gives; a file that gives no identity and no
// product name is refused for that reason.
TEST_F(EdsInstallerTest, TheIdentityOfDeviceInfoGivesEachDeviceItsPlace) {
    const std::string identity1018 =
        "[1018]\r\nParameterName=Identity Object\r\nObjectType=0x9\r\nSubNumber=4\r\n"
        "[1018sub1]\r\nParameterName=Vendor-ID\r\nObjectType=0x7\r\n"
        "DataType=0x0007\r\nAccessType=ro\r\nPDOMapping=0\r\n";
    // As a sample file of a Python stack: a vendor name and number, no
    // product name.
    const std::string sample = "[FileInfo]\r\nFileName=sample.eds\r\nFileVersion=1\r\n"
                               "[DeviceInfo]\r\nVendorName=Nobody\r\nVendorNumber=1\r\nBaudRate_500=1\r\n"
                               "NrOfRXPDO=4\r\nNrOfTXPDO=4\r\n" +
                               identity1018;
    const std::string other = "[DeviceInfo]\r\nVendorName=Other Works\r\nVendorNumber=0x2F5\r\n"
                              "ProductNumber=0x12\r\nRevisionNumber=0x3\r\n[1018sub1]\r\nDefaultValue=0\r\n";
    // As a gripper's file: [DeviceInfo] without identity keys.
    const std::string gripper = "[FileInfo]\r\nFileName=gripper.eds\r\n[DeviceInfo]\r\n"
                                "VendorName=Gripper Works\r\nOrderCode=\r\nSimpleBootUpSlave=1\r\n" +
                                identity1018;
    const EdsInstallSource gripperSource = Source("c_gripper.eds", gripper);
    const std::vector<EdsInstallSource> sources = {Source("a_sample.eds", sample),
                                                   Source("b_other.eds", other), gripperSource};
    const EdsLibraryReport report = InstallEdsFiles(Dir(), sources);
    EXPECT_EQ(report.changed, 2);
    // The names made go into the catalogue in the project's code page.
    EXPECT_EQ(Catalogue(), "00000001000000000000000000000000.eds-*-pic.bmp-**-Nobody-***-" +
                               FromUtf8("Nobody，产品代码00000000", CodePage::Gbk936) +
                               "\r\n"
                               "000002F5000000000000001200000003.eds-*-pic.bmp-**-Other Works-***-" +
                               FromUtf8("Other Works，产品代码00000012", CodePage::Gbk936) + "\r\n");
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures[0].kind, Kind::NoIdentity);
    EXPECT_EQ(
        EdsFailureMessage(report.failures[0]),
        std::string("EDS文件") + QuotedPath(gripperSource.edsPath) +
            std::string("中既没有设备标识（[DeviceInfo]中的VendorNumber、ProductNumber、RevisionNumber或对象"
                        "1018的默认值），也没有产品名称，设备库无法将它与其他设备区分，未安装。"));
}

// Names holding the catalogue's separators are written with their
// asterisks as '+', so the line keeps its four fields; the picture is
// installed under its name written so.
TEST_F(EdsInstallerTest, SeparatorsInNamesCannotBreakTheLine) {
    std::string text = test::SmallDeviceEds("P-***-Q-*-R");
    text.replace(text.find("Test Vendor"), 11, "V-***-W -**- X");
    EdsInstallSource source = Source("in.eds", text);
    source.picturePath = Outside("p-**-q.bmp");
    test::WriteFileBytes(source.picturePath, "BM");
    const EdsLibraryReport report = InstallEdsFiles(Dir(), {source});
    EXPECT_TRUE(report.failures.empty());
    EXPECT_EQ(Catalogue(),
              "000001A2000001910000000100000002.eds-*-p-++-q.bmp-**-V-+++-W -++- X-***-P-+++-Q-+-R\r\n");
    EXPECT_TRUE(fs::exists(Bmp("p-++-q.bmp")));
    const std::vector<EdsCatalogueEntry> catalogue = LoadEdsCatalogue(Dir());
    ASSERT_EQ(catalogue.size(), 1u);
    EXPECT_EQ(catalogue[0].vendorName, "V-+++-W -++- X");
    EXPECT_EQ(catalogue[0].productName, "P-+++-Q-+-R");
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

    // The file gone, or a folder in its place: the line was all that was
    // left of the device (the library named it unreadable); it goes, and
    // nothing else is touched or failed.
    fs::remove(Eds("a.eds"));
    fs::create_directories(Eds("c.eds"));
    WriteCatalogue("a.eds-*-a.bmp-**-V-***-A\r\nc.eds-*-a.bmp-**-V-***-C\r\n");
    for (const char* name : {"a.eds", "c.eds"}) {
        SCOPED_TRACE(name);
        const EdsLibraryReport gone =
            UninstallEdsEntry(Dir(), {Eds(name), 0, Bmp("a.bmp"), "V", "A"}, Outside("Trash"));
        EXPECT_EQ(gone.changed, 1);
        EXPECT_TRUE(gone.failures.empty());
    }
    EXPECT_EQ(Catalogue(), "");
    EXPECT_TRUE(fs::is_directory(Eds("c.eds")));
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

// An entry whose EDS file lies outside eds/ is never moved, nor its line
// touched.
TEST_F(EdsInstallerTest, UninstallMovesNothingFromOutsideTheLibrary) {
    AddDevice("a.eds", "A", "a.bmp");
    WriteCatalogue("a.eds-*-a.bmp-**-V-***-A\r\n");
    test::WriteFileBytes(Outside("a.eds"), "outside");
    for (const std::string& path : {Outside("a.eds"), Eds("../a.eds"), Eds("sub/../../a.eds")}) {
        SCOPED_TRACE(path);
        const EdsCatalogueEntry entry{path, 0, Bmp("a.bmp"), "V", "A"};
        const EdsLibraryReport report = UninstallEdsEntry(Dir(), entry, Outside("Trash"));
        EXPECT_EQ(report.changed, 0);
        ASSERT_EQ(report.failures.size(), 1u);
        EXPECT_EQ(report.failures[0].kind, Kind::RecycleEds);
        EXPECT_TRUE(fs::exists(Outside("a.eds")));
        EXPECT_FALSE(fs::exists(Outside("Trash")));
        EXPECT_EQ(Catalogue(), "a.eds-*-a.bmp-**-V-***-A\r\n");
    }
}

// A symbolic link standing in the library where a file is written is
// replaced by the file; the file it points to, outside, stays as it was.
TEST_F(EdsInstallerTest, ALinkInTheLibraryIsReplacedNotWrittenThrough) {
    struct Case {
        const char* what;
        std::string link;
        std::string written; // what the library's file holds afterwards
    } cases[] = {
        {"the EDS file", Eds(kSmallName), test::SmallDeviceEds()},
        {"the picture", Bmp("pic.bmp"), "BM picture"},
        // The lines read through the link stay, as any line of the catalogue.
        {"the catalogue", Eds("EDSpz.txt"), "not the library's\r\n" + std::string(kSmallLine) + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Eds(""));
        fs::create_directories(Eds("bmp"));
        test::WriteFileBytes(Outside("victim"), "not the library's");
        fs::create_symlink(Outside("victim"), c.link);
        const EdsLibraryReport report = InstallEdsFiles(Dir(), {Source()});
        EXPECT_EQ(report.changed, 1);
        EXPECT_TRUE(report.failures.empty());
        EXPECT_EQ(test::ReadFileBytes(Outside("victim")), "not the library's");
        EXPECT_FALSE(fs::is_symlink(c.link));
        EXPECT_EQ(test::ReadFileBytes(c.link), c.written);
        EXPECT_EQ(LoadEdsCatalogue(Dir()).size(), 1u);
    }
}

// A link in eds/ that points at the source itself is no copy of it: it is
// replaced too, so the library holds the file.
TEST_F(EdsInstallerTest, ALinkToTheSourceIsReplacedByItsCopy) {
    const EdsInstallSource source = Source();
    fs::create_symlink(source.edsPath, Eds(kSmallName));
    const EdsLibraryReport report = InstallEdsFiles(Dir(), {source});
    EXPECT_TRUE(report.failures.empty());
    EXPECT_FALSE(fs::is_symlink(Eds(kSmallName)));
    EXPECT_EQ(test::ReadFileBytes(Eds(kSmallName)), test::SmallDeviceEds());
}

// Only a file whose name ends in ".eds" is a device: a line naming the
// catalogue (or any other file) is none, and is never uninstalled.
TEST_F(EdsInstallerTest, OnlyAnEdsFileIsADevice) {
    AddDevice("a.eds", "A", "a.bmp");
    AddDevice("b.EDS", "B", "a.bmp");
    test::WriteFileBytes(Eds("notes.txt"), "x");
    const std::string lines = "EDSpz.txt-*-a.bmp-**-V-***-X\r\n"
                              "edspz.TXT-*-a.bmp-**-V-***-Y\r\n"
                              "notes.txt-*-a.bmp-**-V-***-Z\r\n"
                              "a.eds-*-a.bmp-**-V-***-A\r\n"
                              "b.EDS-*-a.bmp-**-V-***-B\r\n";
    WriteCatalogue(lines);
    const std::vector<EdsCatalogueEntry> catalogue = LoadEdsCatalogue(Dir());
    ASSERT_EQ(catalogue.size(), 2u);
    EXPECT_EQ(catalogue[0].productName, "A");
    EXPECT_EQ(catalogue[0].index, 0);
    EXPECT_EQ(catalogue[1].productName, "B");

    // Told to remove the catalogue as a device, nothing is touched.
    const EdsCatalogueEntry itself{Eds("EDSpz.txt"), 0, Bmp("a.bmp"), "V", "X"};
    const EdsLibraryReport report = UninstallEdsEntry(Dir(), itself, Outside("Trash"));
    EXPECT_EQ(report.changed, 0);
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures[0].kind, Kind::RecycleEds);
    EXPECT_EQ(Catalogue(), lines);
    EXPECT_FALSE(fs::exists(Outside("Trash")));
}

// A picture whose name the catalogue line would not give back is refused,
// naming it, before anything is written; a blank inside a name reads back.
TEST_F(EdsInstallerTest, APictureNameThatCannotStandInTheLineIsRefused) {
    for (const char* name : {"a\nb.bmp", " p.bmp", "p.bmp ", "a\rb.bmp", "\tp.bmp"}) {
        SCOPED_TRACE(name);
        EdsInstallSource source = Source();
        source.picturePath = Outside(name);
        test::WriteFileBytes(source.picturePath, "BM");
        const EdsLibraryReport report = InstallEdsFiles(Dir(), {source});
        EXPECT_EQ(report.changed, 0);
        ASSERT_EQ(report.failures.size(), 1u);
        EXPECT_EQ(report.failures[0].kind, Kind::PictureName);
        EXPECT_EQ(report.failures[0].path, source.picturePath);
        // Shown as the file system holds it, a line break as '?'.
        EXPECT_NE(EdsFailureMessage(report.failures[0]).find(ShownPath(source.picturePath)),
                  std::string::npos);
        EXPECT_FALSE(fs::exists(Eds(kSmallName)));
        EXPECT_FALSE(fs::exists(Eds("EDSpz.txt")));
        EXPECT_TRUE(fs::is_empty(Eds("bmp")));
    }
    EdsInstallSource source = Source();
    source.picturePath = Outside("p q.bmp");
    test::WriteFileBytes(source.picturePath, "BM");
    EXPECT_TRUE(InstallEdsFiles(Dir(), {source}).failures.empty());
    const std::vector<EdsCatalogueEntry> catalogue = LoadEdsCatalogue(Dir());
    ASSERT_EQ(catalogue.size(), 1u);
    EXPECT_EQ(catalogue[0].picturePath, Bmp("p q.bmp"));
}

} // namespace
} // namespace qv

// The catalogue file: reading its lines into entries, and editing it.
#include "canopen/EdsCatalogue.h"
#include "EdsLibraryFixture.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace qv {
namespace {

// Exercises the catalogue text file, in which each line joins an EDS name, a picture name, a
// vendor and a product with the separators `-*-`, `-**-` and `-***-` in that order. Tests put
// device and picture files into a library folder through the inherited fixture, write the
// catalogue's bytes themselves, then load or edit it. Loading is checked by the entries it
// returns, and editing by the exact bytes left in the file. Splitting a line, building one and
// cleaning a name are also checked alone, so that a failure there can be told from one in the file
// handling.
class EdsCatalogueTest : public test::EdsLibraryFixture {};

// Blanks around each field are dropped, and an empty product is accepted as long as its `-***-` is
// there. A line that lacks a separator, or has the first two swapped, is refused.
TEST_F(EdsCatalogueTest, LineFields) {
    struct Case {
        const char* line;
        bool accepted;
        EdsCatalogueLine fields;
    } cases[] = {
        {" a.eds -*- a.bmp -**- Vendor A -***- Product A  ",
         true,
         {"a.eds", "a.bmp", "Vendor A", "Product A"}},
        {"a.eds-*-a.bmp-**-V-***-", true, {"a.eds", "a.bmp", "V", ""}},
        {"a.eds-*-a.bmp-**-Vendor A", false, {}},
        {"a.eds-**-a.bmp-*-V-***-P", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        EdsCatalogueLine fields;
        ASSERT_EQ(ParseEdsCatalogueLine(c.line, fields), c.accepted) << c.line;
        // The fields of a refused line are not looked at, so nothing may rely on what the parser
        // leaves in them.
        if (!c.accepted) continue;
        EXPECT_EQ(fields.edsName, c.fields.edsName) << c.line;
        EXPECT_EQ(fields.pictureName, c.fields.pictureName) << c.line;
        EXPECT_EQ(fields.vendorName, c.fields.vendorName) << c.line;
        EXPECT_EQ(fields.productName, c.fields.productName) << c.line;
    }
}

// Four of the six lines give no entry: a missing picture file, no `-***-`, a missing EDS file, and
// an empty picture name. The number in an entry counts accepted lines from 0, so c.eds on the
// sixth line gets 1, not 5.
TEST_F(EdsCatalogueTest, EntriesOfReadableLinesNumberedInOrder) {
    AddDevice("a.eds", "A", "a.bmp");
    AddDevice("b.eds", "B", "b.bmp");
    AddDevice("c.eds", "C", "c.bmp");
    // The first line ends in a doubled carriage return, which must not stay in "Product A". The
    // last one has no line end and still counts.
    WriteCatalogue(" a.eds -*- a.bmp -**- Vendor A -***- Product A \r\r\n"
                   "b.eds-*-missing.bmp-**-Vendor B-***-Product B\n"
                   "b.eds-*-b.bmp-**-Vendor B without a product separator\r\n"
                   "missing.eds-*-b.bmp-**-V-***-P\r\n"
                   "c.eds-*--**-V-***-P\r\n"
                   "c.eds-*-c.bmp-**-Vendor C-***-Product C");
    const std::vector<EdsCatalogueEntry> catalogue = LoadEdsCatalogue(Dir());
    ASSERT_EQ(catalogue.size(), 2u);
    EXPECT_EQ(catalogue[0], (EdsCatalogueEntry{Eds("a.eds"), 0, Bmp("a.bmp"), "Vendor A", "Product A"}));
    EXPECT_EQ(catalogue[1], (EdsCatalogueEntry{Eds("c.eds"), 1, Bmp("c.bmp"), "Vendor C", "Product C"}));
}

TEST_F(EdsCatalogueTest, NamesResolveIgnoringLetterCase) {
    AddDevice("000001a2000001910000000100000002.eds", "A", "Pic.BMP");
    // The catalogue's own name is written in another letter case here, as are both names on its
    // line. The paths that come back must carry the spelling found on disk, since a path in the
    // line's spelling would not open on a case-sensitive file system.
    test::WriteFileBytes(Eds("edspz.TXT"), "000001A2000001910000000100000002.EDS-*-pic.bmp-**-V-***-P\r\n");
    const std::vector<EdsCatalogueEntry> catalogue = LoadEdsCatalogue(Dir());
    ASSERT_EQ(catalogue.size(), 1u);
    EXPECT_EQ(catalogue[0].edsPath, Eds("000001a2000001910000000100000002.eds"));
    EXPECT_EQ(catalogue[0].picturePath, Bmp("Pic.BMP"));
}

TEST_F(EdsCatalogueTest, LinesOfAnyLength) {
    AddDevice("a.eds", "A", "a.bmp");
    const std::string longName(70000, 'p');
    // Both lines pass 65535 characters, so a 16-bit length or a 64 KB buffer would cut them. The
    // first names files that are not there and must be skipped as one line, without its tail being
    // taken for another.
    WriteCatalogue("x-*-y-**-" + std::string(70000, 'v') + "-***-z\r\na.eds-*-a.bmp-**-V-***-" + longName +
                   "\r\n");
    const std::vector<EdsCatalogueEntry> catalogue = LoadEdsCatalogue(Dir());
    ASSERT_EQ(catalogue.size(), 1u);
    EXPECT_EQ(catalogue[0].productName, longName);
}

// Two kinds of absence are covered: a library folder in which no catalogue was written, and a path
// the test never creates. Both give an empty list, so a caller cannot tell them from a catalogue
// without usable lines.
TEST_F(EdsCatalogueTest, MissingFileGivesNoEntries) {
    EXPECT_TRUE(LoadEdsCatalogue(Dir()).empty());
    EXPECT_TRUE(LoadEdsCatalogue(Outside("nowhere")).empty());
}

// The names of a catalogue written by another build in either code page,
// or in UTF-8, are read with their characters: the file's names together
// decide their code page.
TEST_F(EdsCatalogueTest, NamesAreReadInTheFormOfTheWholeFile) {
    AddDevice("a.eds", "A", "a.bmp");
    AddDevice("b.eds", "B", "b.bmp");
    // A is in traditional characters and B in simplified ones, which one UTF-8 file can hold
    // together. Big5 lacks the simplified forms, so its case gives B in traditional characters;
    // the GBK case gives A in simplified ones, which keeps each file in one script.
    const std::string vendorA = "臺灣機電股份有限公司", productA = "伺服驅動器";
    const std::string vendorB = "上海机电有限公司", productB = "温度控制器";
    const auto lines = [](const std::string& a1, const std::string& a2, const std::string& b1,
                          const std::string& b2) {
        return "a.eds-*-a.bmp-**-" + a1 + "-***-" + a2 + "\r\nb.eds-*-b.bmp-**-" + b1 + "-***-" + b2 + "\r\n";
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"UTF-8", lines(vendorA, productA, vendorB, productB)},
        {"Big5",
         lines(FromUtf8(vendorA, CodePage::Big5_950), FromUtf8(productA, CodePage::Big5_950),
               FromUtf8("臺北機電有限公司", CodePage::Big5_950), FromUtf8("溫度控制器", CodePage::Big5_950))},
        {"GBK",
         lines(FromUtf8("台湾机电股份有限公司", CodePage::Gbk936), FromUtf8("伺服驱动器", CodePage::Gbk936),
               FromUtf8(vendorB, CodePage::Gbk936), FromUtf8(productB, CodePage::Gbk936))},
    };
    // Row i holds the names expected of `cases[i]`, in UTF-8 whatever the file's form. The loop
    // runs over `cases` and indexes this list, so a new case needs its row here at the same
    // position.
    const std::vector<std::vector<std::string>> names = {
        {vendorA, productA, vendorB, productB},
        {vendorA, productA, "臺北機電有限公司", "溫度控制器"},
        {"台湾机电股份有限公司", "伺服驱动器", vendorB, productB},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        WriteCatalogue(cases[i].bytes);
        const std::vector<EdsCatalogueEntry> catalogue = LoadEdsCatalogue(Dir());
        ASSERT_EQ(catalogue.size(), 2u);
        EXPECT_EQ((std::vector<std::string>{catalogue[0].vendorName, catalogue[0].productName,
                                            catalogue[1].vendorName, catalogue[1].productName}),
                  names[i]);
        EXPECT_EQ(catalogue[0].edsPath, Eds("a.eds"));
    }
}

// A device installed goes into the catalogue in the form of the file's
// names: a Big5 catalogue keeps its lines and gets the new one in Big5; a
// name Big5 lacks makes the whole file UTF-8, every name keeping its
// characters; a file of ASCII names takes the project's code page.
TEST_F(EdsCatalogueTest, AppendedNamesTakeTheFormOfTheFile) {
    const std::string big5Line = "a.eds-*-a.bmp-**-" + FromUtf8("臺灣機電股份有限公司", CodePage::Big5_950) +
                                 "-***-" + FromUtf8("伺服驅動器", CodePage::Big5_950);
    // The line is built without any knowledge of the target file and carries its product as the
    // UTF-8 literal given below. Only EditEdsCatalogue sees the existing lines, so the choice of
    // the file's form falls there.
    const auto entry = [this](const std::string& product) {
        return EdsCatalogueLineOf({Eds("c.eds"), 0, Bmp("c.bmp"), "V", product});
    };
    const struct {
        const char* what;
        std::string before;
        std::string product;
        std::string after;
    } cases[] = {
        {"Big5", big5Line + "\r\n", "溫度控制器",
         big5Line + "\r\nc.eds-*-c.bmp-**-V-***-" + FromUtf8("溫度控制器", CodePage::Big5_950) + "\r\n"},
        {"Big5 lacking a character", big5Line + "\r\n", "马达",
         "a.eds-*-a.bmp-**-臺灣機電股份有限公司-***-伺服驅動器\r\nc.eds-*-c.bmp-**-V-***-马达\r\n"},
        {"ASCII", "b.eds-*-b.bmp-**-V-***-P\r\n", "温度控制器",
         "b.eds-*-b.bmp-**-V-***-P\r\nc.eds-*-c.bmp-**-V-***-" + FromUtf8("温度控制器", CodePage::Gbk936) +
             "\r\n"},
    };
    const CodePage saved = SystemCodePage();
    // With GBK set, the Big5 case shows that the file's own names win over the project's code
    // page. The ASCII case has nothing to go by in the file, and so comes out in GBK.
    SetSystemCodePage(CodePage::Gbk936);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteCatalogue(c.before);
        ASSERT_TRUE(EditEdsCatalogue(Dir(), {}, {entry(c.product)}));
        EXPECT_EQ(Catalogue(), c.after);
    }
    SetSystemCodePage(saved);
}

TEST_F(EdsCatalogueTest, LineOfAnEntryHoldsBareNames) {
    // Only the last part of each path is written, so even the folder "sub" is dropped, and the
    // entry's number 3 leaves no trace in the line.
    EXPECT_EQ(EdsCatalogueLineOf({Eds("sub/a.eds"), 3, Bmp("a.bmp"), "V", "P"}), "a.eds-*-a.bmp-**-V-***-P");
}

// A vendor or product name is written so that, beside the separators of
// its line, it forms none: it reads back as written.
TEST_F(EdsCatalogueTest, NamesWithSeparatorsReadBackAsWritten) {
    // A run of one to three stars turns into plus signs when each side of it is a hyphen or an end
    // of the name, because the name's ends touch separators in the line. In "a*b-*" only the last
    // star qualifies. Four stars match no separator and stay, and in "x-*-*-y" both runs change
    // although they share a hyphen.
    const std::pair<const char*, const char*> cases[] = {
        {"V-***-W", "V-+++-W"}, {"-*-", "-+-"},     {"***", "+++"},       {"V-***", "V-+++"},
        {"**-V", "++-V"},       {"a*b-*", "a*b-+"}, {"-****-", "-****-"}, {"x-*-*-y", "x-+-+-y"},
        {"* -**", "* -++"},     {"plain", "plain"},
    };
    for (const auto& [name, written] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(EdsCatalogueName(name), written);
        // The same name serves as vendor and as product, so it is tried both before a separator
        // and after one, as well as at the end of the line.
        const std::string line = EdsCatalogueLineOf({Eds("a.eds"), 0, Bmp("a.bmp"), name, name});
        EdsCatalogueLine fields;
        ASSERT_TRUE(ParseEdsCatalogueLine(line, fields));
        EXPECT_EQ(fields.edsName, "a.eds");
        EXPECT_EQ(fields.pictureName, "a.bmp");
        EXPECT_EQ(fields.vendorName, written);
        EXPECT_EQ(fields.productName, written);
    }
}

TEST_F(EdsCatalogueTest, EditingKeepsOtherLinesAndEndsEveryLineInCrLf) {
    // The lines differ in what editing must do with them: tidy a doubled carriage return, keep an
    // entry whose files are missing, remove "B.EDS" when asked for "b.eds", and keep text that is
    // no entry at all. The last one has no line end, and without one added the new line would run
    // into it.
    WriteCatalogue("a.eds-*-a.bmp-**-V-***-A\r\r\n"
                   "gone.eds-*-g.bmp-**-V-***-kept though its files are missing\n"
                   "B.EDS-*-b.bmp-**-V-***-B\r\n"
                   "not a catalogue line");
    std::string error;
    ASSERT_TRUE(EditEdsCatalogue(Dir(), {"b.eds"}, {"c.eds-*-c.bmp-**-V-***-C"}, &error)) << error;
    EXPECT_EQ(Catalogue(), "a.eds-*-a.bmp-**-V-***-A\r\n"
                           "gone.eds-*-g.bmp-**-V-***-kept though its files are missing\r\n"
                           "not a catalogue line\r\n"
                           "c.eds-*-c.bmp-**-V-***-C\r\n");
}

TEST_F(EdsCatalogueTest, EditingCreatesAMissingFile) {
    // Adding the first device to a library must work without a catalogue being set up beforehand.
    ASSERT_TRUE(EditEdsCatalogue(Dir(), {}, {"a.eds-*-a.bmp-**-V-***-A"}));
    EXPECT_EQ(Catalogue(), "a.eds-*-a.bmp-**-V-***-A\r\n");
}

TEST_F(EdsCatalogueTest, AFileThatCannotBeWrittenIsLeftAlone) {
    WriteCatalogue("a.eds-*-a.bmp-**-V-***-A\r\n");
    // Mode 0444 bars writing to the file but leaves the folder's permissions as they were, so
    // renaming a new file over the old one could still succeed. The edit has to fail here, give a
    // reason, and leave the old bytes.
    chmod(Eds("EDSpz.txt").c_str(), 0444);
    std::string error;
    EXPECT_FALSE(EditEdsCatalogue(Dir(), {"a.eds"}, {}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Catalogue(), "a.eds-*-a.bmp-**-V-***-A\r\n");
}

// A catalogue line names bare files of eds/ and eds/bmp/: a name with a
// folder in it, which could reach outside the library, is refused.
TEST_F(EdsCatalogueTest, NamesOutsideTheLibraryAreRefused) {
    AddDevice("a.eds", "A", "a.bmp");
    std::filesystem::create_directories(Eds("sub"));
    std::filesystem::create_directories(Bmp("sub"));
    // The files in the subfolders and outside the library really exist, so the lines naming them
    // can be refused only for the form of the name, not because a file is missing.
    AddDevice("sub/b.eds", "B", "sub/b.bmp");
    test::WriteFileBytes(Outside("out.eds"), test::SmallDeviceEds());
    test::WriteFileBytes(Outside("out.bmp"), "BM");
    WriteCatalogue("../out.eds-*-a.bmp-**-V-***-Up\r\n"
                   "a.eds-*-../../out.bmp-**-V-***-Picture up\r\n"
                   "sub/b.eds-*-a.bmp-**-V-***-Sub folder\r\n"
                   "a.eds-*-sub/b.bmp-**-V-***-Sub picture\r\n" +
                   Outside("out.eds") +
                   "-*-a.bmp-**-V-***-Absolute\r\n"
                   "a.eds-*-a.bmp-**-V-***-A\r\n");
    const std::vector<EdsCatalogueEntry> catalogue = LoadEdsCatalogue(Dir());
    ASSERT_EQ(catalogue.size(), 1u);
    // The five refused lines take no number, so the plain one at the end is entry 0.
    EXPECT_EQ(catalogue[0], (EdsCatalogueEntry{Eds("a.eds"), 0, Bmp("a.bmp"), "V", "A"}));
}

} // namespace
} // namespace qv

// The text maps of a printed PDF file set to the characters drawn: the
// three kinds of map line the print engine writes, and the cross-reference
// table following a map that grows.
#include "print/PdfTextCodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::test {
namespace {

// A file laid out as the print engine writes one: numbered objects, the
// text map in a stream of its own, the cross-reference table and trailer.
std::string PdfWithMap(const std::string& ranges) {
    const std::string map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                            "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                            "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n" +
                            ranges + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    const std::vector<std::string> objects = {
        "<<\n/Type /Catalog\n/Pages 3 0 R\n>>\n",
        "<< /Length " + std::to_string(map.size()) + " >>\nstream\n" + map + "\nendstream\n",
        "<<\n/Type /Pages\n/Count 0\n>>\n",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "endobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        const std::string digits = std::to_string(offset);
        pdf += std::string(10 - digits.size(), '0') + digits + " 00000 n \n";
    }
    return pdf + "trailer\n<<\n/Size 4\n/Root 1 0 R\n>>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

// The file's own map lines, between its range markers.
std::string MapRanges(const std::string& pdf) {
    const size_t from = pdf.find("beginbfrange\n");
    const size_t to = pdf.find("endbfrange");
    return from == std::string::npos || to == std::string::npos ? std::string()
                                                                : pdf.substr(from + 13, to - from - 13);
}

// Every object the cross-reference table names starts where it says, and
// the table is where "startxref" says; the map stream's length is its own.
void ExpectConsistent(const std::string& pdf) {
    const size_t xref = std::stoul(pdf.substr(pdf.rfind("startxref\n") + 10));
    ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
    for (int object = 1; object <= 3; ++object) {
        const size_t offset = std::stoul(pdf.substr(xref + 9 + 20 * size_t(object), 10));
        const std::string start = std::to_string(object) + " 0 obj";
        EXPECT_EQ(pdf.compare(offset, start.size(), start), 0) << object;
    }
    const size_t length = pdf.find("<< /Length ");
    const size_t stream = pdf.find("stream\n", length) + 7;
    EXPECT_EQ(pdf.compare(stream + std::stoul(pdf.substr(length + 11)), 10, "\nendstream"), 0);
}

// ⾺ (U+2FBA) and ⾴ (U+2FB4) stand for 馬 and 頁, ⼀ (U+2F00) for 一.
const PdfTextCodeFixes kFixes = {{0x2FBA, 0x99AC}, {0x2FB4, 0x9801}, {0x2F00, 0x4E00}, {0x2F01, 0x4E28}};

TEST(PdfTextCodes, EachKindOfMapLineNamesTheCharactersDrawn) {
    const struct {
        const char* name;
        std::string ranges;
        std::string fixed;
    } cases[] = {
        {"one glyph", "2 beginbfrange\n<0000> <0000> <0000>\n<0007> <0007> <2FBA>\nendbfrange\n",
         "<0000> <0000> <0000>\n<0007> <0007> <99AC>\n"},
        {"a list", "1 beginbfrange\n<0001> <0004> [<53F0> <2FBA> <9054> <2FB4> ]\nendbfrange\n",
         "<0001> <0004> [<53F0> <99AC> <9054> <9801> ]\n"},
        // A run of codes (⼀⼁⼂...) that no longer runs on becomes a list.
        {"a run", "1 beginbfrange\n<000F> <0018> <2F00>\nendbfrange\n",
         "<000F> <0018> [<4E00> <4E28> <2F02> <2F03> <2F04> <2F05> <2F06> <2F07> <2F08> <2F09> ]\n"},
        {"lower-case digits", "1 beginbfrange\n<000a> <000b> [<2fba> <9054> ]\nendbfrange\n",
         "<000A> <000B> [<99AC> <9054> ]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string pdf = PdfWithMap(c.ranges);
        ASSERT_TRUE(FixPdfTextCodes(pdf, kFixes));
        EXPECT_EQ(MapRanges(pdf), c.fixed);
        ExpectConsistent(pdf);
    }
}

// A file whose maps name only what was drawn, or that does not read as the
// print engine writes it, stays as it was.
TEST(PdfTextCodes, AFileNotToFixStaysAsItWas) {
    const std::string plain = PdfWithMap("1 beginbfrange\n<0001> <0002> [<53F0> <9054> ]\nendbfrange\n");
    std::string broken = PdfWithMap("1 beginbfrange\n<0001> <0002> [<2FBA> ]\nendbfrange\n");
    std::string badLength = PdfWithMap("1 beginbfrange\n<0001> <0001> <2FBA>\nendbfrange\n");
    badLength.replace(badLength.find("<< /Length ") + 11, 1, "9");
    std::string badXref = PdfWithMap("1 beginbfrange\n<0001> <0001> <2FBA>\nendbfrange\n");
    badXref.replace(badXref.rfind(" 00000 n") - 1, 1, "7");
    const struct {
        const char* name;
        std::string pdf;
        PdfTextCodeFixes fixes;
    } cases[] = {
        {"nothing to fix", plain, kFixes},
        {"no fixes", PdfWithMap("1 beginbfrange\n<0001> <0001> <2FBA>\nendbfrange\n"), {}},
        {"a list shorter than its glyphs", broken, kFixes},
        {"a wrong stream length", badLength, kFixes},
        {"an object not where the table says", badXref, kFixes},
        {"no map", "%PDF-1.4\n1 0 obj\n<<>>\nendobj\n", kFixes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string pdf = c.pdf;
        EXPECT_FALSE(FixPdfTextCodes(pdf, c.fixes));
        EXPECT_EQ(pdf, c.pdf);
    }
}

} // namespace
} // namespace qv::test

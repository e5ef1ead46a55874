// The controller's document texts: the number list and alignment of the
// document dialog, the 20-byte field, and the transfers (all 130 within the
// Write and Read commands, chosen ones from the dialog) against the fake
// controller.
#include "link/DocumentTextTransfer.h"
#include "link/ControllerTexts.h"

#include "link/DocumentTextFormat.h"
#include "support/GbkText.h"

#include "DataTransferSupport.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Fault = FakeController::Fault;
using Area = FakeController::Area;

// Checks the text rules with plain function calls first, then the transfers through a DataBench. A
// transfer test connects the bench, which also creates the project behind bench.doc, runs a write
// or read, and compares the result, the error text and the frames the fake recorded. Document
// numbers count from 1 and the arrays from 0, so document n sits at index n - 1 and at register
// 0x4B08 + 10 * (n - 1). The fake keeps its registers and frame counts for the life of a bench, so
// later steps build on earlier ones.
TEST(DocumentTextFormatTest, NumberLists) {
    const struct {
        const char* text;
        // 0 means the list was accepted. A reversed range such as 7~5 is accepted too but adds no
        // number, so success can come with an empty list.
        int32_t message;
        std::vector<int32_t> numbers;
    } cases[] = {
        {"1,3,5~7", 0, {1, 3, 5, 6, 7}},
        {"7~5", 0, {}},
        {"130", 0, {130}},
        {"129~130,2", 0, {129, 130, 2}},
        {"1;2", kOutOfRangeText, {}},
        {"1 2", kOutOfRangeText, {}},
        {"131", kOutOfRangeText, {}},
        {"0", kOutOfRangeText, {}},
        {"", kOutOfRangeText, {}},
        {"1,3,", kOutOfRangeText, {}},
        {"125~131", kOutOfRangeText, {}},
        {"99999999999", kOutOfRangeText, {}},
    };
    for (const auto& c : cases) {
        // The leftover 42 shows that the parser replaces the list instead of appending. A refusal
        // empties it as well, even when valid numbers came before the bad part.
        std::vector<int32_t> numbers{42};
        EXPECT_EQ(ParseDocumentNumbers(c.text, numbers), c.message) << c.text;
        EXPECT_EQ(numbers, c.numbers) << c.text;
    }
}

TEST(DocumentTextFormatTest, Alignment) {
    using A = DocumentAlignment;
    // Outer blanks are dropped before the text is placed in 20 bytes. Centring abc leaves 17
    // blanks, 9 in front and 8 behind, so the odd one goes to the left. Blanks alone become an
    // empty text, and 23 letters come back uncut.
    const struct {
        const char* text;
        A how;
        std::string out;
    } cases[] = {
        {"ab", A::Center, std::string(9, ' ') + "ab" + std::string(9, ' ')},
        {"abcdefghijklmnopqrs", A::Center, " abcdefghijklmnopqrs"},
        {"abc", A::Center, std::string(9, ' ') + "abc" + std::string(8, ' ')},
        {"  ab ", A::Left, "ab" + std::string(18, ' ')},
        {" ab", A::Right, std::string(18, ' ') + "ab"},
        {"   ", A::Right, ""},
        {" abcdefghijklmnopqrstuvw ", A::Left, "abcdefghijklmnopqrstuvw"},
        // Chinese characters take two of the 20 bytes each, as written.
        {"中文", A::Center, std::string(8, ' ') + "中文" + std::string(8, ' ')},
        {"中文", A::Left, "中文" + std::string(16, ' ')},
        {"一二三四五六七八九十", A::Right, "一二三四五六七八九十"},
    };
    // Widths are measured in the process-wide interface code page, so the old one is put back for
    // the tests that follow. In GBK 中文 is 4 bytes, against 6 in memory, hence 8 blanks on each
    // side.
    const CodePage before = SystemCodePage();
    SetSystemCodePage(CodePage::Gbk936);
    for (const auto& c : cases)
        EXPECT_EQ(AlignDocumentText(c.text, c.how), c.out) << "[" << c.text << "]";
    SetSystemCodePage(before);
}

TEST(DocumentTextFormatTest, FieldIsBlankPaddedAndNeverSplitsACharacter) {
    const DocumentField abc = DocumentTextField("abc", CodePage::Gbk936);
    EXPECT_EQ(std::string(abc.begin(), abc.end()), "abc" + std::string(17, ' '));
    // 19 single bytes and a double-byte character: the character does not fit.
    const std::string text = std::string(19, 'x') + Gbk("文");
    // The input is 21 bytes. A cut at 20 would leave half a character in the field, so it falls
    // back to 19 and a blank fills the gap.
    const DocumentField cut = DocumentTextField(text, CodePage::Gbk936);
    EXPECT_EQ(std::string(cut.begin(), cut.end()), std::string(19, 'x') + " ");
    const uint8_t read[20] = {'h', 'e', 'l', 'l', 'o', 0, 'x', 'y'};
    EXPECT_EQ(DocumentTextOfField(read), "hello");
    // With all 20 bytes used there is no ending zero, so decoding has to stop at the field's
    // length.
    uint8_t full[20];
    std::fill(full, full + 20, 'z');
    EXPECT_EQ(DocumentTextOfField(full), std::string(20, 'z'));
}

// The unlocked flag matters only for some levels: 1025 (1024 + 1) stops asking once it is 1, while
// plain level 1 goes on asking. Levels 3 and 1027 ask for a write but not for a read.
TEST(DocumentTextFormatTest, PasswordLevelsThatAsk) {
    const struct {
        int32_t level, unlocked;
        bool write, read;
    } cases[] = {
        {0, 0, false, false},  {1, 0, true, true},     {2, 0, false, false},    {3, 0, true, false},
        {1025, 0, true, true}, {1027, 0, true, false}, {1026, 0, false, false}, {1025, 1, false, false},
        {-1, 0, false, false}, {1, 1, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DocumentWriteLevelAsks(c.level, c.unlocked), c.write) << c.level;
        EXPECT_EQ(DocumentReadLevelAsks(c.level, c.unlocked), c.read) << c.level;
    }
}

TEST(DocumentTextTransferTest, AllTextsGoInThirteenBlocksAndComeBack) {
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0));
    ProjectDocument& doc = *bench.doc;
    doc.documentTexts[0] = "abc";
    doc.documentTexts[9] = std::string(20, 'T');
    doc.documentTexts[129] = "最后一个文档";
    ASSERT_EQ(WriteDocumentTexts(doc, ControllerTextsOf(doc).documents, bench.Online(), bench.prompt,
                                 bench.progress),
              1)
        << bench.Error();
    const auto writes = bench.FramesOf(0x10);
    // 130 texts of 20 bytes are 1300 registers, sent 100 to a frame.
    ASSERT_EQ(writes.size(), 13u);
    for (size_t k = 0; k < writes.size(); ++k) {
        EXPECT_EQ(writes[k].Address(), 0x4B08 + 100 * k);
        EXPECT_EQ(writes[k].Count(), 100);
        // 200 data bytes, 7 bytes of head and 2 of CRC.
        EXPECT_EQ(writes[k].bytes.size(), 209u);
    }
    // Text 2 starts at byte 20 of the first block: 'a' 'b' in the first
    // register, 'c' and a blank in the second.
    EXPECT_EQ(bench.Fake().Word(Area::Register, 0x4B08), 0x6162);
    EXPECT_EQ(bench.Fake().Word(Area::Register, 0x4B09), 0x6320);
    EXPECT_EQ(bench.updates.back().position, 13);

    doc.documentTexts = {};
    ASSERT_EQ(ReadDocumentTexts(doc, bench.Online(), bench.prompt, bench.progress), 1) << bench.Error();
    EXPECT_EQ(doc.documentTexts[0], "abc" + std::string(17, ' '));
    EXPECT_EQ(doc.documentTexts[9], std::string(20, 'T'));
    // An empty text is padded when written, so it returns as 20 blanks and not as an empty string.
    EXPECT_EQ(doc.documentTexts[1], std::string(20, ' '));
    EXPECT_EQ(doc.documentTexts[129], "最后一个文档" + std::string(8, ' '));
    // The read asks for one document per frame, where the write packs ten.
    EXPECT_EQ(bench.FramesOf(0x03).size(), 130u);
}

TEST(DocumentTextTransferTest, ReadFailureKeepsTheTextsBeforeIt) {
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0));
    ProjectDocument& doc = *bench.doc;
    bench.Fake().SetWords(Area::Register, 0x4B08, {0x4142, 0x4344, 0x4500});
    doc.documentTexts[0] = "old0";
    doc.documentTexts[5] = "old5";
    // The index counts from 0: five reads succeed and the sixth, that of document 6, fails. What
    // was read before the failure is kept, so old0 is replaced and old5 stays.
    bench.Fake().FailFunction(0x03, 5, Fault::WrongFunction);
    EXPECT_EQ(ReadDocumentTexts(doc, bench.Online(), bench.prompt, bench.progress), 0);
    EXPECT_EQ(bench.Error(), Text(kDocumentSetFailedText));
    EXPECT_EQ(doc.documentTexts[0], "ABCDE");
    EXPECT_EQ(doc.documentTexts[5], "old5");
}

TEST(DocumentTextTransferTest, PasswordRulesOfTheDocumentTransfers) {
    // Level 2 lets the write through without asking; the read at level 3 too.
    for (const uint16_t level : {2, 3}) {
        DataBench bench;
        ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0));
        bench.Fake().SetPassword("0000ABCD", level);
        if (level == 2)
            EXPECT_EQ(WriteDocumentTexts(*bench.doc, ControllerTextsOf(*bench.doc).documents, bench.Online(),
                                         bench.prompt, bench.progress),
                      1);
        else
            EXPECT_EQ(ReadDocumentTexts(*bench.doc, bench.Online(), bench.prompt, bench.progress), 1);
        EXPECT_EQ(bench.prompt.asked, 0);
    }
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0));
    bench.Fake().SetPassword("0000ABCD", 1);
    // The write gets the cancelled prompt and the read gets the password.
    bench.prompt.answers = {std::nullopt, std::string("0000abcd")};
    EXPECT_EQ(WriteDocumentTexts(*bench.doc, ControllerTextsOf(*bench.doc).documents, bench.Online(),
                                 bench.prompt, bench.progress),
              0);
    EXPECT_EQ(bench.Error(), Text(62729));
    GatePassword asked;
    EXPECT_EQ(ReadDocumentTexts(*bench.doc, bench.Online(), bench.prompt, bench.progress, &asked), 1);
    EXPECT_TRUE(asked.entered);
    // Lower-case input opens the password set as 0000ABCD, and the caller gets it back as typed.
    EXPECT_EQ(asked.password, "0000abcd");
    EXPECT_EQ(asked.level, 1);
}

TEST(DocumentTextTransferTest, ChosenDocumentsOneFrameEach) {
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0));
    ChosenDocuments chosen;
    chosen.numbers = {1, 3, 130};
    chosen.texts.assign(130, "");
    chosen.texts[0] = "one";
    chosen.texts[2] = std::string(25, 'q');
    chosen.texts[129] = "last";
    ChosenDocumentsResult w = WriteChosenDocuments(*bench.doc, bench.Online(), bench.prompt, chosen);
    ASSERT_EQ(w.ok, 1) << bench.Error();
    const auto writes = bench.FramesOf(0x10);
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0].Address(), 19208);
    EXPECT_EQ(writes[1].Address(), 19228);
    // Each document takes 10 registers: 19208 + 129 * 10 = 20498.
    EXPECT_EQ(writes[2].Address(), 20498);
    EXPECT_EQ(writes[0].bytes.size(), 29u);

    chosen.numbers = {3, 1, 2};
    ChosenDocumentsResult r = ReadChosenDocuments(*bench.doc, bench.Online(), bench.prompt, chosen);
    ASSERT_EQ(r.ok, 1) << bench.Error();
    using Read = std::vector<std::pair<int32_t, std::string>>;
    // Results follow the order asked for. The 25 characters of document 3 were cut to 20, and
    // document 2, not written before, reads as empty instead of as blanks.
    EXPECT_EQ(r.read, (Read{{3, std::string(20, 'q')}, {1, "one" + std::string(17, ' ')}, {2, ""}}));

    // A refused reply ends the list at that document.
    bench.Fake().FailFunction(0x03, 4, Fault::WrongFunction); // the second of this read
    r = ReadChosenDocuments(*bench.doc, bench.Online(), bench.prompt, chosen);
    EXPECT_EQ(r.ok, 0);
    // The earlier read used requests 0 to 2, so index 4 is the request for document 1 and only
    // document 3 is handed back.
    EXPECT_EQ(r.read.size(), 1u);
    EXPECT_EQ(bench.Error(), Text(kDocumentSetFailedText));

    // Cancel between frames.
    chosen.cancel = std::make_shared<std::atomic<bool>>(true);
    const size_t before = bench.FramesOf(0x10).size();
    w = WriteChosenDocuments(*bench.doc, bench.Online(), bench.prompt, chosen);
    EXPECT_EQ(w.ok, 0);
    EXPECT_EQ(bench.Error(), Text(62729));
    EXPECT_EQ(bench.FramesOf(0x10).size(), before);
}

} // namespace
} // namespace qv::test

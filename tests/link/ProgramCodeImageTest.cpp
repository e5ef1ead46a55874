// The code image of a program write: statements encoded one after another,
// the END word and the capacity, and the decoding of a program read back.
#include "link/ProgramCodeImage.h"
#include "ProgramTransferSupport.h"
#include "core/services/CVorbixLib.h"
#include "link/MaskedTransfer.h"
#include "link/ReplyCrc.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Follows a program from statement texts to the words of a code image and back, then checks the
// masking, block sizes and frames used around it. The conversion encodes at a word position that
// it moves on as it goes, the image is closed with END, and the decoder must give the same texts
// back with step counts that add up to the words. Word i lies at bytes 2i and 2i+1, high byte
// first. Tests that encode statements need the library set up by the fixture.
TextEntry Statement(const std::string& text) {
    return {0, TextEntryKind::Statement, text, 0};
}

std::vector<TextEntry> Statements(std::initializer_list<const char*> texts) {
    std::vector<TextEntry> steps;
    for (const char* text : texts)
        steps.push_back(Statement(text));
    return steps;
}

// An image of words words, all filler, optionally ending with END.
std::vector<uint8_t> Image(int32_t words, bool withEnd) {
    // The loop below does not check the image's size, so words must stay within what MakeCodeImage
    // gives. The largest case here, 1001 words, writes up to byte 2001.
    std::vector<uint8_t> image = MakeCodeImage();
    for (int32_t i = 0; i < words; ++i) {
        image[2 * size_t(i)] = 0x12;
        image[2 * size_t(i) + 1] = 0x34;
    }
    // END replaces the last filler word and leaves the count alone: with 300 words it goes to
    // bytes 598 and 599. With no words the index would wrap round to a huge value, hence the
    // second condition.
    if (withEnd && words > 0) {
        image[2 * size_t(words) - 2] = kEndWordHigh;
        image[2 * size_t(words) - 1] = kEndWordLow;
    }
    return image;
}

class ProgramCodeImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseProgramTransferEnvironment();
        ReplaceVorbixLib(nullptr); // the library next to the test program
    }
    // A member rather than a local of SetUp, so that it exists before SetUp runs and lasts until
    // the test body has finished.
    ScriptedUiServices ui;
};

TEST_F(ProgramCodeImageTest, EndAndCapacity) {
    struct Case {
        const char* what;
        int32_t words;
        bool withEnd;
        int32_t capacity;
        // Zero when the image is accepted; otherwise the number FinishCodeImage returns.
        int32_t refusal;
        int32_t wordsAfter;
    };
    // A full image without END has no word left for it and keeps its count. An empty program takes
    // END even at capacity 0: the count becomes 1, which is beyond the capacity, so the refusal is
    // 61590 and not 62773.
    const Case cases[] = {
        {"empty program: END alone", 0, false, 1000, 0, 1},
        {"END appended", 300, false, 1000, 0, 301},
        {"END appended into the last word", 999, false, 1000, 0, 1000},
        {"own END kept", 300, true, 1000, 0, 300},
        {"full with END", 1000, true, 1000, 0, 1000},
        {"full without END", 1000, false, 1000, 62773, 1000},
        {"beyond, with END", 1001, true, 1000, 61590, 1001},
        {"beyond, without END", 1001, false, 1000, 61590, 1001},
        {"no capacity", 0, false, 0, 61590, 1},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> image = Image(c.words, c.withEnd);
        // FinishCodeImage changes the count it is given, so it gets a copy of the case's.
        int32_t words = c.words;
        EXPECT_EQ(FinishCodeImage(image, words, c.capacity), c.refusal) << c.what;
        EXPECT_EQ(words, c.wordsAfter) << c.what;
        // A refused image may still end in filler, as the 1000 words without END do, so only
        // accepted ones are checked for END.
        if (c.refusal == 0) {
            EXPECT_EQ(image[2 * size_t(words) - 2], kEndWordHigh) << c.what;
            EXPECT_EQ(image[2 * size_t(words) - 1], kEndWordLow) << c.what;
        }
    }
}

TEST_F(ProgramCodeImageTest, ConvertsStatementsAndSkipsComments) {
    std::vector<TextEntry> steps = Statements({"LD X000", "OUT Y000", "MOV K10 D0"});
    // The comment line must take no words: the expected bytes below are built from the three
    // statements alone.
    steps.insert(steps.begin() + 1, TextEntry{-1, TextEntryKind::LineComment, "*note", 0});
    std::vector<uint8_t> image = MakeCodeImage();
    // Starting at word 3 shows that code goes in at the position given and that words 0 to 2 stay
    // zero.
    int32_t position = 3;
    ASSERT_EQ(ConvertProgramToCode(steps, image, &position, 1000), 1);

    std::vector<uint8_t> expected(6, 0);
    int32_t words = 3;
    for (const char* text : {"LD X000", "OUT Y000", "MOV K10 D0"}) {
        uint8_t code[64] = {};
        const int32_t n = GetVorbixLib().EncodeStatement(text, code, sizeof code);
        ASSERT_GE(n, 1) << text;
        // EncodeStatement returns words, so n of them take 2 * n bytes.
        expected.insert(expected.end(), code, code + 2 * n);
        words += n;
    }
    EXPECT_EQ(position, words);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), image.begin()));
}

TEST_F(ProgramCodeImageTest, ReportsTheStatementThatDoesNotEncode) {
    const std::vector<TextEntry> steps = Statements({"LD X000", "NOSUCH D0", "OUT Y000"});
    std::vector<uint8_t> image = MakeCodeImage();
    int32_t position = 0;
    EXPECT_EQ(ConvertProgramToCode(steps, image, &position, 1000), 0);
    // On failure the position ends at 1, the index of NOSUCH D0 in the list.
    EXPECT_EQ(position, 1);
}

TEST_F(ProgramCodeImageTest, StopsWhenThePositionPassesTheCapacity) {
    const std::vector<TextEntry> steps = Statements({"LD X000", "OUT Y000", "LD X001", "OUT Y001"});
    std::vector<uint8_t> image = MakeCodeImage();
    int32_t position = 0;
    ASSERT_EQ(ConvertProgramToCode(steps, image, &position, 1000), 1);
    // The length is measured first, so the limits below hold whatever number of words the library
    // gives each statement.
    const int32_t all = position;
    position = 0;
    EXPECT_EQ(ConvertProgramToCode(steps, image, &position, all), 1);
    position = 0;
    // The position may reach the capacity but not pass it. The result -1 keeps this case apart
    // from the 0 of a statement that does not encode.
    EXPECT_EQ(ConvertProgramToCode(steps, image, &position, all - 1), -1);
}

TEST_F(ProgramCodeImageTest, DecodesWhatWasEncoded) {
    const std::vector<TextEntry> steps =
        Statements({"LD X000", "AND M100", "OUT Y000", "MOV K10 D0", "DMOV D0 D2", "OUT T0 K100", "END"});
    std::vector<uint8_t> image = MakeCodeImage();
    int32_t words = 0;
    ASSERT_EQ(ConvertProgramToCode(steps, image, &words, 1000), 1);

    std::vector<TextEntry> decoded;
    ASSERT_TRUE(DecodeProgramCode(image.data(), words, decoded));
    ASSERT_EQ(decoded.size(), steps.size());
    int32_t total = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(decoded[i].text, steps[i].text);
        EXPECT_EQ(decoded[i].kind, TextEntryKind::Statement);
        total += decoded[i].stepCount;
    }
    // The step counts must account for each encoded word once, with none skipped between
    // statements.
    EXPECT_EQ(total, words);
}

TEST_F(ProgramCodeImageTest, DecodingStaysWithinTheProgram) {
    std::vector<uint8_t> image = MakeCodeImage();
    int32_t words = 0;
    ASSERT_EQ(ConvertProgramToCode(Statements({"LD X000", "MOV K10 D0"}), image, &words, 1000), 1);
    // LD X000 takes one word, so MOV must take at least two. If it took one, dropping the last
    // word would remove it whole and the rest would decode.
    ASSERT_GT(words, 2);
    std::vector<TextEntry> decoded;
    // The program's length cuts the MOV short: it does not decode.
    EXPECT_FALSE(DecodeProgramCode(image.data(), words - 1, decoded));
    decoded.clear();
    const uint8_t bad[] = {0xC0, 0x00};
    EXPECT_FALSE(DecodeProgramCode(bad, 1, decoded));
    decoded.clear();
    // With a length of zero the bytes are not looked at: the same pair that failed above now gives
    // success and no entries.
    EXPECT_TRUE(DecodeProgramCode(bad, 0, decoded));
    EXPECT_TRUE(decoded.empty());
}

TEST_F(ProgramCodeImageTest, MaskingTwiceGivesTheWordsBack) {
    std::vector<uint8_t> code = {0x00, 0xFF, 0x12, 0x34, 0x9F};
    // The count is in words, so 2 covers four bytes and the fifth, 0x9F, stays. Each byte is XORed
    // with the mask: 0x12 with 0x5A gives 0x48.
    MaskCodeWords(code.data(), 2, 0x5A);
    EXPECT_EQ(code, (std::vector<uint8_t>{0x5A, 0xA5, 0x48, 0x6E, 0x9F}));
    MaskCodeWords(code.data(), 2, 0x5A);
    EXPECT_EQ(code, (std::vector<uint8_t>{0x00, 0xFF, 0x12, 0x34, 0x9F}));
}

TEST(ProgramBlocks, BlockSizesOfTheFamilies) {
    for (int32_t family : {0, 1}) {
        EXPECT_EQ(ProgramWriteBlockWords(family), 120);
        EXPECT_EQ(ProgramReadBlockWords(family), 120);
    }
    // Write and read sizes differ for these families, so one cannot stand in for the other as it
    // could for families 0 and 1.
    for (int32_t family : {2, 3, 4, 5}) {
        EXPECT_EQ(ProgramWriteBlockWords(family), 50);
        EXPECT_EQ(ProgramReadBlockWords(family), 60);
    }
}

TEST(TransferOpenFrame, ShortAndLongFrames) {
    uint8_t frame[10] = {};
    // x = (0xD7 AND NOT 0x4E) OR (0x35 AND 0x4E) = 0x91 OR 0x04 = 0x95
    ASSERT_EQ(AssembleTransferOpenFrame(1, 0x4E, 0x35, 0xD7, true, false, frame), 8);
    // Bytes 6 and 7 hold the check value, which CheckReplyCrc covers at the end.
    EXPECT_EQ(std::vector<uint8_t>(frame, frame + 6),
              (std::vector<uint8_t>{1, 0x67, 0x4E, 0x35, 0xD7, 0x95}));
    uint8_t longFrame[10] = {};
    // The last flag asks for the long frame, which puts a letter and a zero byte before the check
    // bytes. The flag before it picks the letter: W for false, R for true.
    ASSERT_EQ(AssembleTransferOpenFrame(2, 0x4E, 0x35, 0xD7, false, true, longFrame), 10);
    EXPECT_EQ(std::vector<uint8_t>(longFrame, longFrame + 8),
              (std::vector<uint8_t>{2, 0x67, 0x4E, 0x35, 0xD7, 0x95, 'W', 0}));
    ASSERT_EQ(AssembleTransferOpenFrame(2, 0x4E, 0x35, 0xD7, true, true, longFrame), 10);
    EXPECT_EQ(longFrame[6], 'R');
    EXPECT_TRUE(CheckReplyCrc(frame, 8));
    EXPECT_TRUE(CheckReplyCrc(longFrame, 10));
}

TEST(TransferOpenFrame, RandomByteFollowsItsRules) {
    // The byte is random, so each rule is tried on many draws.
    for (int i = 0; i < 200; ++i) {
        uint8_t e = 0;
        ASSERT_TRUE(DrawOpenRandom(0x4E, RandomTopBit::Free, e));
        EXPECT_NE(e & 0x4E, 0);
        // Bit 7 must be clear, which leaves bit 0 as the only mask bit that can be set.
        ASSERT_TRUE(DrawOpenRandom(0x81, RandomTopBit::Clear, e));
        EXPECT_EQ(e & 0x80, 0);
        EXPECT_NE(e & 0x81, 0);
        ASSERT_TRUE(DrawOpenRandom(0x01, RandomTopBit::Set, e));
        EXPECT_EQ(e & 0x81, 0x81);
    }
    // Mask bits only in bit 7 while bit 7 must be clear: no byte will do,
    // and the draw says so rather than trying for ever.
    uint8_t e = 0;
    EXPECT_FALSE(DrawOpenRandom(0x80, RandomTopBit::Clear, e));
}

TEST(TransferCloseFrame, CarriesItsValue) {
    uint8_t frame[8] = {};
    // 301 is 0x012D and is sent high byte first as 0x01, 0x2D.
    ASSERT_EQ(BuildTransferCloseFrame(1, 301, frame), 8);
    EXPECT_EQ(std::vector<uint8_t>(frame, frame + 6),
              (std::vector<uint8_t>{1, 0x68, 0xFF, 0x00, 0x01, 0x2D}));
    EXPECT_TRUE(CheckReplyCrc(frame, 8));
}

} // namespace
} // namespace qv::test

#include "core/services/CVorbixLib.h"
#include "core/services/ResourceStrings.h"
#include "support/FakeVorbix.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace qv {
namespace {

using test::FakeVorbixPath;

TEST(VorbixBinding, MissingLibraryShowsItsMessageOnceAndAnswersInvalid) {
    test::ScriptedUiServices ui;
    CVorbixLib lib("/nonexistent/libvorbix.so");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], ResourceString(kVorbixMissingMessageId));
    EXPECT_FALSE(ui.shown[0].empty());
    EXPECT_FALSE(lib.IsLoaded());

    EXPECT_EQ(lib.IsValidStatement("LD X000"), 0);
    EXPECT_EQ(lib.GetStepCount("LD X000"), 0);
    EXPECT_EQ(lib.GetStepCount("TRAN"), 0);
    EXPECT_LE(lib.GetStepCount("MATH D0=D1+D2"), 0);
    uint8_t code[64] = {};
    EXPECT_LT(lib.EncodeStatement("MOV K10 D0", code, sizeof code), 1);
    std::string text;
    const uint8_t word[] = {0x01, 0x00};
    EXPECT_EQ(lib.DecodeInstruction(word, 1, text), 0);
    EXPECT_EQ(ui.shown.size(), 1u); // no further message for the questions
}

TEST(VorbixBinding, DefaultBindingLooksNextToTheExecutable) {
    test::ScriptedUiServices ui;
    CVorbixLib lib;
    EXPECT_EQ(lib.LibraryPath(), JoinPath(ExecutableDir(), "libvorbix.so"));
}

class FakeBinding : public ::testing::Test {
protected:
    test::ScriptedUiServices ui;
    CVorbixLib lib{FakeVorbixPath()};
};

TEST_F(FakeBinding, LoadsWithoutMessage) {
    EXPECT_TRUE(lib.IsLoaded());
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(FakeBinding, Validation) {
    struct Case {
        const char* statement;
        int32_t valid;
    };
    const Case cases[] = {
        {"", 0},    // empty text: the library is not asked
        {"   ", 0}, // prepares to an empty line, which the library refuses
        {"MOV K10 D0", 1}, {"MOV  K10\tD0", 1},  {"MOV ?? D0", 0},
        {"BAD X0", 0},     {"MATH D0=D1+D2", 0}, // the MATH family is not expanded for validation
    };
    for (const Case& c : cases)
        EXPECT_EQ(lib.IsValidStatement(c.statement), c.valid) << c.statement;
}

TEST_F(FakeBinding, StepCounts) {
    struct Case {
        const char* statement;
        int32_t steps;
    };
    const Case cases[] = {
        {"LD X000", 1},         {"MOV K10 D0", 5},     {"TRAN", 1}, // answered without the library
        {"TRAN ", -1},                                              // anything else goes to the library
        {" TRAN", -1},          {"MATH D0=D1+D2", 9},               // NOP 1 + ADD D1 D2 D0 7 + NOP 1
        {"DMATHP D0=D1*D2", 9}, {"math D0=D1+D2", -1},              // lower case: not of the family
        {"MATH D0=D1", -2}, // the empty middle statement fails and ends the count
        {"MATH D0=(D1", 0}, // an expression that cannot be reduced
        {"MOV ?? D0", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lib.GetStepCount(c.statement), c.steps) << c.statement;
}

TEST_F(FakeBinding, LongLinesAreRefusedInsteadOfOverrunningTheBuffers) {
    std::string line = "MOV K10 D" + std::string(120, '1');
    EXPECT_EQ(lib.GetStepCount(line), 0);
    uint8_t code[64] = {};
    EXPECT_EQ(lib.EncodeStatement(line, code, sizeof code), 0);
    EXPECT_EQ(lib.IsValidStatement(line), 1); // validation takes lines up to 299 characters
    EXPECT_EQ(lib.IsValidStatement("MOV K10 D" + std::string(300, '1')), 0);
}

TEST_F(FakeBinding, EncodingPacksTheCodeTextHighByteFirst) {
    std::vector<uint8_t> code(32, 0xEE);
    ASSERT_EQ(lib.EncodeStatement("MOV K10 D0", code.data(), code.size()), 5);
    const std::vector<uint8_t> expected = {0x9F, 0x02, 0xC1, 0x01, 0xC1, 0x02, 0xC1, 0x03, 0xC1, 0x04};
    EXPECT_EQ(std::vector<uint8_t>(code.begin(), code.begin() + 10), expected);
    EXPECT_EQ(code[10], 0xEE); // nothing beyond the statement's words

    EXPECT_EQ(lib.EncodeStatement("MOV K10 D0", code.data(), 9), 0); // does not fit
    EXPECT_EQ(lib.EncodeStatement("MOV ?? D0", code.data(), code.size()), 0);
}

TEST_F(FakeBinding, EncodingAMathStatementWritesItsPartsOneAfterAnother) {
    std::vector<uint8_t> code(64, 0);
    ASSERT_EQ(lib.EncodeStatement("MATH D0=D1+D2", code.data(), code.size()), 9);
    EXPECT_EQ(code[0], 0x9F); // NOP
    EXPECT_EQ(code[1], 0x00);
    EXPECT_EQ(code[2], 0x9F); // ADD D1 D2 D0
    EXPECT_EQ(code[3], 0x03);
    EXPECT_EQ(code[16], 0x9F); // NOP after the seven words of ADD
    EXPECT_EQ(code[17], 0x00);
    EXPECT_EQ(lib.EncodeStatement("MATH D0=D1+D2", code.data(), 10), 0);
}

TEST_F(FakeBinding, DecodingFindsTheInstructionLength) {
    auto decode = [&](std::vector<uint8_t> words, std::string* text = nullptr) {
        std::string t;
        int32_t n = lib.DecodeInstruction(words.data(), words.size() / 2, t);
        if (text) *text = t;
        return n;
    };
    std::vector<uint8_t> w(120, 0xC5);
    // 0E/0F: the low digit of the second byte counts further words; 5 means 4, 9 means 8.
    w[0] = 0x0E, w[1] = 0x05;
    EXPECT_EQ(decode(w), 5);
    w[1] = 0x09;
    EXPECT_EQ(decode(w), 9);
    w[0] = 0x0F, w[1] = 0x03;
    EXPECT_EQ(decode(w), 4);
    // 92-97: up to and including the first later word beginning with 0C.
    std::vector<uint8_t> block = {0x93, 0x00, 0x10, 0x00, 0xC2, 0x00, 0x0C, 0x00, 0x01, 0x00};
    EXPECT_EQ(decode(block), 4);
    block[6] = 0x0D;
    EXPECT_EQ(decode(block), 0); // the closing word never comes
    // Any other first byte: followed by its operand words (C0 and above).
    std::vector<uint8_t> plain = {0x01, 0x00, 0xC0, 0x01, 0xFF, 0x02, 0x02, 0x00};
    std::string text;
    EXPECT_EQ(decode(plain, &text), 3);
    EXPECT_EQ(text, "WORDS 3");
    // 49 words decode, 50 do not.
    std::vector<uint8_t> many(2 * 49, 0xC0);
    many[0] = 0x01;
    EXPECT_EQ(decode(many), 49);
    many.resize(2 * 50, 0xC0);
    EXPECT_EQ(decode(many), 0);
    EXPECT_EQ(decode({0xC0, 0x00}), 0); // an operand word begins no instruction
    EXPECT_EQ(decode({0xB0, 0x00}), 0); // the library refuses it
}

TEST(VorbixBinding, ProcessWideBindingCanBeReplaced) {
    test::ScriptedUiServices ui;
    {
        test::ScopedFakeVorbix fake;
        EXPECT_TRUE(GetVorbixLib().IsLoaded());
        EXPECT_EQ(&GetVorbixLib(), &GetVorbixLib());
        EXPECT_EQ(GetVorbixLib().GetStepCount("MOV K10 D0"), 5);
    }
    ReplaceVorbixLib(std::make_unique<CVorbixLib>("/nonexistent/libvorbix.so"));
    EXPECT_FALSE(GetVorbixLib().IsLoaded());
    EXPECT_EQ(GetVorbixLib().IsValidStatement("LD X000"), 0);
    ReplaceVorbixLib(nullptr);
}

// Runs when the real conversion library has been built next to the tests.
TEST(VorbixBinding, RealLibraryCountsAndChecks) {
    if (!std::filesystem::exists(JoinPath(ExecutableDir(), kVorbixLibraryFileName)))
        GTEST_SKIP() << "the conversion library is not built";
    test::ScriptedUiServices ui;
    CVorbixLib lib;
    ASSERT_TRUE(lib.IsLoaded());
    EXPECT_EQ(lib.GetStepCount("MOV K10 D0"), 5);
    EXPECT_EQ(lib.IsValidStatement("LD X000"), 1);
    EXPECT_EQ(lib.IsValidStatement("LD X008"), 0);
    EXPECT_EQ(lib.GetStepCount("TRAN"), 1);
    const int32_t add = lib.GetStepCount("ADD D1 D2 D0");
    ASSERT_GE(add, 1);
    EXPECT_EQ(lib.GetStepCount("MATH D0=D1+D2"), lib.GetStepCount("NOP") * 2 + add);
    EXPECT_EQ(lib.IsValidStatement("MATH D0=D1+D2"), 0); // the library itself takes no MATH statement
}

} // namespace
} // namespace qv

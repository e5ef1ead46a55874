// Canonical operand and statement texts, device texts and the watch operands
// of a ladder cell.
#include "core/ladder/CLadderProgram.h"
#include "core/services/CVorbixLib.h"
#include "core/statement/OperandText.h"
#include "platform/Paths.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qv {
namespace {

TEST(LadderTextOperand, CanonicalOperands) {
    const struct {
        const char* text;
        const char* canonical;
    } cases[] = {
        {"K007", "K7"},
        {"k-5", "K-5"},
        {"H000", "H0"},
        {"H00A", "HA"},
        {"H0010V1", "H10V1"},
        {"I1", "I001"},
        {"I10", "I010"},
        {"IA1", "IA1"}, // an interrupt with its input letter stays a valid label
        {"Y20", "Y020"},
        {"x17", "X017"},
        {"D0010", "D10"},
        {"D10Z1", "D10Z1"},
        {"K4M0", "K4M0"},
        {"E1.50000", "E1.5"},
        {"E0.0", "E0"},
        {"E1234567", "E1234570"},
        {"E12345678", "E12345700"},
        {"E123.4567", "E123.457"},
        {"E0.1234567", "E0.123457"},
        {"E-1.5", "E-1.5"},
        {"E1.5+03", "E1.5+3"},
        {"E-2.50-3", "E-2.5-3"},
        // An exponent of zero keeps a digit: a sign alone is no number.
        {"E15-1", "E1.5+0"},
        {"E1.5+0", "E1.5+0"},
        {"E1.5-0", "E1.5+0"},
        // No 32-bit float: kept as typed.
        {"E1+50", "E1+50"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeOperandText(c.text, 0), c.canonical) << c.text;
}

// The second argument selects the kind of line. Only a statement (1) is put in upper case and has
// its blanks reduced and each operand normalized; kinds 2, 3 and 4 keep the text and put their
// marker in front. Kind 5 gives an empty string.
TEST(LadderTextOperand, StatementsAndCommentLines) {
    EXPECT_EQ(NormalizeOperandText("ld  x7   d0010", 1), "LD X007 D10");
    EXPECT_EQ(NormalizeOperandText("  mov   k0010  d0001 ", 1), "MOV K10 D1");
    EXPECT_EQ(NormalizeOperandText("end", 1), "END");
    EXPECT_EQ(NormalizeOperandText("Motor on", 4), "*Motor on");
    EXPECT_EQ(NormalizeOperandText("D0=5", 2), ";D0=5");
    EXPECT_EQ(NormalizeOperandText("note", 3), "<note");
    EXPECT_EQ(NormalizeOperandText("note", 5), "");
}

TEST(LadderTextOperand, FbdFormKeepsItsOwnConventions) {
    // The same text differs by form: the FBD form pads I1A to I01A and keeps the letter, while the
    // default form drops it and pads the number to three digits.
    EXPECT_EQ(NormalizeOperandText("I1A", 0, OperandTextForm::Fbd), "I01A");
    EXPECT_EQ(NormalizeOperandText("E15-1", 0, OperandTextForm::Fbd), "E1.5+0");
    EXPECT_EQ(NormalizeOperandText("I1A", 0), "I001");
}

// X numbers are octal, so X8 and X18 are refused but X017 passes. A device must be complete and
// stand alone: a bare X, an indexed D10Z1 and the bit group K4M0 all fail.
TEST(LadderTextOperand, DeviceTexts) {
    const struct {
        const char* text;
        bool device;
    } cases[] = {
        {"X", false},
        {"M8000", true},
        {"X8", false},
        {"X017", true},
        {"D100", true},
        {"d100", true},
        {"K100", false},
        {"X18", false},
        {"H1F", false},
        {"K4M0", false},
        {"D10Z1", false},
        {"IA1", true},
        {"IE1", false},
        {"P63", true},
        {"", false},
        // Hexadecimal and floating-point constants name no device either.
        {"H100", false},
        {"E100", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckDeviceText(c.text), c.device) << c.text;
}

TEST(LadderTextOperand, WatchOperands) {
    using List = std::vector<std::string>;
    // An indexed operand goes into both lists: its parts as plain devices and the whole as a
    // computed one. With doubleWord set, D10Z1 gives D10 and #Z1 as plain and #D10Z1 as computed.
    // A constant base adds no plain entry, so K5V1 leaves just V1.
    const struct {
        const char* text;
        int32_t doubleWord;
        List plain;
        List computed;
    } cases[] = {
        {"D10Z1", 0, {"D10", "Z1"}, {"D10Z1"}},
        {"D10Z1", 1, {"D10", "#Z1"}, {"#D10Z1"}},
        {"T5Z0", 0, {"T5", "Z0"}, {";T5Z0"}},
        {"C5V2", 1, {"C5", "#V2"}, {"#C5V2"}},
        {"K4M0", 0, {}, {"K4M0"}},
        {"K4M0Z1", 0, {"Z1"}, {"K4M0Z1"}},
        {"K5V1 D0", 0, {"V1", "D0"}, {"K5V1"}},
        {"H10Z1", 1, {"#Z1"}, {"#H10Z1"}},
        {"HCZ1", 0, {"Z1"}, {"HCZ1"}}, // the hex digit C names no counter
        {"T0 K10", 0, {"T0"}, {}},
        {"K10 D0", 0, {}, {}},
        {"V1", 0, {"V1"}, {}},
        {"MOV", 0, {}, {}}, // a box head's mnemonic names no device
    };
    for (const auto& c : cases) {
        // The entry already in the list shows that collecting appends and does not clear what the
        // caller has gathered.
        List plain{"kept"}, computed;
        EXPECT_EQ(CLadderProgram::CollectWatchOperands(c.text, plain, computed, c.doubleWord), "");
        List expectedPlain{"kept"};
        expectedPlain.insert(expectedPlain.end(), c.plain.begin(), c.plain.end());
        EXPECT_EQ(plain, expectedPlain) << c.text;
        EXPECT_EQ(computed, c.computed) << c.text;
    }
}

// Runs when the real conversion library has been built next to the tests.
TEST(LadderTextOperand, CanonicalTextsAreStatementsOfTheLibrary) {
    if (!std::filesystem::exists(JoinPath(ExecutableDir(), kVorbixLibraryFileName)))
        GTEST_SKIP() << "the conversion library is not built";
    test::ScriptedUiServices ui;
    // The library is shared through GetVorbixLib(), so it is reset before use and again at the
    // end.
    ReplaceVorbixLib(nullptr);
    ASSERT_TRUE(GetVorbixLib().IsLoaded());
    // The typed forms are deliberately not canonical: doubled blanks, lower case, leading zeros
    // and unnormalized exponents.
    for (const char* typed :
         {"ld  x7", "mov k0010 d0001", "out t0 k0010", "demov e15-1 d0", "demov e1.5+03 d0",
          "demov e1234567 d0", "demov e-0.5 d0", "dmov h00ff d0z1", "ld m08000"}) {
        const std::string statement = NormalizeOperandText(typed, 1);
        EXPECT_EQ(GetVorbixLib().IsValidStatement(statement), 1) << typed << " -> " << statement;
    }
    ReplaceVorbixLib(nullptr);
}

} // namespace
} // namespace qv

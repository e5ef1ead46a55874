#include "VorbixCalls.h"

#include <gtest/gtest.h>
#include <string>

namespace qv::test {
namespace {

struct DecodeCase {
    const char* words;
    int32_t result;
    const char* text; // nullptr: the caller's text stays untouched
    int32_t wordCount = kAllWords;
};

void CheckCases(const DecodeCase* begin, const DecodeCase* end) {
    for (const DecodeCase* c = begin; c != end; ++c) {
        const Decoded d = DecodeWords(c->words, c->wordCount);
        EXPECT_EQ(d.result, c->result) << c->words;
        const std::string expected = (c->result == 0 && c->text) ? c->text : kUntouched;
        EXPECT_EQ(d.text, expected) << c->words << (c->result == 0 ? "" : ": a failure writes no text");
    }
}

#define CHECK_CASES(table) CheckCases(std::begin(table), std::end(table))

TEST(CodeDecoder, StatementsOfTheWordForms) {
    const DecodeCase cases[] = {
        {"2000", 0, "LD X000"},
        {"3108", 0, "LDI Y010"},
        {"7FFF", 0, "ORI M8255"},
        {"1A00", 0, "RST M0"},
        {"1900", 0, "RST Y000"},
        {"8F00", 0, "OUT M8000"},
        {"0000", 0, "NOP"},
        {"0807", 0, "JCR"},
        {"9802", 0, "RET"},
        {"9FFE", 0, "FEND"},
        {"9F05", 0, "SMCR"},
        {"0100", 0, "I000"},
        {"0159", 0, "I509"},
        {"01A1", 0, "IA01"},
        {"020A", 0, "I610"},
        {"0401", 0, "I801"},
        {"0506", 0, "I060"},
        {"9020 D000", 0, "LD M8256"},
        {"9170 C80A", 0, "ORF S10"},
        {"9171 C80A", 0, "ORF S10"},
        {"9181 C200", 0, "PLS M0"},
        {"9000 C00A", 0, "P10"},
        {"9800 C800", 0, "STL S0"},
        {"9801 C800", 0, "STL S0"},
        {"980A C800", 0, "RST S0"},
        {"9F00 CC00", 0, "RST T0"},
        {"9F01 C12C C049", 0, "RST Z15"},
        {"9C0A C170 C006", 0, "OUT T10 D0"},
        {"9D00 C00A C000", 0, "OUT T256 K10"},
        {"9EC7 C00A C000", 0, "OUT C199 K10"},
        {"9EC8 C088 C013 C000 C000", 0, "OUT C200 K5000"},
        {"9A2C C005 C000 C000 C000", 0, "OUT C300 K5"},
        {"9F02 C000 C264", 0, "MC N0 M100"},
        {"9F03 C007", 0, "MCR N7"},
        {"0EC4 9200 C00A 9380 C670", 0, "MOV K10 D0"},
        {"0EC8 9205 E678 9300 C670 9201 E234 9380 C672", 0, "DMOV H12345678 D0"},
        {"0FC8 920F CFFF 9300 C670 920F CFFF 9380 C672", 0, "DMOVP K-1 D0"},
        {"0F05 9210 C002 9380 C404", 0, "MOVP T1 C2"},
        {"9200 C00A 9250 C670 0C1A", 0, "LD= K10 D0"},
        {"9210 C670 9230 C672 9240 C005 9260 C000 0C2C", 0, "DAND> D0 K5"},
        {"9210 C00A 9250 C414 0C2D", 0, "AND<= T5 C10"},
        {"9210 C670 9240 E012 0C4F", 0, "OR>= D0 H12"},
        {"A130 C561 C562 C563 C564 C565 C566 C567 C568 C170 C006", 0, "ASC abcdefgh D0"},
        {"B380 C170 C006 C172 C006", 0, "LDP= D0 D1"},
        {"B3DA C170 C006 C000 C000 C174 C006 C000 C000", 0, "DORP>= D0 D2"},
        {"A194 C10A C200 C170 C006 C002 C000", 0, "LOAD F10 D0 K2"},
        {"A030 C10A C100 C170 C006", 0, "MOV W10 D0"},
        {"A1C2 C000 C200 C0C0 C03F C170 C006 C000 C000", 0, "DEMOV E1.5 D0"},
        {"A0D6 C064 C000 C000 C000 C11C C006 C000 C000 C410 C000 C000 C000", 0, "DHSCS K100 C235 I010"},
        {"A0D6 C064 C000 C000 C000 C11C C006 C000 C000 C405 C000 C000 C000", 0, "DHSCS K100 C235 I005"},
        {"A0DA C064 C000 C000 C000 C11C C006 C000 C000 C2EB C00E C000 C000", 0, "DHSCR K100 C235 C235"},
        {"A052 C078 C156 C034 C012 C170 C006 C000 C000 C174 C006 C000 C000", 0, "DADD H12345678 D0 D2"},
        {"A262 C170 C006 C000 C000 C174 C006 C000 C000 C178 C006 C000 C000 C17C C006 C000 C000", 0,
         "AXTCTR D0 D2 D4 D6"},
        {"A001 C30A C000", 0, "CJ P10"}, // bit 0 of the word is not examined
    };
    CHECK_CASES(cases);
}

TEST(CodeDecoder, IndexedOperandsAndBitGroups) {
    const DecodeCase cases[] = {
        {"A030 D00A C400 C170 C006", 0, "MOV K10V1 D0"},
        {"A030 E200 C902 C170 C006", 0, "MOV K4M0Z2 D0"},
        {"A030 E200 FC40 C174 C006", 0, "MOV K1X000Z15 D2"},
        {"A000 E30A C400", 0, "CJ P10Z1"},
        {"A030 D170 FC06 C172 C006", 0, "MOV D0V15 D1"},
        {"A030 E10A C500 C170 C006", 0, "MOV W10Z1 D0"},
        {"A030 C200 C080 C170 C006", 0, "MOV K2X000 D0"},
        {"A032 C200 C202 C000 C000 C170 C006 C000 C000", 0, "DMOV K8M0 D0"},
        {"A030 C1F2 C048 C170 C006", 0, "MOV V0 D0"},
        {"A194 C100 C205 C170 C006 C002 C000", 0, "LOAD F1280 D0 K2"},
    };
    CHECK_CASES(cases);
}

TEST(CodeDecoder, FloatTexts) {
    const DecodeCase cases[] = {
        {"A1C2 C000 C200 C0C0 C03F C170 C006 C000 C000", 0, "DEMOV E1.5 D0"},
        {"A1C2 C000 C300 C0C0 C03F C170 C006 C000 C000", 0, "DEMOV E1.5+0 D0"},
        {"A1C2 C000 C380 C0BB C044 C170 C006 C000 C000", 0, "DEMOV E1.5+3 D0"},
        {"A1C2 C000 C280 C0BB C044 C170 C006 C000 C000", 0, "DEMOV E1500 D0"},
        {"A1C2 C0A6 C39B C0C4 C0BA C170 C006 C000 C000", 0, "DEMOV E-1.5-3 D0"},
        {"A1C2 C0A6 C29B C0C4 C0BA C170 C006 C000 C000", 0, "DEMOV E-0.0015 D0"},
        {"A1C2 C000 C200 C000 C000 C170 C006 C000 C000", 0, "DEMOV E0 D0"},
        {"A1C2 C000 C300 C000 C000 C170 C006 C000 C000", 0, "DEMOV E0.0+0 D0"},
        {"A1C2 C0AC C3C5 C027 C037 C170 C006 C000 C000", 0, "DEMOV E1.0-5 D0"}, // 0.00001
        {"A1C2 C0FC C2E9 C0F6 C042 C170 C006 C000 C000", 0, "DEMOV E123.457 D0"},
        {"A1C2 C038 C2B4 C096 C049 C170 C006 C000 C000", 0, "DEMOV E1234570 D0"}, // 1234567
        {"A1C2 C0F8 C223 C074 C049 C170 C006 C000 C000", 0, "DEMOV E1000000 D0"}, // 999999.5
        {"A1C2 C0B9 C2DF C0A1 C0BA C170 C006 C000 C000", 0, "DEMOV E-0.001235 D0"},
        // No constant the encoder reads: an infinity, and 1e20 in the
        // decimal form, 21 digits long.
        {"A1C2 C000 C200 C080 C07F C170 C006 C000 C000", -1, nullptr},
        {"A1C2 C000 C300 C080 C07F C170 C006 C000 C000", -1, nullptr},
        {"A1C2 C0EC C278 C0AD C060 C170 C006 C000 C000", -1, nullptr},
    };
    CHECK_CASES(cases);
}

TEST(CodeDecoder, Failures) {
    const DecodeCase cases[] = {
        {"8800", -1, nullptr}, // OUT S0 has no one-word form
        {"8EFF", -1, nullptr},
        {"0600", -2, nullptr},
        {"0810", -2, nullptr},
        {"0808", -2, nullptr},
        {"0190", -2, nullptr},
        {"0500", -2, nullptr},
        {"0507", -2, nullptr},
        {"0264", -2, nullptr}, // a timer-interrupt byte of 100
        {"C000", -2, nullptr},
        {"9F07", -2, nullptr}, // a single group-9 word that is none of the five
        {"A3EC", -2, nullptr}, // function number 251
        {"B38C", -2, nullptr}, // an empty row
        {"9021 C000", -1, nullptr},
        {"9001 C00A", -1, nullptr},
        {"9122 C000", -1, nullptr},
        {"9020 F600", -1, nullptr}, // bit address 0x3600
        {"9020 1000", -1, nullptr}, // operand word below C000
        {"9803 C800", -2, nullptr},
        {"9900 C000", -2, nullptr},
        {"9F08 C000", -2, nullptr},
        {"9F10 C000", -2, nullptr},
        {"9FF0 C000", -2, nullptr},
        {"9FFF C000", 0, "END"},
        {"9808 F600", -1, nullptr},
        {"9F02 C000 F600", -1, nullptr},
        {"2000 C000", -2, nullptr},
        {"2000 C000 C000", -1, nullptr},
        {"0EC3 9200 C00A 9380 C670", -2, nullptr},           // unlisted move header
        {"9200 C00A 9250 C670 9210 C000 0C1A", -2, nullptr}, // three pairs: no operands
        {"9200 C00A 0C1A", -2, nullptr},
        {"9200 C00A 9250 C670 0C3A", -2, nullptr},
        {"9200 C00A 9250 C670 0C19", -2, nullptr},
        {"9200 C00A 9250 C670 2000", -2, nullptr}, // no relation word
        {"2000", -2, nullptr, 0},                  // no words, no statement
        {"2000", -2, nullptr, -5},
    };
    CHECK_CASES(cases);
}

TEST(CodeDecoder, NeverReadsPastTheWordsItIsGiven) {
    // The operands the table names lie past the given words: refused, not
    // read from whatever follows in memory.
    EXPECT_EQ(DecodeWords("A050 C170 C006 C172 C006 C174 C006", 5).result, -1);
    EXPECT_EQ(DecodeWords("9C0A C170 C006", 2).result, -1);
    EXPECT_EQ(DecodeWords("9F02 C000 C264", 2).result, -1);
    const Decoded d = DecodeWords("9200 C00A 9250 C670 0C1A", 4);
    EXPECT_EQ(d.result, -2);
    EXPECT_EQ(d.text, kUntouched);
    EXPECT_EQ(DecodeWords("0EC4 9200 C00A 9380 C670", 4).result, -2);
}

TEST(CodeDecoder, InterruptPointersOfTheLabelsOnly) {
    const DecodeCase cases[] = {
        {"0109", 0, "I009"},
        {"0159", 0, "I509"},
        {"01D1", 0, "ID01"},
        // The units digit is decimal, and 0 or 1 after a letter.
        {"010A", -2, nullptr},
        {"010F", -2, nullptr},
        {"015C", -2, nullptr},
        {"01A2", -2, nullptr},
        {"01B9", -2, nullptr},
        {"01DF", -2, nullptr},
    };
    CHECK_CASES(cases);
}

// Words whose operands or names make no statement: a failure, never a text
// with an operand missing.
TEST(CodeDecoder, WordsOfNoStatementFail) {
    const DecodeCase cases[] = {
        {"A0D4 C064 C000 C11C C006 C410 C000", -2, nullptr},           // DHSCS has no 16-bit form
        {"A030 C600 C000 C170 C006", -2, nullptr},                     // operand kind 6
        {"A030 B00A C000 C170 C006", -2, nullptr},                     // no operand word
        {"A030 C00A C200 C170 C006", -2, nullptr},                     // a float sub-kind at 16 bits
        {"A030 C10A C400 C170 C006", -2, nullptr},                     // word device sub-kind 4
        {"A030 C410 C000 C170 C006", -2, nullptr},                     // interrupt pointer at 16 bits
        {"A032 C30A C000 C000 C000 C170 C006 C000 C000", -2, nullptr}, // pointer at 32 bits
        {"A1C2 E000 C600 C0C0 C03F C170 C006 C000 C000", -2, nullptr}, // indexed float
        {"A030 C200 C036 C170 C006", -1, nullptr},                     // bit address 0x3600
        {"A030 C100 C04A C170 C006", -1, nullptr},                     // word address 0x4A00
        {"9C0A 100A C000", -2, nullptr},                               // preset below C000
        {"9F01 C70A C000", -2, nullptr},
        {"0EC4 9280 C00A 9380 C670", -2, nullptr}, // compact pair with x of 8
        {"0EC4 9214 CA00 9380 C670", -1, nullptr}, // compact word address 0x4A00
        // Characters are ASC's text and nothing else, and ASC's text is characters.
        {"A030 C544 C530 C172 C006", -2, nullptr},
        {"A130 C001 C000 C002 C000 C003 C000 C004 C000 C170 C006", -2, nullptr},
        {"B130 C561 C562 C563 C564 C565 C566 C567 C568 C170 C006", -2, nullptr},
        {"A130 C500 C500 C500 C500 C500 C500 C500 C500 C170 C006", -1, nullptr}, // empty text
    };
    CHECK_CASES(cases);
}

// The text must be a statement the encoder accepts in the current mode:
// its device ranges, W and F registers, exclusions and limits.
TEST(CodeDecoder, DecodesForTheCurrentMode) {
    struct ModeCase {
        int32_t mode;
        DecodeCase c;
    };
    const ModeCase cases[] = {
        {5, {"9020 F500", 0, "LD C256"}},
        {1, {"9020 F500", -1, nullptr}},
        {0, {"9020 F500", -1, nullptr}},
        {5, {"9020 DD00", 0, "LD M1536"}},
        {2, {"9020 DD00", -1, nullptr}},
        // W n is stored as n in mode 5 and as 2n in mode 1.
        {5, {"A030 C10A C100 C170 C006", 0, "MOV W10 D0"}},
        {1, {"A030 C10A C100 C170 C006", 0, "MOV W5 D0"}},
        {1, {"A030 C10B C100 C170 C006", -1, nullptr}},
        {1, {"A030 C120 C14E C170 C006", 0, "MOV W10000 D0"}},
        {0, {"A030 C10A C100 C170 C006", -1, nullptr}},
        {3, {"A030 C10A C100 C170 C006", -1, nullptr}},
        {5, {"01A1", 0, "IA01"}},
        {0, {"01A1", -2, nullptr}},
        {3, {"A194 C10A C200 C170 C006 C002 C000", 0, "LOAD F10 D0 K2"}},
        {1, {"A194 C10A C200 C170 C006 C002 C000", -2, nullptr}},
        {5, {"A180 C170 C006 C172 C006 C174 C006 C200 C002 C002 C000", 0, "ICIR D0 D1 D2 M0 K2"}},
        {3, {"A180 C170 C006 C172 C006 C174 C006 C200 C002 C002 C000", -2, nullptr}},
        {0, {"A0B8 C100 C000 C001 C000 C200 C008", 0, "ANS T0 K1 S0"}},
        {5, {"A0B8 C100 C000 C001 C000 C200 C008", -1, nullptr}},
        // Refused in every mode.
        {5, {"A030 C170 C006 C00A C000", -1, nullptr}}, // MOV D0 K10
        {5, {"A030 E010 C500 C170 C006", -1, nullptr}}, // an indexed H constant
        {5, {"A030 C100 C205 C170 C006", -1, nullptr}}, // MOV of F
        {5, {"1000", -1, nullptr}},                     // SET X000
        {5, {"9F02 C00F C264", -1, nullptr}},           // MC N15
    };
    for (const ModeCase& m : cases) {
        ModeScope scope(m.mode);
        SCOPED_TRACE("mode " + std::to_string(m.mode));
        CheckCases(&m.c, &m.c + 1);
    }
}

} // namespace
} // namespace qv::test

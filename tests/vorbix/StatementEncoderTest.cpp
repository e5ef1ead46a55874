/*
 * Runs tables of PLC statements through EncodeInMode and compares the returned result, and where a
 * row gives them the code words, with literal values. A result of 1 or more is the number of
 * words; 0, -1 and -2 are different kinds of refusal. A table is an array of EncodeCase rows,
 * which StatementEncoderCheckCases walks and the CHECK_ENCODER_CASES macro passes with its bounds.
 * Each row brings its own mode, so rows depend neither on their order nor on each other. The two
 * mode tests loop over mode values and call EncodeInMode directly.
 */
#include "VorbixCalls.h"

#include <gtest/gtest.h>
#include <string>

namespace qv::test {
namespace {

// Mode and result are neighbours of the same type, so values written in the wrong order still
// compile. Rows that expect a refusal leave words null, since EncodeInMode returns no words for a
// result below 1.
struct EncodeCase {
    const char* statement;
    int32_t mode;
    // In these tables 0 goes with operands or numbers refused for a known form, -1 with a mnemonic
    // or label that is not recognised in the mode, and -2 with an empty statement or an overlong
    // first field.
    int32_t result;
    const char* words; // checked when not null
};

// Takes a half-open range. Every mismatch is reported from the same two source lines, so the
// message must carry the statement and mode to identify the row; EXPECT rather than ASSERT lets
// the remaining rows run.
void StatementEncoderCheckCases(const EncodeCase* begin, const EncodeCase* end) {
    for (const EncodeCase* c = begin; c != end; ++c) {
        const Encoded e = EncodeInMode(c->statement, c->mode);
        EXPECT_EQ(e.result, c->result) << "'" << c->statement << "' in mode " << c->mode;
        // The guard is required: comparing a std::string with a null char pointer is undefined. A
        // null also lets a row check the word count alone.
        if (c->words) {
            EXPECT_EQ(e.words, c->words) << "'" << c->statement << "' in mode " << c->mode;
        }
    }
}

// The argument must be a real array in scope, because std::begin and std::end take its bounds from
// the type; a pointer would not compile.
#define CHECK_ENCODER_CASES(table) StatementEncoderCheckCases(std::begin(table), std::end(table))

// In the one-word form the low byte is the device number. X and Y numbers are octal, so X377 is
// 3*64 + 7*8 + 7 = 255 and gives 20FF, while M100 is decimal and gives 4264. Higher devices need
// an instruction word and an address word: M8256 starts a new block at D000, so M8511 is 8511 -
// 8256 = 255 and ends in D0FF.
TEST(StatementEncoder, ContactsAndCoilsTakeOneOrTwoWordsByAddress) {
    // The length depends on the instruction as well as the device: LD,S0 fits one word but OUT,S0
    // takes two, and LDP,X0 takes two where LD,X000 takes one.
    const EncodeCase cases[] = {
        {"LD,X000", 0, 1, "2000"},
        {"LD,X377", 0, 1, "20FF"},
        {"LDI,Y010", 0, 1, "3108"},
        {"AND,M100", 0, 1, "4264"},
        {"LD,M8000", 0, 1, "2F00"},
        {"LD,M8256", 0, 2, "9020 D000"},
        {"LD,M1536", 0, 2, "9020 DD00"},
        {"LD,S0", 0, 1, "2800"},
        {"LD,S1024", 0, 2, "9020 D100"},
        {"LD,T511", 0, 1, "2DFF"},
        {"LD,C255", 0, 1, "2EFF"},
        {"LD,C256", 5, 2, "9020 F500"},
        {"ORI,M8255", 0, 1, "7FFF"},
        {"ANI,M8511", 0, 2, "9050 D0FF"},
        {"LDP,X0", 0, 2, "9120 C000"},
        {"ORF,S10", 0, 2, "9170 C80A"},
        {"OUT,Y000", 0, 1, "8100"},
        {"OUT,M8255", 0, 1, "8FFF"},
        {"OUT,M1536", 0, 2, "9080 DD00"},
        {"OUT,S0", 0, 2, "9808 C800"},
        {"OUTI,M0", 0, 2, "9090 C200"},
        {"SET,M0", 0, 1, "1200"},
        {"SET,Y0", 0, 1, "1100"},
        {"SET,S0", 0, 2, "9809 C800"},
        {"SET,M8000", 0, 2, "9010 CF00"},
        {"RST,M0", 0, 1, "1A00"},
        {"RST,Y0", 0, 1, "1900"},
        {"RST,T0", 0, 2, "9F00 CC00"},
        {"RST,C0", 0, 2, "9F00 CE00"},
        {"RST,D0", 0, 3, "9F01 C170 C006"},
        {"RST,Z15", 0, 3, "9F01 C12C C049"},
        {"RST,S0", 0, 2, "980A C800"},
        {"PLS,M0", 0, 2, "9180 C200"},
        {"PLF,Y0", 0, 2, "91A0 C100"},
        {"STL,S0", 0, 2, "9800 C800"},
        {"MC,N0,M0", 0, 3, "9F02 C000 C200"},
        {"MCR,N7", 0, 2, "9F03 C007"},
        {"OUT,X0", 0, 0, nullptr},  // X is no coil
        {"OUTI,S0", 0, 0, nullptr}, // OUTI takes Y or M only
        {"LD,X8", 0, 0, nullptr},   // octal
        {"LD,X0000000001", 0, 0, nullptr},
    };
    CHECK_ENCODER_CASES(cases);
}

// A P label carries its number in one byte of its second word, so P255 (C0FF) is the last one.
// This is narrower than the pointer operand of CJ or CALL, which has 16 bits and accepts P256.
TEST(StatementEncoder, FixedWordsAndLabels) {
    // For I101, I111 and I599 the word shows only the first and last digits: the first two share
    // 0111 and the third gives 0159. In I610 the last two digits form one number, 10, written as
    // 0A. The IA and ID labels exist in mode 5 only as far as these rows go: IA0 is unrecognised
    // (-1) in mode 0, while IA2 in mode 5 is recognised but refused (0).
    const EncodeCase cases[] = {
        {"NOP", 0, 1, "0000"},       {"ANB", 0, 1, "0800"},      {"JCR", 0, 1, "0807"},
        {"RET", 0, 1, "9802"},       {"FEND", 0, 1, "9FFE"},     {"END", 0, 1, "9FFF"},
        {"SMCS", 0, 1, "9F04"},      {"SMCR", 0, 1, "9F05"},     {"SRET", 0, 1, "A008"},
        {"IRET", 0, 1, "A00C"},      {"EI", 0, 1, "A010"},       {"DI", 0, 1, "A014"},
        {"WDT", 0, 1, "A01C"},       {"WDTP", 0, 1, "B01C"},     {"NEXT", 0, 1, "A024"},
        {"ANR", 0, 1, "A0BC"},       {"ANRP", 0, 1, "B0BC"},     {"P10", 0, 2, "9000 C00A"},
        {"P255", 0, 2, "9000 C0FF"}, {"P256", 0, 0, nullptr},    {"P", 0, 0, nullptr},
        {"PA", 0, -1, nullptr},      {"P10,K1", 0, -1, nullptr}, {"I0", 0, 1, "0100"},
        {"I60", 0, 1, "0506"},       {"I599", 0, 1, "0159"},     {"I101", 0, 1, "0111"},
        {"I111", 0, 1, "0111"},      {"I610", 0, 1, "020A"},     {"I800", 0, 1, "0400"},
        {"I15", 0, -1, nullptr},     {"I61", 0, -1, nullptr},    {"I99", 0, -1, nullptr},
        {"I900", 0, -1, nullptr},    {"I0A", 0, -1, nullptr},    {"I", 0, 0, nullptr},
        {"IA0", 0, -1, nullptr},     {"IA0", 5, 1, "01A0"},      {"IA1", 5, 1, "01A1"},
        {"ID1", 5, 1, "01D1"},       {"IA2", 5, 0, nullptr},     {"IE0", 5, 0, nullptr},
    };
    CHECK_ENCODER_CASES(cases);
}

// A function instruction takes one word plus two for each 16-bit operand or four for each 32-bit
// one: ADD has 1 + 3*2 = 7 and DADD 1 + 3*4 = 13. Values are split into bytes, low byte first, one
// in the lower half of each word. D0 has address 0670 and becomes C170 C006; D1 lies two higher,
// at C172 C006. H12345678 is spread as 78, 56, 34, 12.
TEST(StatementEncoder, FunctionInstructionsAndTheirOperandWords) {
    // An index turns the leading C of the first word into D for V or E for Z, and adds its number
    // times 0400 to the second word: V15 adds 3C00, so C006 becomes FC06. A bit group puts its K
    // count times 40 (hexadecimal) there, plus 0 for X, 1 for Y or 2 for M: K2X0 gives C080, K1Y0
    // gives C041 and K4M0 gives C102. With Z3 the last one becomes C102 + 0C00 = CD02.
    const EncodeCase cases[] = {
        {"ADD,D0,D1,D2", 0, 7, "A050 C170 C006 C172 C006 C174 C006"},
        {"DADD,D0,D2,D4", 0, 13, "A052 C170 C006 C000 C000 C174 C006 C000 C000 C178 C006 C000 C000"},
        {"CJ,P10", 0, 3, "A000 C30A C000"},
        {"CALL,P256", 0, 3, "A004 C300 C001"},
        {"FOR,K10", 0, 3, "A020 C00A C000"},
        {"INC,D0", 0, 3, "A060 C170 C006"},
        {"FLT,D0,D2", 0, 5, "A0C4 C170 C006 C174 C006"},
        {"SWAP,D0", 0, 3, "A24C C170 C006"},
        {"MOVP,D0V1,D1", 0, 5, "B030 D170 C406 C172 C006"},
        {"MOV,D0V15,D1", 0, 5, "A030 D170 FC06 C172 C006"},
        {"MOV,K10V5,D0", 0, 5, "A030 D00A D400 C170 C006"},
        {"MOV,K-1V0,D0", 0, 5, "A030 D0FF C0FF C170 C006"},
        {"MOV,T0V1,D0", 0, 5, "A030 D100 C400 C170 C006"},
        {"MOV,C0Z1,D0", 0, 5, "A030 E100 C404 C170 C006"},
        {"MOV,V0Z1,D0", 0, 0, nullptr}, // an index register takes no index
        {"MOV,K4M0,D0", 0, 5, "A030 C200 C102 C170 C006"},
        {"MOV,K2X0,D0", 0, 5, "A030 C200 C080 C170 C006"},
        {"MOV,D0,K1Y0", 0, 5, "A030 C170 C006 C200 C041"},
        {"MOV,K4M0Z3,D0", 0, 5, "A030 E200 CD02 C170 C006"},
        {"MOV,K1X0Z15,D2", 0, 5, "A030 E200 FC40 C174 C006"},
        {"MOV,K4X0,D0", 0, 5, "A030 C200 C100 C170 C006"},
        {"DMOV,H12345678,D0Z1", 0, 9, "A032 C078 C156 C034 C012 E170 C406 C000 C000"},
        {"DADD,H12345678,D0,D2", 0, 13, "A052 C078 C156 C034 C012 C170 C006 C000 C000 C174 C006 C000 C000"},
        {"SFTR,X0,M0,K16,K4", 0, 9, "A088 C200 C000 C200 C002 C010 C000 C004 C000"},
        {"DHSCS,K100,C235,I010", 0, 13, "A0D6 C064 C000 C000 C000 C11C C006 C000 C000 C410 C000 C000 C000"},
        {"DHSCR,K100,C235,C235", 0, 13, "A0DA C064 C000 C000 C000 C11C C006 C000 C000 C2EB C00E C000 C000"},
        {"DEMOV,E1.5,D0", 0, 9, "A1C2 C000 C200 C0C0 C03F C170 C006 C000 C000"},
        {"DEMOV,E1.5+2,D0", 0, 9, "A1C2 C000 C300 C016 C043 C170 C006 C000 C000"},
        {"DEMOV,E-1.5-3,D0", 0, 9, "A1C2 C0A6 C39B C0C4 C0BA C170 C006 C000 C000"},
        {"DEMOV,E1.5+,D0", 0, 9, "A1C2 C000 C300 C0C0 C03F C170 C006 C000 C000"},
        {"DEMOV,E1-50,D0", 0, 9, "A1C2 C000 C300 C000 C000 C170 C006 C000 C000"},
        {"DEMOV,E1+40,D0", 0, 0, nullptr},
        {"ASC ABC D0", 0, 11, "A130 C541 C542 C543 C520 C520 C520 C520 C520 C170 C006"},
        {"ASC A B D0", 0, 11, "A130 C541 C520 C542 C520 C520 C520 C520 C520 C170 C006"},
        {"ASC ABCDEFGH D0", 0, 11, nullptr},
        {"ASC ABCDEFGHI D0", 0, 0, nullptr},
        {"ASC ABCDEFGH  D0", 0, 0, nullptr},
        {"ASC,ABCDEFGH,D0", 0, 0, nullptr},
        {"ASC ABC ", 0, 0, nullptr},
        {"MBUS,D0,K1,D1,K2,K3", 0, 11, "A15C C170 C006 C001 C000 C172 C006 C002 C000 C003 C000"},
        {"STOREP,D0,F5,K1", 3, 7, "B190 C170 C006 C105 C200 C001 C000"},
        {"CJ,P65535", 0, 3, "A000 C3FF C0FF"},
        {"CJ,P65536", 0, 0, nullptr}, // a pointer has 16 bits
    };
    // In the E rows a trailing sign and number is a power of ten: E1.5+2 is 150, the
    // single-precision value 43160000, stored as 00 00 16 43. E1-50 underflows to zero and is
    // accepted, but E1+40 exceeds the range and is refused. ASC text is padded with blanks (20) to
    // eight characters, so the length stays 1 + 8 + 2 = 11; inner blanks belong to the text, which
    // makes "ABCDEFGH " nine characters and too long.
    CHECK_ENCODER_CASES(cases);
}

// The coil's number decides the preset width. Up to C199 the preset is 16 bits, giving 1 + 2 = 3
// words; from C200 it is 32 bits, giving 1 + 4 = 5, even for a small value such as K10. So
// K100000, which is 000186A0, fits C200 as A0 86 01 00, while K32768 is refused for T0.
TEST(StatementEncoder, TimerAndCounterCoilsTakeTheirPresetWidth) {
    // Numbers from 256 up move to another opcode and restart their low byte: T256 gives 9D00, and
    // C300 gives 9A2C because 300 - 256 = 44 = 2C.
    const EncodeCase cases[] = {
        {"OUT,T0,K10", 0, 3, "9C00 C00A C000"},
        {"OUT,T10,D0", 0, 3, "9C0A C170 C006"},
        {"OUT,T256,K10", 0, 3, "9D00 C00A C000"},
        {"OUT,C199,K10", 0, 3, "9EC7 C00A C000"},
        {"OUT,C255,K10", 0, 5, "9EFF C00A C000 C000 C000"},
        {"OUT,C200,K100000", 0, 5, "9EC8 C0A0 C086 C001 C000"},
        {"OUT,C300,K5", 5, 5, "9A2C C005 C000 C000 C000"},
        {"OUT,T5,W5", 5, 3, "9C05 C105 C100"},
        {"OUT,T5,W5", 0, 0, nullptr},
        {"OUT,T0,D0Z1", 0, 0, nullptr}, // a preset has one letter
        {"OUT,T0", 0, 0, nullptr},
        {"OUT,Y0,K10", 0, 0, nullptr},
        {"OUT,T0Z1,K10", 0, 0, nullptr},
        {"OUT,C512,K1", 5, 0, nullptr},
        {"OUT,T0,K32768", 0, 0, nullptr},
    };
    CHECK_ENCODER_CASES(cases);
}

// The compact form splits a 16-bit value into its top four bits, placed in the first word of a
// pair, and its low twelve bits in the second. K-1 is FFFF and becomes 920F CFFF. A 32-bit operand
// uses two pairs, low half first: K100000 has halves 86A0 and 0001, giving 9208 C6A0 and 9220
// C001.
TEST(StatementEncoder, CompactComparisonsAndMoves) {
    // Bit groups, indexed operands, V registers and W registers fall back to the function form, as
    // do the pulse comparisons, although MOVP stays compact. A counter source is compact up to
    // C234, but the destination C235 still is. DMOV becomes two loads and stores, the low half
    // going to D0 and the high half to D1 (C670, then C672).
    const EncodeCase cases[] = {
        {"LD=,K10,D0", 0, 5, "9200 C00A 9250 C670 0C1A"},
        {"LD=,K-1,D0", 0, 5, "920F CFFF 9250 C670 0C1A"},
        {"AND<=,T5,C10", 0, 5, "9210 C00A 9250 C414 0C2D"},
        {"OR>=,D0,H12", 0, 5, "9210 C670 9240 E012 0C4F"},
        {"LD<,C200,K0", 0, 5, "9210 C590 9240 C000 0C4A"},
        {"DLD=,K100000,D0", 0, 9, "9208 C6A0 9220 C001 9250 C670 9270 C672 0C1A"},
        {"DLD=,D0,H12345678", 0, 9, "9210 C670 9230 C672 9245 E678 9261 E234 0C1A"},
        {"LD=,K4M0,D0", 0, 5, "A380 C200 C102 C170 C006"}, // bit group: function form
        {"LD=,D0Z1,K1", 0, 5, "A380 E170 C406 C001 C000"},
        {"LD=,V0,K1", 0, 5, "A380 C1F2 C048 C001 C000"},
        {"LDP=,K10,D0", 0, 5, "B380 C00A C000 C170 C006"}, // pulse forms always
        {"DORP>=,D0,D2", 0, 9, "B3DA C170 C006 C000 C000 C174 C006 C000 C000"},
        {"MOV,K10,D0", 0, 5, "0EC4 9200 C00A 9380 C670"},
        {"MOV,D0,D1", 0, 5, "0EC4 9210 C670 9380 C672"},
        {"MOV,H1234,D0", 0, 5, "0EC4 9201 E234 9380 C670"},
        {"MOVP,T1,C2", 0, 5, "0FC4 9210 C002 9380 C404"},
        {"MOV,C234,D0", 0, 5, "0EC4 9210 C618 9380 C670"},
        {"MOV,C235,D0", 0, 5, "A030 C11C C006 C170 C006"}, // counter above 234
        {"MOV,K1,C235", 0, 5, "0EC4 9200 C001 9380 C61C"},
        {"MOV,K4X0,D0", 0, 5, "A030 C200 C100 C170 C006"},
        {"MOV,W0,D0", 5, 5, "A030 C100 C100 C170 C006"},
        {"DMOV,K100000,D0", 0, 9, "0EC8 9208 C6A0 9300 C670 9200 C001 9380 C672"},
        {"DMOVP,K-1,D0", 0, 9, "0FC8 920F CFFF 9300 C670 920F CFFF 9380 C672"},
        {"DMOV,D0,D2", 0, 9, "0EC8 9210 C670 9300 C674 9210 C672 9380 C676"},
    };
    CHECK_ENCODER_CASES(cases);
}

// The length limit shows in the first field: 15 characters give -2, while 14 are merely an unknown
// mnemonic, -1. The overlong operand in the MOV row gives 0 instead. Mnemonics are case-sensitive,
// and a trailing comma is refused even after a complete statement.
TEST(StatementEncoder, FieldsAndMnemonics) {
    const EncodeCase cases[] = {
        {"", 0, -2, nullptr},
        {"ABCDEFGHIJKLMNO", 0, -2, nullptr}, // a field of 15 characters
        {"ABCDEFGHIJKLMN", 0, -1, nullptr},
        {"XYZ,D0", 0, -1, nullptr},
        {"mov,K10,D0", 0, -1, nullptr},
        {"LD,X0,", 0, 0, nullptr},
        {"LD", 0, 0, nullptr},
        {"MOV,K10,D0,", 0, 0, nullptr},
        {"MOV,,D0", 0, 0, nullptr},
        {"MOV,K10,D0000000000000000", 0, 0, nullptr},
        {"AXTCTR,D0,D2,D4,D6", 0, 17, nullptr}, // the library binds AXTCTR to function 152
        {"AXJOG,D0,D2,M0,M1,D4", 0, 21, nullptr},
    };
    CHECK_ENCODER_CASES(cases);
    // Only the first word is compared. It is A000 plus four times the function number, plus 2 for
    // a 32-bit instruction: 4*152 = 608 = 260 hexadecimal, so AXTCTR gives A262. On a refusal
    // substr yields an empty string, which fails the check without throwing.
    EXPECT_EQ(EncodeInMode("AXTCTR,D0,D2,D4,D6", 5).words.substr(0, 4), "A262");
    EXPECT_EQ(EncodeInMode("AXJOG,D0,D2,M0,M1,D4", 5).words.substr(0, 4), "A266");
}

// Many rows stand beside one that differs in a single operand, so that the two enclose a limit.
// SORT takes a last operand equal to its third but not above it (K3 against K4 for three), ROTC
// likewise refuses K11 after K10, and SFTR refuses a fourth operand larger than the third. When
// changing a limit, keep the rows on both sides of it.
TEST(StatementEncoder, InstructionLimits) {
    // Timer and counter limits turn on the mode. In mode 3 ABSD takes C99 but not C220, in mode 4
    // C199 but not C200, and in mode 2 even C220; DABSD accepts the upper counters instead in
    // modes 3 and 4. DCLLM refuses C234 in mode 5 yet accepts it in mode 9, so its limit does not
    // cover every mode from 3 up.
    const EncodeCase cases[] = {
        {"SORT,D0,K10,K3,D100,K3", 5, 11, nullptr},
        {"SORT,D0,K10,K3,D100,K4", 5, 0, nullptr},
        {"SORT,D0,K33,K3,D100,K3", 5, 0, nullptr},
        {"ROTC,D0,K10,K10,M0", 5, 9, nullptr},
        {"ROTC,D0,K10,K11,M0", 5, 0, nullptr},
        {"SFTR,X0,M0,K16,K4", 5, 9, nullptr},
        {"SFTR,X0,M0,K4,K16", 5, 0, nullptr},
        {"SFTR,X0,M0,K1025,K4", 5, 0, nullptr},
        {"WSFR,D0,D10,K513,K4", 5, 0, nullptr},
        {"ZRST,M0,D10", 5, 0, nullptr},
        {"ZRST,M0,M10", 5, 5, nullptr},
        {"DHSCR,K100,C235,C236", 5, 0, nullptr},
        {"DHSCR,K100,C235,C235", 5, 13, nullptr},
        {"DHSCS,K100,C234,M0", 3, 0, nullptr},
        {"DHSCS,K100,C234,M0", 2, 13, nullptr},
        {"COIW,K0,D0,K2,K2", 5, 0, nullptr},
        {"COIW,K0,D0,K1,K2", 5, 9, nullptr},
        {"SDOW,K0,D0,D1,K4,K2", 5, 0, nullptr},
        {"SDOW,K0,D0,D1,K4,D2", 5, 11, nullptr},
        {"SDOW,K0,D0,D1,K3,D2", 5, 0, nullptr},
        {"DSDOW,K0,D0,D2,K2,D4", 5, 0, nullptr},
        {"BMOV,D0,D10,K513", 5, 0, nullptr},
        {"BMOV,D0,D10,H200", 5, 0, nullptr}, // H is no form of a count operand
        {"VRRD,H7,D0", 0, 5, nullptr},       // hexadecimal after H
        {"VRRD,H8,D0", 0, 0, nullptr},
        {"SDOW,K0,D0,D1,H4,D2", 5, 11, nullptr},
        {"ROR,D0,K17", 5, 0, nullptr},
        {"DROR,D0,K32", 5, 9, nullptr},
        {"SMOV,D0,K0,K1,D1,K1", 5, 0, nullptr},
        {"ANS,T200,K10,S900", 3, 0, nullptr},
        {"ANS,T199,K10,S899", 3, 0, nullptr},
        {"ANS,T199,K10,S900", 3, 7, nullptr},
        {"ANS,T200,K10,S0", 2, 7, nullptr},
        {"ABSD,D0,C99,M0,K4", 3, 9, nullptr},
        {"ABSD,D0,C220,M0,K4", 3, 0, nullptr},
        {"ABSD,D0,C199,M0,K4", 4, 9, nullptr},
        {"ABSD,D0,C200,M0,K4", 4, 0, nullptr},
        {"ABSD,D0,C220,M0,K4", 2, 9, nullptr},
        {"ABSD,D0,C0,M0,K65", 5, 0, nullptr},
        {"DABSD,D0,C99,M0,K4", 3, 0, nullptr},
        {"DABSD,D0,C220,M0,K4", 3, 17, nullptr},
        {"DABSD,D0,C199,M0,K4", 4, 0, nullptr},
        {"DABSD,D0,C200,M0,K4", 4, 17, nullptr},
        {"DCLLM,C234,D0,D2,Y0,M0", 5, 0, nullptr},
        {"DCLLM,C235,D0,D2,Y0,M0", 5, 21, nullptr},
        {"DCLLM,X0,D0,D2,Y0,M0", 5, 21, nullptr},
        {"DCLLM,C234,D0,D2,Y0,M0", 9, 21, nullptr},
        {"STMR,T200,K10,M0", 3, 0, nullptr},
        {"STMR,T0,K0,M0", 0, 0, nullptr},
        {"DSW,X0,Y0,D0,K3", 0, 0, nullptr},
    };
    CHECK_ENCODER_CASES(cases);
}

// A -1 means that the instruction does not exist in the mode, a 0 that the instruction exists but
// a device or number is out of range. STOREP shows the first in modes 0 to 2, and OUT,C256,K1 the
// second in modes 0 to 4.
TEST(StatementEncoder, ModesDecideDevicesAndInstructions) {
    struct ModeCase {
        const char* statement;
        // Indexed by the mode itself, so a further mode needs a longer array, another value in
        // each row and a new bound in the loop below.
        int32_t results[6]; // modes 0 to 5
    };
    const ModeCase cases[] = {
        {"LD,M1536", {2, 2, 0, 0, 0, 2}},
        {"LD,M8511", {2, 2, 2, 2, 2, 2}},
        {"LD,M7680", {0, 0, 0, 0, 0, 0}},
        {"LD,T40", {1, 1, 0, 0, 1, 1}},
        {"LD,T196", {1, 1, 1, 1, 1, 1}},
        {"LD,T256", {1, 1, 0, 0, 0, 1}},
        {"LD,C100", {1, 1, 0, 0, 1, 1}},
        {"LD,S1024", {2, 2, 0, 0, 0, 2}},
        {"MOV,D2048,D0", {5, 5, 0, 0, 0, 5}},
        {"MOV,D512,D0", {5, 5, 0, 0, 5, 5}},
        {"MOV,D8000,D0", {5, 5, 5, 5, 5, 5}},
        {"ADD,W10000,D0,D1", {0, 7, 0, 0, 0, 7}},
        {"ADD,W10001,D0,D1", {0, 0, 0, 0, 0, 7}},
        {"OUT,C256,K1", {0, 0, 0, 0, 0, 5}},
        {"OUT,C200,K1", {5, 5, 0, 0, 5, 5}},
        {"OUT,T256,K1", {3, 3, 0, 0, 0, 3}},
        {"OUT,T40,K1", {3, 3, 0, 0, 3, 3}},
        {"STOREP,D0,F5,K1", {-1, -1, -1, 7, 7, 7}},
        {"LOAD,F2000,D0,K1", {-1, -1, -1, 0, 0, 0}},
        {"ICIR,D0,D1,D2,M0,K2", {-1, -1, -1, -1, 11, 11}},
        {"FROM,K0,K0,D0,K1", {-1, -1, -1, 9, 9, 9}},
        {"PLSY,K10,K0,Y0", {7, 7, -1, 7, 7, 7}},
        {"LDP=,K10,D0", {5, 5, 5, -1, 5, 5}},
        {"VRRD,K0,D0", {5, 5, -1, -1, -1, -1}},
        {"DBALI", {-1, -1, -1, -1, -1, -1}},
        {"IA0", {-1, -1, -1, -1, -1, 1}},
    };
    for (const ModeCase& c : cases)
        for (int32_t mode = 0; mode <= 5; ++mode)
            EXPECT_EQ(EncodeInMode(c.statement, mode).result, c.results[mode])
                << c.statement << " in mode " << mode;
    // The address of W depends on the mode: in mode 1 the number is doubled, so W5 becomes 5*2 =
    // 0A, while mode 5 stores it as 05.
    EXPECT_EQ(EncodeInMode("ADD,W5,D0,D1", 1).words, "A050 C10A C100 C170 C006 C172 C006");
    EXPECT_EQ(EncodeInMode("ADD,W5,D0,D1", 5).words, "A050 C105 C100 C170 C006 C172 C006");
}

// An unlisted mode value is not refused as such. Instructions such as STOREP are still recognised,
// which is why it returns 0 and not the -1 of modes 0 to 2, but the F and W operands have no range
// here and the IA0 label is unknown.
TEST(StatementEncoder, ModeValuesOutsideTheFamiliesUseTheBaseRanges) {
    for (int32_t mode : {9, -1}) {
        EXPECT_EQ(EncodeInMode("ICIR,D0,D1,D2,M0,K2", mode).result, 11) << mode;
        EXPECT_EQ(EncodeInMode("STOREP,D0,F5,K1", mode).result, 0) << mode;
        EXPECT_EQ(EncodeInMode("LD,M1536", mode).result, 2) << mode;
        EXPECT_EQ(EncodeInMode("ADD,W5,D0,D1", mode).result, 0) << mode;
        EXPECT_EQ(EncodeInMode("IA0", mode).result, -1) << mode;
    }
    // Above 5 counts as "modes 3 and above" for the instruction limits.
    EXPECT_EQ(EncodeInMode("DHSCS,K100,C234,M0", 9).result, 0);
    // A negative mode counts as below 3, so C234 is accepted here just as in mode 2.
    EXPECT_EQ(EncodeInMode("DHSCS,K100,C234,M0", -1).result, 13);
}

// A bit group must fit as a whole, not just its first bit. K4 spans 16 bits: X360 is 240 and ends
// at 255, the last X, while X370 is 248 and would end at 263. In the same way M8496 ends at 8511,
// M7664 at 7679 and S4080 at 4095, and one step higher is refused.
TEST(OperandChecks, ConstantsGroupsIndexesAndFloats) {
    // In 32-bit instructions Z is accepted as an index but V is not: DMOV,D0Z1 passes and
    // DADD,D0V1 fails. A float needs a digit or a sign before its point, so E-.5 passes where E.5
    // does not.
    const EncodeCase cases[] = {
        {"ADD,K-32768,D0,D1", 0, 7, nullptr},
        {"ADD,K32767,D0,D1", 0, 7, nullptr},
        {"ADD,K32768,D0,D1", 0, 0, nullptr},
        {"ADD,K0000001,D0,D1", 0, 0, nullptr}, // more than six characters
        {"ADD,K,D0,D1", 0, 0, nullptr},
        {"ADD,K-,D0,D1", 0, 0, nullptr},
        {"ADD,K1-,D0,D1", 0, 0, nullptr},
        {"ADD,-K1,D0,D1", 0, 0, nullptr},
        {"DMOV,K-2147483648,D0", 0, 9, nullptr},
        {"DMOV,K2147483647,D0", 0, 9, nullptr},
        {"DMOV,K-2147483649,D0", 0, 0, nullptr},
        {"DMOV,K-9999999999,D0", 0, 0, nullptr},
        {"DMOV,K2147483648,D0", 0, 0, nullptr},
        {"DMOV,K00000000001,D0", 0, 0, nullptr},
        {"MOV,HFFFF,D0", 0, 5, nullptr},
        {"MOV,H10000,D0", 0, 0, nullptr},
        {"MOV,Hffff,D0", 0, 0, nullptr},
        {"MOV,H,D0", 0, 0, nullptr},
        {"DMOV,HFFFFFFFF,D0", 0, 9, nullptr},
        {"DMOV,H100000000,D0", 0, 0, nullptr},
        {"MOV,H10Z1,D0", 0, 0, nullptr}, // a two-letter operand beginning with H
        {"MOV,K4X360,D0", 0, 5, nullptr},
        {"MOV,K4X370,D0", 0, 0, nullptr},
        {"MOV,K4M8496,D0", 0, 5, nullptr},
        {"MOV,K4M8497,D0", 0, 0, nullptr},
        {"MOV,K4M7664,D0", 0, 5, nullptr},
        {"MOV,K4M7665,D0", 0, 0, nullptr},
        {"MOV,K4S4080,D0", 0, 5, nullptr},
        {"MOV,K4S4081,D0", 0, 0, nullptr},
        {"MOV,K5M0,D0", 0, 0, nullptr},
        {"MOV,K0M0,D0", 0, 0, nullptr},
        {"DMOV,K9M0,D0", 0, 0, nullptr},
        {"DMOV,K8M0,D0", 0, 9, nullptr},
        {"MOV,K4M1536,D0", 2, 0, nullptr}, // the first bit must exist in the mode
        {"ADD,D0V15,D0,D1", 0, 7, nullptr},
        {"ADD,D0V16,D0,D1", 0, 0, nullptr},
        {"ADD,D0Z,D0,D1", 0, 0, nullptr},
        {"DADD,D0V1,D2,D4", 0, 0, nullptr},
        {"DMOV,K8X0V1,D2", 0, 0, nullptr},
        {"DMOV,D0Z1,D2", 0, 9, nullptr},
        {"ADD,X0,D0,D1", 0, 0, nullptr},
        {"ADD,M0,D0,D1", 0, 0, nullptr},
        {"MOV,D0,K4X0", 0, 0, nullptr},
        {"MOV,D0,K4Y0Z1", 0, 5, nullptr},
        {"MOV,D0M1,D1", 0, 0, nullptr},
        {"MOV,D0,K10", 0, 0, nullptr},
        {"DEMOV,E1.5E2,D0", 0, 0, nullptr},
        {"DEMOV,E.5,D0", 0, 0, nullptr},
        {"DEMOV,E1.2.3,D0", 0, 0, nullptr},
        {"DEMOV,E-.5,D0", 0, 9, nullptr},
        {"DEMOV,E1.5+2+3,D0", 0, 0, nullptr},
        {"DEMOV,E1.5Z1,D0", 0, 0, nullptr},
        {"DHSCS,K100,C235,I005", 0, 13, nullptr},
        {"DHSCS,K100,C235,I060", 0, 13, nullptr},
        {"DHSCS,K100,C235,I070", 0, 0, nullptr},
        {"DHSCS,K100,C235,I000010", 0, 0, nullptr},
        // A range operand is a 16-bit word: a constant that does not fit
        // is refused rather than cut to its low 16 bits.
        {"DECO,K32767,M0,K4", 0, 7, nullptr},
        {"DECO,K40000,M0,K4", 0, 0, nullptr},
        {"DECO,H10000,M0,K4", 0, 0, nullptr},
        {"MC,N07,M0", 0, 0, nullptr},
        {"MC,N8,M0", 0, 0, nullptr},
        {"MC,N7,M100", 0, 3, "9F02 C007 C264"},
        {"MC,N0,X0", 0, 0, nullptr},
    };
    CHECK_ENCODER_CASES(cases);
}

} // namespace
} // namespace qv::test

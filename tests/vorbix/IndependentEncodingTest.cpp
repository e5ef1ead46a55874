// Code words worked out by hand from the code-word rules, one case per
// operand class and range boundary, and the text those words decode to.
// A round trip through the library cannot catch a coding that is wrong in
// both directions; these cases fix the words themselves.
#include "VorbixCalls.h"

#include <gtest/gtest.h>
#include <string>

namespace qv::test {
namespace {

// Decoded text: nullptr when it is the statement's blank form, kSkipDecode
// when the words are not decoded here.
constexpr const char* kSkipDecode = "-";

struct Case {
    const char* statement;
    int32_t mode;
    int32_t result;
    const char* words;
    const char* decoded = nullptr;
};

int32_t StepsInMode(const std::string& statement, int32_t mode) {
    ModeScope scope(mode);
    return GetInstSetNum(statement.c_str());
}

void IndependentEncodingCheckCases(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        const std::string where = std::string("'") + c->statement + "' in mode " + std::to_string(c->mode);
        const Encoded e = EncodeInMode(c->statement, c->mode);
        EXPECT_EQ(e.result, c->result) << where;
        EXPECT_EQ(StepsInMode(c->statement, c->mode), c->result) << where << " (step count)";
        if (c->result < 1) continue;
        EXPECT_EQ(e.words, c->words) << where;
        if (c->decoded == kSkipDecode) continue;
        const Decoded d = DecodeWords(c->words);
        EXPECT_EQ(d.result, 0) << where << " decoding " << c->words;
        EXPECT_EQ(d.text, c->decoded ? std::string(c->decoded) : BlankForm(c->statement))
            << where << " decoding " << c->words;
    }
}

#define CHECK_ENCODING_CASES(table) IndependentEncodingCheckCases(std::begin(table), std::end(table))

TEST(IndependentEncoding, BitDevicesOfBasicInstructions) {
    const Case cases[] = {
        // Contacts: one word 2000-7000 + bit address up to 0xFFF, else
        // 9020-9070 and C000 + address. X and Y numbers are octal and decode
        // with three octal digits.
        {"LD,X17", 0, 1, "200F", "LD X017"},
        {"LDI,Y377", 0, 1, "31FF"},
        {"AND,M1535", 0, 1, "47FF"},
        {"ANI,S1023", 0, 1, "5BFF"},
        {"OR,T0", 0, 1, "6C00"},
        {"ORI,C0", 0, 1, "7E00"},
        {"LD,M8255", 0, 1, "2FFF"},
        {"ANI,T256", 0, 1, "5D00"},
        {"LDI,M7679", 0, 2, "9030 F4FF"}, // M1536 up: 0x1D00 + (n - 1536)
        {"AND,S4095", 0, 2, "9040 DCFF"}, // S1024 up: 0x1100 + (n - 1024)
        {"ORI,M8511", 0, 2, "9070 D0FF"}, // M8000 up: 0x0F00 + (n - 8000)
        {"OR,C511", 5, 2, "9060 F5FF"},   // C256 up: 0x3500 + (n - 256)
        {"LD,X400", 0, 0, nullptr},
        {"LD,Y378", 0, 0, nullptr},
        {"LD,M8512", 0, 0, nullptr},
        {"LD,S4096", 0, 0, nullptr},
        {"LD,T512", 0, 0, nullptr},
        {"LD,C256", 0, 0, nullptr},
        {"LD,X0Z1", 0, 0, nullptr},
        {"LD,D0", 0, 0, nullptr},
        // Edge contacts: always two words, 9120-9170.
        {"LDP,Y7", 0, 2, "9120 C107", "LDP Y007"},
        {"LDF,M8000", 0, 2, "9130 CF00"},
        {"ANDP,T511", 0, 2, "9140 CDFF"},
        {"ANDF,C255", 0, 2, "9150 CEFF"},
        {"ORP,M1536", 0, 2, "9160 DD00"},
        {"ORF,C256", 5, 2, "9170 F500"},
        // OUT: 8000 + address for Y, M0-M1535, M8000-M8255; 9080 for the
        // other M; 9808 for S. OUTI always 9090.
        {"OUT,Y377", 0, 1, "81FF"},
        {"OUT,M1535", 0, 1, "87FF"},
        {"OUT,M8256", 0, 2, "9080 D000"},
        {"OUT,M7679", 0, 2, "9080 F4FF"},
        {"OUT,S4095", 0, 2, "9808 DCFF"},
        {"OUT,M0,K10", 0, 0, nullptr},
        {"OUTI,Y0", 0, 2, "9090 C100", "OUTI Y000"},
        {"OUTI,M8511", 0, 2, "9090 D0FF"},
        // SET 1000 / RST 1800 + address for Y and M0-M1535 only; 9010 / 9018
        // for the other M (M8000 included); 9809 / 980A for S; RST of T or
        // C 9F00; RST of a register 9F01 and its operand words.
        {"SET,Y377", 0, 1, "11FF"},
        {"SET,M1535", 0, 1, "17FF"},
        {"SET,M1536", 0, 2, "9010 DD00"},
        {"SET,M8511", 0, 2, "9010 D0FF"},
        {"SET,S4095", 0, 2, "9809 DCFF"},
        {"SET,T0", 0, 0, nullptr},
        {"RST,Y377", 0, 1, "19FF"},
        {"RST,M1535", 0, 1, "1FFF"},
        {"RST,M8000", 0, 2, "9018 CF00"},
        {"RST,M7679", 0, 2, "9018 F4FF"},
        {"RST,S1024", 0, 2, "980A D100"},
        {"RST,T511", 0, 2, "9F00 CDFF"},
        {"RST,C256", 5, 2, "9F00 F500"},
        {"RST,D8511", 0, 3, "9F01 C1EE C048"},
        {"RST,V15", 0, 3, "9F01 C12E C049"},
        {"RST,W5", 5, 3, "9F01 C105 C100"},
        {"RST,W5", 0, 0, nullptr},
        {"RST,K4M0", 0, 0, nullptr},
        // PLS 9180, PLF 91A0 (Y or M); STL 9800 (S).
        {"PLS,Y377", 0, 2, "9180 C1FF"},
        {"PLF,M8511", 0, 2, "91A0 D0FF"},
        {"PLS,X0", 0, 0, nullptr},
        {"STL,S4095", 0, 2, "9800 DCFF"},
        {"STL,M0", 0, 0, nullptr},
        // MC 9F02, C000 + nesting level, C000 + address (Y or M); MCR 9F03.
        {"MC,N7,Y0", 0, 3, "9F02 C007 C100", "MC N7 Y000"},
        {"MC,N3,M8000", 0, 3, "9F02 C003 CF00"},
        {"MC,N0,M7679", 0, 3, "9F02 C000 F4FF"},
        {"MC,N0,S0", 0, 0, nullptr},
        {"MCR,N0", 0, 2, "9F03 C000"},
        {"MCR,N8", 0, 0, nullptr},
        // Block and stack words 0800 + k.
        {"ORB", 0, 1, "0801"},
        {"MPS", 0, 1, "0802"},
        {"MRD", 0, 1, "0803"},
        {"MPP", 0, 1, "0804"},
        {"INV", 0, 1, "0805"},
        {"JCS", 0, 1, "0806"},
    };
    CHECK_ENCODING_CASES(cases);
}

TEST(IndependentEncoding, TimerAndCounterCoils) {
    const Case cases[] = {
        // 9C + n (T0-T255), 9D + n - 256 (T256-T511), 9E + n (C0-C255),
        // 9A + n - 256 (C256-C511); a 16-bit preset for timers and C0-C199,
        // a 32-bit one from C200 on.
        {"OUT,T255,K32767", 0, 3, "9CFF C0FF C07F"},
        {"OUT,T511,H7FFF", 0, 3, "9DFF C0FF C17F"},
        {"OUT,T0,K-1", 0, 3, "9C00 C0FF C0FF"},
        {"OUT,C0,D8511", 0, 3, "9E00 C1EE C048"},
        {"OUT,C199,HFFFF", 0, 3, "9EC7 C0FF C1FF"},
        {"OUT,C199,K40000", 0, 0, nullptr},
        {"OUT,C200,K40000", 0, 5, "9EC8 C040 C09C C000 C000"},
        {"OUT,C200,K-2147483648", 0, 5, "9EC8 C000 C000 C000 C080"},
        {"OUT,C220,D0", 0, 5, "9EDC C170 C006 C000 C000"},
        {"OUT,C255,H12345678", 0, 5, "9EFF C078 C156 C034 C012"},
        {"OUT,C511,K2147483647", 5, 5, "9AFF C0FF C0FF C0FF C07F"},
        // W presets: word value 2n in mode 1.
        {"OUT,T0,W10", 1, 3, "9C00 C114 C100", kSkipDecode},
        {"OUT,T0,W10", 0, 0, nullptr},
        {"OUT,T0,E1.5", 0, 0, nullptr},
        {"OUT,T0,KK", 0, 0, nullptr},
    };
    CHECK_ENCODING_CASES(cases);
}

TEST(IndependentEncoding, WordDevicesAndIndexes) {
    const Case cases[] = {
        // Word operand: C1 + low byte of the word address, C0 + high byte.
        // T 2n; C0-C199 0x400 + 2n; C200-C255 0x270 + 4n; C256 up
        // 0x4BA0 + 4n; D 0x670 + 2n; Z 0x48F0 + 4n; V 0x48F2 + 4n.
        {"ADD,T511,C199,C200", 0, 7, "A050 C1FE C003 C18E C005 C190 C005"},
        {"ADD,C255,V15,Z0", 0, 7, "A050 C16C C006 C12E C049 C1F0 C048"},
        {"ADD,C256,C511,D8511", 5, 7, "A050 C1A0 C04F C19C C053 C1EE C048"},
        // W subtype 1 (word value n in mode 5, 2n in mode 1), F subtype 2.
        {"SUB,W32767,W0,D0", 5, 7, "A054 C1FF C17F C100 C100 C170 C006"},
        {"SUB,W10000,D0,D1", 1, 7, "A054 C120 C14E C170 C006 C172 C006", kSkipDecode},
        {"LOAD,F1999,D0,K1", 4, 7, "A194 C1CF C207 C170 C006 C001 C000"},
        {"LOADP,F0,D0,K1", 3, 7, "B194 C100 C200 C170 C006 C001 C000"},
        // Index: first digit D for V, E for Z; index number in bits 13-10
        // of the second word.
        {"ADD,D10V15,T5Z3,C5V1", 0, 7, "A050 D184 FC06 E10A CC00 D10A C404"},
        {"DADD,D0Z15,K-5Z1,D2Z0", 0, 13, "A052 E170 FC06 C000 C000 E0FB C4FF C0FF C0FF E174 C006 C000 C000"},
        {"MOV,W0Z1,D0", 5, 5, "A030 E100 C500 C170 C006"},
        {"MOV,K4M0V15,D0", 0, 5, "A030 D200 FD02 C170 C006"},
        {"SFTR,X10Z2,M100V3,K16,K4", 0, 9, "A088 E208 C800 D264 CC02 C010 C000 C004 C000",
         "SFTR X010Z2 M100V3 K16 K4"},
        {"ALT,M0V1", 0, 3, "A108 D200 C402"},
        {"ALTP,M0", 0, 3, "B108 C200 C002"},
        // A bit operand of a 32-bit instruction takes a Z index only.
        {"DHSCS,K100,C235,M0Z1", 0, 13, "A0D6 C064 C000 C000 C000 C11C C006 C000 C000 E200 C402 C000 C000"},
        {"DHSCS,K100,C235,M0V1", 0, 0, nullptr},
        // An indexed H constant is written only where a range operand takes
        // it; a word operand refuses an H text with an index letter.
        {"DECO,H10Z1,M0,K4", 0, 7, "A0A4 E010 C500 C200 C002 C004 C000"},
        {"MOV,H7FFFV3,D0", 0, 0, nullptr},
    };
    CHECK_ENCODING_CASES(cases);
}

TEST(IndependentEncoding, ConstantsAndBitGroups) {
    const Case cases[] = {
        // K: the two's-complement bytes in C0 words; H the same with the
        // second word's subtype 1. The decoder drops leading zeros.
        {"ADD,K32767,K-32768,D0", 0, 7, "A050 C0FF C07F C000 C080 C170 C006"},
        {"ADD,H0,HFFFF,D0", 0, 7, "A050 C000 C100 C0FF C1FF C170 C006"},
        {"ADD,H00FF,K0,D0", 0, 7, "A050 C0FF C100 C000 C000 C170 C006", "ADD HFF K0 D0"},
        {"ADD,K007,K-0,D0", 0, 7, "A050 C007 C000 C000 C000 C170 C006", "ADD K7 K0 D0"},
        {"ADD,H00FFF,D0,D1", 0, 0, nullptr}, // five hexadecimal digits
        {"ADD,K+5,D0,D1", 0, 0, nullptr},
        {"DADD,K2147483647,K-2147483648,D0", 0, 13,
         "A052 C0FF C0FF C0FF C07F C000 C000 C000 C080 C170 C006 C000 C000"},
        {"DADD,HFFFFFFFF,H0,D0", 0, 13, "A052 C0FF C1FF C0FF C0FF C000 C100 C000 C000 C170 C006 C000 C000"},
        {"DADD,K0000000001,H0000FFFF,D0", 0, 13,
         "A052 C001 C000 C000 C000 C0FF C1FF C000 C000 C170 C006 C000 C000", "DADD K1 HFFFF D0"},
        // Bit group: C2 + low byte of the first bit's address, then C000 +
        // 64 * size + address / 256; a 32-bit operand adds C000 C000.
        {"MOV,K1X0,D0", 0, 5, "A030 C200 C040 C170 C006", "MOV K1X000 D0"},
        {"MOV,K2Y10,D0", 0, 5, "A030 C208 C081 C170 C006", "MOV K2Y010 D0"},
        {"MOV,K3M100,D0", 0, 5, "A030 C264 C0C2 C170 C006"},
        {"MOV,K4S20,D0", 0, 5, "A030 C214 C108 C170 C006"},
        {"MOV,K4M1536,D0", 0, 5, "A030 C200 C11D C170 C006"},
        {"MOV,K2S1024,D0", 0, 5, "A030 C200 C091 C170 C006"},
        {"MOV,K1X374,D0", 0, 5, "A030 C2FC C040 C170 C006"}, // ends at 256
        {"MOV,K4Y374,D0", 0, 0, nullptr},
        {"MOV,K4S4093,D0", 0, 0, nullptr},
        {"DMOV,K5M0,D0", 0, 9, "A032 C200 C142 C000 C000 C170 C006 C000 C000"},
        {"DMOV,K6Y0,D0", 0, 9, "A032 C200 C181 C000 C000 C170 C006 C000 C000", "DMOV K6Y000 D0"},
        {"DMOV,K7S0,D0", 0, 9, "A032 C200 C1C8 C000 C000 C170 C006 C000 C000"},
        {"DMOV,K8M8000,D0", 0, 9, "A032 C200 C20F C000 C000 C170 C006 C000 C000"},
        {"DMOV,K8M8480,D0", 0, 9, "A032 C2E0 C210 C000 C000 C170 C006 C000 C000"},
        {"DMOV,D0,K8Y0", 0, 9, "A032 C170 C006 C000 C000 C200 C201 C000 C000", "DMOV D0 K8Y000"},
        // A count operand takes a bit group too.
        {"SFTR,X0,M0,K4M0,K4", 0, 9, "A088 C200 C000 C200 C002 C200 C102 C004 C000", "SFTR X000 M0 K4M0 K4"},
    };
    CHECK_ENCODING_CASES(cases);
}

TEST(IndependentEncoding, FloatingPointConstants) {
    const Case cases[] = {
        // The IEEE single bytes from the least significant, subtype 2 in
        // the second word, 3 when written with a signed exponent. The
        // decimal text keeps six significant digits.
        {"DEMOV,E0,D0", 0, 9, "A1C2 C000 C200 C000 C000 C170 C006 C000 C000"},
        {"DEMOV,E-1,D0", 0, 9, "A1C2 C000 C200 C080 C0BF C170 C006 C000 C000"},
        {"DEMOV,E0.1,D0", 0, 9, "A1C2 C0CD C2CC C0CC C03D C170 C006 C000 C000"},
        {"DEMOV,E123.456,D0", 0, 9, "A1C2 C079 C2E9 C0F6 C042 C170 C006 C000 C000"},
        {"DEMOV,E100000,D0", 0, 9, "A1C2 C000 C250 C0C3 C047 C170 C006 C000 C000"},
        {"DEMOV,E-1234567,D0", 0, 9, "A1C2 C038 C2B4 C096 C0C9 C170 C006 C000 C000", "DEMOV E-1234570 D0"},
        {"DEMOV,E10000000000,D0", 0, 9, "A1C2 C0F9 C202 C015 C050 C170 C006 C000 C000"},
        {"DEMOV,E1.0+10,D0", 0, 9, "A1C2 C0F9 C302 C015 C050 C170 C006 C000 C000"},
        {"DEMOV,E2.5-3,D0", 0, 9, "A1C2 C00A C3D7 C023 C03B C170 C006 C000 C000"},
        {"DEMOV,E3.4+38,D0", 0, 9, "A1C2 C09E C3C9 C07F C07F C170 C006 C000 C000"},
        {"DEMOV,E-3.4+38,D0", 0, 9, "A1C2 C09E C3C9 C07F C0FF C170 C006 C000 C000"},
        {"DEMOV,E1.5-,D0", 0, 9, "A1C2 C000 C300 C0C0 C03F C170 C006 C000 C000", "DEMOV E1.5+0 D0"},
        {"DEMOV,E1+39,D0", 0, 0, nullptr},
        {"DEMOV,E.,D0", 0, 0, nullptr},
        {"DEMOV,E-,D0", 0, 0, nullptr},
        {"DMOV,E1.5,D0", 0, 0, nullptr}, // no E in the operand's devices
        {"DEADD,E1.5,K10,D0", 0, 13, "A1E2 C000 C200 C0C0 C03F C00A C000 C000 C000 C170 C006 C000 C000"},
        {"DECMP,E-0.5,D0,M0", 0, 13, "A1BA C000 C200 C000 C0BF C170 C006 C000 C000 C200 C002 C000 C000"},
        {"DSIN,E1.5,D0", 0, 9, "A20A C000 C200 C0C0 C03F C170 C006 C000 C000"},
    };
    CHECK_ENCODING_CASES(cases);
}

TEST(IndependentEncoding, PointersInterruptsAndLabels) {
    const Case cases[] = {
        // Pointer operand: C3 + low byte, C0 + high byte.
        {"CJ,P0", 0, 3, "A000 C300 C000"},
        {"CJP,P255", 0, 3, "B000 C3FF C000"},
        {"CALL,P4095", 0, 3, "A004 C3FF C00F"},
        {"CJ,P63Z15", 0, 3, "A000 E33F FC00"},
        {"CALLP,P127V0", 0, 3, "B004 D37F C000"},
        // Interrupt operand of a 32-bit instruction: C4 + the decimal
        // digits read as hexadecimal digits, three C000 words after.
        {"DHSCS,K100,C235,I0", 0, 13, "A0D6 C064 C000 C000 C000 C11C C006 C000 C000 C400 C000 C000 C000",
         "DHSCS K100 C235 I000"},
        {"DHSCS,K100,C235,I8", 0, 13, "A0D6 C064 C000 C000 C000 C11C C006 C000 C000 C408 C000 C000 C000",
         "DHSCS K100 C235 I008"},
        {"DHSCS,K100,C235,I20", 0, 13, "A0D6 C064 C000 C000 C000 C11C C006 C000 C000 C420 C000 C000 C000",
         "DHSCS K100 C235 I020"},
        {"DHSCS,K100,C235,I011", 0, 0, nullptr},
        // Labels: P 9000 C000 + n; I0-I9 0100 + n; I10-I60 0500 + n / 10;
        // I100-I599 0100 + 16 * hundreds + units; I6nn-I8nn 0200-0400 + nn;
        // IA0-ID1 (mode 5) 01, letter, digit.
        {"P0", 0, 2, "9000 C000"},
        {"P0255", 0, 2, "9000 C0FF", "P255"},
        {"I5", 0, 1, "0105", "I005"},
        {"I05", 0, 1, "0105", "I005"},
        {"I9", 0, 1, "0109", "I009"},
        {"I10", 0, 1, "0501", "I010"},
        {"I20", 0, 1, "0502", "I020"},
        {"I50", 0, 1, "0505", "I050"},
        {"I100", 0, 1, "0110"},
        {"I201", 0, 1, "0121"},
        {"I601", 0, 1, "0201"},
        {"I699", 0, 1, "0263"},
        {"I700", 0, 1, "0300"},
        {"I899", 0, 1, "0463"},
        {"IB1", 5, 1, "01B1", "IB01"},
        {"IC0", 5, 1, "01C0", "IC00"},
        {"ID0", 5, 1, "01D0", "ID00"},
        {"IB1", 4, -1, nullptr},
    };
    CHECK_ENCODING_CASES(cases);
}

TEST(IndependentEncoding, AscText) {
    const Case cases[] = {
        // A130, eight C5 words of the characters (blank-filled), then the
        // destination as a 16-bit operand. The decoder joins the four
        // two-character operands into one text, filling blanks included.
        {"ASC 12345678 T0", 0, 11, "A130 C531 C532 C533 C534 C535 C536 C537 C538 C100 C000"},
        {"ASC A D0", 0, 11, "A130 C541 C520 C520 C520 C520 C520 C520 C520 C170 C006", "ASC A        D0"},
        {"ASC ab12 C0", 0, 11, "A130 C561 C562 C531 C532 C520 C520 C520 C520 C100 C004", "ASC ab12     C0"},
        {"ASC ABC D0Z1", 0, 11, "A130 C541 C542 C543 C520 C520 C520 C520 C520 E170 C406",
         "ASC ABC      D0Z1"},
        {"ASC ABC W0", 0, 0, nullptr},
    };
    CHECK_ENCODING_CASES(cases);
}

TEST(IndependentEncoding, ComparisonContacts) {
    const Case cases[] = {
        // Compact form: per 16-bit half a prefix 9200 (+0x10 device, +0x20
        // high half, +0x40 second operand, + top four bits) and a value word
        // C000 (E000 for H) + low twelve bits; then 0C + relation (1 =, 2 >,
        // 4 <) + kind (A LD, C AND, E OR; +1 negated).
        {"LD<>,D0,D1", 0, 5, "9210 C670 9250 C672 0C1B"},
        {"LD>,T0,T511", 0, 5, "9210 C000 9250 C3FE 0C2A"},
        {"LD<=,C0,K0", 0, 5, "9210 C400 9240 C000 0C2B"},
        {"LD>=,K1,H8000", 0, 5, "9200 C001 9248 E000 0C4B"},
        {"AND=,D8511,K-32768", 0, 5, "9214 C8EE 9248 C000 0C1C"},
        {"AND<>,C200,C255", 0, 5, "9210 C590 9250 C66C 0C1D"},
        {"AND<,H0,D0", 0, 5, "9200 E000 9250 C670 0C4C"},
        {"AND>=,K5,D0", 0, 5, "9200 C005 9250 C670 0C4D"},
        {"OR=,K0,K0", 0, 5, "9200 C000 9240 C000 0C1E"},
        {"OR<>,C199,K-32768", 0, 5, "9210 C58E 9248 C000 0C1F"},
        {"OR>,D0,K100", 0, 5, "9210 C670 9240 C064 0C2E"},
        {"OR<=,T1,T2", 0, 5, "9210 C002 9250 C004 0C2F"},
        {"OR<,D0,D1", 0, 5, "9210 C670 9250 C672 0C4E"},
        {"DLD<>,K-2147483648,D8511", 0, 9, "9200 C000 9228 C000 9254 C8EE 9274 C8F0 0C1B"},
        {"DLD<=,K70000,D0", 0, 9, "9201 C170 9220 C001 9250 C670 9270 C672 0C2B"},
        {"DAND>=,HFFFFFFFF,D0", 0, 9, "920F EFFF 922F EFFF 9250 C670 9270 C672 0C4D"},
        {"DOR<,C200,K-1", 0, 9, "9210 C590 9230 C592 924F CFFF 926F CFFF 0C4E"},
        {"DLD>,T0,C256", 5, 9, "9210 C000 9230 C002 9254 CFA0 9274 CFA2 0C2A"},
        // Function form (index, bit group, W): function numbers 224-246,
        // bit 1 for D; pulse forms always, with bit 12.
        {"LD<>,K4M0,D0", 0, 5, "A390 C200 C102 C170 C006"},
        {"AND<,W0,K1", 5, 5, "A3A8 C100 C100 C001 C000"},
        {"OR>=,D0Z1,K1", 0, 5, "A3D8 E170 C406 C001 C000"},
        {"DLD=,D0Z1,K1", 0, 9, "A382 E170 C406 C000 C000 C001 C000 C000 C000"},
        {"DAND<>,K8M0,D0", 0, 9, "A3B2 C200 C202 C000 C000 C170 C006 C000 C000"},
        {"LDP<>,D0,D1", 0, 5, "B390 C170 C006 C172 C006"},
        {"ANDP>=,K1,D0", 0, 5, "B3B8 C001 C000 C170 C006"},
        {"ORP<,T0,C0", 0, 5, "B3C8 C100 C000 C100 C004"},
        {"ORP=,K1,K2", 0, 5, "B3C0 C001 C000 C002 C000"},
        {"DLDP>,K100000,D0", 0, 9, "B386 C0A0 C086 C001 C000 C170 C006 C000 C000"},
        {"DANDP<=,D0,D2", 0, 9, "B3B6 C170 C006 C000 C000 C174 C006 C000 C000"},
        {"DORP<>,D0,D2", 0, 9, "B3D2 C170 C006 C000 C000 C174 C006 C000 C000"},
    };
    CHECK_ENCODING_CASES(cases);
}

TEST(IndependentEncoding, Moves) {
    const Case cases[] = {
        // Compact move: 0EC4 / 0FC4 (pulse) / 0EC8 / 0FC8 (32-bit), load pair
        // 9200 or 9210 (device), store pair 9380 (last) or 9300 (first of a
        // 32-bit move); the high halves follow the low ones.
        {"MOV,K32767,D0", 0, 5, "0EC4 9207 CFFF 9380 C670"},
        {"MOV,K-32768,D0", 0, 5, "0EC4 9208 C000 9380 C670"},
        {"MOVP,K-32768,T511", 0, 5, "0FC4 9208 C000 9380 C3FE"},
        {"MOV,K10,D8511", 0, 5, "0EC4 9200 C00A 9384 C8EE"},
        {"MOV,K10,C256", 5, 5, "0EC4 9200 C00A 9384 CFA0"},
        {"MOV,C234,C235", 0, 5, "0EC4 9210 C618 9380 C61C"},
        {"DMOV,K70000,D0", 0, 9, "0EC8 9201 C170 9300 C670 9200 C001 9380 C672"},
        {"DMOV,C200,D0", 0, 9, "0EC8 9210 C590 9300 C670 9210 C592 9380 C672"},
        {"DMOVP,H12345678,C235", 0, 9, "0FC8 9205 E678 9300 C61C 9201 E234 9380 C61E"},
        // Function form A030 / A032: an index register, index or bit group
        // destination, a W source, a counter source above C234.
        {"MOV,K1,V0", 0, 5, "A030 C001 C000 C1F2 C048"},
        {"MOV,D0,D1Z1", 0, 5, "A030 C170 C006 E172 C406"},
        {"MOV,D0,K4Y0", 0, 5, "A030 C170 C006 C200 C101", "MOV D0 K4Y000"},
        {"DMOV,W0,D0", 5, 9, "A032 C100 C100 C000 C000 C170 C006 C000 C000"},
        {"DMOV,C235,D0", 0, 9, "A032 C11C C006 C000 C000 C170 C006 C000 C000"},
        {"MOV,C256,D0", 5, 5, "A030 C1A0 C04F C170 C006"},
    };
    CHECK_ENCODING_CASES(cases);
}

TEST(IndependentEncoding, FourAndFiveOperands) {
    const Case cases[] = {
        // Operands in catalogue order; bit operands of 32-bit forms and the
        // T and C of a bit operand are coded by their bit address.
        {"SMOV,D0,K4,K2,D1,K3", 0, 11, "A034 C170 C006 C004 C000 C002 C000 C172 C006 C003 C000"},
        {"ZCP,K10,K20,D0,M0", 0, 9, "A02C C00A C000 C014 C000 C170 C006 C200 C002"},
        {"DZCP,K10,K20,D0,M0", 0, 17,
         "A02E C00A C000 C000 C000 C014 C000 C000 C000 C170 C006 C000 C000 C200 C002 C000 C000"},
        {"RS,D0,K10,D10,K5,K1", 0, 11, "A140 C170 C006 C00A C000 C184 C006 C005 C000 C001 C000"},
        {"DHSZ,K10,K20,C235,M0", 0, 17,
         "A0DE C00A C000 C000 C000 C014 C000 C000 C000 C11C C006 C000 C000 C200 C002 C000 C000"},
        {"TCMP,K10,K20,K30,D0,M0", 5, 11, "A280 C00A C000 C014 C000 C01E C000 C170 C006 C200 C002"},
        {"AXJOG,D0,D2,T0,C0,D4", 0, 21,
         "A266 C170 C006 C000 C000 C174 C006 C000 C000 C200 C00C C000 C000 C200 C00E C000 C000 C178 C006 "
         "C000 C000"},
        {"DPPMI,D0,D2,D4,M0,M1", 5, 21,
         "A322 C170 C006 C000 C000 C174 C006 C000 C000 C178 C006 C000 C000 C200 C002 C000 C000 C201 C002 "
         "C000 C000"},
        {"DCWI,D0,D2,D4,D6,D8", 5, 21,
         "A32A C170 C006 C000 C000 C174 C006 C000 C000 C178 C006 C000 C000 C17C C006 C000 C000 C180 C006 "
         "C000 C000"},
    };
    CHECK_ENCODING_CASES(cases);
}

TEST(IndependentEncoding, ModesRefuseDevicesAndInstructions) {
    struct ModeCase {
        const char* statement;
        int32_t results[6]; // modes 0 to 5
    };
    const ModeCase cases[] = {
        // Device ranges.
        {"LD,S1023", {1, 1, 1, 1, 1, 1}},
        {"LD,S4095", {2, 2, 0, 0, 0, 2}},
        {"STL,S1024", {2, 2, 0, 0, 0, 2}},
        {"LD,M7679", {2, 2, 0, 0, 0, 2}},
        {"LD,T39", {1, 1, 1, 1, 1, 1}},
        {"LD,T195", {1, 1, 0, 0, 1, 1}},
        {"LD,T255", {1, 1, 1, 1, 1, 1}},
        {"LD,T511", {1, 1, 0, 0, 0, 1}},
        {"LD,C99", {1, 1, 1, 1, 1, 1}},
        {"LD,C219", {1, 1, 0, 0, 1, 1}},
        {"LD,C220", {1, 1, 1, 1, 1, 1}},
        {"LD,C511", {0, 0, 0, 0, 0, 2}},
        {"MOV,D511,D0", {5, 5, 5, 5, 5, 5}},
        {"MOV,D2047,D0", {5, 5, 0, 0, 5, 5}},
        {"MOV,D7999,D0", {5, 5, 0, 0, 0, 5}},
        {"MOV,D8511,D0", {5, 5, 5, 5, 5, 5}},
        {"MOV,K1,D8512", {0, 0, 0, 0, 0, 0}},
        {"MOV,K4M1536,D0", {5, 5, 0, 0, 0, 5}},
        {"MOV,K4S1024,D0", {5, 5, 0, 0, 0, 5}},
        {"MOV,D0,K4M7664", {5, 5, 0, 0, 0, 5}},
        {"ADD,W0,D0,D1", {0, 7, 0, 0, 0, 7}},
        {"DSIN,W0,D0", {0, 9, 0, 0, 0, 9}},
        {"OUT,T0,W5", {0, 3, 0, 0, 0, 3}},
        {"LOAD,F1999,D0,K1", {-1, -1, -1, 7, 7, 7}},
        {"LOADP,F0,D0,K1", {-1, -1, -1, 7, 7, 7}},
        // Timer and counter coils.
        {"OUT,T195,K1", {3, 3, 0, 0, 3, 3}},
        {"OUT,T196,K1", {3, 3, 3, 3, 3, 3}},
        {"OUT,T255,K1", {3, 3, 3, 3, 3, 3}},
        {"OUT,C99,K1", {3, 3, 3, 3, 3, 3}},
        {"OUT,C100,K1", {3, 3, 0, 0, 3, 3}},
        {"OUT,C219,K1", {5, 5, 0, 0, 5, 5}},
        {"OUT,C220,K1", {5, 5, 5, 5, 5, 5}},
        // Limits that depend on the mode.
        {"DHSZ,K10,K20,C234,M0", {17, 17, 17, 0, 0, 0}},
        {"INCD,D0,C100,M0,K4", {9, 9, 0, 0, 9, 9}},
        {"ABSD,D0,C100,M0,K4", {9, 9, 0, 0, 9, 9}},
        {"DABSD,D0,C219,M0,K4", {17, 17, 0, 0, 17, 17}},
        {"STMR,T199,K10,M0", {7, 7, 7, 7, 7, 7}},
        {"STMR,T200,K10,M0", {7, 7, 7, 0, 0, 0}},
        {"ANS,T0,K10,S899", {7, 7, 7, 0, 0, 0}},
        {"DCLLM,C200,D0,D2,Y0,M0", {-1, -1, -1, -1, 0, 0}},
        // Exclusion lists.
        {"TCMP,K10,K20,K30,D0,M0", {11, 11, -1, 11, 11, 11}},
        {"ZRN,K10,K1,X0,Y0", {9, 9, -1, 9, 9, 9}},
        {"PWM,K10,K5,Y0", {7, 7, -1, 7, 7, 7}},
        {"DANDP<=,D0,D2", {9, 9, 9, -1, 9, 9}},
        {"ORP>=,K1,D0", {5, 5, 5, -1, 5, 5}},
        {"EPSC,K0,K1,K2,D0", {9, 9, -1, -1, -1, -1}},
        {"VRSCP,K0,D0", {5, 5, -1, -1, -1, -1}},
        {"DTLK,K0", {3, 3, -1, -1, -1, -1}},
        {"TEXTP,D0,D1,K0", {7, 7, -1, -1, -1, -1}},
        {"TEXT,D0,D1,K0", {-1, -1, -1, -1, -1, -1}},
        {"DTLK2,D0,D1,K0", {7, 7, 7, 7, 7, 7}},
        {"IRGR,D0,D1,D2,D3,K2", {-1, -1, -1, -1, 11, 11}},
        {"SLCH,K0", {-1, -1, -1, -1, 3, 3}},
        {"CSFO,X0,D0,D1,M0", {-1, -1, -1, -1, 9, 9}},
        {"DPPMI,D0,D2,D4,M0,M1", {-1, -1, -1, -1, 21, 21}},
        {"DCWI,D0,D2,D4,D6,D8", {-1, -1, -1, -1, -1, 21}},
    };
    for (const ModeCase& c : cases)
        for (int32_t mode = 0; mode <= 5; ++mode) {
            EXPECT_EQ(EncodeInMode(c.statement, mode).result, c.results[mode])
                << c.statement << " in mode " << mode;
            EXPECT_EQ(StepsInMode(c.statement, mode), c.results[mode]) << c.statement << " in mode " << mode;
        }
    // Other mode values: no exclusion list, mode 0 ranges, no W or F, and
    // "modes 3 and above" for the limits only above 5.
    const ModeCase others[] = {
        // results[0] for mode 9, results[1] for mode -1
        {"DCLLM,C200,D0,D2,Y0,M0", {21, 21}},
        {"DHSZ,K10,K20,C234,M0", {0, 17}},
        {"STMR,T200,K10,M0", {0, 7}},
        {"LOAD,F1999,D0,K1", {0, 0}},
        {"DSIN,W0,D0", {0, 0}},
        {"LD,C511", {0, 0}},
        {"LD,T511", {1, 1}},
    };
    for (const ModeCase& c : others) {
        EXPECT_EQ(EncodeInMode(c.statement, 9).result, c.results[0]) << c.statement << " in mode 9";
        EXPECT_EQ(EncodeInMode(c.statement, -1).result, c.results[1]) << c.statement << " in mode -1";
    }
}

TEST(IndependentDecoding, WordsTheEncoderNeverWrites) {
    struct DecodeCase {
        const char* words;
        int32_t result;
        const char* text;
    };
    const DecodeCase cases[] = {
        {"1100", 0, "SET Y000"}, // one-word SET / RST of any address below 0x800
        {"1A00", 0, "RST M0"},
        {"1000", -1, kUntouched.c_str()}, // but an input is neither set nor reset
        {"1800", -1, kUntouched.c_str()},
        {"0150", 0, "I500"},
        {"0160", -2, kUntouched.c_str()},
        {"01E0", -2, kUntouched.c_str()},
        {"0200", 0, "I600"},
        {"9A00 C005 C000 C000 C000", 0, "OUT C256 K5"},
        {"91A5 C100", 0, "PLF Y000"}, // the last digit of PLS / PLF is not examined
        {"9187 C200", 0, "PLS M0"},
        {"9808 D000", 0, "OUT M8256"},
        {"9809 C200", 0, "SET M0"},
        {"9F00 C200", 0, "RST M0"},
        {"9F01 C10A C200", -1, kUntouched.c_str()}, // F is no register RST clears
        {"9F02 C007 C264", 0, "MC N7 M100"},        // the level is the fourth digit
        {"9F02 C00F C264", -1, kUntouched.c_str()},
        {"9F03 C0A7", 0, "MCR N7"},
        // Interrupt operand: I00 / I0 / I and the value in lower-case
        // hexadecimal, a statement only for the counter interrupts' numbers.
        {"A0D6 C064 C000 C000 C000 C11C C006 C000 C000 C41A C000 C000 C000", -1, kUntouched.c_str()},
        {"A0D6 C064 C000 C000 C000 C11C C006 C000 C000 C400 C001 C000 C000", -1, kUntouched.c_str()},
        // The third digit of a move header is not examined.
        {"0E04 9200 C00A 9380 C670", 0, "MOV K10 D0"},
        {"0F08 9205 E678 9300 C670 9201 E234 9380 C672", 0, "DMOVP H12345678 D0"},
        {"B032 C00A C000 C000 C000 C170 C006 C000 C000", 0, "DMOVP K10 D0"},
        // Operand words that have no text make no statement.
        {"9280 C00A 9250 C670 0C1A", -2, kUntouched.c_str()},
        {"A060 C00A C200", -2, kUntouched.c_str()},
        {"A030 C410 C000 C170 C006", -2, kUntouched.c_str()},
        {"A032 C30A C000 C000 C000 C170 C006 C000 C000", -2, kUntouched.c_str()},
        {"A030 C30A C000 C170 C006", -1, kUntouched.c_str()}, // MOV P10 D0
        {"A030 C10A C300 C170 C006", 0, "MOV W10 D0"},        // odd sub-kind: W
        {"A020 D00A C400", 0, "FOR K10V1"},
    };
    for (const DecodeCase& c : cases) {
        const Decoded d = DecodeWords(c.words);
        EXPECT_EQ(d.result, c.result) << c.words;
        EXPECT_EQ(d.text, c.text) << c.words;
    }
}

} // namespace
} // namespace qv::test

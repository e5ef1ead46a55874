// Every catalogue form, in every mode that offers it, with operands of every
// allowed device letter at its range limits, constants at their width's
// limits, index registers, bit groups and floats: encoding and decoding give
// the statement back.
#include "VorbixCalls.h"
#include "vorbix/ExclusionLists.h"
#include "vorbix/VorbixCatalogue.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qv::test {
namespace {

using vorbix::OperandRule;

// One operand spelling and the text expected back. Both strings are equal for the candidates built
// below, so a new entry must already be spelled as the decoder prints it, or carry a different
// decoded text.
struct Candidate {
    std::string text;
    std::string decoded; // what the decoder writes for it
};

// The device list is text such as "X,Y,M,S"; searching for a single letter works because the
// commas never match one.
bool Listed(const OperandRule& r, char letter) {
    return r.devices.find(letter) != std::string_view::npos;
}

// Valid for 0 to 511, since a larger number would push the first character past '7'. For example
// 248 gives 3, then 31 % 8 = 7, then 0: "370".
std::string Octal3(int n) {
    return std::string(1, char('0' + n / 64)) + char('0' + n / 8 % 8) + char('0' + n % 8);
}

// Device numbers at the limits of a mode's ranges.
std::vector<int> Numbers(char letter, int32_t mode) {
    const bool small = mode == 2 || mode == 3;
    switch (letter) {
    case 'M':
        return (small || mode == 4) ? std::vector{0, 1535, 8000, 8511} : std::vector{0, 7679, 8000, 8511};
    case 'S':
        return (small || mode == 4) ? std::vector{0, 900, 1023} : std::vector{0, 900, 4095};
    case 'T':
        return small ? std::vector{0, 39, 196, 255} : mode == 4 ? std::vector{0, 255} : std::vector{0, 511};
    case 'C':
        // Both sides of the switch from 16-bit to 32-bit counters are covered: 99 and 220 here,
        // 199 and 200 in the other modes. CheckCoils relies on this to try both preset widths.
        if (small) return {0, 99, 220, 255};
        return mode == 5 ? std::vector{0, 199, 200, 256, 511} : std::vector{0, 199, 200, 255};
    case 'D':
        if (small) return {0, 511, 8000, 8511};
        return mode == 4 ? std::vector{0, 2047, 8000, 8511} : std::vector{0, 8511};
    case 'V':
    case 'Z':
        return {0, 15};
    case 'W':
        // An empty list means that the mode gets no candidates for this letter. Callers simply
        // loop over nothing, and WordCandidates also tests for it before adding an indexed W.
        return mode == 1 ? std::vector{0, 10000} : mode == 5 ? std::vector{0, 32767} : std::vector<int>{};
    case 'F':
        return (mode >= 3 && mode <= 5) ? std::vector{0, 1999} : std::vector<int>{};
    // X and Y also end here; AddBitDevices supplies their limits itself.
    default:
        return {};
    }
}

std::string DeviceText(char letter, int n) {
    return std::string(1, letter) + (letter == 'X' || letter == 'Y' ? Octal3(n) : std::to_string(n));
}

// W n, stored as 2n in mode 1, reads back as W n there too.
Candidate Device(char letter, int n, const std::string& suffix = "") {
    const std::string text = DeviceText(letter, n) + suffix;
    return {text, text};
}

void AddBitDevices(const OperandRule& r, int32_t mode, std::vector<Candidate>& out) {
    for (char l : std::string("XYMSTC")) {
        if (!Listed(r, l)) continue;
        if (l == 'X' || l == 'Y') {
            // X and Y numbers are octal, so the literal 0377 is 255 and is printed as "X377".
            out.push_back(Device(l, 0));
            out.push_back(Device(l, 0377));
        } else {
            for (int n : Numbers(l, mode))
                out.push_back(Device(l, n));
        }
    }
}

std::vector<Candidate> BitCandidates(const OperandRule& r, int32_t mode) {
    std::vector<Candidate> c;
    AddBitDevices(r, mode, c);
    const int32_t kind = r.operandKind;
    if (kind == OperandKind::Bit || kind == OperandKind::Bit32) {
        // One device is enough to carry the index register forms. The order of preference matters
        // only when several letters are listed.
        const char first = Listed(r, 'M') ? 'M' : Listed(r, 'Y') ? 'Y' : Listed(r, 'X') ? 'X' : 'S';
        c.push_back(Device(first, 0, "Z1"));
        // The 32-bit kind is tried with Z alone, and BasicBit gets no index at all.
        if (kind == OperandKind::Bit) c.push_back(Device(first, 0, "V15"));
    }
    if (Listed(r, 'I')) {
        for (const char* i : {"I000", "I005", "I010", "I060"})
            c.push_back({i, i});
    }
    return c;
}

// The order of the pushes matters: CheckForm starts from the first candidate of each operand, so
// plain devices come before constants, groups and indexed forms. Moving a special form to the
// front changes the base statement that the other operands are tested against.
std::vector<Candidate> WordCandidates(const OperandRule& r, int32_t mode) {
    using namespace OperandKind;
    const int32_t kind = r.operandKind;
    const bool is32 = kind == Word32 || kind == Word32NoIndex;
    const bool indexed = kind == Word16 || kind == Word32 || kind == Range16;
    std::vector<Candidate> c;
    // T and C stand here for their current values as words, which is why the single-bit block
    // below leaves them out.
    for (char l : std::string("DTCVZWF"))
        if (Listed(r, l))
            for (int n : Numbers(l, mode))
                c.push_back(Device(l, n));
    // Single bits are word operands of the kinds without bit groups.
    if (kind == Word16NoIndex || kind == Word32NoIndex || kind == Range16) {
        std::vector<Candidate> bits;
        // A made-up rule listing all four bit letters; AddBitDevices reads only the device list,
        // so the zero fields have no effect. The loop below then keeps the letters that the real
        // rule allows.
        AddBitDevices(OperandRule{0, 0, 0, "X,Y,M,S", 0}, mode, bits);
        for (const Candidate& b : bits)
            if (Listed(r, b.text[0])) c.push_back(b);
    }
    // The last two constants are the ends of the signed range, -32768 and 32767 or their 32-bit
    // counterparts. The small values come first so that the base search meets them early.
    if (Listed(r, 'K')) {
        for (const char* k :
             is32 ? std::vector<const char*>{"K1", "K2", "K4", "K0", "K-2147483648", "K2147483647"}
                  : std::vector<const char*>{"K1", "K2", "K4", "K0", "K-32768", "K32767"})
            c.push_back({k, k});
    }
    // H is no one-letter form of the 16- and 32-bit operands without index.
    if (Listed(r, 'H') && kind != Word16NoIndex && kind != Word32NoIndex) {
        for (const char* h : is32 ? std::vector<const char*>{"H0", "HFFFFFFFF", "H1A2B3C4D"}
                                  : std::vector<const char*>{"H0", "HFFFF", "HABCD"})
            c.push_back({h, h});
    }
    // The decoded text is compared character by character, so these are spelled the way the
    // decoder prints a float, with at most seven significant digits and a signed exponent after
    // the mantissa.
    if (Listed(r, 'E'))
        for (const char* e :
             {"E1.5", "E-0.5", "E123.457", "E0", "E-0.001235", "E1.5+2", "E-1.5-3", "E1.234568+10"})
            c.push_back({e, e});
    if (Listed(r, 'P'))
        for (const char* p : {"P0", "P65535", "P10Z1", "P10V0"})
            c.push_back({p, p});
    // Bit groups where the group's device is listed.
    if (kind != Range16) {
        // The digit after K counts groups of four bits, so K4 fills 16 bits and K8 fills 32.
        // K4M8496 covers M8496 to M8511 and so ends exactly on the highest M in Numbers.
        const std::vector<std::pair<char, std::string>> groups =
            is32 ? std::vector<std::pair<char, std::string>>{{'M', "K8M0"},
                                                             {'X', "K8X000"},
                                                             {'Y', "K1Y370"},
                                                             {'S', "K2S1000"}}
                 : std::vector<std::pair<char, std::string>>{
                       {'M', "K4M0"}, {'X', "K1X000"}, {'Y', "K2Y010"}, {'S', "K3S1000"}, {'M', "K4M8496"}};
        for (const auto& [letter, g] : groups)
            if (Listed(r, letter)) c.push_back({g, g});
    }
    if (indexed) {
        if (Listed(r, 'D')) c.push_back({"D0Z1", "D0Z1"});
        // V appears only with 16-bit operands; the 32-bit ones are tried with Z alone.
        if (Listed(r, 'D') && !is32) c.push_back({"D10V15", "D10V15"});
        if (Listed(r, 'T')) c.push_back({"T5Z3", "T5Z3"});
        if (Listed(r, 'C') && !is32) c.push_back({"C5V1", "C5V1"});
        if (Listed(r, 'W') && !Numbers('W', mode).empty()) c.push_back(Device('W', 5, "Z2"));
        if (Listed(r, 'K')) c.push_back({"K-5Z15", "K-5Z15"});
        if (Listed(r, 'K') && !is32) c.push_back({"K10V1", "K10V1"});
        // A range operand takes no bit groups, so the indexed group is left out for it as well.
        if (Listed(r, 'M') && kind != Range16) c.push_back({"K4M0Z2", "K4M0Z2"});
    }
    return c;
}

// Chooses the generator by operand kind. A kind without a case of its own falls through to the
// word candidates, so a new bit-like kind must be added to the list here.
std::vector<Candidate> Candidates(const OperandRule& r, int32_t mode) {
    using namespace OperandKind;
    switch (r.operandKind) {
    case Nesting:
        return {{"N0", "N0"}, {"N7", "N7"}};
    case Bit:
    case Bit32:
    case BasicBit:
        return BitCandidates(r, mode);
    default:
        return WordCandidates(r, mode);
    }
}

// Operand positions whose instruction limits may refuse a candidate.
const std::set<std::pair<int32_t, int32_t>>& LimitedOperands() {
    // Built once, on first use. Each pair is an instruction code and an operand position counted
    // from 1.
    static const std::set<std::pair<int32_t, int32_t>> s = [] {
        std::set<std::pair<int32_t, int32_t>> t;
        // Adds every combination of its two lists: codes 130 and 131 with operands 2, 3 and 5 make
        // six pairs.
        auto add = [&](std::initializer_list<int32_t> codes, std::initializer_list<int32_t> ops) {
            for (int32_t c : codes)
                for (int32_t o : ops)
                    t.insert({c, o});
        };
        add({130, 131}, {2, 3, 5});
        add({136, 137, 138, 139, 140, 141}, {3});
        for (int32_t c = 194; c <= 209; ++c)
            add({c}, {2});
        add({210, 211, 212, 213, 214, 215, 216, 217}, {3, 4});
        add({218, 219, 220, 221}, {3});
        add({222, 223}, {1, 2});
        add({232, 233, 234, 235, 236, 237, 238, 239}, {3});
        add({240}, {1, 3});
        add({254}, {2});
        add({255}, {2, 3});
        add({256}, {3});
        add({265, 266, 267, 268}, {4});
        add({269, 270, 368}, {2, 4});
        add({271}, {2});
        add({272}, {1, 2});
        add({275}, {4});
        add({276}, {2, 3});
        add({277}, {2, 3, 5});
        add({282}, {4});
        add({285}, {3});
        add({286}, {4});
        add({292, 293, 294, 295, 296, 297}, {3});
        add({298, 299, 300, 301}, {1});
        add({397}, {3, 4});
        add({398, 399, 401, 402, 455, 456}, {5});
        add({400}, {4});
        add({407}, {1});
        add({429}, {4, 5});
        add({430}, {4});
        return t;
    }();
    // An entry only permits a refusal; it does not demand one. A listed operand that does encode
    // must still survive the round trip, while a refusal at an unlisted position fails the test.
    return s;
}

struct Statement {
    std::string text;     // comma form
    std::string expected; // decoded blank form
};

// Builds both texts side by side: MOV with K1 and D0 gives "MOV,K1,D0" to encode and "MOV K1 D0"
// to expect. The pointers are only read during the call, so the candidates need to live no longer
// than that.
Statement Compose(std::string_view mnemonic, const std::vector<const Candidate*>& ops) {
    Statement s{std::string(mnemonic), std::string(mnemonic)};
    for (const Candidate* c : ops) {
        s.text += "," + c->text;
        s.expected += " " + c->decoded;
    }
    return s;
}

struct Tally {
    int checked = 0;
};

// The ASSERT leaves only this function, so a statement that does not encode is reported and the
// caller carries on with the next one.
void CheckRoundTrip(const Statement& s, int32_t mode, Tally& tally) {
    const Encoded e = EncodeInMode(s.text, mode);
    ASSERT_GE(e.result, 1) << s.text << " in mode " << mode;
    ModeScope scope(mode); // the decoder checks its text in the same mode
    const Decoded d = DecodeWords(e.words);
    EXPECT_EQ(d.result, 0) << s.text << " in mode " << mode << ": " << e.words;
    EXPECT_EQ(d.text, s.expected) << s.text << " in mode " << mode << ": " << e.words;
    // Counts statements that reached the decoder, including any whose comparison failed.
    ++tally.checked;
}

// OUT with Y, M, S alone and with timers and counters and their presets.
void CheckCoils(int32_t mode, Tally& tally) {
    const OperandRule coil = vorbix::VxOperandTable[vorbix::FindOperandRule(28, 1)];
    for (const Candidate& c : Candidates(coil, mode)) {
        // Only timers and counters take a preset, so other coils are complete with one operand.
        if (c.text[0] != 'T' && c.text[0] != 'C') {
            CheckRoundTrip(Compose("OUT", {&c}), mode, tally);
            continue;
        }
        // Counters from C200 upwards take a 32-bit preset: C199 is paired with K32767 at most,
        // C200 with K2147483647.
        const bool is32 = c.text[0] == 'C' && std::stoi(c.text.substr(1)) >= 200;
        // This rule is written by hand so that WordCandidates can produce the presets at the width
        // just chosen.
        const OperandRule preset{28, 2, 0, "K,H,D,W", is32 ? 32 : 16};
        for (const Candidate& p : Candidates(preset, mode)) {
            // The search starts at position 1 to skip the device letter itself, and so drops
            // indexed forms such as D0Z1 and K-5Z15.
            if (p.text.find_first_of("VZ", 1) != std::string::npos) continue; // a preset has one letter
            CheckRoundTrip(Compose("OUT", {&c, &p}), mode, tally);
        }
    }
}

void CheckAsc(int32_t mode, Tally& tally) {
    const OperandRule dest = vorbix::VxOperandTable[vorbix::FindOperandRule(287, 2)];
    for (const char* text : {"ABCDEFGH", "abcdefgh", "AB CD EF", "0123+-*/"})
        for (const Candidate& d : Candidates(dest, mode)) {
            // Compose cannot be used here: the character string follows a blank instead of a
            // comma, and may itself contain blanks, as "AB CD EF" does. Letter case must come back
            // unchanged too.
            const std::string s = std::string("ASC ") + text + " " + d.text;
            CheckRoundTrip({s, std::string("ASC ") + text + " " + d.decoded}, mode, tally);
        }
}

// One instruction form in one mode: a base statement that encodes, then
// every candidate of every operand in turn.
void CheckForm(const vorbix::MnemonicRow& row, int32_t mode, Tally& tally) {
    std::vector<std::vector<Candidate>> cands;
    for (int32_t p = 1; p <= row.operandCount; ++p) {
        // The rule index must be checked before it is used, because a negative result would index
        // outside the operand table.
        const int32_t r = vorbix::FindOperandRule(row.code, p);
        ASSERT_GE(r, 0) << row.mnemonic;
        cands.push_back(Candidates(vorbix::VxOperandTable[r], mode));
        // RST is a basic instruction: one device, no constant, group or index.
        if (row.code == 21) std::erase_if(cands.back(), [](const Candidate& c) { return c.text[0] == 'K'; });
        // An empty list would break the code below, which reads element 0 of every operand's
        // candidates.
        ASSERT_FALSE(cands.back().empty()) << row.mnemonic << " operand " << p << " in mode " << mode;
    }
    std::vector<size_t> pick(cands.size(), 0);
    // Builds the statement in which operand p uses candidate i and all others keep their current
    // pick. SIZE_MAX matches no operand position and therefore yields the base itself.
    auto statement = [&](size_t p, size_t i) {
        std::vector<const Candidate*> ops;
        for (size_t k = 0; k < cands.size(); ++k)
            ops.push_back(&cands[k][k == p ? i : pick[k]]);
        return Compose(row.mnemonic, ops);
    };
    auto encodes = [&](const Statement& s) { return EncodeInMode(s.text, mode).result >= 1; };
    // The base: the first candidates, or the first that satisfy the limits.
    for (int round = 0; round < 3 && !encodes(statement(SIZE_MAX, 0)); ++round)
        for (size_t p = 0; p < cands.size(); ++p)
            for (size_t i = 0; i < cands[p].size(); ++i)
                if (encodes(statement(p, i))) {
                    // The pick is stored at once, so the operands after p are tried next to the
                    // new choice. The break keeps the earliest candidate that works.
                    pick[p] = i;
                    break;
                }
    const Statement base = statement(SIZE_MAX, 0);
    // Without a working base, a refusal in the loop below could come from any operand, and the
    // check against the limits would mean nothing.
    ASSERT_TRUE(encodes(base)) << "no statement of " << row.mnemonic << " encodes in mode " << mode << ": "
                               << base.text;
    CheckRoundTrip(base, mode, tally);
    for (size_t p = 0; p < cands.size(); ++p)
        for (size_t i = 0; i < cands[p].size(); ++i) {
            // Only one operand differs from the base, so a refusal can be blamed on position p.
            const Statement s = statement(p, i);
            const Encoded e = EncodeInMode(s.text, mode);
            if (e.result >= 1) {
                CheckRoundTrip(s, mode, tally);
                continue;
            }
            // Here p counts from 0 but the limit table counts from 1, so the third operand of code
            // 240 is looked up as {240, 3}.
            EXPECT_TRUE(LimitedOperands().count({row.code, int32_t(p + 1)}))
                << s.text << " is refused (" << e.result << ") in mode " << mode;
        }
}

TEST(RoundTrip, EveryCatalogueFormInEveryModeThatOffersIt) {
    Tally tally;
    for (int32_t mode = 0; mode <= 5; ++mode) {
        for (const vorbix::MnemonicRow& row : vorbix::VxMnemonicTable) {
            // A non-negative result means that the mode does not offer the mnemonic. The bare name
            // must then be refused with -1, and no operands are tried.
            if (vorbix::LookupExcluded(mode, row.mnemonic) >= 0) {
                EXPECT_EQ(EncodeInMode(std::string(row.mnemonic), mode).result, -1)
                    << row.mnemonic << " " << mode;
                continue;
            }
            // These two codes need their own checks: the number of operands of OUT depends on its
            // device, and ASC carries a character string. The remaining rows follow the general
            // path.
            if (row.code == 28)
                CheckCoils(mode, tally);
            else if (row.code == 287)
                CheckAsc(mode, tally);
            else
                CheckForm(row, mode, tally);
        }
    }
    // Stores the count in the test report, where a sudden drop shows that candidates or forms have
    // gone missing even though everything passes.
    RecordProperty("statements", tally.checked);
}

TEST(RoundTrip, Labels) {
    // Unlike the operand candidates, some labels change on the way: interrupt numbers come back
    // padded to three digits, so I5 returns as I005 and I60 as I060.
    const Statement labels[] = {
        {"P0", "P0"},     {"P255", "P255"}, {"I000", "I000"}, {"I5", "I005"},   {"I009", "I009"},
        {"I010", "I010"}, {"I60", "I060"},  {"I100", "I100"}, {"I501", "I501"}, {"I600", "I600"},
        {"I699", "I699"}, {"I705", "I705"}, {"I899", "I899"},
    };
    Tally tally;
    for (int32_t mode = 0; mode <= 5; ++mode)
        for (const Statement& s : labels)
            CheckRoundTrip(s, mode, tally);
    for (const char* s : {"IA00", "IB01", "IC00", "ID01"})
        CheckRoundTrip({s, s}, 5, tally);
}

} // namespace
} // namespace qv::test

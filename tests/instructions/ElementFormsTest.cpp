/*
 * Compares the table of mnemonic forms with an expectation built here by hand, with the
 * instruction catalogue and with the elements created from it. Groups() and ExpectedForms() expand
 * base mnemonics into all their spellings, and the table must match that set in both directions.
 * The later tests feed the table's texts to CreateElementByMnemonic and use CreateElementOfType as
 * the reference for class, code and default mnemonic. Where a type code has no class yet, they
 * expect null or skip the entry, so the table may be ahead of the classes.
 */
#include "instructions/ElementForms.h"
#include "core/catalogue/InstrCatalogue.h"
#include "instructions/CreateElementByMnemonic.h"
#include "instructions/CreateElementOfType.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace qv {
namespace {

// The classes a mnemonic names, by the forms they accept, written out
// independently of the table's own rows.
struct ClassGroup {
    // Turns one base mnemonic into all the spellings its class accepts, so a group states its rule
    // once and its classes list just a base name and a type code.
    std::vector<std::string> (*forms)(const std::string& base);
    std::vector<std::pair<const char*, int32_t>> classes;
};

std::vector<std::string> BaseOnly(const std::string& b) {
    return {b};
}
std::vector<std::string> WithPulse(const std::string& b) {
    return {b, b + "P"};
}
std::vector<std::string> With32Bit(const std::string& b) {
    return {b, "D" + b};
}
// For MOV this gives MOV, DMOV, MOVP and DMOVP: the 32-bit mark goes in front, the pulse mark at
// the end.
std::vector<std::string> WithBoth(const std::string& b) {
    return {b, "D" + b, b + "P", "D" + b + "P"};
}

// The D or P in some base names belongs to the name and is no form mark: DEMOV sits under
// WithPulse and yields DEMOV and DEMOVP, while TEXTP sits under BaseOnly and yields itself alone.
// Moving a class to another group changes the number of forms the table must hold.
const std::vector<ClassGroup>& Groups() {
    static const std::vector<ClassGroup> groups = {
        {BaseOnly,
         {{"SRET", 2},     {"IRET", 3},    {"EI", 4},      {"DI", 5},      {"FEND", 6},    {"FOR", 8},
          {"NEXT", 9},     {"ANS", 46},    {"MTR", 52},    {"DHSCS", 53},  {"DHSCR", 54},  {"DHSZ", 55},
          {"PWM", 58},     {"IST", 60},    {"INCD", 63},   {"TTMR", 64},   {"STMR", 65},   {"RAMP", 67},
          {"ROTC", 68},    {"SORT", 69},   {"DSW", 72},    {"SEGL", 74},   {"ARWS", 75},   {"ASC", 76},
          {"PR", 77},      {"RS", 80},     {"MBUS", 87},   {"PID", 88},    {"PG", 155},    {"DTLK", 190},
          {"RMIO", 191},   {"TEXTP", 192}, {"DTLK2", 193}, {"MC", 70008},  {"MCR", 70009}, {"PLS", 70011},
          {"PLF", 70012},  {"SET", 70013}, {"RST", 70014}, {"STL", 70015}, {"RET", 70016}, {"SMCS", 70017},
          {"SMCR", 70018}, {"JCS", 70019}, {"JCR", 70020}, {"END", 70021}}},
        {WithPulse,
         {{"CJ", 0},      {"CALL", 1},    {"WDT", 7},     {"SMOV", 13},   {"BMOV", 15},    {"SFTR", 34},
          {"SFTL", 35},   {"WSFR", 36},   {"WSFL", 37},   {"SFWR", 38},   {"SFRD", 39},    {"ZRST", 40},
          {"DECO", 41},   {"ENCO", 42},   {"REF", 50},    {"ALT", 66},    {"SEGD", 73},    {"ASCI", 82},
          {"HEX", 83},    {"CCD", 84},    {"VRRD", 85},   {"VRSC", 86},   {"EPSC", 89},    {"DECMP", 110},
          {"DEZCP", 111}, {"DEMOV", 112}, {"DEBCD", 118}, {"DEBIN", 119}, {"DEADD", 120},  {"DESUB", 121},
          {"DEMUL", 122}, {"DEDIV", 123}, {"DEXP", 124},  {"DLOGE", 125}, {"DLOG10", 126}, {"DESQR", 127},
          {"DENEG", 128}, {"DSIN", 130},  {"DCOS", 131},  {"DTAN", 132},  {"DASIN", 133},  {"DACOS", 134},
          {"DATAN", 135}, {"DRAD", 136},  {"DDEG", 137},  {"TCMP", 160},  {"TZCP", 161},   {"TADD", 162},
          {"TSUB", 163},  {"TRD", 166},   {"TWR", 167},   {"CRC", 188}}},
        {With32Bit,
         {{"SPD", 56},
          {"PLSY", 57},
          {"PLSR", 59},
          {"ABSD", 62},
          {"TKY", 70},
          {"HKY", 71},
          {"ZRN", 156},
          {"PLSV", 157},
          {"DRVI", 158},
          {"DRVA", 159}}},
        {WithBoth,
         {{"CMP", 10},   {"ZCP", 11},  {"MOV", 12},  {"CML", 14}, {"FMOV", 16}, {"XCH", 17},  {"BCD", 18},
          {"BIN", 19},   {"ADD", 20},  {"SUB", 21},  {"MUL", 22}, {"DIV", 23},  {"INC", 24},  {"DEC", 25},
          {"NEG", 29},   {"ROR", 30},  {"ROL", 31},  {"RCR", 32}, {"RCL", 33},  {"SUM", 43},  {"BON", 44},
          {"MEAN", 45},  {"ANR", 47},  {"SQR", 48},  {"FLT", 49}, {"SER", 61},  {"PRUN", 81}, {"INT", 129},
          {"SWAP", 147}, {"GRY", 170}, {"GBIN", 171}}},
    };
    return groups;
}

// readAs stays empty except for the AND and OR spellings of a comparison, where it names the LD
// form they are read as.
struct ExpectedForm {
    int32_t typeCode;
    std::string readAs;
};

// Assignment through operator[] would silently overwrite a spelling produced twice. The fixed
// count of 342 in the table test still exposes that, because the expected map would then be
// smaller than the table and leave an extra form.
std::map<std::string, ExpectedForm> ExpectedForms() {
    std::map<std::string, ExpectedForm> expected;
    for (const ClassGroup& group : Groups())
        for (const auto& [base, code] : group.classes)
            for (const std::string& form : group.forms(base))
                expected[form] = {code, ""};
    // These three classes can't come from a group helper, since their 32-bit form replaces the
    // leading W by D instead of adding a D: WAND becomes DAND, not DWAND.
    for (const char* form : {"WAND", "DAND", "WANDP", "DANDP"})
        expected[form] = {26, ""};
    for (const char* form : {"WOR", "DOR", "WORP", "DORP"})
        expected[form] = {27, ""};
    for (const char* form : {"WXOR", "DXOR", "WXORP", "DXORP"})
        expected[form] = {28, ""};
    const std::pair<const char*, int32_t> comparisons[] = {{"=", 224},  {">", 225},  {"<", 226},
                                                           {"<>", 228}, {"<=", 229}, {">=", 230}};
    // Each operator yields six spellings. For "=" they are LD=, DLD=, AND=, DAND=, OR= and DOR=,
    // all with code 224; AND= and OR= read as LD=, DAND= and DOR= as DLD=.
    for (const auto& [op, code] : comparisons) {
        const std::string ld = std::string("LD") + op;
        expected[ld] = {code, ""};
        expected["D" + ld] = {code, ""};
        for (const char* gate : {"AND", "OR"}) {
            expected[gate + std::string(op)] = {code, ld};
            expected["D" + (gate + std::string(op))] = {code, "D" + ld};
        }
    }
    return expected;
}

TEST(ElementForms, TheTableHoldsExactlyTheFormsOfEveryClass) {
    const std::map<std::string, ExpectedForm> expected = ExpectedForms();
    std::map<std::string, ExpectedForm> actual;
    std::set<int32_t> classes;
    // emplace refuses a key that is already present, so a text listed twice in the table fails
    // here instead of replacing the earlier row.
    for (const ElementForm& form : ElementForms()) {
        EXPECT_TRUE(actual.emplace(form.text, ExpectedForm{form.typeCode, form.readAs}).second)
            << "twice: " << form.text;
        classes.insert(form.typeCode);
    }
    // The totals follow from the groups: 46 base-only classes, 52 with pulse (104 forms), 10 with
    // 32 bits (20) and 31 with both (124), plus 3 logic classes with 12 forms and 6 comparisons
    // with 36. That makes 342 forms and 148 classes, so a new class or form has to change these
    // numbers too.
    EXPECT_EQ(actual.size(), 342u);
    EXPECT_EQ(classes.size(), 148u);
    for (const auto& [text, form] : expected) {
        auto it = actual.find(text);
        // A missing text has to end the test here, as the next lines dereference the iterator.
        ASSERT_NE(it, actual.end()) << "missing: " << text;
        EXPECT_EQ(it->second.typeCode, form.typeCode) << text;
        EXPECT_EQ(it->second.readAs, form.readAs) << text;
    }
    for (const auto& [text, form] : actual)
        EXPECT_TRUE(expected.contains(text)) << "extra: " << text;
}

// Lookup is exact: it neither trims nor ignores case, and operands after the mnemonic make it
// fail. Comparing the found text with the one asked for rules out a row that merely shares a
// prefix, such as MOV for MOVP.
TEST(ElementForms, LookupFindsEveryFormAndNothingElse) {
    for (const ElementForm& form : ElementForms()) {
        const ElementForm* found = FindElementForm(form.text);
        ASSERT_NE(found, nullptr) << form.text;
        EXPECT_EQ(found->text, form.text);
    }
    // Case, blanks and the statements the conversion handles itself.
    for (const char* text : {"mov", "Mov", "MOV ", " MOV", "MOV K1 D0", "",   "D",  "P",   "AND", "OR",  "LD",
                             "INV", "OUT", "ANB",  "NOP",  "X000",      "M0", "T0", "P10", "DLD", "LD=="})
        EXPECT_EQ(FindElementForm(text), nullptr) << '"' << text << '"';
}

// The catalogue lists every statement form; the table takes those that
// become blocks of their own, apart from instructions no class handles.
TEST(ElementForms, TheTableFollowsTheCatalogueApartFromItsKnownDifferences) {
    // Catalogue forms that must stay out of the table. Giving one of them a class means removing
    // it here and adjusting the count below.
    const std::set<std::string> unknown = [] {
        std::set<std::string> forms = {
            "DZCPD",  "FROM",   "DFROM",  "FROMP", "DFROMP", "TO",     "DTO",    "TOP",    "DTOP",   "COIW",
            "MCIR",   "MCIW",   "REGW",   "MRGR",  "MRGW",   "ICIR",   "IRGR",   "STOREP", "LOAD",   "LOADP",
            "SDOR",   "SDOW",   "DSDOW",  "NMT",   "AXDRVA", "AXDRVI", "AXENAB", "AXRST",  "AXJOGA", "AXZRN",
            "AXSTOP", "AXHALT", "AXTCTR", "AXJOG", "DPPMI",  "DPPMA",  "DCWI",   "DCWA",   "DPTPO",  "DCLLM",
            "DVSPO",  "DICF",   "CSFO",   "SLCH",  "DLINI",  "DLINA",  "DCIMI",  "DCIMA"};
        for (const char* gate : {"LDP", "ANDP", "ORP"})
            for (const char* op : {"=", ">", "<", "<>", "<=", ">="}) {
                forms.insert(gate + std::string(op));
                forms.insert("D" + (gate + std::string(op)));
            }
        return forms;
    }();
    // A set swallows duplicates, so the count proves that the list has none: 48 written out, plus
    // 3 gates times 6 operators times 2 widths, 36, gives 84.
    ASSERT_EQ(unknown.size(), 84u);
    const std::set<std::string> notInCatalogue = {"DANR", "DANRP", "PG"};

    std::set<std::string> catalogueBlocks;
    for (const InstrMnemonicRow& row : InstrMnemonicTable) {
        // Comparison contacts, instructions with and without operands, END.
        if (row.kind != 8 && row.kind != 13 && row.kind != 16 && row.kind != 17) continue;
        catalogueBlocks.insert(row.mnemonic);
        if (unknown.contains(row.mnemonic))
            EXPECT_EQ(FindElementForm(row.mnemonic), nullptr) << row.mnemonic;
        else
            EXPECT_NE(FindElementForm(row.mnemonic), nullptr) << row.mnemonic;
    }
    // Keeps the exemption list honest: an entry that the catalogue doesn't list as a block would
    // otherwise never be looked at.
    for (const std::string& form : unknown)
        EXPECT_TRUE(catalogueBlocks.contains(form)) << form;
    // Comparing two truth values tests both directions at once. An ordinary form must be in the
    // catalogue, and the three exceptions must be absent from it.
    for (const ElementForm& form : ElementForms())
        EXPECT_EQ(catalogueBlocks.contains(form.text), !notInCatalogue.contains(form.text)) << form.text;
}

TEST(ElementForms, LabelTextsArePOrIWithDigitsOnly) {
    for (const char* text : {"P", "I", "P0", "P10", "P63", "P999999", "I001", "I100"})
        EXPECT_TRUE(IsLabelElementText(text)) << text;
    for (const char* text : {"", "0", "X1", "p1", "P1A", "PX1", "IA0", "IA1", "P 1", "P1 ", "I-1"})
        EXPECT_FALSE(IsLabelElementText(text)) << '"' << text << '"';
}

// --- Creation by mnemonic ---

bool ClassExists(int32_t typeCode) {
    return CreateElementOfType(typeCode) != nullptr;
}

TEST(ElementByMnemonic, EveryFormCreatesItsClassInItsBaseFormOrNothingWhileTheClassIsMissing) {
    for (const ElementForm& form : ElementForms()) {
        SCOPED_TRACE(form.text);
        std::unique_ptr<CElement> created = CreateElementByMnemonic(form.text, 0, 0);
        std::unique_ptr<CElement> plain = CreateElementOfType(form.typeCode);
        if (!plain) {
            EXPECT_EQ(created, nullptr);
            continue;
        }
        ASSERT_NE(created, nullptr);
        const CElement& a = *created;
        const CElement& b = *plain;
        EXPECT_EQ(typeid(a), typeid(b));
        EXPECT_EQ(created->m_typeCode, form.typeCode);
        // Whatever text matched, no flag asked for: the constructor's form.
        EXPECT_EQ(created->m_mnemonic, plain->m_mnemonic);
    }
}

// Tries the four flag pairs until one reproduces the table's text; DMOV, for instance, needs
// doubleWord 1 and pulse 0. Entries without a class are skipped first because the loop
// dereferences the created element directly.
TEST(ElementByMnemonic, EveryFormOfAClassIsReachedByItsFlags) {
    for (const ElementForm& form : ElementForms()) {
        // A comparison's AND and OR forms are contacts of the LD form.
        if (!form.readAs.empty() || !ClassExists(form.typeCode)) continue;
        bool reached = false;
        for (int32_t d : {0, 1})
            for (int32_t p : {0, 1})
                if (CreateElementByMnemonic(form.text, d, p)->m_mnemonic == form.text) reached = true;
        EXPECT_TRUE(reached) << form.text;
    }
}

// The flags decide the resulting form, while the text just selects the class: DMOVP with both
// flags 0 becomes MOV. A flag without a matching form changes nothing, so DEMOV with doubleWord 1
// stays DEMOV and TEXTP with pulse 1 gains no second P.
TEST(ElementByMnemonic, FlagsSetTheFormOfTheCreatedClass) {
    struct Case {
        const char* mnemonic;
        int32_t doubleWord, pulse;
        int32_t typeCode;
        const char* result;
    };
    const Case cases[] = {
        {"MOV", 1, 1, 12, "DMOVP"},
        {"DMOVP", 0, 0, 12, "MOV"},
        {"MOVP", 1, 0, 12, "DMOV"},
        {"DAND", 0, 0, 26, "WAND"},
        {"DAND", 1, 0, 26, "DAND"},
        {"WANDP", 1, 1, 26, "DANDP"},
        {"AND=", 0, 0, 224, "LD="},
        {"DOR>=", 1, 0, 230, "DLD>="},
        {"DEMOV", 1, 0, 112, "DEMOV"},
        {"DEMOV", 1, 1, 112, "DEMOVP"},
        {"TEXTP", 0, 1, 192, "TEXTP"},
        {"CJ", 0, 1, 0, "CJP"},
        {"SET", 0, 0, ElementType::SET, "SET"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mnemonic);
        if (!ClassExists(c.typeCode)) continue;
        std::unique_ptr<CElement> e = CreateElementByMnemonic(c.mnemonic, c.doubleWord, c.pulse);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->m_typeCode, c.typeCode);
        EXPECT_EQ(e->m_mnemonic, c.result);
    }
}

// A label keeps the whole text as its mnemonic, number included, where the other forms fall back
// to their class's base name.
TEST(ElementByMnemonic, LabelTextsCreateLabelsNamedByTheText) {
    struct Case {
        const char* text;
        int32_t typeCode;
    };
    for (const Case& c : {Case{"P63", ElementType::PLabel}, Case{"P", ElementType::PLabel},
                          Case{"I", ElementType::ILabel}, Case{"I100", ElementType::ILabel}}) {
        std::unique_ptr<CElement> e = CreateElementByMnemonic(c.text, 0, 0);
        if (!ClassExists(c.typeCode)) {
            EXPECT_EQ(e, nullptr) << c.text;
            continue;
        }
        ASSERT_NE(e, nullptr) << c.text;
        EXPECT_EQ(e->m_typeCode, c.typeCode);
        EXPECT_EQ(e->m_mnemonic, c.text);
    }
}

// Besides malformed labels, this covers basic elements such as X000, which are not created by
// mnemonic, and forms from the exemption list such as FROM and LDP=.
TEST(ElementByMnemonic, TextsNamingNoClassCreateNothing) {
    for (const char* text : {"mov", "PX1", "IA0", "AND", "OR", "INV", "X000", "M0", "LD", "OUT", "FROM",
                             "LDP=", "DZCPD", "", " P1"})
        EXPECT_EQ(CreateElementByMnemonic(text, 0, 0), nullptr) << '"' << text << '"';
}

} // namespace
} // namespace qv

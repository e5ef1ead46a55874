/*
 * Expands a compact table of base mnemonics into the full list of spellings and answers lookups on
 * it. AddForms turns a table row into one or more ElementForm entries according to the row's Forms
 * value, FormIndex collects them in table order and adds a hash map by text, and Index builds that
 * once, on first use. FindElementForm and ElementForms then hand out a pointer or a view into that
 * single index, so callers own nothing. IsLabelElementText stands apart: it tests characters and
 * uses no table.
 */
#include "instructions/ElementForms.h"

#include "core/element/CElement.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace qv {
namespace {

// Which forms a class accepts, built from its base mnemonic B.
enum class Forms {
    Base,       // B
    BaseP,      // B, BP
    BaseD,      // B, DB
    BaseDP,     // B, DB, BP, DBP
    WordLogic,  // WB, DB, WBP, DBP: the 32-bit form replaces the W
    Comparison, // LD?, DLD?, AND?, DAND?, OR?, DOR? for the operator ? of the LD form
};

// The forms value puts a condition on base, because AddForms cuts a fixed prefix off it: a
// WordLogic base must start with one letter that can be dropped, and a Comparison base with the
// two letters "LD". The other values use base whole.
struct ElementClassForms {
    const char* base;
    int32_t typeCode;
    Forms forms;
};

using enum Forms;

// One row per element class that a mnemonic names. Device blocks, AND, OR,
// INV and the labels are named by no mnemonic of this list.
// clang-format off
constexpr ElementClassForms kClassForms[] = {
    // Basic and flow-control elements.
    {"MC", ElementType::MC, Base},     {"MCR", ElementType::MCR, Base},   {"PLS", ElementType::PLS, Base},
    {"PLF", ElementType::PLF, Base},   {"SET", ElementType::SET, Base},   {"RST", ElementType::RST, Base},
    {"STL", ElementType::STL, Base},   {"RET", ElementType::RET, Base},   {"SMCS", ElementType::SMCS, Base},
    {"SMCR", ElementType::SMCR, Base}, {"JCS", ElementType::JCS, Base},   {"JCR", ElementType::JCR, Base},
    {"END", ElementType::END, Base},
    {"CJ", 0, BaseP}, {"CALL", 1, BaseP}, {"SRET", 2, Base}, {"IRET", 3, Base}, {"EI", 4, Base},
    {"DI", 5, Base}, {"FEND", 6, Base}, {"WDT", 7, BaseP}, {"FOR", 8, Base}, {"NEXT", 9, Base},
    // Comparison contacts.
    {"LD=", 224, Comparison}, {"LD>", 225, Comparison}, {"LD<", 226, Comparison},
    {"LD<>", 228, Comparison}, {"LD<=", 229, Comparison}, {"LD>=", 230, Comparison},
    // Applied instructions with 32-bit and pulse forms.
    {"CMP", 10, BaseDP}, {"ZCP", 11, BaseDP}, {"MOV", 12, BaseDP}, {"CML", 14, BaseDP},
    {"FMOV", 16, BaseDP}, {"XCH", 17, BaseDP}, {"BCD", 18, BaseDP}, {"BIN", 19, BaseDP},
    {"ADD", 20, BaseDP}, {"SUB", 21, BaseDP}, {"MUL", 22, BaseDP}, {"DIV", 23, BaseDP},
    {"INC", 24, BaseDP}, {"DEC", 25, BaseDP}, {"NEG", 29, BaseDP}, {"ROR", 30, BaseDP},
    {"ROL", 31, BaseDP}, {"RCR", 32, BaseDP}, {"RCL", 33, BaseDP}, {"SUM", 43, BaseDP},
    {"BON", 44, BaseDP}, {"MEAN", 45, BaseDP}, {"ANR", 47, BaseDP}, {"SQR", 48, BaseDP},
    {"FLT", 49, BaseDP}, {"SER", 61, BaseDP}, {"PRUN", 81, BaseDP}, {"INT", 129, BaseDP},
    {"SWAP", 147, BaseDP}, {"GRY", 170, BaseDP}, {"GBIN", 171, BaseDP},
    // Pulse form only.
    {"SMOV", 13, BaseP}, {"BMOV", 15, BaseP}, {"SFTR", 34, BaseP}, {"SFTL", 35, BaseP},
    {"WSFR", 36, BaseP}, {"WSFL", 37, BaseP}, {"SFWR", 38, BaseP}, {"SFRD", 39, BaseP},
    {"ZRST", 40, BaseP}, {"DECO", 41, BaseP}, {"ENCO", 42, BaseP}, {"REF", 50, BaseP},
    {"ALT", 66, BaseP}, {"SEGD", 73, BaseP}, {"ASCI", 82, BaseP}, {"HEX", 83, BaseP},
    {"CCD", 84, BaseP}, {"VRRD", 85, BaseP}, {"VRSC", 86, BaseP}, {"EPSC", 89, BaseP},
    {"DECMP", 110, BaseP}, {"DEZCP", 111, BaseP}, {"DEMOV", 112, BaseP}, {"DEBCD", 118, BaseP},
    {"DEBIN", 119, BaseP}, {"DEADD", 120, BaseP}, {"DESUB", 121, BaseP}, {"DEMUL", 122, BaseP},
    {"DEDIV", 123, BaseP}, {"DEXP", 124, BaseP}, {"DLOGE", 125, BaseP}, {"DLOG10", 126, BaseP},
    {"DESQR", 127, BaseP}, {"DENEG", 128, BaseP}, {"DSIN", 130, BaseP}, {"DCOS", 131, BaseP},
    {"DTAN", 132, BaseP}, {"DASIN", 133, BaseP}, {"DACOS", 134, BaseP}, {"DATAN", 135, BaseP},
    {"DRAD", 136, BaseP}, {"DDEG", 137, BaseP}, {"TCMP", 160, BaseP}, {"TZCP", 161, BaseP},
    {"TADD", 162, BaseP}, {"TSUB", 163, BaseP}, {"TRD", 166, BaseP}, {"TWR", 167, BaseP},
    {"CRC", 188, BaseP},
    // 32-bit form only.
    {"SPD", 56, BaseD}, {"PLSY", 57, BaseD}, {"PLSR", 59, BaseD}, {"ABSD", 62, BaseD},
    {"TKY", 70, BaseD}, {"HKY", 71, BaseD}, {"ZRN", 156, BaseD}, {"PLSV", 157, BaseD},
    {"DRVI", 158, BaseD}, {"DRVA", 159, BaseD},
    // One form.
    {"ANS", 46, Base}, {"MTR", 52, Base}, {"DHSCS", 53, Base}, {"DHSCR", 54, Base},
    {"DHSZ", 55, Base}, {"PWM", 58, Base}, {"IST", 60, Base}, {"INCD", 63, Base},
    {"TTMR", 64, Base}, {"STMR", 65, Base}, {"RAMP", 67, Base}, {"ROTC", 68, Base},
    {"SORT", 69, Base}, {"DSW", 72, Base}, {"SEGL", 74, Base}, {"ARWS", 75, Base},
    {"ASC", 76, Base}, {"PR", 77, Base}, {"RS", 80, Base}, {"MBUS", 87, Base},
    {"PID", 88, Base}, {"PG", 155, Base}, {"DTLK", 190, Base}, {"RMIO", 191, Base},
    {"TEXTP", 192, Base}, {"DTLK2", 193, Base},
    // Word logic.
    {"WAND", 26, WordLogic}, {"WOR", 27, WordLogic}, {"WXOR", 28, WordLogic},
};
// clang-format on

void AddForms(std::vector<ElementForm>& out, const ElementClassForms& row) {
    const std::string base = row.base;
    // Each form of a row shares the row's type code; readAs stays empty unless the caller passes
    // one, which only the comparison gates do.
    auto add = [&](std::string text, std::string readAs = {}) {
        out.push_back(ElementForm{std::move(text), row.typeCode, std::move(readAs)});
    };
    switch (row.forms) {
    case Base:
        add(base);
        break;
    case BaseP:
        add(base);
        add(base + "P");
        break;
    case BaseD:
        add(base);
        add("D" + base);
        break;
    case BaseDP:
        add(base);
        add("D" + base);
        add(base + "P");
        add("D" + base + "P");
        break;
    // The D takes the place of the first letter instead of preceding it: "WAND" gives "WAND",
    // "DAND", "WANDP" and "DANDP", not "DWAND".
    case WordLogic: {
        const std::string wide = "D" + base.substr(1);
        add(base);
        add(wide);
        add(base + "P");
        add(wide + "P");
        break;
    }
    // One row yields six forms. "LD>=" leaves the operator ">=", so the loop adds "AND>=" and
    // "OR>=" reading as "LD>=", and "DAND>=" and "DOR>=" reading as "DLD>=". The width has to
    // survive in readAs, since the element takes its 32-bit flag from that D.
    case Comparison: {
        const std::string op = base.substr(2);
        add(base);
        add("D" + base);
        for (const char* gate : {"AND", "OR"}) {
            add(gate + op, base);
            add("D" + (gate + op), "D" + base);
        }
        break;
    }
    }
}

// The map's keys are views of the strings in forms and its values point at the same entries, so
// forms must not grow or be reordered once the map is filled. Copying the struct would leave the
// copy's map pointing into the source.
struct FormIndex {
    std::vector<ElementForm> forms;
    std::unordered_map<std::string_view, const ElementForm*> byText;

    // Two passes are needed: growing the vector during the first may move its entries, which would
    // leave earlier pointers and views dangling. If two rows ever produced the same text, emplace
    // would keep the earlier one.
    FormIndex() {
        for (const ElementClassForms& row : kClassForms)
            AddForms(forms, row);
        // The map points into the vector, which is complete by now.
        for (const ElementForm& form : forms)
            byText.emplace(form.text, &form);
    }
};

// The function-local static is built on the first call, with initialization guarded against
// concurrent callers, and stays in place until program exit; that keeps the returned pointers and
// spans valid.
const FormIndex& Index() {
    static const FormIndex index;
    return index;
}

} // namespace

// Matching is exact, so "mov" or "MOV " with a trailing space finds nothing, and neither does an
// empty mnemonic.
const ElementForm* FindElementForm(std::string_view mnemonic) {
    const FormIndex& index = Index();
    auto it = index.byText.find(mnemonic);
    return it == index.byText.end() ? nullptr : it->second;
}

// The order is that of the table, and within a row that of the add calls in AddForms.
std::span<const ElementForm> ElementForms() {
    return Index().forms;
}

// "P", "P63" and "I001" pass; "PLS" fails at its second character. The empty test must come first,
// as text[0] is read right after it, and the letter alone passes because all_of is true for an
// empty range.
bool IsLabelElementText(std::string_view text) {
    if (text.empty() || (text[0] != 'P' && text[0] != 'I')) return false;
    return std::all_of(text.begin() + 1, text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace qv

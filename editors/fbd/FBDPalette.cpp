// The palette's codes, their classes and placement kinds.
#include "editors/fbd/FBDPalette.h"
#include "instructions/CreateElementOfType.h"
#include "instructions/ElementForms.h"

#include <array>

namespace qv {
namespace {

using K = FBDPlacementKind;

// Codes placed by type code: the basic elements and labels.
struct PaletteTypeCode {
    // The code the palette sends for the entry, used as the search key and unique across the three
    // tables.
    int32_t code;
    int32_t typeCode;
    K kind;
};

constexpr PaletteTypeCode kPaletteBasics[] = {
    {6101, ElementType::X, K::OutputOnly},      {6102, ElementType::Y, K::InputOutput},
    {6103, ElementType::M, K::InputOutput},     {6104, ElementType::S, K::InputOutput},
    {6105, ElementType::T, K::InputOutput},     {6106, ElementType::C, K::InputOutput},
    {6107, ElementType::And, K::InputOutput},   {6108, ElementType::Or, K::InputOutput},
    {6109, ElementType::MC, K::InputOnly},      {6110, ElementType::MCR, K::OwnNetwork},
    {6111, ElementType::Inv, K::InputOutput},   {6112, ElementType::PLS, K::InputOnly},
    {6113, ElementType::PLF, K::InputOnly},     {6114, ElementType::SET, K::InputOnly},
    {6115, ElementType::RST, K::InputOnly},     {6116, ElementType::STL, K::OwnNetwork},
    {6117, ElementType::RET, K::OwnNetwork},    {6118, ElementType::SMCS, K::InputOnly},
    {6119, ElementType::SMCR, K::OwnNetwork},   {6120, ElementType::JCS, K::InputOnly},
    {6121, ElementType::JCR, K::OwnNetwork},    {6122, ElementType::END, K::OwnNetwork},
    {6123, ElementType::PLabel, K::OwnNetwork}, {6124, ElementType::ILabel, K::OwnNetwork},
};

// Codes placed by mnemonic, with the kind of each code where a run mixes kinds.
struct PaletteMnemonic {
    int32_t code;
    const char* mnemonic;
    K kind;
};

// The comparison contacts from 7701 stand here and not among the box runs, because they have an
// output only and a box run implies both input and output.
constexpr PaletteMnemonic kPaletteFlow[] = {
    {6201, "CJ", K::InputOnly},    {6202, "CALL", K::InputOnly},  {6203, "SRET", K::OwnNetwork},
    {6204, "IRET", K::OwnNetwork}, {6205, "EI", K::OwnNetwork},   {6206, "DI", K::OwnNetwork},
    {6207, "FEND", K::OwnNetwork}, {6208, "WDT", K::InputOnly},   {6209, "FOR", K::OwnNetwork},
    {6210, "NEXT", K::OwnNetwork}, {7701, "LD=", K::OutputOnly},  {7702, "LD>", K::OutputOnly},
    {7703, "LD<", K::OutputOnly},  {7704, "LD<>", K::OutputOnly}, {7705, "LD<=", K::OutputOnly},
    {7706, "LD>=", K::OutputOnly},
};

// Runs of input-and-output boxes, by first code.
struct PaletteBoxRun {
    // A name's code is this number plus its index in the run: 6301 plus 2 is 6303, "MOV".
    int32_t firstCode;
    // Sized for the longest run, the 23 names from 7101. Shorter runs are filled up with null
    // pointers, and a longer run would need a larger array.
    std::array<const char*, 23> mnemonics;
};

// The order within a run fixes the codes, so a name put in the middle would renumber all those
// behind it. The first codes lie at least 100 apart, which keeps the runs of up to 23 from
// overlapping.
const PaletteBoxRun kPaletteBoxes[] = {
    {6301, {"CMP", "ZCP", "MOV", "SMOV", "CML", "BMOV", "FMOV", "XCH", "BCD", "BIN"}},
    {6401, {"ADD", "SUB", "MUL", "DIV", "INC", "DEC", "WAND", "WOR", "WXOR", "NEG"}},
    {6501, {"ROR", "ROL", "RCR", "RCL", "SFTR", "SFTL", "WSFR", "WSFL", "SFWR", "SFRD"}},
    {6601, {"ZRST", "DECO", "ENCO", "SUM", "BON", "MEAN", "ANS", "ANR", "SQR", "FLT"}},
    {6701, {"REF", "MTR", "DHSCS", "DHSCR", "DHSZ", "SPD", "PLSY", "PWM", "PLSR"}},
    {6801, {"IST", "SER", "ABSD", "INCD", "TTMR", "STMR", "ALT", "RAMP", "ROTC", "SORT"}},
    {6901, {"TKY", "HKY", "DSW", "SEGD", "SEGL", "ARWS", "ASC", "PR"}},
    {7001, {"RS", "PRUN", "ASCI", "HEX", "CCD", "VRRD", "VRSC", "MBUS", "PID", "EPSC"}},
    {7101, {"DECMP", "DEZCP", "DEMOV", "DEBCD",  "DEBIN", "DEADD", "DESUB", "DEMUL",
            "DEDIV", "DEXP",  "DLOGE", "DLOG10", "DESQR", "DENEG", "INT",   "DSIN",
            "DCOS",  "DTAN",  "DASIN", "DACOS",  "DATAN", "DRAD",  "DDEG"}},
    {7201, {"SWAP"}},
    {7301, {"PG", "ZRN", "PLSV", "DRVI", "DRVA"}},
    {7401, {"TCMP", "TZCP", "TADD", "TSUB", "TRD", "TWR"}},
    {7501, {"GRY", "GBIN"}},
    {7601, {"CRC", "DTLK", "RMIO", "TEXTP", "DTLK2"}},
};

const char* PaletteBoxMnemonic(int32_t code) {
    for (const PaletteBoxRun& run : kPaletteBoxes) {
        const int32_t offset = code - run.firstCode;
        // The null test rejects codes behind the end of a short run: 6710 has offset 9, inside the
        // array, but the run from 6701 has only nine names.
        if (offset >= 0 && offset < int32_t(run.mnemonics.size()) && run.mnemonics[size_t(offset)])
            return run.mnemonics[size_t(offset)];
    }
    return nullptr;
}

} // namespace

bool IsPaletteGroupCode(int32_t code) {
    // Group codes are the round hundreds above the entries, so 6300 is a group and 6301 an entry.
    return code == 5000 || code == 6000 || (code >= 6100 && code <= 7700 && code % 100 == 0);
}

FBDPlacementKind PlacementKindOf(int32_t code) {
    for (const PaletteTypeCode& row : kPaletteBasics)
        if (row.code == code) return row.kind;
    for (const PaletteMnemonic& row : kPaletteFlow)
        if (row.code == code) return row.kind;
    // Codes in the first two tables carry their own kind. A box has no kind stored and is always
    // input and output; a code found nowhere, a group code included, gives None.
    return PaletteBoxMnemonic(code) ? K::InputOutput : K::None;
}

// A basic code leads straight to its type code. Other codes take one step more: the mnemonic is
// looked up, its form found, and the form's type code used. The caller owns the new element and
// must expect null for an unknown code or a mnemonic without a form.
std::unique_ptr<CElement> CreatePaletteElement(int32_t code) {
    for (const PaletteTypeCode& row : kPaletteBasics)
        if (row.code == code) return CreateElementOfType(row.typeCode);
    const char* mnemonic = PaletteBoxMnemonic(code);
    // No code stands both in this table and in a box run, so this loop fills in a mnemonic the box
    // search left null and does not replace one.
    for (const PaletteMnemonic& row : kPaletteFlow)
        if (row.code == code) mnemonic = row.mnemonic;
    if (!mnemonic) return nullptr;
    const ElementForm* form = FindElementForm(mnemonic);
    return form ? CreateElementOfType(form->typeCode) : nullptr;
}

} // namespace qv

#pragma once
// The instruction catalogue: every mnemonic form the controller knows, the
// operands of each form with the device letters they allow, and the block
// shape of each element type code. Constant, program-wide data compiled from
// core/catalogue/*.inc.
#include "core/catalogue/InstrCatalogueCodes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

struct InstrMnemonicRow {
    const char* mnemonic; // exactly as written in a statement, upper case
    int32_t code;         // unique per row; keys the operand rows and the texts
    int32_t kind;         // statement kind (InstrKind)
    uint16_t operandCount;
    uint16_t width;       // InstrWidth
    int32_t group;        // instruction group 0-20
    const char* fncLabel; // "f12", "stl", ... or ""
};

struct InstrOperandRow {
    int32_t code;
    uint16_t position;       // 1-based
    uint16_t reserved;       // always 0
    const char* devices;     // allowed device letters, comma-separated, display order
    int32_t operandKind;     // OperandKind
    const char* description; // simplified Chinese, UTF-8; see OperandDescription()
};

struct InstrShapeRow {
    int32_t doubleWordForm; // 0 none, 1 D prefix optional, 2 32-bit only
    int32_t pulseForm;      // 0 none, 1 P suffix optional, 2 pulse only
    int32_t hasEnableInput;
    int32_t hasOutputPin;
    int32_t hasInput0, hasInput1, hasInput2, hasInput3;
    int32_t hasOutput100, hasOutput101, hasOutput102;
};

inline constexpr int kInstrMnemonicCount = 444;
inline constexpr int kInstrOperandCount = 1080;
inline constexpr int kInstrShapeCount = 255;
inline constexpr int32_t kBasicElementBase = 70000;

extern const InstrMnemonicRow InstrMnemonicTable[kInstrMnemonicCount];
extern const InstrOperandRow InstrOperandTable[kInstrOperandCount];
extern const InstrShapeRow InstrShapeTable[kInstrShapeCount];

// Row index of the mnemonic (exact, case-sensitive, whole text) or -1.
int32_t FindMnemonic(std::string_view mnemonic);
// Row index of the operand row with this code and 1-based position, or -1.
int32_t FindOperandTableRow(int32_t code, int32_t position);
// Row of an element type code: t below 70000 maps to row t, 70000 + k to
// row 231 + k; -1 when the code has no row.
int32_t ShapeRowIndex(int32_t typeCode);
// The shape row of a type code; an all-zero row for a code without one.
const InstrShapeRow& ShapeRowOf(int32_t typeCode);

// The description of an operand row in the interface language, in the system
// code page: the resource module's text, else the catalogue's simplified one.
std::string OperandDescription(int32_t operandRow);

// Check width and index permission of an operand kind, as the operand text
// check takes them: bit kinds 0/2, word kinds 16/18/32.
int32_t CheckWidthOfOperandKind(int32_t operandKind);
bool IndexAllowedForOperandKind(int32_t operandKind);

} // namespace qv

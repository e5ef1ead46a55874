#pragma once
// The rules of the block dialog: its pin rows (EN, inputs, OUT, outputs as
// the instruction's shape record has them, each operand named by the
// instruction's tip), which form controls it offers, whether the output
// comment can be edited, and where a click in an operand cell goes.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class CElement;

inline constexpr int32_t kFBDEnableRow = -1;
inline constexpr int32_t kFBDOutRow = -2;

struct FBDBlockPinRow {
    std::string name; // EN, OUT or the operand's name
    int32_t role;     // kFBDEnableRow, kFBDOutRow or the operand role (0-3, 100-102)
    std::string text; // the operand text
};
// The rows in list order. tipWords are the instruction's tip split into
// words (word n names operand position n).
std::vector<FBDBlockPinRow> BlockPinRows(CElement& element, const std::vector<std::string>& tipWords);

struct FBDBlockForms {
    bool sixteenBitEnabled = true;
    bool thirtyTwoBitEnabled = true;
    bool pulseEnabled = true;
    bool forceDoubleWord = false; // the instruction exists only in its 32-bit form
    bool forcePulse = false;      // only in its pulse form
    bool commentEnabled = true;
};
// elementCode, the element's 32-bit and pulse form modes (0 none, 1
// optional, 2 only) and whether its main input is linked.
FBDBlockForms BlockFormControls(int32_t elementCode, int32_t doubleWordMode, int32_t pulseMode,
                                bool mainInputLinked);

// Whether the block dialog opens for an element code.
bool OpensBlockDialog(int32_t elementCode);

// The width at the right end of an operand cell that opens the pin dialog.
inline constexpr int32_t kFBDPinButtonWidth = 18;
// A click at x (list coordinates) in the operand column opens the pin
// dialog rather than the cell editor; ASC's text operand is always typed.
bool ClickOpensPinDialog(int32_t x, int32_t column1Width, int32_t column2Width, int32_t elementCode,
                         int32_t role);
// ASC's first operand is free text: not upper-cased, no pin dialog.
bool IsFreeTextOperand(int32_t elementCode, int32_t role);
// The cell editor's limit in characters.
inline constexpr int32_t kFBDCellTextLimit = 14;

} // namespace qv

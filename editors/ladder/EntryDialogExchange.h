#pragma once
// What the ladder editor hands the instruction entry dialog and what it reads
// back after OK.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// Pictures of the dialog's picture list.
namespace EntryPicture {
enum : int32_t {
    Instruction = 0,
    OpenContact = 1,
    ClosedContact = 2,
    RisingContact = 3,
    FallingContact = 4,
    Coil = 5,
    InvertedCoil = 6,
};
}

// "指令输入": the caption of the dialog opened from the ladder editor.
inline constexpr int32_t kInstructionInputCaption = 62704;

struct EntryDialogRequest {
    std::string text;
    int32_t caption = kInstructionInputCaption;
    int32_t pictureIndex = EntryPicture::Instruction;
    // 0 in the label column, where only labels may go.
    int32_t pictureListEnabled = 1;
};

struct EntryDialogResult {
    // The catalogue class of the statement's mnemonic (2 for a label, 16
    // for TRAN on an SFC transition).
    int32_t statementClass = -1;
    std::vector<std::string> tokens;
    int32_t operandCount = 0;
    // Comparison contacts: 0 LD, 1 OR, 2 AND.
    int32_t compareLink = 0;
    std::string resultOperand;
};

} // namespace qv

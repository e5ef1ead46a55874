#pragma once
// What the OK button of the instruction entry dialog does with the typed
// statement: joins the picture's mnemonic with the text, replaces P-label
// aliases, refuses what the conversion library cannot encode and what an SFC
// ladder block may not hold, brings the statement into its canonical form,
// splits it into tokens and classifies it with the instruction catalogue.
#include "document/PLabelAlias.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

// Who opened the dialog: it decides the canonical form of the statement and
// whether the SFC block rules apply.
enum class EntryCaller { LadderProgram, SfcLadderBlock, IlEditor };

struct StatementEntryContext {
    EntryCaller caller = EntryCaller::LadderProgram;
    // The project's P-label aliases (may be null: no aliases).
    const std::vector<PLabelAlias>* aliases = nullptr;
    // For an SFC ladder block: whether the chart's selected node is a
    // transition (TRAN is then accepted as a one-cell instruction).
    std::function<bool()> transitionSelected;
};

// Ladder error codes the acceptance refuses with.
inline constexpr int32_t kEntryErrorInvalid = 25;
inline constexpr int32_t kEntryErrorLabelTooLong = 27;
inline constexpr int32_t kEntryErrorShortOperand = 29;
inline constexpr int32_t kEntryErrorEmpty = 38;

struct StatementAcceptance {
    bool accepted = false;
    // The ladder error to show when refused; 0 refuses without a message (an
    // instruction-box operand without a number).
    int32_t errorCode = 0;
    // Shown in place of the ladder error's text when not empty: why a valid
    // instruction was refused (a device the model lacks, with its range).
    std::string errorText;
    // The statement box should take the focus again.
    bool focusStatement = false;

    std::string picturePrefix;
    std::string statementText; // the box's text, trimmed
    std::vector<std::string> tokens;
    std::string mnemonic; // at most 19 characters
    int32_t statementClass = 0;
    int32_t operandCount = 0;
    int32_t catalogueIndex = -1;
    int32_t deviceNumber = 0;
    int32_t compareLink = 0; // 0 LD, 1 OR, 2 AND form
    std::string resultOperand;
};

StatementAcceptance AcceptStatement(int32_t pictureIndex, const std::string& boxText,
                                    const StatementEntryContext& context);

// "This model has no X9: its X devices are X000-X377 (octal)" when the
// library's refusal of the statement is a plain device operand the selected
// model lacks: the statement with that device in the letter's first number
// in its place is valid. Empty otherwise.
std::string LackedDeviceText(const std::string& statement);

// Replaces a P-label alias typed alone, or as the target of CALL, CALLP, CJ
// or CJP, by its label; the comparison is exact against the upper-cased text.
void ResolveLabelAlias(std::string& statement, const std::vector<PLabelAlias>& aliases);

// An ASC statement as it is stored: "ASC", the text operand (case kept) made
// exactly 8 characters long, the destination upper-cased; only "ASC" when it
// has no destination.
std::string AscStatementText(const std::string& statement);

// The statement's tokens, mnemonic first; ASC keeps its text operand whole
// and the MATH family splits at the first "=".
std::vector<std::string> SplitStatement(const std::string& statement);

} // namespace qv

#pragma once
// The statement of the instruction entry dialog and its operand rows, in both
// directions: which text each row loads from the statement, and the
// statement composed from the rows' operands.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct StatementOperandTexts {
    std::string mnemonic;              // upper-cased; the picture's prefix with a picture
    std::vector<std::string> rowTexts; // operand text of rows 1-5 ("" for none)
};

// With a picture (1-6) the whole text is the operand part. With the OUT
// timer/counter mode row 1 gets the first word and row 2 the rest. An ASC
// statement gives its text to row 1 and its destination to row 2 when that
// is a valid word device.
StatementOperandTexts SplitStatementOperands(const std::string& statementText, int32_t pictureIndex,
                                             bool outTimerCounterMode);

// The statement shown after a row changed: the name and the operands, or only
// the operands when a picture supplies the mnemonic; outer blanks removed.
std::string ComposeStatementText(const std::string& name, const std::vector<std::string>& operands,
                                 int32_t pictureIndex);

} // namespace qv

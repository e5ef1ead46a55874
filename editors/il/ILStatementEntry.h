#pragma once
// Writing a typed statement into the IL program: the instruction entry
// dialog, validation of what the user confirmed (the dialog opens again with
// that text until it is valid or cancelled), the write as a new row or over
// the statement of an item, the device-comment rows that follow it, the
// output comment a non-output statement may not keep, and the undo record.
#include <cstdint>
#include <string>

namespace qv {

class ILEditor;
class ILKeyCommands;

// IL error texts of a refused statement.
inline constexpr int32_t kILErrorInvalidForm = 4;      // not valid, or no label or mnemonic
inline constexpr int32_t kILErrorInvalidStatement = 3; // its canonical form is not valid
inline constexpr int32_t kILErrorInsertRefused = 9;    // the program took no new row

// The form a confirmed statement is validated in: upper-cased and trimmed;
// an ASC statement keeps the case of its text operand, which is made exactly
// eight characters wide (blanks added, surplus characters cut).
std::string StatementValidationForm(const std::string& text);

class ILStatementEntry {
public:
    // 'commands' runs the insert-row command before an edit in insert mode.
    ILStatementEntry(ILEditor& editor, ILKeyCommands& commands);

    // Mode 0 inserts a new statement at 'item' (the end item appends), mode 1
    // changes the statement of a statement item. 'step' is the item's step
    // number, 'initialText' the typed character that started the edit or "".
    void EditStatement(int32_t mode, int32_t item, int32_t step, const std::string& initialText);

private:
    // The dialog's opening text; false in 'setText' leaves the dialog's own.
    std::string OpeningText(int32_t mode, int32_t row, const std::string& initialText, bool& setText);
    // The statement to store, or "" after an error box.
    std::string CheckedStatement(const std::string& typed);
    void InsertStatement(int32_t row, const std::string& text);
    // False when insert mode could not make room for the statement.
    bool ChangeStatement(int32_t row, const std::string& text);

    ILEditor& m_editor;
    ILKeyCommands& m_commands;
};

} // namespace qv

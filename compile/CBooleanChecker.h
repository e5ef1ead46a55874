#pragma once
// Checks an IL program for the errors that the validation of single
// statements cannot see: routine ends and bodies, FEND and END placement,
// FOR, MPS, MC and STL nesting, jumps and calls to pointer labels, contact
// blocks, devices driven twice, high-speed inputs and pulse outputs claimed
// twice, and X and Y devices outside the configured I/O.
//
// A checker lives for one check: the caller hands it the program (and the
// open project, if any), calls Run and reads the error list. Rows are
// indexes into the program's row vector, comment rows included. The checker
// changes neither the program nor the document, except that the I/O test
// asks the document to recompute its module addresses.
#include "core/program/TextEntry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class CBooleanProgram;
class IoRangeDocument;

struct CheckError {
    int32_t code = 0;
    int32_t row = 0; // -1 for an out-of-range device that no statement here uses

    bool operator==(const CheckError&) const = default;
};

class CBooleanChecker {
public:
    CBooleanChecker() = default;
    CBooleanChecker(const CBooleanChecker&) = delete;
    CBooleanChecker& operator=(const CBooleanChecker&) = delete;

    // The program under check; not owned, and it must outlive the checks.
    void SetProgram(const CBooleanProgram& program);

    // Code 28 at the first invalid statement ends the check; otherwise the
    // rules run in their fixed order (which is the order the errors are
    // shown in), then the I/O test. Never empties the error list.
    void Run();
    // Appends {code, row} unless that very record is already listed.
    void AddError(int32_t code, int32_t row);
    // The OR-after-output rule (code 32): not part of Run; the document's
    // check of the current program asks for it separately.
    void CheckOrCompareForms();

    // The result, in the order found.
    std::vector<CheckError> errors;
    // The open project; without one no I/O test is made. Not owned.
    IoRangeDocument* document = nullptr;
    // For several programs checked as one list: the row at which each
    // starts, ascending. A contact block stays within its program: one left
    // open at a program's end is that program's error, at its last
    // statement. Empty: the rows are one program.
    std::vector<int32_t> programStarts;

private:
    // --- Shared operations ----------------------------------------------
    bool IsStatement(int32_t row) const;
    std::string_view TextAt(int32_t row) const;
    std::string_view MnemonicAt(int32_t row) const;
    int32_t RowCount() const;

    void CollectCalledLabels();
    void CollectJumpLabels();
    bool IsCalledLabel(std::string_view text) const;
    bool IsJumpLabel(std::string_view text) const;
    // A statement whose mnemonic starts with P and that a CALL or CALLP names.
    bool IsCalledPLabel(std::string_view mnemonic) const;
    // IRET, SRET, an interrupt label or a called P label.
    bool IsRoutineRow(std::string_view mnemonic) const;
    static bool IsInterruptLabel(std::string_view mnemonic);
    static bool IsStandaloneInstruction(std::string_view mnemonic);
    // A statement that consumes the logic result: OUT, OUTI, or an applied
    // instruction that is not standalone.
    static bool IsOutput(std::string_view mnemonic);
    bool FindWordInRange(int32_t first, int32_t last, std::string_view word) const;
    bool FindWordInRangeAt(int32_t first, int32_t last, std::string_view word, int32_t& found) const;
    // Both answer false when the walk reaches the end undecided.
    bool IsTargetBeforeClose(int32_t start, std::string_view close, std::string_view target) const;
    bool IsTargetInsideBlock(int32_t start, std::string_view open, std::string_view close,
                             std::string_view target) const;
    // The first statement that names the device or covers it with a digit
    // count operand (K2X020); -1 when none does.
    int32_t FindRowUsingDevice(std::string_view device) const;
    // The first statement row after 'row' with that mnemonic, -1 when none.
    int32_t FindWordAfter(int32_t row, std::string_view word) const;

    // --- Labels, routines and placement ----------------------------------
    void CheckInterruptEnds();
    void CheckSubroutineEnds();
    void CheckPointerLabels();
    void CheckSubroutineBodies();
    void CheckInterruptBodies();
    void CheckRoutineBody(int32_t label, int32_t end, int32_t code);
    void CheckFendPlacement();
    void CheckEndPlacement();

    // --- Block nesting and jump ranges -----------------------------------
    void CheckForNext();
    void CheckStackInstructions();
    void CheckMasterControl();
    void CheckJumpRanges();
    void CheckStepLadder();

    // --- Contact blocks and resources --------------------------------------
    // Lists the rows of the program's statements, in order.
    void CopyStatementRows();
    void CheckBlockStructure();
    void CheckDoubleOutputs();
    void CheckHighSpeedResources();

    void CheckConfiguredIo();

    const std::vector<TextEntry>* m_rows = nullptr; // the program's rows, not owned
    std::vector<int32_t> m_statementRows;
    std::vector<std::string> m_calledLabels;
    std::vector<std::string> m_jumpLabels;
};

} // namespace qv

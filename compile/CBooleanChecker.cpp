// The checker's driver, the operations its rules share and the I/O test.
#include "compile/CBooleanChecker.h"

#include "compile/ILStatementWords.h"
#include "compile/IoRangeDocument.h"
#include "core/catalogue/InstrQueries.h"
#include "core/il/CBooleanProgram.h"
#include "core/statement/StatementText.h"

#include <algorithm>
#include <array>

namespace qv {

namespace {

// Runs the rules over the rows of one program and supplies the row, label and search helpers they
// share. SetProgram has to come before Run, since without it the row count is zero and the walks
// here see nothing. Run first looks for an invalid statement, then fills the two label lists,
// which the later label tests read, and then calls the rules one after another. Findings gather in
// one error list through AddError, and the I/O test comes last.
constexpr int32_t kCodeInvalidStatement = 28;
constexpr int32_t kCodeOutsideIo = 27;

// Expansion modules with X or Y devices of their own.
bool IsIoModuleType(int32_t type) {
    return (type >= 0 && type <= 5) || (type >= 10 && type <= 29) || (type >= 100 && type <= 199);
}

// Digits of the base from the start of the text, up to the first other
// character; 0 when there are none.
int64_t ReadUnsigned(std::string_view text, int32_t base) {
    int64_t value = 0;
    for (char c : text) {
        int32_t digit = (c >= '0' && c <= '9') ? c - '0' : -1;
        // A digit too large for the base also ends the number: "18" in base 8 reads as 1.
        if (digit < 0 || digit >= base) break;
        // Once the value reaches 2^40 further digits are skipped, which keeps a long digit string
        // from overflowing 64 bits.
        if (value < (int64_t(1) << 40)) value = value * base + digit;
    }
    return value;
}

// X and Y devices are numbered in octal, so X010 follows X007 and stands for 8.
int32_t DeviceBase(char letter) {
    return (letter == 'X' || letter == 'Y') ? 8 : 10;
}

} // namespace

void CBooleanChecker::SetProgram(const CBooleanProgram& program) {
    m_rows = &program.Rows();
}

void CBooleanChecker::Run() {
    // A program with an invalid statement is not checked any further.
    for (int32_t row = 0; row < RowCount(); ++row) {
        if ((*m_rows)[size_t(row)].extra == 1) {
            AddError(kCodeInvalidStatement, row);
            return;
        }
    }
    // Both lists must be ready before the rules: with no called labels IsCalledPLabel is false for
    // every mnemonic, and a subroutine without SRET would go unnoticed.
    CollectCalledLabels();
    CollectJumpLabels();
    CheckInterruptEnds();
    CheckSubroutineEnds();
    CheckForNext();
    CheckStackInstructions();
    CheckMasterControl();
    CheckPointerLabels();
    CheckJumpRanges();
    CheckStepLadder();
    CheckSubroutineBodies();
    CheckInterruptBodies();
    CheckFendPlacement();
    CheckEndPlacement();
    CheckBlockStructure();
    CheckDoubleOutputs();
    CheckHighSpeedResources();
    CheckConfiguredIo();
}

// Rules may overlap on a row, as the two placement checks do for a RET after FEND. The same row
// under another code is a separate error and stays.
void CBooleanChecker::AddError(int32_t code, int32_t row) {
    const CheckError error{code, row};
    if (std::find(errors.begin(), errors.end(), error) == errors.end()) errors.push_back(error);
}

void CBooleanChecker::CheckConfiguredIo() {
    if (!document) return;
    document->AssignModuleAddresses();
    const std::vector<int32_t> types = document->ExpansionModuleTypes();
    // This is also true for an empty list, so a project without expansion modules gets no I/O
    // test.
    if (std::none_of(types.begin(), types.end(), IsIoModuleType)) return;
    std::vector<std::string> devices;
    // The test for an empty list also guards the call of front() below.
    if (document->CheckIoRanges(devices) != 0 || devices.empty()) return;
    // Only the first device is reported: one is enough to refuse the I/O.
    AddError(kCodeOutsideIo, FindRowUsingDevice(devices.front()));
}

// Looks for the device in two ways, by its name in the operands and by number within a digit-count
// operand. The first matching row wins, whichever way it matched.
int32_t CBooleanChecker::FindRowUsingDevice(std::string_view device) const {
    if (device.empty()) return -1;
    const char letter = device[0];
    const int32_t base = DeviceBase(letter);
    const int64_t number = ReadUnsigned(device.substr(1), base);
    for (int32_t row = 0; row < RowCount(); ++row) {
        if (!IsStatement(row)) continue;
        const std::string_view text = TextAt(row);
        // An ASC operand is text, not devices.
        if (text.size() > 4 && text.substr(0, 4) == "ASC ") continue;
        const size_t blank = text.find(' ');
        const std::string_view operands = blank == std::string_view::npos ? "" : text.substr(blank + 1);
        if (operands.find(device) != std::string_view::npos) return row;
        // A digit-count operand such as K2X020 covers 4 x 2 devices from X020 on.
        for (size_t k = operands.find('K'); k != std::string_view::npos; k = operands.find('K', k + 1)) {
            // The form needed is K, one digit, the device's letter, then the start number. A plain
            // constant such as K100 fails on the letter, and the search goes on from the next K.
            if (k + 3 > operands.size() || operands[k + 2] != letter) continue;
            const char count = operands[k + 1];
            if (count < '0' || count > '9') continue;
            std::string_view startText = operands.substr(k + 3);
            startText = startText.substr(0, startText.find(' '));
            const int64_t start = ReadUnsigned(startText, base);
            // K2X020 starts at octal 20, which is 16, and covers 16 to 23: X027 (23) matches and
            // X030 (24) does not.
            if (number >= start && number < start + 4 * (count - '0')) return row;
        }
    }
    return -1;
}

// --- Rows ------------------------------------------------------------------

int32_t CBooleanChecker::RowCount() const {
    // Zero rows before SetProgram keeps loops bounded by this count from reading the null pointer.
    return m_rows ? int32_t(m_rows->size()) : 0;
}

bool CBooleanChecker::IsStatement(int32_t row) const {
    // The index is not checked, here or in TextAt; a -1 from FindWordAfter must be tested before
    // use.
    return (*m_rows)[size_t(row)].kind == BoolRowStatement;
}

std::string_view CBooleanChecker::TextAt(int32_t row) const {
    return (*m_rows)[size_t(row)].text;
}

std::string_view CBooleanChecker::MnemonicAt(int32_t row) const {
    return StatementMnemonic(TextAt(row));
}

// --- Labels ------------------------------------------------------------------

namespace {

void AddOnce(std::vector<std::string>& list, std::string_view text) {
    if (std::find(list.begin(), list.end(), text) == list.end()) list.emplace_back(text);
}

} // namespace

void CBooleanChecker::CollectCalledLabels() {
    // Labels left from an earlier Run would make uncalled P labels look called.
    m_calledLabels.clear();
    for (int32_t row = 0; row < RowCount(); ++row) {
        if (!IsStatement(row)) continue;
        const std::string_view mnemonic = MnemonicAt(row);
        if (mnemonic == "CALL" || mnemonic == "CALLP")
            AddOnce(m_calledLabels, LabelOperand(StatementFirstOperand(TextAt(row))));
    }
}

void CBooleanChecker::CollectJumpLabels() {
    m_jumpLabels.clear();
    for (int32_t row = 0; row < RowCount(); ++row) {
        if (!IsStatement(row)) continue;
        const std::string_view mnemonic = MnemonicAt(row);
        if (mnemonic == "CJ" || mnemonic == "CJP")
            AddOnce(m_jumpLabels, LabelOperand(StatementFirstOperand(TextAt(row))));
    }
}

bool CBooleanChecker::IsCalledLabel(std::string_view text) const {
    return std::find(m_calledLabels.begin(), m_calledLabels.end(), text) != m_calledLabels.end();
}

bool CBooleanChecker::IsJumpLabel(std::string_view text) const {
    return std::find(m_jumpLabels.begin(), m_jumpLabels.end(), text) != m_jumpLabels.end();
}

bool CBooleanChecker::IsCalledPLabel(std::string_view mnemonic) const {
    return !mnemonic.empty() && mnemonic[0] == 'P' && IsCalledLabel(mnemonic);
}

bool CBooleanChecker::IsInterruptLabel(std::string_view mnemonic) {
    return !mnemonic.empty() && mnemonic[0] == 'I' && IsValidLabel(mnemonic);
}

bool CBooleanChecker::IsRoutineRow(std::string_view mnemonic) const {
    return mnemonic == "IRET" || mnemonic == "SRET" || IsInterruptLabel(mnemonic) || IsCalledPLabel(mnemonic);
}

// --- Instruction kinds ---------------------------------------------------------

bool CBooleanChecker::IsStandaloneInstruction(std::string_view mnemonic) {
    static constexpr std::array<std::string_view, 13> kStandalone{
        "SRET", "IRET", "EI", "DI", "FEND", "FOR", "NEXT", "STL", "RET", "MCR", "SMCR", "JCR", "END"};
    return std::find(kStandalone.begin(), kStandalone.end(), mnemonic) != kStandalone.end();
}

bool CBooleanChecker::IsOutput(std::string_view mnemonic) {
    const int32_t kind = GetInstrClass(mnemonic);
    if (kind == 11 || kind == 12) return true;
    // Classes 13 and 16 count only after the standalone instructions, which do not use the logic
    // result, are taken out.
    return (kind == 13 || kind == 16) && !IsStandaloneInstruction(mnemonic);
}

// --- Walks -------------------------------------------------------------------

bool CBooleanChecker::FindWordInRange(int32_t first, int32_t last, std::string_view word) const {
    int32_t found = -1;
    return FindWordInRangeAt(first, last, word, found);
}

// Both bounds are inclusive and clamped to the program. A range whose end lies before its start
// finds nothing, as for a routine label directly followed by its end. On failure found keeps the
// caller's value.
bool CBooleanChecker::FindWordInRangeAt(int32_t first, int32_t last, std::string_view word,
                                        int32_t& found) const {
    last = std::min(last, RowCount() - 1);
    for (int32_t row = std::max(first, 0); row <= last; ++row) {
        if (IsStatement(row) && MnemonicAt(row) == word) {
            found = row;
            return true;
        }
    }
    return false;
}

// The search begins one row further down, so the given row cannot match itself.
int32_t CBooleanChecker::FindWordAfter(int32_t row, std::string_view word) const {
    int32_t found = -1;
    return FindWordInRangeAt(row + 1, RowCount() - 1, word, found) ? found : -1;
}

// Whichever of the two words comes first decides; nested blocks are not counted.
bool CBooleanChecker::IsTargetBeforeClose(int32_t start, std::string_view close,
                                          std::string_view target) const {
    for (int32_t row = std::max(start, 0); row < RowCount(); ++row) {
        if (!IsStatement(row)) continue;
        const std::string_view mnemonic = MnemonicAt(row);
        if (mnemonic == close) return false;
        if (mnemonic == target) return true;
    }
    // No close and no target: the jump cannot be shown to stay in the block.
    return false;
}

// The start must lie below the block's own opening row, or that row would be counted as a nested
// one. From there a nested open and close bring the depth to 1 and back to 0, and the next close
// makes it -1 and ends the block. A target within a nested block counts as inside.
bool CBooleanChecker::IsTargetInsideBlock(int32_t start, std::string_view open, std::string_view close,
                                          std::string_view target) const {
    int32_t depth = 0;
    for (int32_t row = std::max(start, 0); row < RowCount(); ++row) {
        if (!IsStatement(row)) continue;
        const std::string_view mnemonic = MnemonicAt(row);
        if (mnemonic.starts_with(open)) ++depth;
        if (mnemonic == close && --depth < 0) return false;
        if (mnemonic == target) return true;
    }
    // The block never closes and the target was not found in it.
    return false;
}

} // namespace qv

// The checker's rules on how a program divides into its main program,
// subroutines and interrupt routines: routine ends and bodies, pointer
// labels, and what must not stay open at FEND or END.
#include "compile/CBooleanChecker.h"

#include "compile/ILStatementWords.h"
#include "core/statement/StatementText.h"
#include "platform/ByteString.h"

#include <algorithm>

namespace qv {

namespace {

// Tests where routines begin and end in an IL program, and records each breach as a code and row
// through AddError. A routine starts at an interrupt label, or at a P label that a CALL or CALLP
// names, so the called labels must be collected before these checks run. The end checks compare
// labels with the last IRET or SRET, the body checks scan from a label to its nearest end, and the
// placement checks stack rows until FEND or END settles them.
constexpr int32_t kCodeJumpOut = 10;
constexpr int32_t kCodeSubroutineBody = 15;
constexpr int32_t kCodeInterruptBody = 16;
constexpr int32_t kCodeStlOpenAtEnd = 17;
constexpr int32_t kCodeOpenAtFend = 18;
constexpr int32_t kCodeOpenAtEnd = 19;
constexpr int32_t kCodePointerLabel = 21;
constexpr int32_t kCodeNoSret = 24;
constexpr int32_t kCodeNoIret = 25;

// Reports every row on the stack, the most recent first, and empties it.
template <typename Report> void Drain(std::vector<int32_t>& stack, Report report) {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        report(*it);
    // Rows settled at one END must not return at a later one, where the code may differ: an STL
    // reported as 19 before any FEND would come back as 17 at an END after it.
    stack.clear();
}

} // namespace

// A label has an IRET somewhere below it exactly when the last IRET of the program lies below it,
// so one backward scan serves all labels. With labels at rows 10 and 30 and the only IRET at 20,
// row 30 is reported; with no IRET the -1 makes every interrupt label fail.
void CBooleanChecker::CheckInterruptEnds() {
    const int32_t lastIret = [&] {
        for (int32_t row = RowCount() - 1; row >= 0; --row)
            if (IsStatement(row) && MnemonicAt(row) == "IRET") return row;
        return -1;
    }();
    for (int32_t row = 0; row < RowCount(); ++row)
        if (IsStatement(row) && IsInterruptLabel(MnemonicAt(row)) && lastIret < row)
            AddError(kCodeNoIret, row);
}

// Same test with SRET, but a P label reached only by CJ or CJP needs no SRET and is passed over.
void CBooleanChecker::CheckSubroutineEnds() {
    const int32_t lastSret = [&] {
        for (int32_t row = RowCount() - 1; row >= 0; --row)
            if (IsStatement(row) && MnemonicAt(row) == "SRET") return row;
        return -1;
    }();
    for (int32_t row = 0; row < RowCount(); ++row)
        if (IsStatement(row) && IsCalledPLabel(MnemonicAt(row)) && lastSret < row) AddError(kCodeNoSret, row);
}

// Jumps are judged only after the whole program is read, because a label may be defined below the
// jump that names it.
void CBooleanChecker::CheckPointerLabels() {
    std::vector<std::string_view> defined;
    std::vector<std::pair<int32_t, std::string_view>> jumps;
    for (int32_t row = 0; row < RowCount(); ++row) {
        if (!IsStatement(row)) continue;
        const std::string_view mnemonic = MnemonicAt(row);
        // The initial alone would also take in PLS and PLF. Of two equal labels the first stands
        // and the later row is reported.
        if (mnemonic.starts_with('P') && IsValidLabel(mnemonic)) {
            if (std::find(defined.begin(), defined.end(), mnemonic) != defined.end())
                AddError(kCodePointerLabel, row);
            else
                defined.push_back(mnemonic);
        } else if (mnemonic == "CJ" || mnemonic == "CJP" || mnemonic == "CALL" || mnemonic == "CALLP") {
            const std::string_view label = LabelOperand(StatementFirstOperand(TextAt(row)));
            // P63 is the jump to END, which no label defines.
            if (label.empty() || AtoI(label.substr(1)) != 63) jumps.emplace_back(row, label);
        }
    }
    for (const auto& [row, label] : jumps)
        if (std::find(defined.begin(), defined.end(), label) == defined.end())
            AddError(kCodePointerLabel, row);
}

// Both bounds are exclusive; the starting label would otherwise be reported as a label inside its
// own body. The caller's code marks forbidden rows, while a jump out is code 10 in either kind of
// routine.
void CBooleanChecker::CheckRoutineBody(int32_t label, int32_t end, int32_t code) {
    for (int32_t row = label + 1; row < end; ++row) {
        if (!IsStatement(row)) continue;
        const std::string_view mnemonic = MnemonicAt(row);
        if (mnemonic == "MC" || mnemonic == "MCR" || mnemonic == "STL" || mnemonic == "RET" ||
            mnemonic == "IRET" || mnemonic == "FEND" || mnemonic == "END" || IsInterruptLabel(mnemonic) ||
            IsCalledPLabel(mnemonic)) {
            AddError(code, row);
        } else if (mnemonic == "CJ" || mnemonic == "CJP") {
            // A jump must land inside the routine.
            if (!FindWordInRange(label + 1, end - 1, StatementFirstOperand(TextAt(row))))
                AddError(kCodeJumpOut, row);
        }
    }
}

void CBooleanChecker::CheckSubroutineBodies() {
    for (int32_t row = 0; row < RowCount(); ++row) {
        if (!IsStatement(row) || !IsCalledPLabel(MnemonicAt(row))) continue;
        const int32_t end = FindWordAfter(row, "SRET");
        // A label without an SRET below it has no body to scan; CheckSubroutineEnds reports it.
        if (end >= 0) CheckRoutineBody(row, end, kCodeSubroutineBody);
    }
}

void CBooleanChecker::CheckInterruptBodies() {
    for (int32_t row = 0; row < RowCount(); ++row) {
        if (!IsStatement(row) || !IsInterruptLabel(MnemonicAt(row))) continue;
        const int32_t end = FindWordAfter(row, "IRET");
        if (end >= 0) CheckRoutineBody(row, end, kCodeInterruptBody);
    }
}

// SRET and IRET do not take their label off the stack, so even a complete routine above FEND is
// reported: a called label at row 3 and SRET at 8 give errors at 8, then 3.
void CBooleanChecker::CheckFendPlacement() {
    std::vector<int32_t> routines;
    std::vector<int32_t> steps;
    bool afterFend = false;
    const auto report = [this](int32_t row) { AddError(kCodeOpenAtFend, row); };
    for (int32_t row = 0; row < RowCount(); ++row) {
        if (!IsStatement(row)) continue;
        const std::string_view mnemonic = MnemonicAt(row);
        if (IsRoutineRow(mnemonic)) routines.push_back(row);
        if (mnemonic == "STL") steps.push_back(row);
        if (mnemonic == "RET") {
            if (afterFend) AddError(kCodeJumpOut, row);
            // One RET closes all the steps opened so far, not just the latest.
            steps.clear();
        }
        if (mnemonic == "FEND") {
            Drain(routines, report);
            Drain(steps, report);
            afterFend = true;
        }
    }
}

void CBooleanChecker::CheckEndPlacement() {
    std::vector<int32_t> routines;
    std::vector<int32_t> steps;
    bool fendSeen = false;
    for (int32_t row = 0; row < RowCount(); ++row) {
        if (!IsStatement(row)) continue;
        const std::string_view mnemonic = MnemonicAt(row);
        if (mnemonic == "FEND") fendSeen = true;
        if (IsRoutineRow(mnemonic)) routines.push_back(row);
        if (mnemonic == "STL") steps.push_back(row);
        if (mnemonic == "RET") {
            // CheckFendPlacement finds this same row and code; AddError keeps a single record.
            if (fendSeen) AddError(kCodeJumpOut, row);
            steps.clear();
        }
        if (mnemonic == "END") {
            // Routines may stand between FEND and END, so their rows count as misplaced only when
            // no FEND came first.
            if (!fendSeen) Drain(routines, [this](int32_t r) { AddError(kCodeOpenAtEnd, r); });
            const int32_t code = fendSeen ? kCodeStlOpenAtEnd : kCodeOpenAtEnd;
            Drain(steps, [this, code](int32_t r) { AddError(code, r); });
        }
    }
}

} // namespace qv

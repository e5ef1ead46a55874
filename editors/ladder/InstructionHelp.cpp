#include "editors/ladder/InstructionHelp.h"

#include "core/ladder/CLadderProgram.h"
#include "core/services/ResourceStrings.h"
#include "platform/ByteString.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"

namespace qv {
namespace {

struct HelpTopicRow {
    const char* mnemonic;
    const char* topic;
};

constexpr HelpTopicRow kHelpTopicTable[] = {
#include "editors/ladder/HelpTopicRows.inc"
};

constexpr int32_t kManualMissing = 62717; // "无法找到Help.chm"

// The first cell of the comparison contact or box that holds the cell.
const CLadderCell* HeadOf(const CLadderRow& row, int32_t index, LadderCellKind headKind) {
    for (int32_t i = index; i >= 0; --i)
        if (row.cells[size_t(i)]->kind == headKind) return row.cells[size_t(i)].get();
    return nullptr;
}

// The mnemonic of a statement text: its first word.
std::string Mnemonic(const std::string& text) {
    const std::string trimmed = Trim(text);
    return trimmed.substr(0, trimmed.find_first_of(" \t"));
}

void OpenWholeManual(const std::string& path, ManualViewer& viewer) {
    if (!viewer.OpenManual(path)) Ui().MessageBox(ResourceString(kManualMissing), {}, MsgBox::Ok);
}

} // namespace

std::string InstructionHelpKey(const CLadderRow& row, int32_t cellIndex) {
    const CLadderCell* cell = row.CellAtIndex(cellIndex);
    if (cell == nullptr) return {};
    switch (cell->kind) {
    case CellOpenContact:
        return "LD";
    case CellClosedContact:
        return "LDI";
    case CellRisingContact:
        return "LDP";
    case CellFallingContact:
        return "LDF";
    case CellInverter:
        return "INV";
    case CellCoil:
        return "OUT";
    case CellInvertedCoil:
        return "OUTI";
    case CellCompareHead:
    case CellCompareMiddle:
    case CellCompareEnd: {
        const CLadderCell* head = HeadOf(row, cellIndex, CellCompareHead);
        if (head == nullptr) return {};
        // A leading D marks the 32-bit form of the operator.
        const std::string op = Trim(head->text);
        if (op.size() > 1 && op[0] == 'D') return "DLD" + op.substr(1);
        return "LD" + op;
    }
    case CellBoxHead:
    case CellBoxMiddle:
    case CellBoxEnd: {
        const CLadderCell* head = HeadOf(row, cellIndex, CellBoxHead);
        return head != nullptr ? Mnemonic(head->text) : std::string();
    }
    case CellSingleInstruction:
    case CellEnd:
        return Mnemonic(cell->text);
    default:
        return {};
    }
}

const char* FindHelpTopic(std::string_view mnemonic) {
    for (const HelpTopicRow& row : kHelpTopicTable)
        if (mnemonic == row.mnemonic) return row.topic;
    return nullptr;
}

void ShowInstructionHelp(const CLadderProgram* program, int32_t cursorRow, int32_t cursorColumn,
                         const std::string& programDirectory, ManualViewer& viewer) {
    const std::string manual = JoinPath(programDirectory, kProgrammingManualFile);
    if (cursorRow < 0 || cursorColumn < -2) {
        OpenWholeManual(manual, viewer);
        return;
    }
    const CLadderRow* row = program != nullptr ? program->GetRow(cursorRow) : nullptr;
    if (row == nullptr) return;
    const std::string key = row->IsNormal() ? InstructionHelpKey(*row, cursorColumn + 1) : std::string();
    if (key.empty()) {
        OpenWholeManual(manual, viewer);
        return;
    }
    // A topic the table lacks stays silent; a manual that cannot be opened
    // at the topic is reported as for the whole manual, since no help
    // window of its own reports it here.
    if (const char* topic = FindHelpTopic(key))
        if (!viewer.ShowTopic(manual, topic)) Ui().MessageBox(ResourceString(kManualMissing), {}, MsgBox::Ok);
}

} // namespace qv

// Making SFC programs from statements: the view command that shows an IL
// program as SFC, and the programs read back from the controller as SFC.
#include "compile/CBooleanToLadder.h"
#include "compile/CSTLToSFCConverter.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCProgram.h"
#include "document/ProjectDocument.h"

namespace qv {

namespace {

// Rows of an IL program that hold a device comment line.
constexpr int32_t kDeviceCommentRow = 2;

} // namespace

CSTLToSFCConverter& ProjectDocument::EnsureSfcConverter() {
    if (!m_sfcConverter) m_sfcConverter = std::make_unique<CSTLToSFCConverter>();
    return *m_sfcConverter;
}

std::unique_ptr<CSFCProgram>
ProjectDocument::ConvertStatementsToSfc(const std::vector<TextEntry>& statements) {
    std::vector<TextEntry> list = statements;
    auto sfc = std::make_unique<CSFCProgram>(this, &GetLadderBuilder());
    CSTLToSFCConverter& converter = EnsureSfcConverter();
    converter.statements = &list;
    converter.program = sfc.get();
    converter.ladderConverter = &GetLadderBuilder();
    converter.Convert();
    converter.statements = nullptr;
    converter.program = nullptr;
    sfc->RebuildChart();
    return sfc;
}

int32_t ProjectDocument::ConvertToSFC() {
    if (!IsValidProgramIndex(activeProgramIndex)) return 0;
    ProgramEntry& entry = programs[size_t(activeProgramIndex)];
    if (entry.kind != ProgramKind::IL) return 0;
    std::vector<TextEntry> statements;
    for (const TextEntry& row : entry.program->m_steps)
        if (row.kind != kDeviceCommentRow) statements.push_back(row);
    ReplaceActiveProgram(ProgramKind::SFC, ConvertStatementsToSfc(statements));
    return 1;
}

} // namespace qv

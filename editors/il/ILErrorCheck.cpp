/*
 * Runs the program checker, keeps its findings and turns a position in the returned texts back
 * into a grid item. Each run replaces the findings of the one before.
 */
#include "editors/il/ILErrorCheck.h"

#include "core/il/CBooleanProgram.h"
#include "core/services/CResTextService.h"
#include "editors/il/ILFindGrid.h"

namespace qv {

std::vector<std::string> ILErrorCheck::Run(const CBooleanProgram& program, IoRangeDocument* document) {
    CBooleanChecker checker;
    checker.SetProgram(program);
    checker.document = document;
    checker.errors.clear();
    checker.Run();
    m_errors = checker.errors;

    std::vector<std::string> texts;
    const CResTextService* service = CResTextService::Instance();
    // Texts and findings share one order, so an index into the texts also serves ItemOfError.
    // Without the text service the bare code number is returned.
    for (const CheckError& error : m_errors)
        texts.push_back(service ? service->FindBooleanErrStr(error.code) : std::to_string(error.code));
    return texts;
}

int32_t ILErrorCheck::ItemOfError(int32_t index, const ILFindGrid& grid) const {
    if (index < 0 || size_t(index) >= m_errors.size()) return -1;
    // A device outside the configured I/O that no statement uses has no row.
    const int32_t row = m_errors[size_t(index)].row;
    if (row < 0) return -1;
    return grid.RowToItem(row);
}

} // namespace qv

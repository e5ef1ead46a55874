#pragma once
// The IL view's error check: runs the program checker over the shown
// program and keeps its findings while the error list dialog is open, so
// that a click on an entry can show the statement row.
#include "compile/CBooleanChecker.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class CBooleanProgram;
class ILFindGrid;
class IoRangeDocument;

// Message shown when the check finds nothing.
inline constexpr int32_t kILCheckNoErrorsText = 61596;

class ILErrorCheck {
public:
    // Checks the program (with the I/O test when a project is given) and
    // keeps the findings in the order found. Returns one error text per
    // finding, for the error list dialog; none when the program is clean,
    // in which case the findings are empty too.
    std::vector<std::string> Run(const CBooleanProgram& program, IoRangeDocument* document = nullptr);

    // The list item to select and scroll to the top for a click on entry
    // 'index'; -1 when the index is outside the findings or the row has no
    // item. Neither the program nor the findings change.
    int32_t ItemOfError(int32_t index, const ILFindGrid& grid) const;

    // The dialog has closed: later clicks find nothing.
    void Close() { m_errors.clear(); }

    const std::vector<CheckError>& Errors() const { return m_errors; }

private:
    std::vector<CheckError> m_errors;
};

} // namespace qv

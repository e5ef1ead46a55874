#pragma once
// Dialog 183: the program memory, each statement with the step it starts at
// and a last row with the first free step. It only shows the rows; OK and
// Cancel close it.
#include "compile/MemoryProgramRows.h"
#include "platform/qt/QtDialog.h"

#include <vector>

namespace qv {

class CGridListCtrl;

class CMemoryProgramDlg : public QtDialog {
public:
    static constexpr int kIdd = 183;
    static constexpr int kIdList = 1125;

    // rows: as BuildMemoryProgramRows makes them from the compiled step lists.
    explicit CMemoryProgramDlg(std::vector<MemoryProgramRow> rows, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;

private:
    std::vector<MemoryProgramRow> m_rows;
    CGridListCtrl* m_list = nullptr;
};

} // namespace qv

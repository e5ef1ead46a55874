#pragma once
// The lists of the instruction help pages: a report list whose press and
// navigation keys select a row and report the row that became current, and
// that shows an info tip for the row under the mouse.
#include "controls/ui/ReportListView.h"

#include <functional>
#include <string>

namespace qv {

class InstrHitList : public ReportListView {
    Q_OBJECT
public:
    explicit InstrHitList(QWidget* parent = nullptr);

    // Called with the row a press or a key made current.
    std::function<void(int32_t row)> onItemChanged;
    // The info tip of a row; empty for none.
    std::function<std::string(int32_t row)> infoTip;

    // Selects and focuses the row (none for -1) as a press would, and
    // reports it.
    void SelectRow(int32_t row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    struct RowState {
        int32_t row;
        bool selected;
    };
    RowState CurrentRow() const;
    // Reports the current row when it is selected and was not before.
    void ReportIfChanged(RowState before);
};

} // namespace qv

#pragma once
// Page 165 of the parameter dialog: the device classes of the model family
// and the latched range of M, S, the counters and D, edited in place in
// columns 7 and 8 of the grid list.
#include "controls/ListOwner.h"
#include "params/ui/ParamDialogContext.h"

#include <QtWidgets/QWidget>

namespace qv {

class CGridListCtrl;

class CParamLatchPage : public QWidget, public ListOwner {
    Q_OBJECT
public:
    static constexpr int kIdd = 165;
    static constexpr int kIdList = 1125;

    CParamLatchPage(const ParamDialogContext& context, QWidget* parent = nullptr);
    ~CParamLatchPage() override;

    CGridListCtrl& List() const { return *m_list; }
    // Writes the document's latch texts into the cells (the family's
    // defaults first when it holds fewer than ten).
    void FillLatchCells();
    // Checks the cells and stores them: false, with message 61591 and the
    // document unchanged, when a range is refused.
    bool OnOK();
    // The cells (the one being edited counts as typed) differ from the
    // document's latch texts.
    bool HoldsEdits() const;
    bool ErrorFlag() const { return m_error; }

    void OnListLButtonDown(unsigned keyFlags, Point point) override;

private:
    const ParamDialogContext& m_context;
    CGridListCtrl* m_list = nullptr;
    bool m_error = false;
};

} // namespace qv

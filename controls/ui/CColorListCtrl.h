#pragma once
// The colour list: keeps the caller's item data in a node of its own for
// every item (the list's item data is the node) and draws selected rows in
// the highlight colours whether or not it has the focus.
#include "controls/ColorListLogic.h"
#include "controls/ui/ReportListView.h"

namespace qv {

class CColorListCtrl : public ReportListView {
    Q_OBJECT
public:
    explicit CColorListCtrl(QWidget* parent = nullptr);
    ~CColorListCtrl() override;

    int32_t InsertItem(const ColorListItem& item) { return m_color.InsertItem(item); }
    bool SetItem(const ColorListItem& item) { return m_color.SetItem(item); }
    bool DeleteItem(int32_t row) { return m_color.DeleteItem(row); }
    void DeleteAllItems() { m_color.DeleteAllItems(); }
    const ColorListItemNode* NodeOf(int32_t row) const { return m_color.NodeOf(row); }

    int32_t InsertColumn(int32_t index, const ListColumn& column);
    // The width is taken only when it is not -1; columns are numbered as
    // they stand, so the sub-item is not needed.
    int32_t InsertColumn(int32_t index, const std::string& heading, int32_t format, int32_t width = -1,
                         int32_t subItem = -1);

    void PaintCell(QPainter& painter, const QRect& rect, int32_t row, int32_t column) override;

protected:
    void OnVerticalScrollAction(int action) override;

private:
    ColorListLogic m_color;
};

} // namespace qv

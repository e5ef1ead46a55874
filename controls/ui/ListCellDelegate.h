#pragma once
// Hands the painting of every cell to its list view.
#include <QAbstractItemDelegate>

namespace qv {

class ReportListView;

class ListCellDelegate : public QAbstractItemDelegate {
    Q_OBJECT
public:
    explicit ListCellDelegate(ReportListView& list);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    ReportListView& m_list;
};

} // namespace qv

/*
 * Forwards cell painting to the list, passing on only the rectangle, row and column; the style
 * option's state is not used.
 */
#include "controls/ui/ListCellDelegate.h"

#include "controls/ui/ReportListView.h"

#include <QHeaderView>

namespace qv {

ListCellDelegate::ListCellDelegate(ReportListView& list) : QAbstractItemDelegate(&list), m_list(list) {}

void ListCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    m_list.PaintCell(*painter, option.rect, index.row(), index.column());
}

// The hint is the cell's present size, not what its text would need.
QSize ListCellDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    return QSize(m_list.horizontalHeader()->sectionSize(index.column()),
                 m_list.verticalHeader()->defaultSectionSize());
}

} // namespace qv

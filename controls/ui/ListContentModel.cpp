/*
 * Presents a list's contents to Qt views and turns the contents' observer calls into Qt's model
 * signals. The model stores no rows itself: each query reads the contents directly. Every Before
 * call must come ahead of the change and its After call behind it, because Qt views adjust their
 * state between the two.
 */
#include "controls/ui/ListContentModel.h"

#include "platform/qt/QtText.h"

namespace qv {

Qt::Alignment AlignmentOfFormat(int32_t format) {
    switch (format) {
    case ColumnFormat::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case ColumnFormat::Centre:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    // Left and any unknown format both end here.
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

ListContentModel::ListContentModel(ListContent& content, QObject* parent)
    : QAbstractTableModel(parent), m_content(content) {
    m_content.SetObserver(this);
}

ListContentModel::~ListContentModel() {
    m_content.SetObserver(nullptr);
}

int ListContentModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : m_content.ItemCount();
}

int ListContentModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_content.ColumnCount();
}

QVariant ListContentModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return ToQString(m_content.ItemText(index.row(), index.column()));
    if (role == Qt::TextAlignmentRole) return int(AlignmentOfFormat(m_content.Column(index.column()).format));
    return {};
}

QVariant ListContentModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Rows have no header data, so a vertical header gets nothing from here.
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) return ToQString(m_content.Column(section).heading);
    if (role == Qt::TextAlignmentRole) return int(AlignmentOfFormat(m_content.Column(section).format));
    return {};
}

void ListContentModel::BeforeRowsInserted(int32_t first, int32_t last) {
    beginInsertRows(QModelIndex(), first, last);
}
void ListContentModel::AfterRowsInserted() {
    endInsertRows();
}
void ListContentModel::BeforeRowsRemoved(int32_t first, int32_t last) {
    beginRemoveRows(QModelIndex(), first, last);
}
void ListContentModel::AfterRowsRemoved() {
    endRemoveRows();
}
void ListContentModel::BeforeColumnsInserted(int32_t first, int32_t last) {
    // Kept because the After call brings no position. With three columns and one inserted at 1,
    // the widths of columns 1, 2 and 3 are then announced.
    m_insertedColumn = first;
    beginInsertColumns(QModelIndex(), first, last);
}
void ListContentModel::AfterColumnsInserted() {
    endInsertColumns();
    // Later columns moved along: every width from the new one on is set again.
    for (int32_t c = m_insertedColumn; c < m_content.ColumnCount(); ++c)
        emit columnWidthChanged(c);
}
void ListContentModel::BeforeColumnsRemoved(int32_t first, int32_t last) {
    beginRemoveColumns(QModelIndex(), first, last);
}
void ListContentModel::AfterColumnsRemoved() {
    endRemoveColumns();
}

void ListContentModel::BeforeReset() {
    beginResetModel();
}
void ListContentModel::AfterReset() {
    endResetModel();
}

void ListContentModel::CellChanged(int32_t row, int32_t column) {
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i);
}

// Heading and width travel apart: Qt's header signal makes the heading repaint, but the view
// learns of a new width only through columnWidthChanged.
void ListContentModel::ColumnChanged(int32_t column) {
    emit headerDataChanged(Qt::Horizontal, column, column);
    emit columnWidthChanged(column);
}

void ListContentModel::StatesChanged(int32_t first, int32_t last) {
    // Without columns there is no cell to name, and the last column would come out as -1.
    if (m_content.ColumnCount() == 0) return;
    // The range spans all columns, since a row's state can show in every cell.
    emit dataChanged(index(first, 0), index(last, m_content.ColumnCount() - 1));
}

} // namespace qv

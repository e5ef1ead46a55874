#pragma once
// The Qt item model over a list's contents, kept in step with every change
// of them. Texts cross into Unicode here for Qt's own use (accessibility,
// the header); the list views paint cells from the contents directly.
#include "controls/ListContent.h"

#include <QAbstractTableModel>

namespace qv {

class ListContentModel : public QAbstractTableModel, public ListContentObserver {
    Q_OBJECT
public:
    ListContentModel(ListContent& content, QObject* parent);
    ~ListContentModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // A column's width in the contents changed (or the column was added).
    void columnWidthChanged(int column);

private:
    void BeforeRowsInserted(int32_t first, int32_t last) override;
    void AfterRowsInserted() override;
    void BeforeRowsRemoved(int32_t first, int32_t last) override;
    void AfterRowsRemoved() override;
    void BeforeColumnsInserted(int32_t first, int32_t last) override;
    void AfterColumnsInserted() override;
    void BeforeColumnsRemoved(int32_t first, int32_t last) override;
    void AfterColumnsRemoved() override;
    void CellChanged(int32_t row, int32_t column) override;
    void ColumnChanged(int32_t column) override;
    void StatesChanged(int32_t first, int32_t last) override;
    void BeforeReset() override;
    void AfterReset() override;

    ListContent& m_content;
    int32_t m_insertedColumn = -1;
};

// Qt's alignment of a column format.
Qt::Alignment AlignmentOfFormat(int32_t format);

} // namespace qv

#pragma once
// The IL view's list: the extended list whose texts run on into the empty
// cells to their right when their own cell is too narrow, so the comment
// lines (a whole line of up to 70 characters in the step column) read in
// full instead of being cut after a few characters.
#include "controls/ui/CXListCtrl.h"

namespace qv {

class ILGridList : public CXListCtrl {
    Q_OBJECT
public:
    explicit ILGridList(QWidget* parent = nullptr) : CXListCtrl(parent) {}

    void PaintCell(QPainter& painter, const QRect& rect, int32_t row, int32_t column) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The column whose text covers the cell: the cell's own, or the nearest
    // one to its left when the cells between are empty; -1 when none.
    int32_t TextOwner(int32_t row, int32_t column) const;
    // Whether the owner's text is wider than its own cell.
    bool Spills(int32_t row, int32_t owner) const;
    // The part of the owner's text that falls into the cell.
    void DrawSpilledText(QPainter& painter, const QRect& cell, int32_t row, int32_t column, int32_t owner,
                         const QColor& colour) const;
    bool RowSpills(int32_t row) const;
    // The cell's text with its runs of blanks shrunk, when that makes a text
    // too wide for its cell fit; empty otherwise.
    QString CompactedText(int32_t row, int32_t column) const;
};

} // namespace qv

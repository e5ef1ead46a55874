#pragma once
// The header of the extended list: flat, painted through an off-screen
// buffer, with centred black titles between separators.
#include "controls/XHeaderPainter.h"

#include <QHeaderView>

namespace qv {

class CXHeaderCtrl : public QHeaderView {
    Q_OBJECT
public:
    explicit CXHeaderCtrl(QWidget* parent = nullptr);

    XHeaderPainter& Painter() { return m_painter; }
    int32_t m_bDoubleBuffer = 1;

    // Paints the whole header, or the clip box of it, into the context.
    void DrawCtrl(DrawContext& dc, const QRect& clipBox);
    // The items in display order.
    std::vector<XHeaderItem> Items() const;
    // Takes the system colours again.
    void LoadColours();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    XHeaderPainter m_painter;
};

} // namespace qv

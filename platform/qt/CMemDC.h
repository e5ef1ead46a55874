#pragma once
// The paint target of a scrolling diagram view (FBD, SFC, ladder): the
// exposed rectangle of one paint, drawn at its scrolled origin so that the
// view draws in its own logical pixels. On a widget or an image the painting
// goes straight into the painter's device clipped to the exposed rectangle:
// Qt's backing store already double-buffers every widget, so no second
// off-screen copy of the window is made. Printers and PDF writers are drawn
// directly, without clip or shift, under the transform the print job set.
#include "platform/qt/QtDrawContext.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>

class QPainter;

namespace qv {

class CMemDC {
public:
    // exposed: the device rectangle to repaint; scrollOrigin: the logical
    // point shown at the device's top-left corner; kept: the view's kept
    // text layouts, if it keeps them.
    CMemDC(QPainter& painter, const QRect& exposed, QPoint scrollOrigin, KeptTextLayouts* kept = nullptr);
    ~CMemDC();
    CMemDC(const CMemDC&) = delete;
    CMemDC& operator=(const CMemDC&) = delete;

    DrawContext& Dc() { return m_dc; }
    // The exposed rectangle in logical pixels (empty when nothing is
    // exposed); on a printer the whole page.
    Rect ClipBox() const { return m_clipBox; }
    // False for printers and PDF writers.
    bool Buffering() const { return m_buffering; }

    // Whether a painter draws on paper (a printer or a PDF writer).
    static bool IsPrinting(const QPainter& painter);

private:
    QPainter& m_painter;
    bool m_buffering = true;
    Rect m_clipBox;
    QtDrawContext m_dc;
};

} // namespace qv

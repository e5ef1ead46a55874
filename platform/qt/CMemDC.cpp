#include "platform/qt/CMemDC.h"

#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>

namespace qv {

bool CMemDC::IsPrinting(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    if (device && device->devType() == QInternal::Printer) return true;
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Pdf;
}

namespace {

// Saves the painter's state before the context is made over it, so that
// the clip and shift set for the paint stay under every clip of the context.
QPainter& PreparedPainter(QPainter& painter, bool buffering, const QRect& exposed, QPoint origin) {
    painter.save();
    if (buffering) {
        painter.setClipRect(exposed, Qt::IntersectClip);
        painter.translate(-origin);
    }
    return painter;
}

} // namespace

CMemDC::CMemDC(QPainter& painter, const QRect& exposed, QPoint scrollOrigin, KeptTextLayouts* kept)
    : m_painter(painter), m_buffering(!IsPrinting(painter)),
      m_dc(PreparedPainter(painter, m_buffering, exposed, scrollOrigin), kept) {
    if (m_buffering) {
        const QRect logical = exposed.translated(scrollOrigin);
        if (!exposed.isEmpty())
            m_clipBox = {logical.left(), logical.top(), logical.left() + logical.width(),
                         logical.top() + logical.height()};
    } else if (const QPaintDevice* device = painter.device()) {
        m_clipBox = {0, 0, device->width(), device->height()};
    }
}

CMemDC::~CMemDC() {
    m_painter.restore();
}

} // namespace qv

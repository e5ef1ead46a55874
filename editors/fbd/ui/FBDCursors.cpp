/*
 * Maps a tool code to a cursor number, and that number to a cursor painted in code on its first
 * request. Later requests get a copy from a map that lives as long as the process. Numbers without
 * an image of their own get the arrow and never enter the map.
 */
#include "editors/fbd/ui/FBDCursors.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include <map>

namespace qv {
namespace {

constexpr int kFbdCursorSize = 32;
// The cross spans 0 to 16 on both axes, so its centre at 8 is the point the mouse reports.
constexpr int kFbdHotSpot = 8;

// A cross centred on the hot spot, white-edged so it shows on any colour.
void DrawFbdCursorCross(QPainter& painter) {
    // The wide white stroke must come first: the black one on top covers its middle and leaves a
    // white pixel on either side.
    for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 3}, std::pair{QColor(Qt::black), 1}}) {
        painter.setPen(QPen(colour, width));
        painter.drawLine(kFbdHotSpot, 0, kFbdHotSpot, 2 * kFbdHotSpot);
        painter.drawLine(0, kFbdHotSpot, 2 * kFbdHotSpot, kFbdHotSpot);
    }
}

QPixmap DrawFbdCursorImage(int32_t resource) {
    QPixmap image(kFbdCursorSize, kFbdCursorSize);
    // A new pixmap has undefined content, so it is cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    DrawFbdCursorCross(painter);
    switch (resource) {
    case kFbdPlaceCursor:
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(255, 255, 255));
        painter.drawRect(14, 14, 14, 11);
        painter.drawLine(10, 19, 14, 19);
        painter.drawLine(28, 19, 31, 19);
        break;
    case kFbdLinkCursor:
        painter.setPen(QPen(QColor(0, 128, 128), 2));
        painter.drawLine(12, 24, 22, 24);
        painter.drawLine(22, 24, 22, 14);
        painter.drawLine(22, 14, 30, 14);
        painter.setBrush(QColor(0, 128, 255));
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(27, 11, 5, 5);
        break;
    // Reached only for kFbdRefusedCursor, as FbdCursor turns other numbers away first. A new
    // cursor needs a case here and an entry in that check.
    default:
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(255, 0, 0), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(14, 14, 15, 15);
        painter.drawLine(17, 26, 26, 17);
        break;
    }
    return image;
}

} // namespace

QCursor FbdCursor(int32_t resource) {
    if (resource != kFbdPlaceCursor && resource != kFbdLinkCursor && resource != kFbdRefusedCursor)
        return QCursor(Qt::ArrowCursor);
    // Kept for the program's life: cursors must not outlive the application
    // object in a static destructor.
    static auto* made = new std::map<int32_t, QCursor>;
    // Drawing waits for the first request because a QPixmap needs the application object to exist.
    auto it = made->find(resource);
    if (it == made->end())
        it = made->emplace(resource, QCursor(DrawFbdCursorImage(resource), kFbdHotSpot, kFbdHotSpot)).first;
    return it->second;
}

// linkRefused matters only for code 1: (1, true) gives 30989, while (5, true) still gives 229.
int32_t FbdCursorForTool(int32_t toolCode, bool linkRefused) {
    if (toolCode == 0) return 0;
    if (toolCode == 1) return linkRefused ? kFbdRefusedCursor : kFbdLinkCursor;
    return kFbdPlaceCursor;
}

} // namespace qv

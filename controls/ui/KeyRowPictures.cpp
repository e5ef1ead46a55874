/*
 * Draws the key cap for a hot-key row on first request and keeps it in a map that lives as long as
 * the program.
 */
#include "controls/ui/KeyRowPictures.h"

#include "controls/KeyListLogic.h"

#include <QPainter>

#include <map>

namespace qv {

namespace {

// The mark drawn on each key cap.
QString MarkOf(int32_t id) {
    switch (id) {
    case 279:
        return QStringLiteral("N");
    case 277:
        return QStringLiteral("O");
    case 278:
        return QStringLiteral("S");
    default:
        // The range maps to 1 to 11: 30997 gives "1" and 31007 gives "11".
        return id >= 30997 && id <= 31007 ? QString::number(id - 30996) : QString();
    }
}

} // namespace

QImage KeyRowPicture(int32_t id) {
    static std::map<int32_t, QImage> pictures;
    auto it = pictures.find(id);
    if (it != pictures.end()) return it->second;
    const QString mark = MarkOf(id);
    // An unknown id leaves before the map is touched, so null images are not stored.
    if (mark.isEmpty()) return {};
    const QSize size(KeyListLogic::kPictureSize.cx, KeyListLogic::kPictureSize.cy);
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(80, 80, 80));
    p.setBrush(QColor(245, 245, 245));
    // The half-pixel inset puts the one-pixel outline on pixel centres, which keeps its straight
    // edges sharp under antialiasing.
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 3, 3);
    QFont font;
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(30, 30, 120));
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, mark);
    // Painting must end before the image is copied into the map.
    p.end();
    return pictures.emplace(id, picture).first->second;
}

} // namespace qv

/*
 * Paints the small pictures for the statement entry as icons, black on white, from a picture
 * index. EntryPictureIcon draws the instruction box itself and leaves contacts and coils to the
 * two helpers, which derive their shapes from the pixmap size.
 */
#include "editors/ladder/ui/EntryPictureImages.h"

#include "editors/ladder/EntryPictures.h"

#include <QPainter>
#include <QPixmap>

namespace qv {

namespace {

// The order is the index callers pass, from 0 for Instruction to 6 for InvertedCoil.
enum Picture { Instruction, NormallyOpen, NormallyClosed, RisingEdge, FallingEdge, Coil, InvertedCoil };

// With w = 32 the bars stand at x = 11 and 21. NormallyOpen matches no extra branch and stays
// plain.
void DrawContact(QPainter& p, int w, int h, int picture) {
    const int mid = h / 2, left = w / 2 - 5, right = w / 2 + 5;
    p.drawLine(0, mid, left, mid);
    p.drawLine(right, mid, w, mid);
    p.drawLine(left, 3, left, h - 3);
    p.drawLine(right, 3, right, h - 3);
    if (picture == NormallyClosed) p.drawLine(left - 2, h - 3, right + 2, 3);
    if (picture == RisingEdge) {
        p.drawLine(w / 2, h - 5, w / 2, 5);
        p.drawLine(w / 2, 5, w / 2 - 2, 8);
        p.drawLine(w / 2, 5, w / 2 + 2, 8);
    }
    if (picture == FallingEdge) {
        p.drawLine(w / 2, 5, w / 2, h - 5);
        p.drawLine(w / 2, h - 5, w / 2 - 2, h - 8);
        p.drawLine(w / 2, h - 5, w / 2 + 2, h - 8);
    }
}

void DrawCoil(QPainter& p, int w, int h, bool inverted) {
    const int mid = h / 2, r = h / 2 - 3;
    p.drawLine(0, mid, w / 2 - r - 2, mid);
    p.drawLine(w / 2 + r + 2, mid, w, mid);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise. This half runs from the
    // top round the left side; the next one, shifted four pixels right, closes the other side.
    p.drawArc(QRect(w / 2 - r - 2, mid - r, 2 * r, 2 * r), 90 * 16, 180 * 16);
    p.drawArc(QRect(w / 2 - r + 2, mid - r, 2 * r, 2 * r), -90 * 16, 180 * 16);
    if (inverted) p.drawLine(w / 2 - 3, h - 4, w / 2 + 3, 4);
}

} // namespace

QIcon EntryPictureIcon(int picture) {
    // An index out of range gives an empty icon.
    if (picture < 0 || picture >= kEntryPictureCount) return {};
    QPixmap pixmap(kEntryPictureSize);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, 1));
    const int w = kEntryPictureSize.width(), h = kEntryPictureSize.height();
    if (picture == Instruction) {
        p.drawLine(0, h / 2, 8, h / 2);
        p.drawRect(8, 3, w - 17, h - 7);
        p.drawLine(w - 9, h / 2, w, h / 2);
    } else if (picture == Coil || picture == InvertedCoil) {
        DrawCoil(p, w, h, picture == InvertedCoil);
    } else {
        DrawContact(p, w, h, picture);
    }
    return QIcon(pixmap);
}

} // namespace qv

#pragma once
// The rules of the key list of the hot-key and CANopen dialogs: fixed column
// colours over the list's painting, a highlighted row, the pictures of the
// hot-key rows, and its cell hit test.
#include "controls/ListContent.h"
#include "controls/ListGeometry.h"
#include "platform/DrawContext.h"

#include <vector>

namespace qv {

// A picture to draw: the bitmap resource id at a point, at its own size.
struct PictureSpot {
    int32_t id = 0;
    Point at;
    bool operator==(const PictureSpot&) const = default;
};

class KeyListLogic {
public:
    // The size of every hot-key row's picture.
    static constexpr Size kPictureSize{16, 14};

    int32_t m_nMode = 0;          // 0 numbers, 1 key names
    int32_t m_nHighlightRow = -1; // set by the dialog to the row last clicked

    // Paints the cells over the list's painting; the texts in the font of
    // the list's parent, 5 pixels inside the cell. In mode 1 the pictures of
    // column 1 are added to pictures, for the window to draw, 14 pixels
    // inside the cell; a text of that cell then starts 5 pixels after its
    // picture, so the picture never covers it.
    void Paint(DrawContext& dc, const ListGeometry& list, const ListContent& content, const Font& parentFont,
               std::vector<PictureSpot>& pictures) const;
    // The bitmap resource of a hot-key row's picture, 0 for none.
    static int32_t PictureId(int32_t row);

    // The row under the point or -1, with the column through column: in
    // report view the first column whose span (both ends included) holds the
    // point; over no row, the header item under the point, if any.
    static int32_t HitTestEx(const ListGeometry& list, Point point, int32_t& column);
};

} // namespace qv

/*
 * Paints a list header in layers: the face colour over the clip box, then each title with the
 * separator after it, then the frame on top. Titles go through the virtual DrawItem, so a derived
 * class can change how one item looks while background, separators and frame stay the same.
 */
#include "controls/XHeaderPainter.h"

#include "platform/CodePage.h"
#include "platform/EllipsisText.h"

#include <algorithm>

namespace qv {

void XHeaderPainter::DrawCtrl(DrawContext& dc, const Rect& client, const Rect& clipBox,
                              const std::vector<XHeaderItem>& items, const Font& font) const {
    if (clipBox.Width() <= 0 || clipBox.Height() <= 0) return;
    SavedDrawState saved(dc);
    dc.FillRect(clipBox, colours.face3d);
    dc.SetFont(font);
    dc.SetTextColour(colours.btnText);
    int32_t total = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const XHeaderItem& item = items[i];
        total += item.rect.Width();
        XHeaderItem read = item;
        // At most 79 bytes are kept. The copy still holds the item's full rectangle; only the
        // separate argument is inset.
        read.text = item.text.substr(0, FitToByteLength(item.text, kTitleBuffer - 1));
        DrawItem(
            dc,
            Rect{item.rect.left + m_nSpacing, item.rect.top, item.rect.right - m_nSpacing, item.rect.bottom},
            read);
        if (i + 1 == items.size()) continue;
        const int32_t top = item.rect.top + 2, bottom = item.rect.bottom - 2;
        // Shadow and highlight lie on either side of the boundary: for a right edge at 100 they
        // fill x 99 and x 100. The last item gets none, since the frame closes it.
        dc.FillRect(Rect{item.rect.right - 1, top, item.rect.right, bottom}, colours.shadow3d);
        dc.FillRect(Rect{item.rect.right, top, item.rect.right + 1, bottom}, colours.highLight3d);
    }
    if (total <= 0) return;
    const Rect frame{client.left, client.top, std::min(client.right, client.left + total), client.bottom};
    dc.FillRect(Rect{frame.left, frame.top, frame.right - 1, frame.top + 1}, colours.highLight3d);
    dc.FillRect(Rect{frame.left, frame.top, frame.left + 1, frame.bottom - 1}, colours.highLight3d);
    // The shadow lines come last and run full length, so they own the top right and bottom left
    // corners.
    dc.FillRect(Rect{frame.right - 1, frame.top, frame.right, frame.bottom}, colours.shadow3d);
    dc.FillRect(Rect{frame.left, frame.bottom - 1, frame.right, frame.bottom}, colours.shadow3d);
}

void XHeaderPainter::DrawItem(DrawContext& dc, Rect rect, const XHeaderItem& item) const {
    DrawText(dc, rect, item.text);
}

int32_t XHeaderPainter::DrawText(DrawContext& dc, const Rect& rect, const std::string& text) const {
    if (rect.Width() <= 0 || text.empty()) return 0;
    SavedDrawState saved(dc);
    dc.SetTextColour(Rgb(0, 0, 0));
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    const std::string shown = EllipsisText(dc, text, rect.Width());
    dc.DrawText(shown, rect, TextFormat::Center | TextFormat::VCenter | TextFormat::SingleLine);
    return std::clamp(dc.GetTextExtent(shown).cx, 0, rect.Width());
}

} // namespace qv

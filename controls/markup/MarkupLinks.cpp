// Hyperlinks of the mark-up: the "a" tag, the areas the draw pass records
// for them, hover and click.
#include "controls/markup/CMarkupRenderer.h"
#include "controls/markup/MarkupScanner.h"

namespace qv {

// Without "href" or "msg" the link is a message link with an empty target: it can be hovered, but
// HandleClick ignores it. With both, the later one wins.
void CMarkupRenderer::ApplyLink(std::string_view attributes) {
    m_style.linkKind = MarkupLinkKind::Message;
    m_style.linkTarget.clear();
    for (const MarkupAttribute& a : ParseMarkupAttributes(attributes)) {
        if (a.name == "href") {
            m_style.linkKind = MarkupLinkKind::Address;
            m_style.linkTarget = a.value;
        } else if (a.name == "msg") {
            m_style.linkKind = MarkupLinkKind::Message;
            m_style.linkTarget = a.value;
        }
    }
    // Raised before the comparison, so that it is this link's own number. Hovering relies on the
    // links being counted in the same order in each pass.
    ++m_linkCounter;
    m_styleSheet.Apply(m_linkCounter == m_hovered ? "a:hover" : "a:link", m_style, ValueContext());
}

// Adds one area for each drawn piece, so a link broken over two lines has two areas with the same
// number.
void CMarkupRenderer::RecordLink(const Rect& rect) {
    if (IsMeasure() || m_style.linkKind == MarkupLinkKind::None) return;
    m_links.push_back({rect, m_style.linkKind, m_linkCounter, m_style.linkTarget});
}

const MarkupLinkArea* CMarkupRenderer::LinkAt(Point p) const {
    for (const MarkupLinkArea& area : m_links) {
        const Rect& r = area.rect;
        if (p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom) return &area;
    }
    return nullptr;
}

bool CMarkupRenderer::HandleSetCursor(Point point) {
    const MarkupLinkArea* link = LinkAt(point);
    if (!link) {
        if (m_hovered != -2) {
            // Links are numbered from 0, so -2 matches none of them.
            m_hovered = -2;
            if (m_hoverNotify) m_hoverNotify(-2);
        }
        return false;
    }
    // The notification may redraw, which refills the areas: keep what is needed.
    const bool hasTarget = !link->target.empty();
    if (link->number != m_hovered) {
        // Stored before the notification, so that a redraw made from it already applies the new
        // hover style.
        m_hovered = link->number;
        if (m_hoverNotify) m_hoverNotify(m_hovered);
    }
    return hasTarget;
}

void CMarkupRenderer::HandleClick(Point point) {
    const MarkupLinkArea* link = LinkAt(point);
    if (!link || link->target.empty()) return;
    // Copied because the callback may redraw, which refills the areas and would leave the link
    // pointer dangling.
    const std::string target = link->target;
    if (link->kind == MarkupLinkKind::Address) {
        if (m_addressOpener) m_addressOpener(target);
    } else if (link->kind == MarkupLinkKind::Message) {
        if (m_linkMessageNotify) m_linkMessageNotify(target);
    }
}

} // namespace qv

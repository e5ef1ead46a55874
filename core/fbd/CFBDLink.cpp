/*
 * Computes the three-segment route of a wire, tests points and rectangles against it, and stores
 * the link. Both tests refresh the route first, so they follow blocks that have moved. Reading
 * fills only the stored indices and the pin; the element pointers must be set afterwards by
 * whoever knows the network's elements.
 */
#include "core/fbd/CFBDLink.h"

#include "core/element/CElement.h"
#include "core/file/ElementRecordIO.h"

#include <algorithm>

namespace qv {
namespace {

// A horizontal segment with a 3-pixel margin above and below, or a vertical
// one with the margin left and right.
bool HitsSegment(ViewPoint a, ViewPoint b, bool horizontal, ViewPoint p) {
    const int32_t mx = horizontal ? 0 : 3, my = horizontal ? 3 : 0;
    ViewRect r{std::min(a.x, b.x) - mx, std::min(a.y, b.y) - my, std::max(a.x, b.x) + mx,
               std::max(a.y, b.y) + my};
    return r.Contains(p);
}

} // namespace

void CFBDLink::UpdateRoute() {
    // With one end missing the previous route stays, and the tests go on with it.
    if (!m_input || !m_output) return;
    m_routeStart = m_pin != 0 ? m_input->GetInputPinPoint(m_pin) : m_input->GetInputPoint();
    m_routeEnd = m_output->m_typeCode == ElementType::STL ? m_output->GetWideOutputPoint()
                                                          : m_output->GetOutputPoint();
    int32_t total = 0, rank = 0;
    for (size_t slot = 0; slot < m_input->m_pinInputs.size(); ++slot) {
        if (!m_input->m_pinInputs[slot]) continue;
        ++total;
        // Rank counts the wired extra pins before this one, so that each wire gets its own
        // vertical line; unwired pins take no room.
        if (int32_t(slot) + 1 < m_pin) ++rank;
    }
    const int32_t sourceRight = m_output->m_x + m_output->CalcTextWidth();
    // With the source's right edge at 100, the pins at x 190 and three wired pins, the step is 30
    // and the verticals stand at 100, 130 and 160.
    const int32_t step = total != 0 ? (m_routeStart.x - sourceRight) / total : 0;
    const int32_t xv = m_pin != 0 ? sourceRight + step * rank : sourceRight + 1;
    m_corner1 = {xv, m_routeStart.y};
    m_corner2 = {xv, m_routeEnd.y};
}

bool CFBDLink::HitTest(int32_t x, int32_t y) {
    UpdateRoute();
    const ViewPoint p{x, y};
    return HitsSegment(m_routeStart, m_corner1, true, p) || HitsSegment(m_corner1, m_corner2, false, p) ||
           HitsSegment(m_corner2, m_routeEnd, true, p);
}

bool CFBDLink::IntersectsRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    UpdateRoute();
    const int32_t left = std::min(x1, x2), right = std::max(x1, x2);
    const int32_t top = std::min(y1, y2), bottom = std::max(y1, y2);
    // Along its length a segment need only overlap the rectangle, and touching an edge counts.
    auto horizontalHits = [&](ViewPoint a, ViewPoint b) {
        return std::min(a.y, b.y) >= top && std::max(a.y, b.y) <= bottom && std::max(a.x, b.x) >= left &&
               std::min(a.x, b.x) <= right;
    };
    auto verticalHits = [&](ViewPoint a, ViewPoint b) {
        return std::min(a.x, b.x) >= left && std::max(a.x, b.x) <= right && std::max(a.y, b.y) >= top &&
               std::min(a.y, b.y) <= bottom;
    };
    return horizontalHits(m_routeStart, m_corner1) || verticalHits(m_corner1, m_corner2) ||
           horizontalHits(m_corner2, m_routeEnd);
}

void CFBDLink::Write(ElementRecordWriter& writer) const {
    // An attached element's current index wins over the stored one, so the elements must be
    // numbered before their links are written.
    writer.WriteInt32(m_input ? m_input->m_index : m_storedInput);
    writer.WriteInt32(m_pin);
    writer.WriteInt32(m_output ? m_output->m_index : m_storedOutput);
}

bool CFBDLink::Read(ElementRecordReader& reader) {
    int32_t fields[3];
    if (!reader.ReadInt32s(fields, 3)) return false;
    m_storedInput = fields[0];
    m_pin = fields[1];
    m_storedOutput = fields[2];
    return true;
}

} // namespace qv

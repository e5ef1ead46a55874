// Element sizes, connection points, hit tests and the automatic layout of a
// network's element trees, in the FBD view's logical pixels.
#include "core/element/CElement.h"
#include "core/element/ElementEnvironment.h"

#include <algorithm>

namespace qv {
namespace {

int32_t TextWidth(const std::string& text) {
    return text.empty() ? 0 : Environment().OperandTextWidth(text);
}

// The room an operand column takes: its widest text, widened for a live value
// while monitoring, plus 3; 15 when the column is empty.
int32_t ColumnWidth(std::initializer_list<const std::string*> texts, bool doubleWord) {
    int32_t width = 0;
    for (const std::string* t : texts)
        width = std::max(width, TextWidth(*t));
    // An empty column is not widened for live values. The sample strings stand for 5 or 10
    // characters; at 8 pixels each, a D0 column grows from 16 + 3 = 19 to 40 + 3 = 43.
    if (width != 0 && Environment().ShowsLiveValues())
        width = std::max(width, TextWidth(doubleWord ? "ABCDEFGHJK" : "ABCDE"));
    return width != 0 ? width + 3 : 15;
}

bool NearPoint(ViewPoint p, ViewPoint pin) {
    return ViewRect{pin.x - 5, pin.y - 5, pin.x + 5, pin.y + 5}.Contains(p);
}

// Lies outside a view with coordinates from 0 up: the 5 pixel catch area around it ends at -95.
constexpr ViewPoint kNoConnection{-100, -100};

} // namespace

// The pin points add this to their y, so pins move down by 60 when comments are shown. It matches
// the difference between the two heights in ShowComment.
int32_t CElement::CommentBand() {
    return Environment().ElementCommentsShown() ? 60 : 0;
}

int32_t CElement::SetHeightFor(int32_t shown, int32_t withComments, int32_t withoutComments) {
    m_height = shown ? withComments : withoutComments;
    return m_height;
}

// Also stores m_leftWidth, which several pin points read, so it must run again after an operand
// text changes. With both columns empty the width is 15 + 15 + 90 = 120.
int32_t CElement::CalcTextWidth() {
    m_leftWidth = ColumnWidth({&m_input1, &m_input2, &m_input3, &m_input4}, m_doubleWord != 0);
    m_rightWidth = ColumnWidth({&m_output1, &m_output2, &m_output3}, m_doubleWord != 0);
    m_width = m_leftWidth + m_rightWidth + 90;
    return m_width;
}

int32_t CElement::ShowComment(int32_t shown) {
    return SetHeightFor(shown, 240, 180);
}

// The pin number is ignored: this answer and the two below place the connection where a click in
// the view does not hit it.
ViewPoint CElement::GetInputPinPoint(int32_t) {
    return kNoConnection;
}
ViewPoint CElement::GetOutputPoint() {
    return kNoConnection;
}
ViewPoint CElement::GetInputPoint() {
    return kNoConnection;
}

ViewPoint CElement::GetBoxOutputPoint() {
    // The box is 90 wide, so its last pixel column is at offset 89 from the left operand column.
    return {m_x + m_leftWidth + 89, m_y + 30 + CommentBand()};
}
ViewPoint CElement::GetBoxInputPoint() {
    return {m_x + m_leftWidth, m_y + 30 + CommentBand()};
}
ViewPoint CElement::GetSmallBoxOutputPoint() {
    // Takes the left column as a fixed 15, whatever m_leftWidth holds: 15 + 89 = 104.
    return {m_x + 104, m_y + 30 + CommentBand()};
}
ViewPoint CElement::GetSmallBoxInputPoint() {
    return {m_x + 15, m_y + 30 + CommentBand()};
}
ViewPoint CElement::GetWideOutputPoint() {
    return {m_x + m_leftWidth + 75, m_y + 30 + CommentBand()};
}

int32_t CElement::HitTestOperand(ViewPoint, ViewPoint&, int32_t&, int32_t&) {
    return 0;
}
int32_t CElement::HitTestBox(ViewPoint point) {
    return m_boxRect.Contains(point) ? 1 : 0;
}
int32_t CElement::HitTestOutputPin(ViewPoint point) {
    return NearPoint(point, GetOutputPoint()) ? 1 : 0;
}
int32_t CElement::HitTestInputPin(ViewPoint point) {
    return NearPoint(point, GetInputPoint()) ? 1 : 0;
}
int32_t CElement::HitTestInputPinN(ViewPoint point, int32_t pin) {
    return NearPoint(point, GetInputPinPoint(pin)) ? 1 : 0;
}

// Pins count from 1. The first one near the point wins, and pin stays unchanged when none is hit.
int32_t CElement::FindInputPinAt(ViewPoint point, int32_t& pin) {
    for (int32_t k = 1; k <= m_pinCount; ++k) {
        if (HitTestInputPinN(point, k)) {
            pin = k;
            return 1;
        }
    }
    return 0;
}

// Puts the corners of the stored box in order, which lasts beyond the call, then tests it for
// overlap with the given rectangle. That one may come with its corners in any order, and touching
// edges count as overlap.
int32_t CElement::NormalizeRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    ViewRect& r = m_boxRect;
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return (r.bottom >= std::min(y1, y2) && r.top <= std::max(y1, y2) && r.right >= std::min(x1, x2) &&
            r.left <= std::max(x1, x2))
               ? 1
               : 0;
}

// Must run before the layout: it sets m_height and m_treeHeight, which the layout reads, and it
// refuses elements that BeginLayout has marked visited. In that case height keeps the caller's
// value.
int32_t CElement::CalcLayoutHeight(int32_t shown, int32_t& height) {
    if (m_visited) return 0;
    int32_t d = 0, s = 0;
    if (m_input) m_input->CalcLayoutHeight(shown, d);
    // Stacks the main input and the extra pins with 15 between them. Without comments, a main
    // input tree of 180, one empty pin and one pin tree of 180 give 180 + 75 + 195 = 450.
    if (m_mnemonic == "AND" || m_mnemonic == "OR") {
        if (!m_input) d = shown ? 120 : 60;
        s = d;
        for (CElement* pin : m_pinInputs) {
            if (!pin) {
                s += shown ? 135 : 75;
            } else {
                int32_t h = 0;
                pin->CalcLayoutHeight(shown, h);
                s += 15 + h;
            }
        }
    }
    const int32_t own = ShowComment(shown);
    // An element with several outputs counts with a fixed height, whatever its own box or its
    // inputs need.
    const int32_t result = m_outputs.size() >= 2 ? (shown ? 120 : 60) : std::max({own, d, s});
    m_treeHeight = result;
    height = result;
    return 1;
}

// Decides whether an element may be placed now; fromOutput set means a trial. A trial sets just
// m_placedAsBranch, so the real run can still follow and clears that mark. A real run sets
// m_placed and m_visited, which refuses later calls and so ends the recursion between an element
// and its neighbours.
int32_t CElement::BeginLayout(int32_t& x, int32_t y, int32_t limit, int32_t fromOutput, int32_t asInput) {
    if (m_placed) return 0;
    if (!fromOutput) m_placed = 1;
    if (m_placedAsBranch && fromOutput) return 0;
    if (m_visited) return 0;
    if (!fromOutput) {
        m_visited = 1;
        m_placedAsBranch = 0;
    } else {
        m_placedAsBranch = 1;
    }
    SetPosition(x, y);
    // An input shared by several outputs, the first of them already placed, is pulled left so that
    // its right edge stays within the limit. With limit 500 and width 120, an x of 400 becomes
    // 380.
    if (!fromOutput && m_outputs.size() >= 2 && asInput && m_outputs[0]->m_placed) {
        x = std::min(x, limit - m_width);
        SetPosition(x, y);
    }
    return 1;
}

int32_t CElement::LayoutOutputs(int32_t x, int32_t y, int32_t& bottom, int32_t& limit, int32_t fromOutput,
                                int32_t& smallest) {
    // The outputs as branches to the right, one below the other: a trial
    // placement first, then the real one right of the limit.
    int32_t branchTop = y, b = bottom;
    // With several outputs the limit is this element's right edge, which the inputs of the
    // branches must not cross.
    if (m_outputs.size() >= 2) limit = x + CalcTextWidth();
    for (CElement* o : m_outputs) {
        int32_t ox = x + CalcTextWidth();
        int32_t l = limit, b0 = b;
        if (!fromOutput) o->LayoutTree(ox, branchTop, b, l, 1, 0);
        // The trial has lowered ox to the leftmost point of the branch. With x 100, width 120 and
        // limit 220, a trial that reaches 160 falls 60 short, so the real run starts at 280.
        if (limit > ox)
            ox = limit + (x + CalcTextWidth() - ox);
        else
            ox = x + CalcTextWidth();
        // The trial worked on b and l, so both are reset before the real run.
        b = b0;
        l = limit;
        if (!fromOutput) o->LayoutTree(ox, branchTop, b, l, 0, 0);
        smallest = std::min(smallest, ox);
        branchTop = b + 15;
    }
    bottom = std::max(bottom, b);
    return b;
}

// On return x is the leftmost point of the tree and bottom its lowest. A refused call returns 0
// and leaves both alone. Outputs go first because they can set the limit that is then passed to
// the main input.
int32_t CElement::LayoutTree(int32_t& x, int32_t y, int32_t& bottom, int32_t& limit, int32_t fromOutput,
                             int32_t asInput) {
    if (!BeginLayout(x, y, limit, fromOutput, asInput)) return 0;

    int32_t smallest = x;
    const int32_t b = LayoutOutputs(x, y, bottom, limit, fromOutput, smallest);

    // The main input to the left.
    int32_t ix = x;
    if (m_input) {
        ix = x - m_input->CalcTextWidth();
        int32_t inputBottom = std::max(y + m_height, bottom);
        // A refused input takes no room, so its intended position must not count towards the
        // leftmost point.
        if (!m_input->LayoutTree(ix, y, inputBottom, limit, fromOutput, 1)) ix = x;
        bottom = std::max(bottom, inputBottom);
    }
    x = std::min({x, smallest, ix});
    bottom = std::max({bottom, y + m_height, b});
    return 1;
}

int32_t CElement::LayoutContactTree(int32_t& x, int32_t y, int32_t& bottom, int32_t& limit,
                                    int32_t fromOutput, int32_t asInput) {
    if (!BeginLayout(x, y, limit, fromOutput, asInput)) return 0;
    const int32_t shown = Environment().ElementCommentsShown();

    // A trial of the pin inputs: the block moves right when they reach past the limit.
    int32_t firstPassLeft = x;
    if (!asInput) {
        for (CElement* pin : m_pinInputs) {
            if (!pin) continue;
            int32_t px = x - pin->CalcTextWidth();
            int32_t b = bottom, l = limit;
            pin->LayoutTree(px, y, b, l, 1, 1);
            if (!fromOutput && limit > px) {
                // Moves the block by the overlap. The next pin is tried from the new x, so the
                // shifts add up.
                x += limit - px;
                SetPosition(x, y);
            }
            firstPassLeft = std::min(firstPassLeft, px);
        }
    }

    int32_t smallest = x;
    const int32_t outputsBottom = LayoutOutputs(x, y, bottom, limit, fromOutput, smallest);

    // The extra pins below the main input's tree.
    const int32_t emptyPin = shown ? 135 : 75;
    // Uses the same spacing as CalcLayoutHeight. With y 100, no comments and a main input tree of
    // 180, the first extra pin lies at 295, and an empty one moves the next to 370.
    int32_t py = m_input ? y + m_input->m_treeHeight + 15 : y + emptyPin;
    int32_t pinsBottom = std::max(y + m_height, bottom);
    int32_t pinLimit = y;
    int32_t pinsLeft = x;
    for (CElement* pin : m_pinInputs) {
        if (!pin) {
            py += emptyPin;
            continue;
        }
        int32_t px = x - pin->CalcTextWidth();
        // In a trial run the first pass has already marked the pins, so this call is refused and
        // the left edge found there is used instead.
        if (!pin->LayoutTree(px, py, pinsBottom, pinLimit, fromOutput, 1))
            px = (fromOutput && !asInput) ? firstPassLeft : x;
        else
            limit = std::min(limit, px);
        pinsLeft = std::min(pinsLeft, px);
        py += pin->m_treeHeight + 15;
    }

    int32_t ix = x;
    if (m_input) {
        ix = x - m_input->CalcTextWidth();
        int32_t inputBottom = std::max(y + m_height, bottom);
        // A copy, so that a limit changed inside the main input's tree does not reach the caller.
        int32_t inputLimit = limit;
        if (!m_input->LayoutTree(ix, y, inputBottom, inputLimit, fromOutput, 1)) ix = x;
        pinsBottom = std::max(pinsBottom, inputBottom);
    }
    x = std::min({x, smallest, pinsLeft, ix});
    bottom = std::max({y + m_height, pinsBottom, outputsBottom});
    return 1;
}

} // namespace qv

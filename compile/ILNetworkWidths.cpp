// Pass 3: how many columns each node and each network needs. A network is as
// wide as its widest output branch, at least the program's column count, and
// all its outputs end in the same column; the narrower branch of a parallel
// is stretched to the wider one.
#include "compile/CBooleanToLadder.h"
#include "platform/ByteString.h"

#include <algorithm>

namespace qv {

namespace {

// Computes widths bottom-up: MeasureNode asks the operands first and combines their widths, with
// TokenWidth supplying the leaves at one column for each eight characters begun, so 8 give 1 and 9
// give 2. At a parallel, StretchNode goes back down and hands the spare columns to the narrower
// side. MeasureNetworks then takes the widest root as the width of the network and gives it to
// every root. A node that cannot be measured gets width -1, and a failing root marks its block as
// failed rather than ending the pass.
int32_t ILNetworkWidthsCellsOfPart(size_t length) {
    return int32_t((length + 7) / 8);
}

bool IsAscToken(std::string_view token) {
    return token.size() > 4 && token[0] == kOutputMarker && token.substr(1, 4) == "ASC ";
}

} // namespace

int32_t CBooleanToLadder::MeasureNetworks() {
    const int32_t minimum =
        program && program->programKind == ProgramSfcBlock ? kSfcBlockColumns : kStandaloneColumns;
    for (auto& blockPtr : blocks) {
        NetworkBlock& block = *blockPtr;
        int32_t columns = minimum;
        for (int32_t root : block.roots) {
            if (!MeasureNode(block, root)) block.failed = 1;
            if (root >= 0 && size_t(root) < block.nodes.size())
                columns = std::max(columns, block.nodes[size_t(root)].width);
        }
        // Set only after the loop, when the widest root is known. A failed root's -1 cannot win
        // against the minimum.
        block.columns = columns;
        for (int32_t root : block.roots)
            if (root >= 0 && size_t(root) < block.nodes.size()) block.nodes[size_t(root)].width = columns;
    }
    return 1;
}

// Text from the first '<' on does not count, except in a contact token whose second character is
// '-', where it is kept. A token without spaces takes one column whatever its length; otherwise
// the parts between spaces are added up.
int32_t CBooleanToLadder::TokenWidth(std::string_view token) {
    const bool asc = IsAscToken(token);
    size_t cut = std::string_view::npos;
    if (asc)
        cut = token.find('<', 14);
    else if (!(token.size() > 1 && token[0] == kContactMarker && token[1] == '-'))
        cut = token.find('<');
    token = token.substr(0, cut);
    if (token.find(' ') == std::string_view::npos) return 1;

    int32_t width = 0;
    size_t pos = 0;
    bool first = true;
    while (pos <= token.size()) {
        size_t end = token.find(' ', pos);
        // The text may contain spaces, so its end is fixed by position: it fills 5 to 12 and the
        // next part starts at 14. The search for '<' starts at 14 for the same reason.
        if (asc && !first && pos == 5) end = std::min(token.size(), size_t(13)); // the 8-character text
        if (end == std::string_view::npos) end = token.size();
        const size_t length = end - pos;
        // The first part is counted without its marker character; the min keeps an empty first
        // part from wrapping below zero. A marker with MOVB followed by two short operands gives 1
        // + 1 + 1 = 3.
        width += ILNetworkWidthsCellsOfPart(first ? length - std::min<size_t>(length, 1) : length);
        first = false;
        pos = end + 1;
    }
    return width;
}

// For the operators '(', '#' and '^', slotNode[0] holds the node the branch hangs from although
// the slot's kind is not a reference. Its width is counted, so a root's width reaches from the
// left rail and not just from the branch point. The rail itself has width 0.
bool CBooleanToLadder::MeasureNode(NetworkBlock& block, int32_t index) {
    if (index == kRailAnchor) return true;
    if (index < 0 || size_t(index) >= block.nodes.size()) return false;
    auto widthOf = [&](int32_t ref) {
        return ref == kRailAnchor || ref < 0 || size_t(ref) >= block.nodes.size()
                   ? 0
                   : block.nodes[size_t(ref)].width;
    };
    auto fail = [&] {
        block.nodes[size_t(index)].width = -1;
        return false;
    };
    // The node is read again after each recursive call: nothing is appended
    // to the list while measuring, so the reference stays valid.
    LogicNode& n = block.nodes[size_t(index)];
    switch (n.SlotCount()) {
    case 1:
        if (n.slotKind[0] == SlotKind::Token) {
            const std::string& token = n.slotToken[0];
            const bool inverter = token.size() > 1 && token[0] == kContactMarker && token[1] == '~';
            const bool coil = token.size() > 1 && token[0] == kOutputMarker && token[1] == kCoilMarker;
            if (inverter || coil) {
                n.width = 1;
            } else {
                // tokenWidth keeps the token's own size, while width may later be stretched.
                n.tokenWidth = TokenWidth(token);
                n.width = n.tokenWidth;
            }
            return true;
        }
        if (n.IsOperator(0, "#") || n.IsOperator(0, "^")) {
            if (!MeasureNode(block, n.slotNode[0])) return fail();
            n.width = widthOf(n.slotNode[0]);
            return true;
        }
        return fail();
    case 2:
        if (n.IsRef(0) && n.IsOperator(1, "$")) {
            if (!MeasureNode(block, n.slotNode[0])) return fail();
            n.width = widthOf(n.slotNode[0]);
            return true;
        }
        if (n.IsOperator(0, "(") && n.IsOperator(1, "$")) {
            const int32_t anchor = n.slotNode[0];
            if (anchor == kRailAnchor || anchor == -1) {
                n.width = 1;
                return true;
            }
            if (!MeasureNode(block, anchor)) return fail();
            n.width = widthOf(anchor);
            return true;
        }
        if (n.slotKind[0] == SlotKind::Operator && n.IsRef(1)) {
            const int32_t e = n.slotNode[1];
            if (n.slotOperator[0] == '%') {
                if (!MeasureNode(block, e)) return fail();
                n.width = widthOf(e);
                return true;
            }
            const int32_t anchor = n.slotNode[0];
            // The single & measures both sides even if the first fails. Without a measurable
            // anchor the expression gets one extra column in front, 3 becoming 4, in line with the
            // placement moving such a branch from column 0 to 1.
            const bool both = MeasureNode(block, e) & MeasureNode(block, anchor);
            n.width = both ? widthOf(anchor) + widthOf(e) : widthOf(e) + 1;
            return true;
        }
        return fail();
    case 3: {
        if (n.IsOperator(0, "(") && n.IsOperator(1, "&") && n.IsRef(2)) {
            const int32_t anchor = n.slotNode[0];
            const int32_t e = n.slotNode[2];
            if (!MeasureNode(block, e) || !MeasureNode(block, anchor)) return fail();
            n.width = anchor == kRailAnchor ? widthOf(e) : widthOf(anchor) + widthOf(e);
            return true;
        }
        if (!n.IsRef(0) || n.slotKind[1] != SlotKind::Operator || !n.IsRef(2)) return fail();
        const int32_t a = n.slotNode[0];
        const int32_t b = n.slotNode[2];
        const char op = n.slotOperator[1];
        if (op != '&' && op != '|' && op != '%') return fail();
        if (!MeasureNode(block, a) || !MeasureNode(block, b)) return fail();
        // A single contact beside two in series gives w = 2, and the contact is stretched to 2 so
        // that both branches end in the same column.
        if (op == '|') {
            const int32_t w = std::max(widthOf(a), widthOf(b));
            block.nodes[size_t(index)].width = w;
            StretchNode(block, a, w);
            StretchNode(block, b, w);
        } else {
            block.nodes[size_t(index)].width = widthOf(a) + widthOf(b);
        }
        return true;
    }
    default:
        return fail();
    }
}

// Expects nodes that are already measured and a width no smaller than theirs. Shapes other than a
// token, a parallel or a series keep their width.
void CBooleanToLadder::StretchNode(NetworkBlock& block, int32_t index, int32_t width) {
    if (index < 0 || size_t(index) >= block.nodes.size()) return;
    LogicNode& n = block.nodes[size_t(index)];
    const int32_t count = n.SlotCount();
    if (count == 1 && n.slotKind[0] == SlotKind::Token) {
        n.width = width;
        return;
    }
    if (count != 3) return;
    if (n.IsRef(0) && n.IsOperator(1, "|") && n.IsRef(2)) {
        n.width = width;
        StretchNode(block, n.slotNode[0], width);
        StretchNode(block, n.slotNode[2], width);
        return;
    }
    if (n.IsOperator(1, "&") && n.IsRef(2) && (n.IsRef(0) || n.IsOperator(0, "("))) {
        n.width = width;
        const int32_t left = n.slotNode[0];
        const int32_t leftWidth =
            left < 0 || size_t(left) >= block.nodes.size() ? 0 : block.nodes[size_t(left)].width;
        // In a series the left part keeps its size and the right one takes all the slack:
        // stretched to 5 with a left part of 2, the right gets 3.
        StretchNode(block, n.slotNode[2], width - leftWidth);
    }
}

} // namespace qv

// The paths of a block's graph: from every node that is not an output, the
// cells of its row up to the next junction, one token per element, and the
// node where the path ends.
#include "compile/CLadderCompiler.h"

#include "platform/ByteString.h"

#include <array>
#include <charconv>
#include <string_view>

namespace qv {

namespace {

constexpr int32_t kGapInPathError = 7;
constexpr int32_t kLadderPathTokensShortCircuitError = 18;

// The box heads whose later cells show the parts of an expression.
constexpr std::array<std::string_view, 6> kMathHeads = {"MATH",   "DMATH",  "MATHP",
                                                        "DMATHP", "DEMATH", "DEMATHP"};

bool IsMathHead(std::string_view text) {
    for (std::string_view head : kMathHeads)
        if (text == head) return true;
    return false;
}

// The texts of the cells of a comparison contact or box from its head on,
// each non-empty one after a blank, without the blanks at both ends. The
// parts of a MATH box are its shown expression parts; a part drawn without
// one keeps its text. Gathered in 'room'; the view returned points into it.
std::string_view ElementText(const WorkRow& row, int32_t head, LadderCellKind endKind, bool mathParts,
                             std::string& room) {
    room = row.cells[size_t(head)].Text();
    for (int32_t i = head + 1; i < int32_t(row.cells.size()); ++i) {
        const WorkCell& cell = row.cells[size_t(i)];
        const std::string& part = mathParts && !cell.FullText().empty() ? cell.FullText() : cell.Text();
        if (!part.empty()) {
            room += ' ';
            room += part;
        }
        if (cell.kind == endKind && cell.isLast) break;
    }
    return TrimView(room);
}

// The inverter's token text after its marker: "~INVRow4Col2".
void AppendInverter(std::string& token, int32_t row, int32_t column) {
    char digits[16];
    token += "~INVRow";
    token.append(digits, size_t(std::to_chars(digits, digits + sizeof digits, row).ptr - digits));
    token += "Col";
    token.append(digits, size_t(std::to_chars(digits, digits + sizeof digits, column).ptr - digits));
}

} // namespace

int32_t CLadderCompiler::TokenizeSegments() {
    const int32_t n = maxCells;
    for (int32_t j = 0; j < OutputJunction(); ++j) {
        for (int32_t k = 0; k < int32_t(junctions[size_t(j)].size()); ++k) {
            JunctionNode& node = Node(j, k);
            const WorkRow& row = workRows[size_t(node.row)];
            const WorkRow* above = WorkRowAbove(node.row);
            const int32_t rowNumber = row.rowNumber;
            const std::string& comment = row.outputComment;
            node.firstToken = m_pathTextCount;
            node.tokenCount = 0;
            int32_t c = node.cell + 1;
            // A token is its marker and up to three parts, written in place
            // into a string of the block's list.
            auto add = [&](char marker, std::string_view a, std::string_view b = {},
                           std::string_view d = {}) -> std::string& {
                std::string& token = NewPathText();
                ++node.tokenCount;
                token += marker;
                token += a;
                token += b;
                token += d;
                return token;
            };
            bool ends = false;
            for (; c < n; ++c) {
                const WorkCell& cell = row.cells[size_t(c)];
                switch (cell.kind) {
                case CellEmpty:
                    if (c == node.cell + 1) {
                        // Nothing leaves the junction on this row.
                        ends = true;
                        break;
                    }
                    return Fail(kGapInPathError, rowNumber, node.cell);
                case CellHorizontalLine:
                    // A plain line that a link from the row above joins is
                    // parallel to the path above it.
                    if (k != 0 && !node.HasTokens() && above && above->LinkAt(c + 1))
                        return Fail(kLadderPathTokensShortCircuitError, rowNumber, node.cell);
                    break;
                case CellOpenContact:
                    add(kPathContactMarker, cell.Text());
                    break;
                case CellClosedContact:
                    add(kPathContactMarker, "I", cell.Text());
                    break;
                case CellRisingContact:
                    add(kPathContactMarker, "P", cell.Text());
                    break;
                case CellFallingContact:
                    add(kPathContactMarker, "F", cell.Text());
                    break;
                case CellInverter:
                    AppendInverter(add(kPathContactMarker, {}), rowNumber, c);
                    break;
                case CellCompareHead:
                    add(kPathContactMarker, "-", ElementText(row, c, CellCompareEnd, false, m_elementText));
                    break;
                case CellCoil:
                    add(kPathOutputMarker, "@", cell.Text(), comment);
                    break;
                case CellInvertedCoil:
                    add(kPathOutputMarker, "@I", cell.Text(), comment);
                    break;
                case CellBoxHead:
                    add(kPathOutputMarker,
                        ElementText(row, c, CellBoxEnd, IsMathHead(cell.Text()), m_elementText), comment);
                    break;
                case CellSingleInstruction:
                case CellEnd:
                    add(kPathOutputMarker, cell.Text(), comment);
                    break;
                default:
                    // The later cells of a comparison contact or box went with its head.
                    break;
                }
                if (ends) break;
                // A junction stands after this cell: a link here or from the row above.
                if (c + 1 >= n || row.LinkAt(c + 1) || (above && above->LinkAt(c + 1))) break;
            }
            if (ends) continue;
            if (c >= n) c = n - 1;
            // The outputs the path leads to are known once every path is.
            node.firstKey = -1;
            int32_t tj = -1, tn = -1;
            if (!FindJunctionNode(c, node.row, &tj, &tn)) continue;
            node.rightJunction = tj;
            node.rightNode = tn;
            Node(tj, tn).leftJunction = j;
            Node(tj, tn).leftNode = k;
        }
    }
    return 1;
}

std::string& CLadderCompiler::NewPathText() {
    if (size_t(m_pathTextCount) == m_pathTexts.size()) m_pathTexts.emplace_back();
    std::string& text = m_pathTexts[size_t(m_pathTextCount++)];
    text.clear();
    return text;
}

ExprToken CLadderCompiler::MakeToken(std::string_view text) {
    if (text.size() == 1 && text[0] != kPathContactMarker && text[0] != kPathOutputMarker)
        return {text[0], -1};
    NewPathText() = text;
    return PathToken(m_pathTextCount - 1);
}

std::string CLadderCompiler::TokenText(ExprToken token) const {
    return token.path >= 0 ? PathText(token.path) : std::string(1, token.mark);
}

} // namespace qv

/*
 * Converts ladder rows to and from a text with one token per cell. BuildRows fills a program from
 * such texts: it picks the row kind by the first character and leaves normal rows to SetRowCells,
 * which parses token by token. DescribeRows goes the other way through CellToken. Both directions
 * share one table of prefixes, so a new cell kind with a text belongs there.
 */
#include "support/LadderRowText.h"

#include "platform/ByteString.h"

#include <stdexcept>

namespace qv::test {

namespace {

// One table row, read by prefix when parsing and by kind when describing. The two end kinds appear
// twice and differ only in isLast, so a search by kind alone cannot tell them apart.
struct KindToken {
    const char* prefix;
    LadderCellKind kind;
    int32_t isLast;
};

// Longer prefixes first, so "(/:" wins over "(:".
const KindToken kTokens[] = {
    {"(/:", CellInvertedCoil, 0},     {"c~:", CellCompareEnd, 0},   {"L:", CellLabel, 0},
    {"X:", CellOpenContact, 0},       {"/:", CellClosedContact, 0}, {"^:", CellRisingContact, 0},
    {"v:", CellFallingContact, 0},    {"=:", CellCompareHead, 0},   {"c:", CellCompareMiddle, 0},
    {"C:", CellCompareEnd, 1},        {"(:", CellCoil, 0},          {"B:", CellBoxHead, 0},
    {"b:", CellBoxMiddle, 0},         {"E:", CellBoxEnd, 1},        {"e:", CellBoxEnd, 0},
    {"S:", CellSingleInstruction, 0}, {">:", CellConnector, 0},
};

void ParseToken(std::string token, CLadderCell& cell, int32_t& link) {
    link = 0;
    // The link mark is cut off before anything else is matched: "X:M0|" sets link to 1 and goes on
    // as "X:M0".
    if (!token.empty() && token.back() == '|') {
        link = 1;
        token.pop_back();
    }
    // The cell stays as it was passed in, so the caller must hand over a fresh empty one.
    if (token == ".") return;
    if (token == "-") {
        cell.kind = CellHorizontalLine;
        return;
    }
    if (token == "I") {
        cell.kind = CellInverter;
        return;
    }
    if (token == "END") {
        cell.kind = CellEnd;
        cell.text = "END";
        return;
    }
    for (const KindToken& t : kTokens) {
        if (!StartsWith(token, t.prefix)) continue;
        cell.kind = t.kind;
        cell.isLast = t.isLast;
        std::string text = token.substr(std::string(t.prefix).size());
        // "B:MOV#3" gives span 3 and text "MOV". Without '#' the span is left alone. The first '#'
        // counts, so a cell text cannot contain one.
        size_t hash = text.find('#');
        if (hash != std::string::npos) {
            cell.span = AtoI(text.substr(hash + 1));
            text.resize(hash);
        }
        cell.text = text;
        return;
    }
    throw std::invalid_argument("unknown ladder cell token: " + token);
}

std::string CellToken(const CLadderCell& cell) {
    // Span 1 is left out, matching the parser, where a token without '#' does not touch the span.
    std::string spanPart = cell.span != 1 ? "#" + std::to_string(cell.span) : std::string();
    switch (cell.kind) {
    case CellEmpty:
        return ".";
    case CellHorizontalLine:
        return "-";
    case CellInverter:
        return "I";
    case CellEnd:
        return "END";
    case CellCompareEnd:
        return (cell.isLast ? "C:" : "c~:") + cell.text + spanPart;
    case CellBoxEnd:
        return (cell.isLast ? "E:" : "e:") + cell.text + spanPart;
    default:
        break;
    }
    for (const KindToken& t : kTokens)
        if (t.kind == cell.kind) return t.prefix + cell.text + spanPart;
    // A kind without a table entry still shows up in the output, but ParseToken throws on this
    // form.
    return "?" + std::to_string(static_cast<int32_t>(cell.kind));
}

} // namespace

void SetRowCells(CLadderRow& row, const std::string& text) {
    row.kind = RowNormal;
    row.cells.clear();
    // Links wait here until all cells exist, because each belongs to the cell after its token.
    std::vector<int32_t> rightLinks;
    for (const std::string& token : Split(Trim(text), ' ')) {
        if (token.empty()) continue;
        CLadderCell& cell = row.AppendEmptyCell();
        int32_t link = 0;
        ParseToken(token, cell, link);
        rightLinks.push_back(link);
    }
    // The link at the right edge of the cell at index i is entry i + 1.
    for (size_t i = 0; i < rightLinks.size(); ++i) {
        if (!rightLinks[i]) continue;
        // The last cell has no following entry to hold the link, so the text is rejected rather
        // than the link dropped.
        if (i + 1 >= row.cells.size())
            throw std::invalid_argument("a link at the right edge of the last cell: " + text);
        row.cells[i + 1]->verticalLink = 1;
    }
}

std::string DescribeRow(const CLadderRow& row) {
    // The stored text already starts with its marker, since BuildRows keeps the whole string.
    if (row.kind == RowBlockComment) return row.blockCommentText;
    if (row.kind == RowOutputComment) return row.outputCommentText;
    std::string out;
    for (size_t i = 0; i < row.cells.size(); ++i) {
        if (i) out += ' ';
        out += CellToken(*row.cells[i]);
        if (row.LinkAt(int32_t(i + 1)) != 0) out += '|';
    }
    // Entry 0 has no token before it to carry a '|', so its link is shown apart. SetRowCells
    // cannot read this mark back.
    if (row.LinkAt(0) != 0) out += " [link0]";
    return out;
}

std::vector<std::string> DescribeRows(const CLadderProgram& program) {
    std::vector<std::string> out;
    for (const auto& row : program.rows)
        out.push_back(DescribeRow(*row));
    return out;
}

void BuildRows(CLadderProgram& program, const std::vector<std::string>& rowTexts) {
    program.ClearNetworkLists();
    program.DeleteAllRows();
    for (const std::string& rowText : rowTexts) {
        auto row = std::make_unique<CLadderRow>(&program);
        // Taken before the push, so the number equals the index the row is about to get.
        row->rowNumber = int32_t(program.rows.size());
        if (!rowText.empty() && rowText[0] == '*') {
            row->kind = RowBlockComment;
            row->blockCommentText = rowText;
        } else if (!rowText.empty() && rowText[0] == '<') {
            row->kind = RowOutputComment;
            row->outputCommentText = rowText;
        } else {
            // An empty text also lands here and gives a normal row without cells.
            SetRowCells(*row, rowText);
        }
        program.rows.push_back(std::move(row));
    }
    // Rows were pushed straight into the vector, so the count is set by hand, and before the
    // groups are derived.
    program.rowCount = int32_t(program.rows.size());
    program.DeriveRowGroups();
}

} // namespace qv::test

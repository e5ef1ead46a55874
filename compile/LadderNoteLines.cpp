// The device comment lines (";X000=start") of compiled networks. Every cell
// with a comment gives a note pair {cell text, comment} (the first comment
// of a text wins); the pair's line follows each statement that uses the text
// as whole words, so that M1's comment does not follow LD M10. Pairs
// gathered from earlier networks of the same compile apply to later ones.
#include "compile/CLadderCompiler.h"

#include "core/catalogue/InstrQueries.h"

#include <algorithm>

namespace qv {

void CLadderCompiler::CollectNotePairs(const CompiledNetwork& network) {
    const int32_t first = WorkRowOf(network.firstRow);
    for (int32_t w = first; w < int32_t(workRows.size()) && workRows[size_t(w)].rowNumber <= network.lastRow;
         ++w) {
        for (const WorkCell& cell : workRows[size_t(w)].cells) {
            // Only a cell with a comment is looked at in the program.
            if (!cell.noted || cell.Text().empty()) continue;
            if (m_noteIndex.emplace(cell.Text(), notePairs.size()).second)
                notePairs.push_back({cell.Text(), cell.Note()});
        }
    }
}

void CLadderCompiler::InsertNoteLines(CompiledNetwork& network) {
    std::vector<std::string>& lines = network.statementTexts;
    lines.erase(
        std::remove_if(lines.begin(), lines.end(),
                       [](const std::string& line) { return GetStatementKind(line) == LineKind::Remark; }),
        lines.end());
    if (notePairs.empty()) return;

    std::vector<std::string> out;
    out.reserve(lines.size());
    std::vector<size_t> starts, ends, hits;
    for (std::string& line : lines) {
        const bool statement = GetStatementKind(line) == LineKind::Statement;
        out.push_back(std::move(line));
        if (!statement) continue;
        const std::string& text = out.back();
        // Every run of whole words of the statement, looked up as a pair text.
        starts.clear();
        ends.clear();
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == ' ') continue;
            if (i == 0 || text[i - 1] == ' ') starts.push_back(i);
            if (i + 1 == text.size() || text[i + 1] == ' ') ends.push_back(i + 1);
        }
        hits.clear();
        for (size_t a = 0; a < starts.size(); ++a) {
            for (size_t b = a; b < ends.size(); ++b) {
                auto it = m_noteIndex.find(text.substr(starts[a], ends[b] - starts[a]));
                if (it != m_noteIndex.end()) hits.push_back(it->second);
            }
        }
        std::sort(hits.begin(), hits.end());
        hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
        for (size_t pair : hits)
            out.push_back(";" + notePairs[pair].text + "=" + notePairs[pair].note);
    }
    lines = std::move(out);
}

} // namespace qv

// Find and replace in IL programs: rows that use a device, rows that hold an
// instruction, and a row's text with a text replaced.
#include "core/il/CBooleanProgram.h"

#include "core/statement/StatementText.h"
#include "platform/ByteString.h"

namespace qv {

namespace {

// The next word of a text: up to the next blank, the blanks after it skipped.
bool NextWord(std::string_view text, size_t& position, std::string_view& word) {
    if (position >= text.size()) return false;
    size_t end = text.find(' ', position);
    if (end == std::string_view::npos) end = text.size();
    word = text.substr(position, end - position);
    position = text.find_first_not_of(' ', end);
    if (position == std::string_view::npos) position = text.size();
    return true;
}

bool MatchesInstruction(const std::string& rowText, std::string_view search) {
    const std::string upper = ToUpper(rowText);
    if (upper == search) return true;
    if (search.find(' ') == std::string_view::npos) return CBooleanProgram::GetFirstWord(rowText) == search;
    size_t searchPos = 0;
    size_t rowPos = 0;
    std::string_view searchWord;
    std::string_view rowWord;
    while (NextWord(search, searchPos, searchWord)) {
        if (!NextWord(upper, rowPos, rowWord) || rowWord != searchWord) return false;
    }
    return true;
}

} // namespace

bool CBooleanProgram::FindDevice(std::string_view device, SearchDirection direction, int32_t& row) const {
    if (row < 0 || row >= RowCount()) return false;
    const int32_t step = direction == SearchDirection::Backward ? -1 : 1;
    std::vector<std::string> tokens;
    for (int32_t r = row; r >= 0 && r < RowCount(); r += step) {
        tokens.clear();
        ParseOperandList(m_steps[size_t(r)].text, tokens);
        for (const std::string& token : tokens) {
            if (token == device) {
                row = r;
                return true;
            }
        }
    }
    return false;
}

bool CBooleanProgram::FindInstruction(std::string_view search, SearchDirection direction,
                                      int32_t& row) const {
    if (direction != SearchDirection::Backward && direction != SearchDirection::Forward) return false;
    const int32_t count = RowCount();
    for (int32_t i = 0; i < count; ++i) {
        int32_t r = direction == SearchDirection::Forward ? i : count - 1 - i;
        if (MatchesInstruction(m_steps[size_t(r)].text, search)) {
            row = r;
            return true;
        }
    }
    return false;
}

std::string CBooleanProgram::ReplaceInRow(int32_t row, std::string_view find,
                                          std::string_view replace) const {
    std::string text = m_steps.at(size_t(row)).text;
    // An empty find text would match everywhere; there is nothing to replace.
    if (find.empty()) return {};
    bool replaced = false;
    for (size_t at = text.find(find); at != std::string::npos; at = text.find(find, at + replace.size())) {
        text.replace(at, find.size(), replace);
        replaced = true;
    }
    return replaced ? text : std::string();
}

} // namespace qv

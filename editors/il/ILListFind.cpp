#include "editors/il/ILListFind.h"

#include "core/statement/StatementText.h"
#include "editors/il/ILFindGrid.h"
#include "platform/ByteString.h"

#include <string_view>
#include <vector>

namespace qv {

namespace {

// A device reference by its shape: a device letter and a digit, or an
// interrupt label I, A to D and a digit. Mnemonics fail the second character.
bool LooksLikeDevice(const std::string& token) {
    if (token.size() < 2) return false;
    if (std::string_view("XYMSTDCPIW").find(token[0]) != std::string_view::npos && IsAsciiDigit(token[1]))
        return true;
    return token.size() >= 3 && token[0] == 'I' && token[1] >= 'A' && token[1] <= 'D' &&
           IsAsciiDigit(token[2]);
}

} // namespace

std::optional<std::string> ListFindText(const ILFindGrid& grid, int32_t selectedItem) {
    if (selectedItem < 0 || selectedItem >= grid.ItemCount()) return std::nullopt;
    // A line comment shows its text in the step column.
    for (char c : grid.CellText(selectedItem, 0))
        if (!IsAsciiDigit(c)) return std::string();

    std::string statement;
    for (int32_t column = 1; column <= 8; ++column) {
        std::string text = TrimLeft(grid.CellText(selectedItem, column));
        if (text.empty()) break;
        if (text[0] == '(') text.erase(0, 1);
        statement += ' ';
        statement += text;
    }
    std::vector<std::string> tokens;
    ParseOperandList(Trim(statement), tokens);
    for (const std::string& token : tokens)
        if (LooksLikeDevice(token)) return token;
    return std::string();
}

} // namespace qv

#pragma once
// The header and footer page of the print setup: which kind of text goes
// into which slot of the header and of the footer. The tab dialog keeps a
// working copy of the six slot kinds; custom texts go into the record at once.
// Each of the six slots keeps its own kind and text: applying one slot leaves
// the other slots of its band as they are.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace qv {

struct PrintSettings;

namespace PrintBand {
enum : int32_t { Header = 0, Footer = 1 };
}

class HeaderFooterSelection {
public:
    // The kinds of the page's list, row by row.
    static constexpr std::array<int32_t, 5> kKindRows = {61529, 61530, 61531, 61533, 61532};

    // Takes the working kinds from the record.
    explicit HeaderFooterSelection(const PrintSettings& settings);

    const std::array<int32_t, 3>& Kinds(int32_t band) const {
        return band == PrintBand::Footer ? m_footer : m_header;
    }

    // The slot whose kind the page shows for a band: the last slot with a
    // kind; none when every slot of the band is unused.
    struct SlotKind {
        int32_t slot = 0;
        int32_t kind = 0;
    };
    std::optional<SlotKind> ShownSlot(int32_t band) const;

    // The text the page shows for a slot of a band: a custom slot's own text
    // as the record holds it, the list text of any other kind, empty for an
    // unused slot.
    std::string SlotText(int32_t band, int32_t slot, const PrintSettings& settings) const;

    // The kind of a list row; 0 for a row outside the list.
    static int32_t KindOfRow(int32_t row);
    // The list row of a kind; -1 for a kind the list lacks.
    static int32_t RowOfKind(int32_t kind);

    // Apply: the slot of the band gets the kind; the other slots keep theirs.
    // For the custom kind the slot's text of the record becomes text at once,
    // cut to 99 bytes (never inside a double-byte character); the other
    // slots' texts stay.
    void Apply(int32_t band, int32_t slot, int32_t kind, const std::string& text, PrintSettings& settings);

private:
    std::array<int32_t, 3> m_header{};
    std::array<int32_t, 3> m_footer{};
};

} // namespace qv

/*
 * Keeps working copies of the slot kinds, taken from the settings at construction. Apply changes
 * the kinds only in these copies, while custom texts are read from and written to the settings
 * passed in. A band other than Footer is treated as the header.
 */
#include "print/HeaderFooterSelection.h"

#include "core/services/ResourceStrings.h"
#include "document/PrintSettings.h"
#include "print/HeaderFooterText.h"

namespace qv {

HeaderFooterSelection::HeaderFooterSelection(const PrintSettings& settings)
    : m_header(settings.nHeaderKind), m_footer(settings.nFooterKind) {}

std::optional<HeaderFooterSelection::SlotKind> HeaderFooterSelection::ShownSlot(int32_t band) const {
    const std::array<int32_t, 3>& kinds = Kinds(band);
    std::optional<SlotKind> shown;
    // There is no early exit, so the last used slot wins: kinds {61529, 0, 61531} give slot 2 with
    // 61531.
    for (int32_t slot = 0; slot < 3; ++slot)
        if (kinds[size_t(slot)] != 0) shown = SlotKind{slot, kinds[size_t(slot)]};
    return shown;
}

std::string HeaderFooterSelection::SlotText(int32_t band, int32_t slot, const PrintSettings& settings) const {
    if (slot < 0 || slot > 2) return {};
    const int32_t kind = Kinds(band)[size_t(slot)];
    if (kind == PrintSlotKind::None) return {};
    // A kind is also the resource number of its list text.
    if (kind != PrintSlotKind::Custom) return ResourceString(kind);
    const PrintTextArea& texts = band == PrintBand::Footer ? settings.szFooter : settings.szHeader;
    return texts[size_t(slot)];
}

// Kinds do not rise with the rows (row 3 is 61533, row 4 is 61532), so convert through the table.
int32_t HeaderFooterSelection::KindOfRow(int32_t row) {
    return row >= 0 && size_t(row) < kKindRows.size() ? kKindRows[size_t(row)] : 0;
}

int32_t HeaderFooterSelection::RowOfKind(int32_t kind) {
    for (size_t row = 0; row < kKindRows.size(); ++row)
        if (kKindRows[row] == kind) return int32_t(row);
    return -1;
}

void HeaderFooterSelection::Apply(int32_t band, int32_t slot, int32_t kind, const std::string& text,
                                  PrintSettings& settings) {
    if (slot < 0 || slot > 2) return;
    std::array<int32_t, 3>& kinds = band == PrintBand::Footer ? m_footer : m_header;
    kinds[size_t(slot)] = kind;
    // Another kind leaves the slot's stored custom text in place.
    if (kind != PrintSlotKind::Custom) return;
    PrintTextArea& texts = band == PrintBand::Footer ? settings.szFooter : settings.szHeader;
    texts[size_t(slot)] = CutSlotText(text);
}

} // namespace qv

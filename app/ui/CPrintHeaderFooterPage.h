#pragma once
// The header and footer page of the print setup (dialog 269): a slot of the
// header or the footer, the kind of text it holds, and a text of the user's.
#include <QtWidgets/QWidget>

#include <cstdint>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QListWidget;

namespace qv {

class HeaderFooterSelection;
struct PrintSettings;

class CPrintHeaderFooterPage : public QWidget {
public:
    enum : int {
        kIdd = 269,
        kIdSlot = 1101,
        kIdKinds = 1108,
        kIdHeader = 1030,
        kIdFooter = 1031,
        kIdText = 1107,
        kIdApply = 1102,
    };
    // The texts of the three labels, then of the combo box's slots 0 to 2.
    enum : int { kPositionText = 0xE000, kContentsText, kTextText, kFirstSlotText };

    // kinds: the tab dialog's working kinds; settings: the record, whose
    // custom texts Apply changes at once.
    CPrintHeaderFooterPage(HeaderFooterSelection& kinds, PrintSettings& settings, QWidget* parent = nullptr);

    int32_t SelectedKind() const { return m_kind; }
    // The slot shown holds a kind chosen, or a custom text typed, that Apply
    // has not taken yet.
    bool HoldsUnapplied() const;
    // Apply: the slot shown takes the kind and text the page shows.
    void ApplyShown();

private:
    // Shows the slot and kind of the band's last used slot, or its first
    // slot, unused, when none is.
    void ShowBand(int32_t band);
    // A slot chosen in the combo box shows its own kind and text; an unused
    // one shows no kind and no text, never those of the slot shown before.
    void OnSlotChosen(int slot);
    // The kind of a slot of the band, with the text the project holds for it
    // (none for an unused slot).
    void ShowSlotKind(int32_t band, int32_t slot);
    int32_t Band() const;
    void OnRowChosen(int row);

    HeaderFooterSelection& m_kinds;
    PrintSettings& m_settings;
    QComboBox* m_slot = nullptr;
    QListWidget* m_list = nullptr;
    QButtonGroup* m_band = nullptr;
    QLineEdit* m_text = nullptr;
    int32_t m_kind = 0;
};

} // namespace qv

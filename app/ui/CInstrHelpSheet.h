#pragma once
// The instruction help: a modeless sheet with a search page and a selection
// page. The description area below the pages' lower edge is shown or hidden
// with the pages' info button; the sheet, its tab control and its pages
// grow and shrink by the area's height. Closing the sheet (its pages' close
// button, Escape, the window's close box) deletes it with its pages.
#include <QDialog>

#include <cstdint>
#include <string>

namespace qv {

class CInstrSearchproperty;
class CInstrSelproperty;
class InstrHelpPage;
class SheetTabControl;

class CInstrHelpSheet : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTabControlId = 12320;

    // A sheet whose search page starts with the text (cut at its first
    // blank), initialised and ready to show.
    explicit CInstrHelpSheet(const std::string& searchText = {});

    CInstrSearchproperty* SearchPage() const { return m_searchPage; }
    CInstrSelproperty* SelPage() const { return m_selPage; }
    SheetTabControl* TabControl() const { return m_tabs; }

    // Shows or hides the description area of every page that has its
    // controls, and resizes the pages and the sheet to match.
    void ToggleInfo();
    // Grows the sheet and its tab control by the description area's height
    // (show) or shrinks them, unless they are already so.
    void ResizeForInfo(bool show);
    // The page's large size while the description is shown, else its small one.
    void ResizeInfoPage(InstrHelpPage& page);

    int32_t m_bInfoShown = 0;
    int32_t m_bGrown = 0;
    int32_t m_bShrunk = 0;

private:
    void SetHeight(int height);
    void OnPageActivating(int index);

    SheetTabControl* m_tabs = nullptr;
    CInstrSearchproperty* m_searchPage = nullptr;
    CInstrSelproperty* m_selPage = nullptr;
};

// The instruction help command: a new sheet searching for the text up to its
// first blank (empty: nothing), shown. It deletes itself when closed.
CInstrHelpSheet* OpenInstrHelpSheet(const std::string& text = {});

} // namespace qv

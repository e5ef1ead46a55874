/*
 * Builds the instruction help window and keeps the heights of window, tab control and pages in
 * step as the description area comes and goes. The constructor prepares the search page at once,
 * while the selection page waits until its tab is activated. Both resizing paths meet in
 * ResizeForInfo, which works by g_nInfoAreaHeight, a shared value the search page sets while it
 * initialises.
 */
#include "app/ui/CInstrHelpSheet.h"

#include "app/help/InstrHelpSearch.h"
#include "app/ui/CInstrSearchproperty.h"
#include "app/ui/CInstrSelproperty.h"
#include "app/ui/SheetTabControl.h"
#include "core/services/ResourceStrings.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QLineEdit>

namespace qv {

namespace {
constexpr int32_t kCaption = 61626;
constexpr int kSheetMargin = 8;
} // namespace

CInstrHelpSheet::CInstrHelpSheet(const std::string& searchText) : QDialog(nullptr) {
    // Deletion on close needs a sheet made with new, as OpenInstrHelpSheet does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ToQString(ResourceString(kCaption)));
    m_tabs = MakeControl<SheetTabControl>(this, kTabControlId);
    m_tabs->move(kSheetMargin, kSheetMargin);
    m_searchPage = new CInstrSearchproperty(*this);
    m_selPage = new CInstrSelproperty(*this);
    m_tabs->AddPage(m_searchPage, DialogText(CInstrSearchproperty::kIdd, 0));
    m_tabs->AddPage(m_selPage, DialogText(CInstrSelproperty::kIdd, 0));
    m_tabs->onPageActivating = [this](int index) { OnPageActivating(index); };

    // The sheet first fits its pages whole; the search page's initialisation
    // then takes the description area away, and the sheet's own brings it
    // back with the description shown.
    m_searchPage->SetSearchText(SearchTextOf(searchText));
    m_searchPage->Create();
    m_tabs->resize(m_tabs->SizeAround(m_searchPage->LargeSize()));
    setFixedSize(m_tabs->width() + 2 * kSheetMargin, m_tabs->height() + 2 * kSheetMargin);
    // The page must be initialised before the next two calls: the search box is null until it is
    // built, and ToggleInfo resizes by the g_nInfoAreaHeight that OnInitPage sets.
    m_searchPage->EnsureWindow();
    m_searchPage->SearchEdit()->setFocus(Qt::OtherFocusReason);
    ToggleInfo();
}

void CInstrHelpSheet::SetHeight(int height) {
    // The size is fixed, so a plain resize would be held to the old height.
    setFixedSize(width(), height);
}

void CInstrHelpSheet::ResizeForInfo(bool show) {
    // Both flags start at 0, so the first call acts in either direction and a repeated one does
    // nothing: with an area of 120, hide, show, show gives -120, +120, 0.
    if (show && !m_bGrown) {
        m_tabs->resize(m_tabs->width(), m_tabs->height() + g_nInfoAreaHeight);
        SetHeight(height() + g_nInfoAreaHeight);
        m_bGrown = 1;
        m_bShrunk = 0;
    } else if (!show && !m_bShrunk) {
        m_tabs->resize(m_tabs->width(), m_tabs->height() - g_nInfoAreaHeight);
        SetHeight(height() - g_nInfoAreaHeight);
        m_bShrunk = 1;
        m_bGrown = 0;
    }
}

void CInstrHelpSheet::ResizeInfoPage(InstrHelpPage& page) {
    page.resize(m_bInfoShown ? page.LargeSize() : page.SmallSize());
}

void CInstrHelpSheet::ToggleInfo() {
    m_bInfoShown = m_bInfoShown ? 0 : 1;
    for (InstrHelpPage* page :
         {static_cast<InstrHelpPage*>(m_searchPage), static_cast<InstrHelpPage*>(m_selPage)}) {
        // The selection page, if skipped here, reads m_bInfoShown when it initialises.
        if (!page->HasWindow()) continue;
        ResizeInfoPage(*page);
        page->ShowInfoArea(m_bInfoShown != 0);
    }
    ResizeForInfo(m_bInfoShown != 0);
}

void CInstrHelpSheet::OnPageActivating(int index) {
    if (InstrHelpPage* page = qobject_cast<InstrHelpPage*>(m_tabs->Page(index))) page->EnsureWindow();
}

CInstrHelpSheet* OpenInstrHelpSheet(const std::string& text) {
    auto* sheet = new CInstrHelpSheet(text);
    sheet->show();
    return sheet;
}

} // namespace qv

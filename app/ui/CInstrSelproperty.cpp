/*
 * Offers instructions by kind: selecting a row in the left list refills m_hits and the right list.
 * The page may initialise long after the sheet opened, so it first adopts the sheet's current
 * description state.
 */
#include "app/ui/CInstrSelproperty.h"

#include "app/help/InstrHelpSearch.h"
#include "app/ui/CInstrHelpSheet.h"
#include "app/ui/InstrHitList.h"
#include "core/services/CResTextService.h"

#include <QPlainTextEdit>

namespace qv {

CInstrSelproperty::CInstrSelproperty(CInstrHelpSheet& sheet) : InstrHelpPage(sheet) {}

void CInstrSelproperty::BuildControls(int listTop, int listBottom) {
    // Three margins, two equal lists: a page 400 wide with margins of 10 gives lists of 185, at 10
    // and 205.
    const int width = (kPageWidth - 3 * kMargin) / 2;
    const int height = listBottom - listTop;
    m_kindList = MakeHitList(kKindListId, QRect(kMargin, listTop, width, height));
    m_hitList = MakeHitList(kHitListId, QRect(2 * kMargin + width, listTop, width, height));
}

void CInstrSelproperty::OnInitPage() {
    if (m_sheet.m_bInfoShown) {
        ShowInfoArea(true);
    } else {
        m_description->hide();
        resize(SmallSize());
        m_sheet.ResizeForInfo(false);
    }
    const CResTextService* texts = CResTextService::Instance();
    // Row number and kind number must stay equal, as OnKindChanged uses the selected row as the
    // kind.
    for (int32_t kind = 0; kind < kInstrKindCount; ++kind)
        m_kindList->InsertItem(kind, texts ? texts->FindKindStr(kind) : std::string());
    m_kindList->onItemChanged = [this](int32_t) { OnKindChanged(); };
    m_hitList->onItemChanged = [this](int32_t row) { OnResultChanged(row); };
    m_hitList->infoTip = [this](int32_t row) { return OnGetInfoTip(row); };
}

void CInstrSelproperty::OnKindChanged() {
    m_hits.clear();
    const int32_t kind = m_kindList->Content().NextSelected();
    // A negative row means no selection, which leaves the hits empty.
    if (kind >= 0) m_hits = InstructionsOfKind(kind);
    FillResultList();
}

} // namespace qv

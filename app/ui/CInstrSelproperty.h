#pragma once
// The selection page of the instruction help: the instruction kinds, and
// the instructions of the kind selected.
#include "app/ui/InstrHelpPage.h"

namespace qv {

class CInstrSelproperty : public InstrHelpPage {
    Q_OBJECT
public:
    static constexpr int kIdd = 261;
    static constexpr int kKindListId = 1026;
    static constexpr int kHitListId = 1027;

    explicit CInstrSelproperty(CInstrHelpSheet& sheet);

    InstrHitList* KindList() const { return m_kindList; }
    // A kind was selected (or none): its instructions become the hits.
    void OnKindChanged();

protected:
    void BuildControls(int listTop, int listBottom) override;
    void OnInitPage() override;

private:
    InstrHitList* m_kindList = nullptr;
};

} // namespace qv

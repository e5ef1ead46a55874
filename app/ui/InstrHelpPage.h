#pragma once
// What the two pages of the instruction help have in common: a list of
// hits whose rows show the mnemonic and operand count, an info tip with the
// hit's short text, the description of the selected hit in an edit below the
// page's lower edge (shown or hidden as the sheet says), and the buttons
// that toggle the description and close the sheet. A page builds its
// controls the first time it is needed, as a property page creates its
// window when it is first shown.
#include "app/help/InstrHelpEntry.h"

#include <QWidget>

#include <cstdint>

class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace qv {

class CInstrHelpSheet;
class InstrHitList;

// Height of the description area below a page's lower edge, in pixels: set
// by every search page that initialises, read by every sheet.
extern int32_t g_nInfoAreaHeight;

class InstrHelpPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDescriptionId = 1065;
    static constexpr int kLowerEdgeId = 1068;
    static constexpr int kInfoButtonId = 9;
    static constexpr int kCloseButtonId = 8;

    explicit InstrHelpPage(CInstrHelpSheet& sheet);

    // True once the page was built and initialised.
    bool HasWindow() const { return m_hasWindow; }
    // Builds the page's controls at the page's large size, unless built.
    void Create();
    // Builds and initialises the page unless it was already.
    void EnsureWindow();

    // The whole page, and the page cut at the lower edge's bottom.
    QSize LargeSize() const { return m_largeSize; }
    QSize SmallSize() const { return m_smallSize; }

    const InstrHelpHits& Hits() const { return m_hits; }
    InstrHitList* HitList() const { return m_hitList; }
    QPlainTextEdit* Description() const { return m_description; }
    QPushButton* InfoButton() const { return m_infoButton; }

    // The description of hit 'index' in the description edit (OnResultChanged);
    // an index outside the hits changes nothing.
    void OnResultChanged(int32_t index);
    // Shows or hides the description edit, and gives the info button the
    // text that offers the opposite.
    void ShowInfoArea(bool shown);

protected:
    static constexpr int kPageWidth = 668;
    static constexpr int kMargin = 10;

    // Builds the page's own controls above the common ones; listTop is where
    // a full-height list starts, listBottom where every list ends.
    virtual void BuildControls(int listTop, int listBottom) = 0;
    // Runs once the controls exist.
    virtual void OnInitPage() = 0;

    // Lists every hit as "MOV(2)", in hit order.
    void FillResultList();
    // The hit's short text as an info tip (OnGetInfoTip); empty outside the hits.
    std::string OnGetInfoTip(int32_t row) const;
    // The page's two sizes, from its controls.
    void TakeSizes();
    // The one column of the hits list and of the kinds list.
    static void AddHitColumn(InstrHitList& list);
    // A hits list of the page at the rectangle.
    InstrHitList* MakeHitList(int id, const QRect& rect);

    CInstrHelpSheet& m_sheet;
    InstrHelpHits m_hits;
    InstrHitList* m_hitList = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QFrame* m_lowerEdge = nullptr;
    QPushButton* m_infoButton = nullptr;
    QPushButton* m_closeButton = nullptr;

private:
    void BuildCommonControls(int listBottom);

    bool m_built = false;
    bool m_hasWindow = false;
    QSize m_largeSize;
    QSize m_smallSize;
};

} // namespace qv

/*
 * Builds a help page on demand and shows its hits. EnsureWindow calls Create, where the derived
 * page builds its own controls first, the common ones go below them and the two page sizes are
 * taken last; then OnInitPage runs once. A row number in the hit list is an index into m_hits,
 * which the tip and description lookups rely on, so FillResultList has to run again after the hits
 * change.
 */
#include "app/ui/InstrHelpPage.h"

#include "app/help/InstrHelpSearch.h"
#include "app/ui/CInstrHelpSheet.h"
#include "app/ui/InstrHitList.h"
#include "core/services/ResourceStrings.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace qv {

int32_t g_nInfoAreaHeight = 0;

namespace {

constexpr int kGap = 8;
constexpr int kListHeight = 240;
constexpr int kDescriptionHeight = 170;
constexpr int kButtonMinWidth = 96;
constexpr int kHitColumnWidth = 300;
namespace Text {
enum : int32_t { HitColumn = 61615, HideInfo = 61629, MoreInfo = 61630 };
}

QString Shown(const std::string& text) {
    QString shown = ToQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

} // namespace

InstrHelpPage::InstrHelpPage(CInstrHelpSheet& sheet) : QWidget(nullptr), m_sheet(sheet) {}

// This cannot move into the constructor: BuildControls is virtual, and the derived page does not
// exist yet at that point. m_built is set before the building, so a nested call returns at once.
void InstrHelpPage::Create() {
    if (m_built) return;
    m_built = true;
    const QFontMetrics fm(font());
    const int editHeight = std::max(fm.height() + 10, 24);
    // With a font 20 pixels high the edit takes 30, so the lists end at 10 + 30 + 8 + 240 = 288.
    const int listBottom = kMargin + editHeight + kGap + kListHeight;
    BuildControls(kMargin, listBottom);
    BuildCommonControls(listBottom);
    TakeSizes();
}

// m_hasWindow is set before OnInitPage, so HasWindow is already true during the initialisation and
// a nested call does not start it again.
void InstrHelpPage::EnsureWindow() {
    if (m_hasWindow) return;
    Create();
    m_hasWindow = true;
    OnInitPage();
}

void InstrHelpPage::BuildCommonControls(int listBottom) {
    const QFontMetrics fm(font());
    const int buttonHeight = std::max(fm.height() + 12, 28);
    const int buttonTop = listBottom + kGap;
    m_closeButton = MakeControl<QPushButton>(this, kCloseButtonId, ResourceText(kCloseButtonText));
    m_infoButton = MakeControl<QPushButton>(this, kInfoButtonId, ToQString(ResourceString(Text::HideInfo)));
    // Both buttons as wide as the longest of their texts in the display
    // language; the info button switches between two.
    int buttonWidth = std::max(kButtonMinWidth, m_infoButton->sizeHint().width());
    m_infoButton->setText(ToQString(ResourceString(Text::MoreInfo)));
    for (QPushButton* button : {m_infoButton, m_closeButton})
        buttonWidth = std::max(buttonWidth, button->sizeHint().width());
    // Placed from the right margin leftwards: with buttons 96 wide, close starts at 668 - 10 - 96
    // = 562 and info at 562 - 8 - 96 = 458.
    m_closeButton->setGeometry(kPageWidth - kMargin - buttonWidth, buttonTop, buttonWidth, buttonHeight);
    m_infoButton->setGeometry(m_closeButton->x() - kGap - buttonWidth, buttonTop, buttonWidth, buttonHeight);
    for (QPushButton* button : {m_infoButton, m_closeButton})
        button->setAutoDefault(false);
    connect(m_infoButton, &QPushButton::clicked, this, [this] { m_sheet.ToggleInfo(); });
    connect(m_closeButton, &QPushButton::clicked, this, [this] { m_sheet.close(); });

    m_lowerEdge = MakeControl<QFrame>(this, kLowerEdgeId);
    m_lowerEdge->setFrameShape(QFrame::HLine);
    m_lowerEdge->setFrameShadow(QFrame::Sunken);
    m_lowerEdge->setGeometry(kMargin, buttonTop + buttonHeight + kGap, kPageWidth - 2 * kMargin, 2);

    m_description = MakeControl<QPlainTextEdit>(this, kDescriptionId);
    m_description->setReadOnly(true);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 before the gap.
    m_description->setGeometry(kMargin, m_lowerEdge->geometry().bottom() + 1 + kGap, kPageWidth - 2 * kMargin,
                               kDescriptionHeight);
    resize(kPageWidth, m_description->geometry().bottom() + 1 + kMargin);
}

// Needs the final geometry, so it runs after BuildCommonControls has resized the page. The small
// size keeps the width and ends right under the edge line, which leaves the description outside.
void InstrHelpPage::TakeSizes() {
    m_largeSize = size();
    m_smallSize = QSize(width(), m_lowerEdge->geometry().bottom() + 1);
}

void InstrHelpPage::AddHitColumn(InstrHitList& list) {
    list.InsertColumn(0, ResourceString(Text::HitColumn), kHitColumnWidth, ColumnFormat::Left);
}

InstrHitList* InstrHelpPage::MakeHitList(int id, const QRect& rect) {
    auto* list = MakeControl<InstrHitList>(this, id);
    list->setGeometry(rect);
    AddHitColumn(*list);
    return list;
}

void InstrHelpPage::FillResultList() {
    // Painting is held back until the last row is in, so a refill does not draw its intermediate
    // states.
    m_hitList->setUpdatesEnabled(false);
    m_hitList->Content().DeleteAllItems();
    for (size_t i = 0; i < m_hits.size(); ++i)
        m_hitList->InsertItem(int32_t(i), HitItemText(m_hits[i]));
    m_hitList->setUpdatesEnabled(true);
}

std::string InstrHelpPage::OnGetInfoTip(int32_t row) const {
    if (row < 0 || size_t(row) >= m_hits.size()) return {};
    return InfoTipText(m_hits[size_t(row)].strSummary);
}

void InstrHelpPage::OnResultChanged(int32_t index) {
    // The description is null until Create has run; a call before that is ignored like an index
    // outside the hits.
    if (index < 0 || size_t(index) >= m_hits.size() || !m_description) return;
    m_description->setPlainText(Shown(m_hits[size_t(index)].strDescription));
}

void InstrHelpPage::ShowInfoArea(bool shown) {
    m_description->setVisible(shown);
    m_infoButton->setText(ToQString(ResourceString(shown ? Text::HideInfo : Text::MoreInfo)));
}

} // namespace qv

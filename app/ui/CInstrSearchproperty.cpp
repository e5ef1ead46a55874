/*
 * Finds instructions as the user types. An edit goes through OnChangeSearchText to Search, which
 * updates m_hits and then the visible list; a row change or Enter leads to OnResultChanged.
 * OnInitPage runs the same search once for the text from SetSearchText, so that text has to be set
 * before the page initialises.
 */
#include "app/ui/CInstrSearchproperty.h"

#include "app/help/InstrHelpSearch.h"
#include "app/ui/CInstrHelpSheet.h"
#include "app/ui/InstrHitList.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

namespace qv {

namespace {
constexpr int kSearchLabelMinWidth = 70;
constexpr int kEditWidth = 240;
constexpr int kSearchTextLabel = 0xE000;
} // namespace

CInstrSearchproperty::CInstrSearchproperty(CInstrHelpSheet& sheet) : InstrHelpPage(sheet) {}

void CInstrSearchproperty::BuildControls(int listTop, int listBottom) {
    // At least 24 high: a font height of 12 gives 24, one of 18 gives 28.
    const int editHeight = std::max(fontMetrics().height() + 10, 24);
    auto* label = new QLabel(DialogText(kIdd, kSearchTextLabel), this);
    // The label is as wide as its text needs in the display language.
    const int labelWidth = std::max(kSearchLabelMinWidth, label->sizeHint().width() + 6);
    label->setGeometry(kMargin, listTop, labelWidth, editHeight);
    m_searchEdit = MakeControl<QLineEdit>(this, kSearchTextId);
    m_searchEdit->setGeometry(kMargin + labelWidth, listTop, kEditWidth, editHeight);
    label->setBuddy(m_searchEdit);
    const int top = listTop + editHeight + 8;
    // The list gives up the height of the search row, so its lower edge stays at listBottom.
    m_hitList = MakeHitList(kHitListId, QRect(kMargin, top, kPageWidth - 2 * kMargin, listBottom - top));
}

void CInstrSearchproperty::OnInitPage() {
    m_description->hide();
    // Must be set before ResizeForInfo, which shrinks the sheet by this value; later toggles use
    // it too.
    g_nInfoAreaHeight = LargeSize().height() - SmallSize().height();
    resize(SmallSize());
    m_sheet.ResizeForInfo(false);
    m_hitList->onItemChanged = [this](int32_t row) { OnResultChanged(row); };
    m_hitList->infoTip = [this](int32_t row) { return OnGetInfoTip(row); };

    // The text is set before textChanged is connected, so the opening search runs once, not twice.
    m_searchEdit->setText(ToQString(m_strSearchText));
    Search(m_strSearchText);
    if (!m_hits.empty()) OnResultChanged(0);
    connect(m_searchEdit, &QLineEdit::textChanged, this, [this] { OnChangeSearchText(); });
    // Enter anywhere on the page first shows the first hit's description.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void CInstrSearchproperty::OnChangeSearchText() {
    m_strSearchText = ToCodePage(m_searchEdit->text());
    Search(m_strSearchText);
}

void CInstrSearchproperty::Search(const std::string& text) {
    SearchInstructions(text, m_hits);
    FillResultList();
}

bool CInstrSearchproperty::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter takes row 0 whichever row is selected, and does nothing here without hits. The key
        // is not consumed but passed on to the base class.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !m_hits.empty()) OnResultChanged(0);
    }
    return InstrHelpPage::eventFilter(watched, event);
}

} // namespace qv

/*
 * Shows the error texts as rows of a one-column list and turns mouse clicks on it into calls of
 * the opener's callback. The constructor builds the controls and hooks the list's viewport;
 * OnInitDialog then sizes the column and fills the rows in the order of the texts, so a row number
 * is also the index of its text. The event filter picks out left-button releases and passes them
 * on through the list's selection.
 */
#include "compile/ui/CErrorListDlg.h"

#include "controls/ui/ReportListView.h"
#include "core/services/ResourceStrings.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {
constexpr int32_t kReasonColumnWidth = 300;
constexpr int32_t kTitleReason = 61654;
} // namespace

CErrorListDlg::CErrorListDlg(std::vector<std::string> texts, std::function<void(int32_t position)> gotoError,
                             QWidget* parent)
    : QtDialog(parent), m_texts(std::move(texts)), m_gotoError(std::move(gotoError)) {
    setWindowTitle(DialogText(kIdd, 0));
    auto* layout = new QVBoxLayout(this);
    m_list = MakeControl<ReportListView>(this, kIdList);
    m_list->Content().singleSelection = true;
    m_list->Content().fullRowSelect = true;
    m_list->Content().showSelectionAlways = true;
    // The click is read once the list has taken the press.
    m_list->viewport()->installEventFilter(this);
    m_list->setMinimumSize(kReasonColumnWidth + 30, 200);
    layout->addWidget(m_list);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(MakeControl<QPushButton>(this, kIdOk, ResourceText(kOkButtonText)));
    layout->addLayout(buttons);
}

void CErrorListDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    // The lines of the project's check name their program and step before
    // the reason: the column is as wide as the longest.
    int32_t width = kReasonColumnWidth;
    // The 16 pixels are room beside the text: a longest line of 400 pixels gives a column of 416
    // and a list at least 446 wide, while short lines keep the 300.
    for (const std::string& text : m_texts)
        width = std::max(width, int32_t(m_list->fontMetrics().horizontalAdvance(ToQString(text))) + 16);
    m_list->setMinimumWidth(width + 30);
    m_list->InsertColumn(0, ResourceString(kTitleReason), width, ColumnFormat::Left);
    for (size_t i = 0; i < m_texts.size(); ++i)
        m_list->InsertItem(int32_t(i), m_texts[i]);
}

// Qt sends press, release, double click, release for a double click. The first release calls
// OnClickList, the double click sets the flag, and the second release only clears it, so the
// opener is asked once. Events go on to the base class in every case, so the list still handles
// them itself.
bool CErrorListDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_list->viewport()) return QtDialog::eventFilter(watched, event);
    const bool left =
        (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (left && event->type() == QEvent::MouseButtonDblClick) {
        // A double click is one click of the list: its second release sends nothing.
        m_inDoubleClick = true;
    } else if (left) {
        if (!m_inDoubleClick) OnClickList();
        m_inDoubleClick = false;
    }
    return QtDialog::eventFilter(watched, event);
}

void CErrorListDlg::OnClickList() {
    const int32_t position = m_list->Content().NextSelected(-1);
    // With no selected row or an empty callback the click does nothing.
    if (position < 0 || !m_gotoError) return;
    m_gotoError(position);
}

} // namespace qv

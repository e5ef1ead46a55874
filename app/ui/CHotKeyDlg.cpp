#include "app/ui/CHotKeyDlg.h"

#include "controls/ui/CKeyListCtrl.h"
#include "core/services/ResourceStrings.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {

namespace {

// The columns' shares of the list's client width: number, picture, tool,
// current key, default key.
constexpr std::array<double, kHotKeyColumnCount> kColumnShares{0.1125, 0.1375, 0.3125, 0.25, 0.1875};
constexpr int kHotKeyListMinWidth = 500;
// The room a cell keeps around its text.
constexpr int kHotKeyCellPadding = 16;

} // namespace

CHotKeyDlg::CHotKeyDlg(HotKeyTable current, HotKeyTable defaults, HotKeyTable reserved, QWidget* parent)
    : QtDialog(parent), m_keys(std::move(current), std::move(defaults), std::move(reserved)) {
    setWindowTitle(DialogText(kIdd, 0));
    auto* layout = new QVBoxLayout(this);
    m_keyList = new CKeyListCtrl(this, "Some Text");
    SetControlId(m_keyList, kKeyListId);
    m_keyList->Keys().m_nMode = 1;
    m_keyList->SetOwner(this);
    // Room for the fourteen tools without scrolling, and for the longest
    // tool name of the display language in the tool column's share.
    const QFontMetrics metrics = m_keyList->fontMetrics();
    int toolWidth = 0;
    for (int32_t row = 0; row < m_keys.RowCount(); ++row)
        toolWidth =
            std::max(toolWidth, metrics.horizontalAdvance(ToQString(HotKeyAssignment::ToolNameText(row))));
    const int listWidth =
        std::max(kHotKeyListMinWidth, int(std::ceil((toolWidth + kHotKeyCellPadding) / kColumnShares[2])) +
                                          2 * m_keyList->frameWidth());
    m_keyList->setMinimumSize(listWidth, 14 * (metrics.height() + 4) + metrics.height() + 16);
    layout->addWidget(m_keyList);

    QHBoxLayout* buttons = MakeOkCancelRow(this);
    buttons->insertWidget(
        0, MakeControl<QPushButton>(this, kRestoreDefaultsId, DialogText(kIdd, kRestoreDefaultsId)));
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(FindControl<QPushButton>(*this, kRestoreDefaultsId), &QPushButton::clicked, this,
            [this] { OnRestoreDefaults(); });
}

CHotKeyDlg::~CHotKeyDlg() {
    // An editor still open loses the focus while the window goes away, after
    // this part of the dialog is gone: it must not report to it.
    m_keyList->SetOwner(nullptr);
}

void CHotKeyDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    layout()->activate();
    ListContent& content = m_keyList->Content();
    content.fullRowSelect = true;
    m_keyList->setShowGrid(true);
    const int32_t client = m_keyList->viewport()->width();
    for (int32_t c = 0; c < kHotKeyColumnCount; ++c)
        m_keyList->InsertColumn(c, ResourceString(kHotKeyFirstHeading + c),
                                int32_t(client * kColumnShares[size_t(c)]));
    for (int32_t row = 0; row < m_keys.RowCount(); ++row) {
        m_keyList->InsertItem(row, HotKeyAssignment::NumberText(row));
        m_keyList->SetItemText(row, 2, HotKeyAssignment::ToolNameText(row));
        m_keyList->SetItemText(row, kHotKeyCurrentColumn, m_keys.CurrentKeyText(row));
        m_keyList->SetItemText(row, 4, HotKeyAssignment::DefaultKeyText(row));
    }
}

void CHotKeyDlg::OnListLButtonDown(unsigned, Point point) {
    int32_t column = 0;
    const int32_t row = m_keyList->HitTestEx(point, column);
    ListContent& content = m_keyList->Content();
    content.SetItemState(-1, 0, ItemState::Selected);
    if (row >= 0)
        content.SetItemState(row, ItemState::Selected | ItemState::Focused,
                             ItemState::Selected | ItemState::Focused);
    m_keyList->Keys().m_nHighlightRow = row;
    m_keyList->viewport()->update();

    if (row < 0 || column != kHotKeyCurrentColumn || m_keys.m_bMessageShown) return;
    // The key of an editor still open is checked before another cell is
    // edited; when the check brings up a message, that editor stays open.
    if (m_keyList->OpenEditor()) {
        m_keyList->setFocus(Qt::OtherFocusReason);
        if (m_keys.m_bMessageShown || m_keyList->OpenEditor()) return;
    }
    m_keys.m_nEditRow = row;
    m_keyList->EditSubItem(row, kHotKeyCurrentColumn);
}

int32_t CHotKeyDlg::ParseKeyText(std::string& text) {
    std::vector<int32_t> clearedRows;
    const int32_t result = m_keys.ParseKeyText(text, clearedRows);
    for (int32_t row : clearedRows)
        m_keyList->SetItemText(row, kHotKeyCurrentColumn, {});
    return result;
}

void CHotKeyDlg::OnRestoreDefaults() {
    m_keys.RestoreDefaults();
    for (int32_t row = 0; row < m_keys.RowCount(); ++row)
        m_keyList->SetItemText(row, kHotKeyCurrentColumn, m_keys.CurrentKeyText(row));
}

bool CHotKeyDlg::HoldsChanges() {
    if (m_keyList->OpenEditor()) m_keyList->setFocus(Qt::OtherFocusReason);
    return m_keys.m_working != m_keys.m_result;
}

void CHotKeyDlg::OnOK() {
    m_keys.TakeResult();
    EndDialog(Accepted);
}

} // namespace qv

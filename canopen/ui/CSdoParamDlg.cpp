/*
 * Puts a node's SDO parameters on screen and passes the user's actions to an SdoParamEditor, which
 * holds the values and decides what is allowed. The editor answers through the host methods at the
 * end: it shows texts, asks questions, runs jobs on the line and has the dialog redrawn by
 * Refresh. Values typed into the list stay there until PullValueTexts hands them to the editor, so
 * the actions that depend on them pull first. A job may finish after the dialog is gone, which
 * m_alive guards against.
 */
#include "canopen/ui/CSdoParamDlg.h"

#include "canopen/ui/SdoLine.h"
#include "controls/ui/CKeyListCtrl.h"
#include "core/services/ResourceStrings.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr int kParamInfoGroup = 0xE000;
constexpr int kParamInfoFirstLabel = 0xE001;
constexpr int kParamAllParameters = 0xE007;
constexpr int kParamAllValues = 0xE008;
constexpr int kParamSelectedValue = 0xE009;
constexpr int kParamFirstHeading = 0xE00A;
constexpr int kParamValueColumn = 3;
constexpr int kParamListWidth = 420;
// The order is shared by three places: label i, value control i and text i of the editor's
// ValueInfo() belong together.
constexpr int kParamInfoIds[] = {CSdoParamDlg::kIndexInfoId,   CSdoParamDlg::kSubIndexInfoId,
                                 CSdoParamDlg::kMaximumInfoId, CSdoParamDlg::kMinimumInfoId,
                                 CSdoParamDlg::kDefaultInfoId, CSdoParamDlg::kCurrentInfoId};

} // namespace

CSdoParamDlg::CSdoParamDlg(const CNetworkNode& node, QWidget* parent) : EditKeepingDialog(parent) {
    setObjectName(QString::number(kIdd));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* combos = new QHBoxLayout;
    m_filter = MakeControl<QComboBox>(this, kFilterId);
    m_scope = MakeControl<QComboBox>(this, kScopeId);
    combos->addWidget(m_filter);
    combos->addWidget(m_scope);
    left->addLayout(combos);
    m_list = new CKeyListCtrl(this);
    SetControlId(m_list, kListId);
    m_list->Content().fullRowSelect = true;
    m_list->Content().singleSelection = true;
    m_list->setMinimumSize(kParamListWidth, 260);
    // Index, SubIndex, Value and R/W a seventh of the width each, the name three.
    const int widths[] = {1, 1, 3, 1, 1};
    // Multiplied before dividing, since 3 / 7 alone would be 0. The name column gets 420 * 3 / 7 -
    // 2 = 178 pixels and the others 58 each, 410 together, a little less than the list.
    for (int c = 0; c < 5; ++c)
        m_list->InsertColumn(c, ToCodePage(DialogText(kIdd, kParamFirstHeading + c)),
                             kParamListWidth * widths[c] / 7 - 2);
    m_list->SetOwner(this);
    left->addWidget(m_list, 1);
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* group = MakeControl<QGroupBox>(this, kParamInfoGroup);
    auto* info = new QGridLayout(group);
    for (int i = 0; i < 6; ++i) {
        info->addWidget(MakeControl<QLabel>(group, kParamInfoFirstLabel + i), i, 0);
        auto* value = MakeControl<QLabel>(group, kParamInfoIds[i]);
        value->setMinimumWidth(80);
        info->addWidget(value, i, 1);
    }
    right->addWidget(group);
    for (int id : {kReadId, kWriteId, kMonitorId, kDefaultsId}) {
        auto* button = MakeControl<QPushButton>(this, id);
        right->addWidget(button);
    }
    right->addStretch();
    right->addLayout(MakeOkCancelRow(this));
    layout->addLayout(right);
    ApplyDialogTexts(this, kIdd);

    // Made once the controls exist, because the editor is given this dialog as its host and
    // Refresh reaches into nearly all of them.
    m_editor = std::make_unique<SdoParamEditor>(static_cast<SdoParamEditorHost&>(*this), uint8_t(node.nodeId),
                                                node.eds.objects, node.eds.objectIndexes, node.eds.edsObjects,
                                                SdoLineConnected());
    // Kept as the state to compare with in HeldDataChanged.
    m_opened = m_editor->Objects();
    // The typed texts are pulled while the rows still stand for the old filter. Afterwards the
    // same row may show another parameter, and a text would land on the wrong one.
    connect(m_filter, &QComboBox::activated, this, [this](int index) {
        PullValueTexts();
        m_editor->SelectFilter(index);
    });
    connect(FindControl<QPushButton>(*this, kReadId), &QPushButton::clicked, this, [this] {
        PullValueTexts();
        m_editor->Read(m_scope->currentIndex());
    });
    // Pulling first makes the write use what the list shows, not the values from before the last
    // edit. The scope index is 0 for all values and 1 for the selected one, in the order
    // OnInitDialog adds them.
    connect(FindControl<QPushButton>(*this, kWriteId), &QPushButton::clicked, this, [this] {
        PullValueTexts();
        m_editor->Write(m_scope->currentIndex());
    });
    connect(FindControl<QPushButton>(*this, kMonitorId), &QPushButton::clicked, this,
            [this] { m_editor->ToggleMonitor(); });
    connect(FindControl<QPushButton>(*this, kDefaultsId), &QPushButton::clicked, this,
            [this] { m_editor->DefaultValues(); });
}

CSdoParamDlg::~CSdoParamDlg() {
    *m_alive = false;
    // The list is a child widget and is destroyed only after this destructor has run, so it must
    // not call back into a dialog that is already partly gone.
    m_list->SetOwner(nullptr);
}

void CSdoParamDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    // Takes index 0, so the editor's index items start at 1; SelectFilter receives the index
    // counted this way.
    m_filter->addItem(DialogText(kIdd, kParamAllParameters));
    for (const std::string& item : m_editor->IndexItems())
        m_filter->addItem(ToQString(item));
    m_scope->addItems({DialogText(kIdd, kParamAllValues), DialogText(kIdd, kParamSelectedValue)});
    Refresh();
}

// Compares what the objects would be with the texts now in the list, without storing them in the
// editor. A value typed but not yet pulled therefore counts as a change, and asking changes
// nothing.
bool CSdoParamDlg::HeldDataChanged() const {
    std::vector<std::string> texts;
    for (int32_t row = 0; row < m_editor->RowCount() && row < m_list->Content().ItemCount(); ++row)
        texts.push_back(m_list->GetItemText(row, kParamValueColumn));
    return m_editor->ObjectsWithValueTexts(texts) != m_opened;
}

void CSdoParamDlg::OnOK() {
    // Has to come before Commit, or the values typed last would be left out.
    PullValueTexts();
    m_editor->Commit();
    EndDialog(Accepted);
}

void CSdoParamDlg::PullValueTexts() {
    // Stops at the shorter of the two row counts, since the list can lag behind the editor until
    // Refresh has run.
    for (int32_t row = 0; row < m_editor->RowCount() && row < m_list->Content().ItemCount(); ++row)
        m_editor->SetValueText(row, m_list->GetItemText(row, kParamValueColumn));
}

// ---- The list ----------------------------------------------------------------------------------

void CSdoParamDlg::OnListLButtonDown(unsigned, Point point) {
    int32_t column = 0;
    const int32_t row = m_list->HitTestEx(point, column);
    if (row < 0) return;
    // The focus change ends an edit still open, checked against its own row.
    if (m_list->OpenEditor()) m_list->setFocus(Qt::OtherFocusReason);
    // By now an open edit has put its text into the list. It is pulled before Click, because a
    // refresh from the editor would overwrite the cell with the old value.
    PullValueTexts();
    // Whichever column was hit, the edit opens in the value column, and only if the editor allows
    // it for this click.
    if (m_editor->Click(row, column)) m_list->EditSubItem(row, kParamValueColumn);
}

void CSdoParamDlg::OnListVScroll(int32_t, int32_t) {
    m_editor->Scrolled();
}

void CSdoParamDlg::OnListMouseWheel(unsigned, int32_t) {
    m_editor->Scrolled();
}

bool CSdoParamDlg::IsValueInRange(int32_t value) {
    return m_editor->IsValueInRange(value);
}

// ---- The editor's host ---------------------------------------------------------------------------

void CSdoParamDlg::ShowText(const std::string& text) {
    Ui().MessageBox(text);
}

bool CSdoParamDlg::AskYesNo(int32_t messageId) {
    // Anything but Yes counts as no.
    return Ui().MessageBox(ResourceString(messageId), {}, MsgBox::YesNo) == MsgBox::IdYes;
}

// The callback holds only a weak pointer, so a waiting job does not keep m_alive in existence.
// Once the dialog is destroyed the pointer has expired and the result is dropped, because done may
// lead back into the deleted editor.
void CSdoParamDlg::Run(const SdoJob& job, std::function<void(SdoResult)> done) {
    std::weak_ptr<bool> alive = m_alive;
    RunSdoJobOnLine(job, [alive, done = std::move(done)](SdoResult result) {
        if (!alive.expired()) done(std::move(result));
    });
}

int32_t CSdoParamDlg::TopRow() const {
    return m_list->TopIndex();
}

void CSdoParamDlg::ScrollToRow(int32_t row) {
    // ScrollRows takes a distance, chosen so that the row becomes the last of kSdoMonitorRows
    // rows. If that were 10, row 12 with row 0 on top would scroll by 12 - 0 - 9 = 3, showing rows
    // 3 to 12. A negative distance scrolls up.
    m_list->ScrollRows(row - m_list->TopIndex() - (kSdoMonitorRows - 1));
}

void CSdoParamDlg::Refresh() {
    ListContent& content = m_list->Content();
    // Rows are rebuilt only when their number changes. Otherwise the cells are rewritten in place,
    // so repeated refreshes do not empty the list under the user.
    if (content.ItemCount() != m_editor->RowCount()) {
        content.DeleteAllItems();
        for (int32_t row = 0; row < m_editor->RowCount(); ++row)
            m_list->InsertItem(row, m_editor->CellText(row, 0));
    }
    for (int32_t row = 0; row < m_editor->RowCount(); ++row)
        for (int32_t column = 0; column < 5; ++column)
            m_list->SetItemText(row, column, m_editor->CellText(row, column));
    // Set directly in the key data of the list, so the repaint has to be asked for.
    m_list->Keys().m_nHighlightRow = m_editor->SelectedRow();
    m_list->viewport()->update();
    // Must not return more texts than kParamInfoIds has entries, since the position picks the
    // label.
    const auto info = m_editor->ValueInfo();
    for (size_t i = 0; i < info.size(); ++i)
        FindControl<QLabel>(*this, kParamInfoIds[i])->setText(ToQString(info[i]));
    const SdoParamEditor::Controls controls = m_editor->ControlStates();
    m_filter->setEnabled(controls.filter);
    m_scope->setEnabled(controls.scope);
    FindControl<QPushButton>(*this, kReadId)->setEnabled(controls.read);
    FindControl<QPushButton>(*this, kWriteId)->setEnabled(controls.write);
    FindControl<QPushButton>(*this, kMonitorId)->setEnabled(controls.monitor);
    // The button starts and stops monitoring, so its caption comes from the editor's current state
    // along with whether it is enabled.
    FindControl<QPushButton>(*this, kMonitorId)->setText(ResourceText(controls.monitorCaption));
    FindControl<QPushButton>(*this, kDefaultsId)->setEnabled(controls.defaults);
}

} // namespace qv

#include "document/ui/CPLabelAliasDlg.h"
#include "document/ui/DeviceHeadingText.h"

#include "controls/ListCtrlHitTestCell.h"
#include "controls/ui/CGridListCtrl.h"
#include "core/services/ResourceStrings.h"
#include "document/PLabelAliases.h"
#include "document/ProjectDocument.h"
#include "platform/ByteString.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace qv {

namespace {

constexpr int32_t kNameHeading = 61666;

} // namespace

CPLabelAliasDlg::CPLabelAliasDlg(ProjectDocument& document, std::function<void()> aliasesStored,
                                 QWidget* parent)
    : EditsDialog(parent), m_document(document), m_aliasesStored(std::move(aliasesStored)) {
    setWindowTitle(DialogText(kIdd, 0));
    auto* layout = new QVBoxLayout(this);
    m_table = new CGridListCtrl(this);
    SetControlId(m_table, kIdAliasTable);
    m_table->setAccessibleName(QStringLiteral("Some Text"));
    m_table->SetOwner(this);
    // The 255 rows always scroll: the bar's room is kept from the start, so
    // that the two columns share the rest of the width exactly.
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_table->setMinimumSize(300, 20 * (m_table->fontMetrics().height() + 4));
    layout->addWidget(m_table);
    layout->addLayout(MakeOkCancelRow(this));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

CPLabelAliasDlg::~CPLabelAliasDlg() {
    // An editor still open loses the focus while the window goes away, after
    // this part of the dialog is gone: it must not report to it.
    m_table->SetOwner(nullptr);
}

void CPLabelAliasDlg::OnInitDialog() {
    EditsDialog::OnInitDialog();
    layout()->activate();
    ListContent& content = m_table->Content();
    content.fullRowSelect = true;
    m_table->setShowGrid(true);
    const int32_t client = m_table->viewport()->width();
    m_table->InsertColumn(0, {}, 0);
    m_table->InsertColumn(kLabelColumn, ResourceString(kDeviceHeading), client / 3);
    m_table->InsertColumn(kAliasColumn, ResourceString(kNameHeading), client * 2 / 3);
    const std::vector<std::string> aliases = AliasRowTexts(m_document.aliases);
    for (int32_t row = 0; row < kAliasRowCount; ++row) {
        m_table->InsertItem(row, {});
        m_table->SetItemText(row, kLabelColumn, Format("P%d", LabelOfAliasRow(row)));
        m_table->SetItemText(row, kAliasColumn, aliases[size_t(row)]);
    }
}

void CPLabelAliasDlg::OnListLButtonDown(unsigned, Point point) {
    int32_t column = 0;
    const int32_t row = ListCtrlHitTestCell(m_table->Geometry(), point, column);
    // Only the alias column opens an editor.
    if (row >= 0) m_table->EditSubItem(row, column);
}

bool CPLabelAliasDlg::HoldsChanges() {
    if (m_table->OpenEditor()) m_table->setFocus(Qt::OtherFocusReason);
    const std::vector<std::string> aliases = AliasRowTexts(m_document.aliases);
    for (int32_t row = 0; row < kAliasRowCount; ++row)
        if (m_table->GetItemText(row, kAliasColumn) != aliases[size_t(row)]) return true;
    return false;
}

void CPLabelAliasDlg::OnOK() {
    // An alias still being edited counts as typed.
    if (m_table->OpenEditor()) m_table->setFocus(Qt::OtherFocusReason);
    std::vector<std::string> rows;
    rows.reserve(size_t(kAliasRowCount));
    for (int32_t row = 0; row < kAliasRowCount; ++row)
        rows.push_back(m_table->GetItemText(row, kAliasColumn));
    if (!CollectAliases(rows, m_document.aliases)) return;
    if (m_aliasesStored) m_aliasesStored();
    EndDialog(Accepted);
}

} // namespace qv

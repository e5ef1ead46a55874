#include "app/ui/CInstrTableDlg.h"

#include "app/help/InstrNumberTable.h"
#include "controls/ui/ReportListView.h"
#include "core/services/ResourceStrings.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {
namespace Heading {
enum : int32_t { Number = 62797, Name = 62798 };
}
} // namespace

CInstrTableDlg::CInstrTableDlg(QWidget* parent) : QtDialog(parent) {
    setWindowTitle(DialogText(kIdd, 0));
    auto* layout = new QVBoxLayout(this);
    m_list = MakeControl<ReportListView>(this, kTableListId);
    m_list->setMinimumSize(300, 360);
    // The rows always outnumber the list's height; with its scroll bar
    // there from the start, the columns fit the width that remains.
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(m_list);
    QHBoxLayout* buttons = MakeOkCancelRow(this);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CInstrTableDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    layout()->activate();
    m_list->Content().fullRowSelect = true;
    const int32_t client = m_list->viewport()->width();
    m_list->InsertColumn(0, ResourceString(Heading::Number), client / 3);
    // The second column fills the rest of the client width.
    m_list->InsertColumn(1, ResourceString(Heading::Name), client - client / 3);
    for (size_t row = 0; row < kInstrNumberTable.size(); ++row) {
        m_list->InsertItem(int32_t(row), kInstrNumberTable[row].number);
        m_list->SetItemText(int32_t(row), 1, kInstrNumberTable[row].name);
    }
}

} // namespace qv

/*
 * Searches the project's programs for the typed text and lists the places found. OnFind fetches
 * the programs, reads the text into m_text, stores the result in m_hits and adds one row per hit
 * in the same order. That shared order is what links the list to m_hits: a press selects a row,
 * and ShowSelectedHit uses its number as the index of the hit to pass to m_showHit. Code that
 * fills, sorts or clears one of the two has to do the same to the other.
 */
#include "document/ui/CFindAllDlg.h"

#include "controls/ui/CPaintListCtrl.h"
#include "core/services/ResourceStrings.h"
#include "platform/ByteString.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace qv {

namespace {

constexpr int32_t kTitleProgram = 61646;
constexpr int32_t kTitleStep = 61615;
constexpr int32_t kTitleInstruction = 62798;

} // namespace

CFindAllDlg::CFindAllDlg(ProgramSource programs, HitShower showHit, QWidget* parent,
                         StatementCheck isValidStatement)
    : QtDialog(parent), m_programs(std::move(programs)), m_showHit(std::move(showHit)),
      m_isValidStatement(std::move(isValidStatement)) {
    setWindowTitle(DialogText(kIdd, 0));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* edit = MakeControl<QLineEdit>(this, kIdText);
    auto* label = new QLabel(DialogText(kIdd, kTextFindWhatLabel), this);
    label->setBuddy(edit);
    top->addWidget(label);
    top->addWidget(edit, 1);
    auto* find = MakeControl<QPushButton>(this, kIdFind, DialogText(kIdd, kIdFind));
    find->setDefault(true);
    top->addWidget(find);
    layout->addLayout(top);

    auto* list = MakeControl<CPaintListCtrl>(this, kIdResults);
    list->Content().singleSelection = true;
    list->Content().fullRowSelect = true;
    list->Content().showSelectionAlways = true;
    // Makes this dialog the receiver of the list's mouse presses, which arrive in
    // OnListLButtonDown.
    list->SetOwner(this);
    list->setMinimumSize(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 66, fontMetrics().height() * 16);
    layout->addWidget(list, 1);

    connect(find, &QPushButton::clicked, this, [this] { OnFind(); });
}

CPaintListCtrl& CFindAllDlg::List() const {
    // The reference is valid once the constructor has made the list; an earlier call would
    // dereference null.
    return *FindControl<CPaintListCtrl>(*this, kIdResults);
}

void CFindAllDlg::DoDataExchange(DataExchange& dx) {
    dx.Text(kIdText, m_text);
}

void CFindAllDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    // Closing just hides the window, so it can be initialised again; the flag keeps a second set
    // of columns from being added.
    if (!m_columnsMade) {
        // Column 0 is kept empty and hidden; the three shown share the width.
        CPaintListCtrl& list = List();
        // The division rounds down: a viewport 500 pixels wide gives three columns of 166 and
        // leaves 2 pixels over.
        const int32_t third = list.viewport()->width() / 3;
        list.InsertColumn(0, std::string(), 0, ColumnFormat::Centre);
        list.InsertColumn(1, ResourceString(kTitleProgram), third, ColumnFormat::Centre);
        list.InsertColumn(2, ResourceString(kTitleStep), third, ColumnFormat::Centre);
        list.InsertColumn(3, ResourceString(kTitleInstruction), third, ColumnFormat::Centre);
        m_columnsMade = true;
    }
    FindControl(*this, kIdText)->setFocus(Qt::OtherFocusReason);
}

void CFindAllDlg::OnOK() {
    OnFind();
}

void CFindAllDlg::OnCancel() {
    // The hits, their rows and the search text survive, ready for the next time the window is
    // shown.
    hide();
}

void CFindAllDlg::ResetResults() {
    m_hits.clear();
    List().Content().DeleteAllItems();
    List().viewport()->update();
    auto* edit = FindControl<QLineEdit>(*this, kIdText);
    // SetSearchText changes the member alone; this is where its text reaches the edit. selectAll
    // has to come after setText, which drops any selection.
    edit->setText(ToQString(m_text));
    edit->selectAll();
    edit->setFocus(Qt::OtherFocusReason);
}

void CFindAllDlg::OnFind() {
    std::vector<ProgramEntry>* programs = m_programs ? m_programs() : nullptr;
    // The old results go before the checks below, so a search that cannot run leaves an empty list
    // and not the hits of an earlier one.
    m_hits.clear();
    CPaintListCtrl& list = List();
    list.Content().DeleteAllItems();
    list.viewport()->update();
    if (!programs || !UpdateData(true)) return;
    m_hits = FindInAllPrograms(*programs, m_text, m_isValidStatement);
    for (size_t i = 0; i < m_hits.size(); ++i) {
        const FindHit& hit = m_hits[i];
        // Row i stands for m_hits[i]. The empty text belongs to the hidden column 0.
        const int32_t row = list.InsertItem(int32_t(i), std::string());
        // The sign is tested before the cast, as -1 would become a huge size_t. A hit outside the
        // program list still gets its row, with an empty name.
        const bool named = hit.program >= 0 && size_t(hit.program) < programs->size();
        list.SetItemText(row, 1, named ? (*programs)[size_t(hit.program)].name : std::string());
        list.SetItemText(row, 2, Format("%d", hit.step));
        list.SetItemText(row, 3, hit.text);
    }
    list.viewport()->update();
}

void CFindAllDlg::OnListLButtonDown(unsigned /*keyFlags*/, Point point) {
    CPaintListCtrl& list = List();
    const int32_t row = list.Geometry().HitTest(point);
    // A press beside the rows changes nothing.
    if (row < 0) return;
    // The row is selected here, before ShowSelectedHit, which finds its hit by asking the list for
    // the selected row.
    list.Content().SetItemState(row, ItemState::Selected | ItemState::Focused,
                                ItemState::Selected | ItemState::Focused);
    ShowSelectedHit();
}

void CFindAllDlg::ShowSelectedHit() {
    const int32_t row = List().Content().NextSelected();
    // Covers an empty selection and a row without a hit, as well as a window made without a
    // shower.
    if (row < 0 || size_t(row) >= m_hits.size() || !m_showHit) return;
    m_showHit(m_hits[size_t(row)]);
}

} // namespace qv

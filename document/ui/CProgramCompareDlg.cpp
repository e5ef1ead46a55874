/*
 * Shows the project's and the controller's instructions side by side, with differing rows in red,
 * and sends the step index of a chosen project row to a callback. The constructor builds the
 * controls; OnInitDialog fills them and installs the event filter on the child widgets. Wheel
 * events, whether caught by the filter or by the dialog itself, end in ScrollBothLists. The go-to
 * button and the double click both end in GotoRow.
 */
#include "document/ui/CProgramCompareDlg.h"

#include "controls/ui/CXListCtrl.h"
#include "core/services/ResourceStrings.h"
#include "document/ProgramCompareRows.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtGui/QWheelEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

namespace qv {

namespace {

constexpr int32_t kProgramCompareDlgTitleStep = 61615;
constexpr int32_t kProgramCompareDlgTitleInstruction = 62798;
constexpr int32_t kStepColumnWidth = 60;
constexpr int32_t kTextColumnWidth = 170;
constexpr Colour kDiffers = Rgb(255, 0, 0);
constexpr Colour kSame = Rgb(0, 0, 0);
constexpr Colour kBackground = Rgb(255, 255, 255);

// InsertItem brings in only the step text. The instruction text arrives through SetItemTextColor,
// so the call for column 1 is needed for black rows as well as red ones.
void FillList(CXListCtrl& list, const std::vector<TextEntry>& instructions) {
    list.Content().fullRowSelect = true;
    list.InsertColumn(0, ResourceString(kProgramCompareDlgTitleStep), kStepColumnWidth, ColumnFormat::Left);
    list.InsertColumn(1, ResourceString(kProgramCompareDlgTitleInstruction), kTextColumnWidth,
                      ColumnFormat::Left);
    const std::vector<CompareRow> rows = BuildCompareRows(instructions);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int32_t row = list.InsertItem(int32_t(i), rows[i].step);
        const Colour text = rows[i].differs ? kDiffers : kSame;
        list.SetItemTextColor(row, 0, rows[i].step, text, kBackground);
        list.SetItemTextColor(row, 1, rows[i].text, text, kBackground);
    }
}

} // namespace

// The lists are taken by value and moved into members, so the dialog does not depend on the
// caller's copies. The same flag only picks the verdict text; it is not checked against the
// differs flags that colour the rows, so the caller must pass values that agree.
CProgramCompareDlg::CProgramCompareDlg(bool same, std::vector<TextEntry> projectInstructions,
                                       std::vector<TextEntry> projectSteps,
                                       std::vector<TextEntry> controllerInstructions,
                                       std::function<void(int32_t stepIndex)> gotoStep, QWidget* parent)
    : QtDialog(parent), m_same(same), m_projectInstructions(std::move(projectInstructions)),
      m_projectSteps(std::move(projectSteps)), m_controllerInstructions(std::move(controllerInstructions)),
      m_gotoStep(std::move(gotoStep)) {
    setWindowTitle(DialogText(kIdd, 0));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(DialogText(kIdd, kTextProjectLabel), this), 0, 0);
    grid->addWidget(new QLabel(DialogText(kIdd, kTextControllerLabel), this), 0, 1);
    m_projectList = MakeControl<CXListCtrl>(this, kIdProjectList);
    m_controllerList = MakeControl<CXListCtrl>(this, kIdControllerList);
    for (CXListCtrl* list : {m_projectList, m_controllerList})
        list->setMinimumSize(kStepColumnWidth + kTextColumnWidth + 24, 320);
    // Only the project list gets an owner: the index sent to the callback counts project steps,
    // which a controller row cannot supply.
    m_projectList->SetOwner(this);
    grid->addWidget(m_projectList, 1, 0);
    grid->addWidget(m_controllerList, 1, 1);
    auto* verdict = MakeControl<QLabel>(this, kIdVerdict);
    grid->addWidget(verdict, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    auto* gotoButton = MakeControl<QPushButton>(this, kIdGoto, DialogText(kIdd, kIdGoto));
    connect(gotoButton, &QPushButton::clicked, this, [this] { OnGotoInstruction(); });
    buttons->addWidget(gotoButton);
    buttons->addStretch();
    buttons->addWidget(MakeControl<QPushButton>(this, kIdOk, ResourceText(kOkButtonText)));
    grid->addLayout(buttons, 3, 0, 1, 2);
}

void CProgramCompareDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    // The wheel over any control of the dialog scrolls the two lists; the
    // lists and their parts would otherwise scroll themselves alone by the
    // system's wheel step.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    FillList(*m_projectList, m_projectInstructions);
    FillList(*m_controllerList, m_controllerInstructions);
    if (auto* verdict = FindControl<QLabel>(*this, kIdVerdict))
        verdict->setText(ToQString(ResourceString(CompareVerdictTextId(m_same))));
}

// Returning true ends the event here, so the widget under the pointer does not scroll by itself as
// well. A wheel event without a vertical part, such as a sideways turn, has a delta of 0 and takes
// the ordinary path.
bool CProgramCompareDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (delta != 0) {
            ScrollBothLists(delta);
            event->accept();
            return true;
        }
    }
    return QtDialog::eventFilter(watched, event);
}

// The filter sits on the child widgets only. A wheel event that reaches the dialog itself, over
// the bare space between them, is handled here in the same way.
void CProgramCompareDlg::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta == 0) return QtDialog::wheelEvent(event);
    ScrollBothLists(delta);
    event->accept();
}

void CProgramCompareDlg::ScrollBothLists(int wheelDelta) {
    // Only the sign of the delta counts: 120 gives -1 and -240 gives 1, so one event moves the
    // lists by one row however large its delta is. Giving both lists the same step keeps their
    // rows level.
    const int32_t rows = wheelDelta > 0 ? -1 : 1;
    m_projectList->ScrollRows(rows);
    m_controllerList->ScrollRows(rows);
}

void CProgramCompareDlg::OnListLButtonDblClk(unsigned, Point point) {
    const int32_t row = m_projectList->Geometry().HitTest(point);
    // Selects the row that was hit, so that the highlighted row and the one gone to agree. A
    // negative row means the point lies on no row, and the selection is left as it was.
    if (row >= 0) m_projectList->SelectItem(row);
    m_projectList->viewport()->update();
    GotoRow(row);
}

void CProgramCompareDlg::OnGotoInstruction() {
    // The search starts at -1, before the first row, so that row 0 can be found too.
    GotoRow(m_projectList->Content().NextSelected(-1));
}

void CProgramCompareDlg::GotoRow(int32_t row) {
    // A list row is not itself a step index: the closing total row, for one, is no instruction.
    // The row is therefore translated through m_projectSteps, and a negative result sends nothing.
    // An empty callback is allowed. The dialog stays open after the call, so further rows can be
    // looked up.
    const int32_t index = CompareRowToStepIndex(m_projectSteps, row);
    if (index < 0 || !m_gotoStep) return;
    m_gotoStep(index);
}

} // namespace qv

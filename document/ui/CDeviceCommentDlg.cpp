#include "document/ui/CDeviceCommentDlg.h"
#include "document/ui/DeviceHeadingText.h"

#include "controls/ListCtrlHitTestCell.h"
#include "controls/ui/CGridCellEdit.h"
#include "controls/ui/CGridListCtrl.h"
#include "core/controller/ControllerModel.h"
#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "platform/ByteString.h"
#include "platform/CodePage.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtCore/QEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

// The list's columns: a hidden one, then device, comment and the two marks.
constexpr int32_t kCommentColumn = 2;
constexpr int32_t kCommentHeading = 61656;
constexpr int32_t kUsedHeading = 61657;
constexpr int32_t kUsedOtherHeading = 62872;
// Pasted rows whose text lost characters the code page lacks.

bool IsEnterKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

CDeviceCommentDlg::CDeviceCommentDlg(const CControllerModel& model, CDeviceCommentStore* store,
                                     std::vector<std::string> used, std::vector<std::string> usedOther,
                                     std::function<void()> markModified, QWidget* parent)
    : EditsDialog(parent), m_modelMode(model.ModelMode()), m_rows(model, store, used, usedOther) {
    m_rows.SetModifiedListener(std::move(markModified));
    setWindowTitle(DialogText(kIdd, 0));

    auto* top = new QHBoxLayout;
    auto* label = new QLabel(DialogText(kIdd, kTextClassLabel), this);
    m_class = MakeControl<QComboBox>(this, kIdClass);
    m_class->setEditable(true);
    // What the user types stays as typed: no item is added, none completed.
    m_class->setInsertPolicy(QComboBox::NoInsert);
    m_class->setCompleter(nullptr);
    m_class->setMinimumContentsLength(8);
    // Leaving the edit must not choose the item its text names: only a
    // choice from the list or the arrow keys changes the class.
    QObject::disconnect(m_class->lineEdit(), SIGNAL(editingFinished()), m_class, nullptr);
    LimitEditText(m_class->lineEdit(), kClassTextLimit);
    label->setBuddy(m_class);
    auto* find = MakeControl<QPushButton>(this, kIdFind, DialogText(kIdd, kIdFind));
    top->addWidget(label);
    top->addWidget(m_class);
    top->addWidget(find);
    top->addSpacing(16);

    auto* filters = new QButtonGroup(this);
    for (int id : {kIdFilterAll, kIdFilterUsed, kIdFilterUnused}) {
        auto* radio = MakeControl<QRadioButton>(this, id, DialogText(kIdd, id));
        filters->addButton(radio, id - kIdFilterAll);
        top->addWidget(radio);
    }
    top->addStretch(1);

    m_list = MakeControl<CGridListCtrl>(this, kIdList);
    m_list->SetOwner(this);
    m_list->setShowGrid(true);
    m_list->setMinimumSize(520, 380);

    auto* bottom = new QHBoxLayout;
    auto* confirm = MakeControl<QPushButton>(this, kIdConfirm, DialogText(kIdd, kIdConfirm));
    bottom->addStretch(1);
    bottom->addWidget(confirm);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(top);
    layout->addWidget(m_list);
    layout->addLayout(bottom);

    // Enter runs the find: no button may take it as the default.
    for (QPushButton* button : {find, confirm}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(find, &QPushButton::clicked, this, [this] { OnFind(); });
    connect(confirm, &QPushButton::clicked, this, [this] { accept(); });
    connect(m_class, &QComboBox::activated, this, [this](int index) { OnClassChanged(index); });
    connect(filters, &QButtonGroup::idClicked, this, [this](int id) { OnFilter(id); });

    // Enter pressed in any of the dialog's own controls reaches the find
    // before the control can use it; in an in-place cell editor, watched
    // from its making on (a child of the list's viewport), it ends the edit.
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
}

CDeviceCommentDlg::~CDeviceCommentDlg() {
    // An editor that closes while the list goes away has no dialog to tell.
    m_list->SetOwner(nullptr);
}

void CDeviceCommentDlg::OnInitDialog() {
    EditsDialog::OnInitDialog();
    for (const std::string& entry : DeviceCommentRows::ClassEntries(m_modelMode))
        m_class->addItem(ToQString(entry));
    m_class->setCurrentIndex(0);

    m_list->Grid().displayMode = kListDisplayMode;
    m_list->InsertColumn(0, std::string(), 0, ColumnFormat::Centre);
    m_list->InsertColumn(1, ResourceString(kDeviceHeading), 0);
    m_list->InsertColumn(2, ResourceString(kCommentHeading), 0);
    m_list->InsertColumn(3, ResourceString(kUsedHeading), 0);
    m_list->InsertColumn(4, ResourceString(kUsedOtherHeading), 0);
    SetColumnWidths();

    m_pasteAnchor = -1;
    if (auto* all = FindControl<QRadioButton>(*this, kIdFilterAll)) all->setChecked(true);
    FillList();
    m_class->setFocus(Qt::OtherFocusReason);
}

void CDeviceCommentDlg::SetColumnWidths() {
    if (layout()) layout()->activate();
    // The client width beside the vertical scroll bar, which every class of
    // hundreds of rows shows, so that the columns fill the list exactly.
    const int32_t bar =
        style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list->verticalScrollBar());
    const int32_t w = std::max(m_list->contentsRect().width() - bar, 0);
    m_list->Content().SetColumnWidth(1, w / 5);
    m_list->Content().SetColumnWidth(2, 2 * w / 5);
    m_list->Content().SetColumnWidth(3, w / 5);
    m_list->Content().SetColumnWidth(4, w / 5);
}

void CDeviceCommentDlg::FillList() {
    std::vector<std::vector<std::string>> texts;
    texts.reserve(m_rows.Rows().size());
    for (const DeviceCommentRow& row : m_rows.Rows())
        texts.push_back(
            {std::string(), row.name, row.comment, row.used ? "*" : "", row.usedOther ? "#" : ""});
    m_list->setUpdatesEnabled(false);
    m_list->Content().DeleteAllItems();
    m_list->Content().AppendItems(std::move(texts));
    // A freshly filled list starts at its first row.
    m_list->ScrollRows(-m_list->TopIndex());
    m_list->setUpdatesEnabled(true);
    m_list->viewport()->update();
}

void CDeviceCommentDlg::EndCellEdit() {
    // Losing the focus makes the editor store its text and close.
    if (m_list->OpenEditor()) m_list->setFocus(Qt::OtherFocusReason);
}

void CDeviceCommentDlg::TakeListComments() {
    const ListContent& content = m_list->Content();
    for (int32_t row = 0; row < content.ItemCount(); ++row)
        m_rows.SetComment(row, content.ItemText(row, kCommentColumn));
}

void CDeviceCommentDlg::OnClassChanged(int index) {
    EndCellEdit();
    TakeListComments();
    m_rows.ChangeClass(index);
    FillList();
}

void CDeviceCommentDlg::OnFilter(int32_t filter) {
    EndCellEdit();
    TakeListComments();
    m_rows.ChangeFilter(filter);
    FillList();
}

void CDeviceCommentDlg::OnFind() {
    EndCellEdit();
    TakeListComments();
    const QString typed = m_class->currentText();
    const CommentFindResult found = m_rows.Find(ToCodePage(typed));
    if (found.classKey >= 0) {
        FillList();
        // The class box names the class on show and keeps the typed text.
        const QSignalBlocker quiet(m_class);
        m_class->setCurrentIndex(DeviceCommentRows::EntryOfClassKey(found.classKey));
        m_class->setEditText(typed);
    }
    if (found.messageId != 0) {
        ShowMessage(found.messageId);
        return;
    }
    // The found row goes to the top of the freshly filled list.
    if (found.topRow > 0) m_list->ScrollRows(found.topRow);
}

void CDeviceCommentDlg::OnOK() {
    EndCellEdit();
    TakeListComments();
    m_rows.Commit();
    EndDialog(Accepted);
}

bool CDeviceCommentDlg::HoldsChanges() {
    EndCellEdit();
    TakeListComments();
    return m_rows.HasChanges();
}

bool CDeviceCommentDlg::PasteIntoCell(CGridCellEdit& editor, std::string_view utf8) {
    // A line break at the end, as a spreadsheet's copied cell has, ends the
    // one line.
    std::string_view line = utf8;
    if (line.ends_with('\n')) line.remove_suffix(1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.find_first_of("\r\n") != std::string_view::npos) return false;
    std::string text(line);
    BlankControlBytes(text);
    editor.InsertText(text);
    return true;
}

void CDeviceCommentDlg::PasteComments() {
    if (m_pasteAnchor < 0) return;
    std::string text;
    if (!Ui().GetClipboardText(text) || text.empty()) return;
    if (auto* editor = dynamic_cast<CGridCellEdit*>(m_list->OpenEditor());
        editor && !editor->IsClosing() && PasteIntoCell(*editor, text))
        return;
    // The open editor stores its cell first, so that the paste is not
    // overwritten when it closes.
    EndCellEdit();
    TakeListComments();
    const int32_t filled = m_rows.Paste(m_pasteAnchor, text);
    for (int32_t row = m_pasteAnchor; row < m_pasteAnchor + filled; ++row)
        m_list->SetItemText(row, kCommentColumn, m_rows.Rows()[size_t(row)].comment);
}

void CDeviceCommentDlg::EditComment(int32_t row) {
    if (CGridCellEdit* editor = m_list->EditSubItem(row, kCommentColumn)) {
        editor->SetLimitText(DeviceCommentRows::kCommentEditLimit);
        m_pasteAnchor = row;
    }
}

void CDeviceCommentDlg::OnEnter() {
    const auto* editor = dynamic_cast<const CGridCellEdit*>(m_list->OpenEditor());
    if (!editor) {
        OnFind();
        return;
    }
    // The cell's edit ends, and the next row's comment cell opens.
    const int32_t next = editor->Row() + 1;
    EndCellEdit();
    if (next < m_list->Content().ItemCount()) EditComment(next);
}

void CDeviceCommentDlg::OnListLButtonDown(unsigned, Point point) {
    m_pasteAnchor = -1;
    int32_t column = 0;
    const int32_t row = ListCtrlHitTestCell(m_list->Geometry(), point, column);
    if (row < 0 || column != kCommentColumn) return;
    EditComment(row);
}

void CDeviceCommentDlg::OnListCellEmptied(int32_t row, int32_t column) {
    if (column == kCommentColumn) m_rows.ClearCell(row);
}

bool CDeviceCommentDlg::OnEditorPaste() {
    PasteComments();
    return true;
}

void CDeviceCommentDlg::keyPressEvent(QKeyEvent* event) {
    if (IsEnterKey(event)) {
        event->accept();
        OnEnter();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        PasteComments();
        return;
    }
    EditsDialog::keyPressEvent(event);
}

bool CDeviceCommentDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded && watched == m_list->viewport()) {
        // A cell editor is being made: its Enter is watched too.
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
            child->installEventFilter(this);
    }
    if (IsEnterKey(event)) {
        OnEnter();
        return true;
    }
    return EditsDialog::eventFilter(watched, event);
}

} // namespace qv

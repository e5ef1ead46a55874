/*
 * Runs the instruction entry dialog, keeping three views of one statement in step: the statement
 * box, the category and name lists, and the operand rows. Typing flows from the box to the rows
 * through OnStatementEdited and LoadOperandRow, while changes in a row flow back through
 * ComposeStatement. The rows' layout depends on the mnemonic and, for OUT, on row 1's device,
 * which m_outTimerCounterMode remembers. So rows are laid out first, which resets them to
 * defaults, and loaded from the box afterwards. OK hands the box text to AcceptStatement and
 * closes the dialog when that accepts it.
 */
#include "editors/ladder/ui/CLadderIODlg.h"

#include "controls/ui/CIOComboBox.h"
#include "core/catalogue/InstrCatalogue.h"
#include "core/controller/ControllerModel.h"
#include "core/services/CResTextService.h"
#include "core/services/ResourceStrings.h"
#include "editors/ladder/DeviceNumberStepper.h"
#include "editors/ladder/EntryPictures.h"
#include "editors/ladder/OperandParts.h"
#include "editors/ladder/OperandRowLists.h"
#include "editors/ladder/StatementOperandTexts.h"
#include "editors/ladder/StatementWords.h"
#include "editors/ladder/ui/EntryPictureImages.h"
#include "editors/ladder/ui/OperandSpin.h"
#include "platform/ByteString.h"
#include "platform/TextCodec.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qv {

namespace {

// A position in the category list is used directly as the catalogue's group number, so the list
// must keep that numbering.
constexpr int32_t kCategoryCount = 21;
constexpr int32_t kMoreDetails = 61630;
constexpr int32_t kHideDetails = 61629;
constexpr int32_t kNoIndexText = 62894;
constexpr int kStartTipDelayMs = 50;
constexpr int kTipRise = 30;

std::string ComboText(const QComboBox* combo) {
    return combo ? ToCodePage(combo->currentText()) : std::string();
}

// Selects the first item equal to text; false when there is none.
bool SelectListText(QComboBox* list, const std::string& text) {
    // The match is case-sensitive, so LoadOperandRow upper-cases an operand before it selects from
    // the lists. Without a match the current selection stays.
    const int index = list->findText(ToQString(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) return false;
    list->setCurrentIndex(index);
    return true;
}

void FillList(QComboBox* list, const std::vector<std::string>& items) {
    list->clear();
    for (const std::string& item : items)
        list->addItem(ToQString(item));
}

// The service may be absent, so callers test the pointer before using it.
const CResTextService* Texts() {
    return CResTextService::Instance();
}

} // namespace

// Creates the controls but connects none of them. The signals follow in OnInitDialog, after the
// completion has been attached.
CLadderIODlg::CLadderIODlg(StatementEntryContext context, QWidget* parent)
    : QtDialog(parent), m_context(std::move(context)) {
    BuildControls();
}

CLadderIODlg::~CLadderIODlg() {
    m_tip.DestroyTooltip();
}

// The modal run goes through m_typeAhead, the same object that OnInitDialog hands the first typed
// character.
int CLadderIODlg::exec() {
    return m_typeAhead.Exec();
}

void CLadderIODlg::setVisible(bool visible) {
    if (!visible) m_typeAhead.BeforeHide();
    QtDialog::setVisible(visible);
}

void CLadderIODlg::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    // The window follows the layout's size hint, so hiding or showing the detail part changes its
    // height.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* top = new QGridLayout;
    m_pictures = MakeControl<QComboBox>(this, kPictureListId);
    m_pictures->setIconSize(kEntryPictureSize);
    // One item per picture, in order, so the list position is the picture index. Position 0 means
    // no picture.
    for (int32_t i = 0; i < kEntryPictureCount; ++i)
        m_pictures->addItem(EntryPictureIcon(i), QString());
    m_statement = MakeControl<CIOComboBox>(this, kStatementBoxId);
    m_statement->setEditable(true);
    // Otherwise Enter would add the typed text as a new item, and other methods read the first
    // item as a completion.
    m_statement->setInsertPolicy(QComboBox::NoInsert);
    m_statement->setMinimumWidth(300);
    m_categories = MakeControl<QComboBox>(this, kCategoryListId);
    m_names = MakeControl<QComboBox>(this, kNameListId);
    m_names->setMinimumWidth(120);
    top->addWidget(new QLabel(DialogText(kIdd, kPictureLabelText), this), 0, 0);
    top->addWidget(m_pictures, 0, 1);
    top->addWidget(new QLabel(DialogText(kIdd, kStatementLabelText), this), 0, 2);
    top->addWidget(m_statement, 0, 3, 1, 3);
    top->addWidget(new QLabel(DialogText(kIdd, kCategoryLabelText), this), 1, 0);
    top->addWidget(m_categories, 1, 1, 1, 3);
    top->addWidget(new QLabel(DialogText(kIdd, kNameLabelText), this), 1, 4);
    top->addWidget(m_names, 1, 5);

    auto* buttons = new QVBoxLayout;
    // Id 1 is also how eventFilter finds this button when Enter is pressed in the statement box.
    buttons->addWidget(MakeControl<QPushButton>(this, 1, ResourceText(kOkButtonText)));
    buttons->addWidget(MakeControl<QPushButton>(this, 2, ResourceText(kCancelButtonText)));
    m_detailButton = MakeControl<QPushButton>(this, kDetailButtonId, ToQString(ResourceString(kMoreDetails)));
    // With auto default on, Qt could make this the button that Enter presses.
    m_detailButton->setAutoDefault(false);
    buttons->addWidget(m_detailButton);
    buttons->addStretch();

    auto* rows = new QGridLayout;
    for (int32_t k = 1; k <= kOperandRowCount; ++k) {
        // Rows are numbered from 1 in control ids and in method arguments, but from 0 in m_rows.
        OperandRow& row = m_rows[k - 1];
        row.label = MakeControl<QLabel>(this, kRowLabelBase + k);
        row.device = MakeControl<QComboBox>(this, kDeviceListBase + k);
        row.device->setMinimumWidth(64);
        row.numberLabel = MakeControl<QLabel>(this, kNumberLabelBase + k);
        row.number = MakeControl<QLineEdit>(this, kNumberEditBase + k);
        row.number->setFixedWidth(90);
        row.spin = MakeControl<OperandSpin>(this, kSpinBase + k);
        row.spin->setFixedWidth(16);
        row.groupLabel = MakeControl<QLabel>(this, kGroupLabelBase + k);
        row.group = MakeControl<QComboBox>(this, kGroupListBase + k);
        row.indexLabel = MakeControl<QLabel>(this, kIndexLabelBase + k);
        row.index = MakeControl<QComboBox>(this, kIndexListBase + k);
        row.index->setMinimumWidth(60);
        const int r = k - 1;
        rows->addWidget(row.label, r, 0);
        rows->addWidget(row.device, r, 1);
        rows->addWidget(row.numberLabel, r, 2);
        rows->addWidget(row.number, r, 3);
        rows->addWidget(row.spin, r, 4);
        rows->addWidget(row.groupLabel, r, 5);
        rows->addWidget(row.group, r, 6);
        rows->addWidget(row.indexLabel, r, 7);
        rows->addWidget(row.index, r, 8);
    }
    // Shares the cells of row 1's device list, number label, number and spin. LayoutOperandRows
    // hides those four before it shows this edit.
    m_ascText = MakeControl<QLineEdit>(this, kAscTextId);
    rows->addWidget(m_ascText, 0, 1, 1, 4);
    rows->setColumnStretch(9, 1);

    auto* upper = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addLayout(rows);
    upper->addLayout(left);
    upper->addLayout(buttons);
    layout->addLayout(upper);

    // Everything below this line belongs to the full dialog only.
    m_compactMarker = MakeControl<QFrame>(this, kCompactMarkerId);
    m_compactMarker->setFrameShape(QFrame::HLine);
    m_compactMarker->setFrameShadow(QFrame::Sunken);
    layout->addWidget(m_compactMarker);
    m_detail = MakeControl<QPlainTextEdit>(this, kDetailTextId);
    m_detail->setReadOnly(true);
    m_detail->setFixedHeight(190);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    font.setWeight(QFont::Light);
    font.setStyleHint(QFont::SansSerif);
    m_detail->setFont(font);
    layout->addWidget(m_detail);
    // The operand rows' labels.
    ApplyDialogTexts(this, kIdd);
}

// textEdited and activated report user actions, so texts and selections set by code do not come
// back here. With textChanged or currentIndexChanged, ComposeStatement would start
// OnStatementEdited, which would reload the rows being composed from.
void CLadderIODlg::ConnectControls() {
    QLineEdit* edit = m_statement->lineEdit();
    // After the completion (attached first) has filled the list.
    connect(edit, &QLineEdit::textEdited, this, [this] { OnStatementEdited(); });
    connect(m_statement, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { OnStatementPicked(i); });
    connect(m_categories, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { OnCategorySelected(i); });
    connect(m_names, qOverload<int>(&QComboBox::activated), this, [this](int i) { OnNameSelected(i); });
    connect(m_pictures, qOverload<int>(&QComboBox::activated), this, [this](int i) { OnPictureSelected(i); });
    connect(m_detailButton, &QPushButton::clicked, this, [this] { ToggleDetails(); });
    connect(m_ascText, &QLineEdit::textEdited, this, [this] { ComposeStatement(); });
    for (int32_t k = 1; k <= kOperandRowCount; ++k) {
        OperandRow& row = m_rows[k - 1];
        connect(row.device, qOverload<int>(&QComboBox::activated), this,
                [this, k] { OnDeviceKindChanged(k); });
        connect(row.group, qOverload<int>(&QComboBox::activated), this, [this] { ComposeStatement(); });
        connect(row.index, qOverload<int>(&QComboBox::activated), this, [this] { ComposeStatement(); });
        // Only the user's own typing composes; the program's changes do not.
        connect(row.number, &QLineEdit::textEdited, this, [this] { ComposeStatement(); });
        // The step sets the number from code, which emits no textEdited, so the statement has to
        // be composed explicitly.
        row.spin->SetStepHandler([this, k](int delta) {
            StepRowNumber(k, delta);
            ComposeStatement();
        });
    }
}

// --- Opening -----------------------------------------------------------

void CLadderIODlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    m_result = StatementAcceptance{};
    m_result.statementClass = 0;
    SetStatementBoxText(statementText, false);

    // Picture 0 stands unless the caller's index is within the list.
    m_pictures->setCurrentIndex(0);
    if (initialPicture >= 0 && initialPicture < kEntryPictureCount)
        m_pictures->setCurrentIndex(initialPicture);
    m_pictures->setEnabled(pictureEnabled != 0);
    setWindowTitle(ToQString(caption));

    for (int32_t c = 0; c < kCategoryCount; ++c)
        m_categories->addItem(ToQString(Texts() ? Texts()->FindKindStr(c) : std::string()));
    // No category is chosen until the statement names an instruction.
    m_categories->setCurrentIndex(-1);

    QLineEdit* edit = m_statement->lineEdit();
    // A longer statement is selected so that typing replaces it. After a single character the
    // caret goes behind it so that typing continues it.
    if (statementText.size() > 1)
        edit->selectAll();
    else
        edit->setCursorPosition(int(std::min<size_t>(1, statementText.size())));

    for (int32_t i = 0; i < kInstrMnemonicCount; ++i)
        m_autoComplete.candidates.push_back(InstrMnemonicTable[i].mnemonic);
    // Must come before ConnectControls: Qt calls slots in connection order, and OnStatementEdited
    // relies on the list the completion has filled.
    m_autoComplete.Attach(m_statement);
    m_autoComplete.SetTipOwner(this);
    m_statement->SetTipOwner(this);
    ConnectControls();

    // The dialog opens compact.
    m_detailsShown = false;
    m_compactMarker->hide();
    m_detail->hide();

    const int32_t picture = PictureIndex();
    std::string word = FirstWordUpper(statementText);
    if (word.empty()) {
        // An empty statement gets a starting word when there is no picture: LD in column 0, the
        // label P0 in column -1, MOV elsewhere and for the IL editor. LD and MOV also ask for the
        // details, which the toggle just notes until the dialog has been shown.
        if (m_context.caller != EntryCaller::IlEditor && picture == 0 &&
            (cursorColumn == 0 || cursorColumn == -1)) {
            word = cursorColumn == 0 ? "LD" : "P0";
            SetStatementBoxText(word, false);
            if (cursorColumn == 0) ToggleDetails();
            edit->setCursorPosition(2);
        } else if (picture == 0) {
            word = "MOV";
            SetStatementBoxText(word, false);
            ToggleDetails();
            edit->setCursorPosition(3);
        }
    }
    if (picture >= 1) word = EntryPicturePrefix(picture);

    const int32_t entry = FindMnemonic(word);
    if (entry >= 0) {
        LayoutOperandRows(word, false);
        for (int32_t k = 1; k <= kOperandRowCount; ++k)
            UpdateIndexRow(word, k);
        int32_t n = InstrMnemonicTable[entry].operandCount;
        const std::string text = StatementBoxText();
        // When a picture supplies OUT, the box holds the operands alone, so "T0 K10" starts with
        // the device letter. Row 2 is added by hand because the layout was made before the typed
        // device was known.
        if (word == "OUT" && !text.empty() &&
            (text[0] == 'T' || text[0] == 'C' || text[0] == 't' || text[0] == 'c')) {
            // Must be set before LoadOperandRow, which passes it on to decide how the operands are
            // split.
            m_outTimerCounterMode = 1;
            n = 2;
            FillDeviceList(word, 2);
            ShowRow(2, true);
        } else {
            m_outTimerCounterMode = 0;
        }
        for (int32_t k = 1; k <= std::min(n, kOperandRowCount); ++k)
            LoadOperandRow(k);
        HideGroupRowsAbove(n);
        SelectCatalogueEntry(entry);
    } else {
        LayoutOperandRows(word, false);
    }
    // An unknown word falls back to the first catalogue entry for the detail text, while the
    // category and name lists stay unselected.
    const int32_t shown = entry >= 0 ? entry : 0;
    SetDetailText(shown, TipOperandCount(InstrMnemonicTable[shown].mnemonic, shown));

    m_tip.Create(this, false);
    m_tip.SetSize(2, 4);
    m_tip.SetSize(3, 4);

    // Every key reaches the dialog first (F1, Enter) and the tip (relay).
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    // Passing this as the timer's context drops the call if the dialog is destroyed before it
    // fires.
    if (picture >= 1)
        QTimer::singleShot(kStartTipDelayMs, this,
                           [this] { ShowInstructionTip(EntryPicturePrefix(PictureIndex()), 0); });

    m_statement->setFocus();
    if (statementText.size() == 1) {
        // A key typed in the view: typed again, so that the completion
        // reacts, before every key typed after it.
        SetStatementBoxText("", false);
        m_typeAhead.TypeFirst(ToQString(statementText));
    }
}

// --- Small accessors ---------------------------------------------------------

int32_t CLadderIODlg::PictureIndex() const {
    // A list without a selection reports -1, which counts as no picture.
    return m_pictures->currentIndex() < 0 ? 0 : m_pictures->currentIndex();
}

std::string CLadderIODlg::StatementBoxText() const {
    return ToCodePage(m_statement->lineEdit()->text());
}

void CLadderIODlg::SetStatementBoxText(const std::string& text, bool selectAll) {
    m_statement->lineEdit()->setText(ToQString(text));
    if (selectAll) m_statement->lineEdit()->selectAll();
}

std::string CLadderIODlg::NameText() const {
    return ComboText(m_names);
}

std::string CLadderIODlg::RowDevice(int32_t k) const {
    return ComboText(m_rows[k - 1].device);
}

// OUT on a timer or counter has a second operand, so the catalogue's count is overridden. The
// answer depends on row 1's current device, so that row must be loaded first.
int32_t CLadderIODlg::TipOperandCount(const std::string& mnemonic, int32_t entry) const {
    if (mnemonic == "OUT" && IsTimerOrCounter(RowDevice(1))) return 2;
    return InstrMnemonicTable[entry].operandCount;
}

// A negative entry leaves the old text standing, so handlers may pass a failed lookup straight on.
void CLadderIODlg::SetDetailText(int32_t entry, int32_t count) {
    if (entry < 0 || !Texts()) return;
    const std::string text = Texts()->BuildOperandTipText(InstrMnemonicTable[entry].code, count, -1);
    m_detail->setPlainText(ToQString(text));
}

void CLadderIODlg::FillNameList(int32_t category) {
    m_names->clear();
    for (int32_t i = 0; i < kInstrMnemonicCount; ++i)
        if (InstrMnemonicTable[i].group == category) m_names->addItem(InstrMnemonicTable[i].mnemonic);
}

// The names are filled before one is selected, since filling clears the list. ComposeStatement
// takes the mnemonic from this list when no picture is set, so the selection must be right before
// a statement is composed.
void CLadderIODlg::SelectCatalogueEntry(int32_t entry) {
    if (entry < 0) return;
    const int32_t category = InstrMnemonicTable[entry].group;
    m_categories->setCurrentIndex(category);
    FillNameList(category);
    SelectListText(m_names, InstrMnemonicTable[entry].mnemonic);
}

// --- Details and tips --------------------------------------------------------

void CLadderIODlg::ToggleDetails() {
    if (!m_placed) {
        // Before the dialog is placed it opens compact, and shows the
        // details once it stands where its owner puts it.
        m_detailsOnOpen = !m_detailsOnOpen;
        return;
    }
    if (m_detailsShown) {
        m_detailsShown = false;
        m_compactMarker->hide();
        m_detail->hide();
        m_detailButton->setText(ToQString(ResourceString(kMoreDetails)));
    } else {
        // The tip and the details exclude each other: ShowInstructionTip returns at once while the
        // details are shown.
        HideTip();
        m_detailsShown = true;
        m_compactMarker->show();
        m_detail->show();
        m_detailButton->setText(ToQString(ResourceString(kHideDetails)));
    }
    // The window keeps its position and takes its new height.
    const QPoint position = pos();
    adjustSize();
    move(position);
}

void CLadderIODlg::showEvent(QShowEvent* event) {
    QtDialog::showEvent(event);
    if (m_placed) return;
    // Set before the toggle, which would otherwise flip m_detailsOnOpen again instead of showing
    // the details. Later show events return above.
    m_placed = true;
    if (m_detailsOnOpen) ToggleDetails();
}

void CLadderIODlg::HideTip() {
    m_tip.HideTooltip();
}

void CLadderIODlg::ShowInstructionTip(std::string word, int32_t operandIndex) {
    if (m_detailsShown || !Texts()) return;
    const int32_t picture = PictureIndex();
    // With a picture the box holds operands, so the word passed in is replaced by the picture's
    // mnemonic.
    if (picture >= 1) word = EntryPicturePrefix(picture);
    int32_t entry = FindMnemonic(word);
    // A half-typed mnemonic is not in the catalogue. The first completion item then stands in for
    // it, so the tip appears while the word is still incomplete.
    if (entry < 0 && m_statement->count() > 0) {
        word = ToCodePage(m_statement->itemText(0));
        entry = FindMnemonic(word);
    }
    if (entry < 0) return;
    const std::string tip = Texts()->BuildOperandTipText(InstrMnemonicTable[entry].code,
                                                         TipOperandCount(word, entry), operandIndex);
    const QPoint at = m_statement->mapToGlobal(QPoint(m_statement->width(), -kTipRise));
    m_tip.ShowHelpTooltip(at, tip);
}

void CLadderIODlg::OnInstructionPicked(int index) {
    if (index >= 0 && index < m_statement->count())
        ShowInstructionTip(ToCodePage(m_statement->itemText(index)), 0);
}

void CLadderIODlg::OnDropDownOpened() {
    if (m_statement->count() == 0) return;
    // The view reports row -1 when nothing is highlighted, and the first item is used instead.
    const int selected = m_statement->view() ? m_statement->view()->currentIndex().row() : -1;
    ShowInstructionTip(ToCodePage(m_statement->itemText(selected < 0 ? 0 : selected)), 0);
}

// --- Statement box, lists and pictures ----------------------------------------

void CLadderIODlg::OnStatementEdited() {
    const std::string text = StatementBoxText();
    // Measured as the statement is written, in the project's code page.
    if (EncodedLength(text, SystemCodePage()) > kLongStatement) Ui().MessageBox(ResourceString(kLongStatementMessage), {}, MsgBox::Ok);
    const int32_t picture = PictureIndex();
    const std::string trimmed = TrimLeft(text);
    // Emptying the box hides the tip but leaves rows and lists as they were. With a picture the
    // handler goes on, since the mnemonic is still known.
    if (trimmed.empty() && picture < 1) {
        HideTip();
        return;
    }
    const int32_t operandIndex =
        OperandIndexAtCaret(text, m_statement->lineEdit()->cursorPosition(), picture);
    std::string word = picture >= 1 ? EntryPicturePrefix(picture) : FirstWordUpper(trimmed);
    const bool listHasItems = m_statement->count() > 0;
    int32_t entry = FindMnemonic(word);
    // Three cases: a known mnemonic loads the rows from the text, a partial one shows the first
    // completion with default operands, and one with neither clears the instruction's display.
    if (listHasItems || entry >= 0) {
        ShowInstructionTip(word, operandIndex);
    } else {
        ShowNoInstruction();
        return;
    }

    int32_t shown = -1;
    if (entry >= 0) {
        LayoutOperandRows(word, false);
        for (int32_t k = 1; k <= kOperandRowCount; ++k)
            UpdateIndexRow(word, k);
        int32_t n = std::min<int32_t>(InstrMnemonicTable[entry].operandCount, kOperandRowCount);
        // Row 1 must first be read as a plain word, because its device decides whether the
        // timer/counter split applies at all.
        m_outTimerCounterMode = 0;
        for (int32_t k = 1; k <= n; ++k)
            LoadOperandRow(k);
        // For "OUT T0 K10" the first pass puts T into row 1. The layout is then repeated with that
        // device known, and since it resets the rows to defaults, both are loaded again.
        if (word == "OUT") {
            if (IsTimerOrCounter(RowDevice(1))) {
                m_outTimerCounterMode = 1;
                n = 2;
                LayoutOperandRows(word, false);
                LoadOperandRow(1);
                LoadOperandRow(2);
            } else {
                ShowRow(2, false);
            }
        }
        HideGroupRowsAbove(n);
        shown = entry;
    } else if (listHasItems) {
        const std::string first = ToCodePage(m_statement->itemText(0));
        shown = FindMnemonic(first);
        if (shown >= 0) LayoutAllRows(first, false);
    }
    if (shown < 0) return;
    SelectCatalogueEntry(shown);
    SetDetailText(shown, TipOperandCount(InstrMnemonicTable[shown].mnemonic, shown));
}

void CLadderIODlg::ShowNoInstruction() {
    HideTip();
    for (int32_t k = 1; k <= kOperandRowCount; ++k)
        ShowRow(k, false);
    m_ascText->hide();
    m_outTimerCounterMode = 0;
    m_categories->setCurrentIndex(-1);
    m_names->clear();
    m_detail->clear();
}

// Lays out the rows with default values but does not compose, so the box keeps the picked item as
// its text. The picture goes back to 0 because the item itself names the instruction.
void CLadderIODlg::OnStatementPicked(int index) {
    if (index < 0) return;
    const std::string item = ToCodePage(m_statement->itemText(index));
    const int32_t entry = FindMnemonic(item);
    if (entry < 0) return;
    SetDetailText(entry, InstrMnemonicTable[entry].operandCount);
    LayoutAllRows(item, true);
    SelectCatalogueEntry(entry);
    m_pictures->setCurrentIndex(0);
}

void CLadderIODlg::OnCategorySelected(int index) {
    if (index < 0) return;
    m_pictures->setCurrentIndex(0);
    FillNameList(index);
    if (m_names->count() == 0) return;
    m_names->setCurrentIndex(0);
    const std::string name = NameText();
    // Changes the mnemonic and keeps the typed operands for the call below. Setting the text emits
    // no textEdited, so OnStatementEdited is called by hand, with the drop-down setting off around
    // it.
    SetStatementBoxText(ReplaceFirstWord(StatementBoxText(), name), false);
    const int32_t entry = FindMnemonic(name);
    SetDetailText(entry, entry >= 0 ? InstrMnemonicTable[entry].operandCount : 0);
    m_autoComplete.SetShowDropDown(false);
    OnStatementEdited();
    m_autoComplete.SetShowDropDown(true);
    // Puts the rows back to their default devices and numbers, so the statement composed next
    // holds the new name with default operands, not those typed before.
    LayoutAllRows(name, false);
    ComposeStatement();
}

void CLadderIODlg::OnNameSelected(int index) {
    if (index < 0) return;
    m_pictures->setCurrentIndex(0);
    const std::string name = NameText();
    const int32_t entry = FindMnemonic(name);
    SetDetailText(entry, entry >= 0 ? InstrMnemonicTable[entry].operandCount : 0);
    // Same sequence as for a category, but with the name the user chose, and the final layout is
    // asked to keep the row count.
    SetStatementBoxText(ReplaceFirstWord(StatementBoxText(), name), false);
    m_autoComplete.SetShowDropDown(false);
    OnStatementEdited();
    m_autoComplete.SetShowDropDown(true);
    LayoutAllRows(name, true);
    ComposeStatement();
}

void CLadderIODlg::OnPictureSelected(int index) {
    // Going back to picture 0 changes neither the box nor the rows.
    if (index < 1) return;
    const std::string prefix = EntryPicturePrefix(index);
    ShowInstructionTip(prefix, 0);
    const int32_t entry = FindMnemonic(prefix);
    if (entry < 0) return;
    SetDetailText(entry, InstrMnemonicTable[entry].operandCount);
    LayoutOperandRows(prefix, true);
    // The picture is already current, so the whole box text counts as the operand: X1 in the box
    // loads row 1 with X1.
    LoadOperandRow(1);
    for (int32_t k = 1; k <= kOperandRowCount; ++k) {
        UpdateGroupRow(prefix, k);
        UpdateIndexRow(prefix, k);
    }
    // With a picture the composed text leaves the name out, but StepRowNumber and
    // OnDeviceKindChanged still read it from the name list.
    SelectCatalogueEntry(entry);
    ComposeStatement();
}

// --- Operand rows ------------------------------------------------------------

void CLadderIODlg::ShowRow(int32_t k, bool shown) {
    OperandRow& row = m_rows[k - 1];
    for (QWidget* w : {static_cast<QWidget*>(row.label), static_cast<QWidget*>(row.device),
                       static_cast<QWidget*>(row.numberLabel), static_cast<QWidget*>(row.number),
                       static_cast<QWidget*>(row.spin)})
        w->setVisible(shown);
    // Showing a row leaves its group and index parts alone, because they depend on the device and
    // belong to UpdateGroupRow and UpdateIndexRow. Hiding takes them along, so they cannot outlive
    // their row.
    if (!shown)
        for (QWidget* w : {static_cast<QWidget*>(row.groupLabel), static_cast<QWidget*>(row.group),
                           static_cast<QWidget*>(row.indexLabel), static_cast<QWidget*>(row.index)})
            w->hide();
}

void CLadderIODlg::LayoutOperandRows(const std::string& mnemonic, bool keepCount) {
    // Row 1's device is read before FillDeviceList clears that list; for OUT it can decide the
    // number of rows.
    const int32_t n = OperandRowsShown(mnemonic, RowDevice(1), keepCount);
    for (int32_t k = 1; k <= n; ++k)
        FillDeviceList(mnemonic, k);
    for (int32_t k = 1; k <= kOperandRowCount; ++k)
        ShowRow(k, k <= n);
    m_ascText->hide();
    // Row 1 becomes a free text edit. Its hidden device list is also the sign by which
    // ComposeStatement takes the operand from that edit.
    if (n == 2 && mnemonic == "ASC") {
        OperandRow& row = m_rows[0];
        row.device->hide();
        row.numberLabel->hide();
        row.number->hide();
        row.spin->hide();
        m_ascText->clear();
        m_ascText->show();
    }
    for (int32_t k = 1; k <= n; ++k) {
        // Whatever the rows held is replaced by the first device and the default number. A caller
        // that wants the typed operands must call LoadOperandRow afterwards. An empty device list
        // gets no selection.
        m_rows[k - 1].device->setCurrentIndex(m_rows[k - 1].device->count() > 0 ? 0 : -1);
        SetDefaultValue(mnemonic, k);
    }
}

void CLadderIODlg::LayoutAllRows(const std::string& mnemonic, bool keepCount) {
    LayoutOperandRows(mnemonic, keepCount);
    for (int32_t k = 1; k <= kOperandRowCount; ++k) {
        UpdateGroupRow(mnemonic, k);
        UpdateIndexRow(mnemonic, k);
    }
}

void CLadderIODlg::FillDeviceList(const std::string& mnemonic, int32_t k) {
    FillList(m_rows[k - 1].device, DeviceListItems(mnemonic, k));
}

void CLadderIODlg::UpdateIndexRow(const std::string& mnemonic, int32_t k) {
    OperandRow& row = m_rows[k - 1];
    // isHidden tells whether the row itself is switched off. isVisible would be false for the row
    // as long as the dialog is not on screen, and OnInitDialog may lay rows out before that.
    const bool shown = !row.device->isHidden() && IndexListShown(mnemonic, k, RowDevice(k));
    row.index->setVisible(shown);
    row.indexLabel->setVisible(shown);
    if (!shown) return;
    FillList(row.index, IndexListItems(OperandKindOf(mnemonic, k)));
    row.index->setCurrentIndex(0);
}

void CLadderIODlg::UpdateGroupRow(const std::string& mnemonic, int32_t k) {
    OperandRow& row = m_rows[k - 1];
    const int32_t limit = row.device->isHidden() ? 0 : GroupCountLimit(mnemonic, k, RowDevice(k));
    row.group->setVisible(limit > 0);
    row.groupLabel->setVisible(limit > 0);
    if (limit == 0) return;
    // Read before the list is cleared. A count of 4 is position 3: it survives a new limit of 8,
    // but a limit of 2 sets it back to 1.
    const int previous = row.group->currentIndex();
    row.group->clear();
    for (int32_t n = 1; n <= limit; ++n)
        row.group->addItem(QString::number(n));
    row.group->setCurrentIndex(previous >= 0 && previous < limit ? previous : 0);
}

void CLadderIODlg::SetDefaultValue(const std::string& mnemonic, int32_t k) {
    m_rows[k - 1].number->setText(ToQString(DefaultOperandValue(mnemonic, k)));
}

void CLadderIODlg::HideGroupRowsAbove(int32_t n) {
    for (int32_t k = n + 1; k <= kOperandRowCount; ++k) {
        m_rows[k - 1].group->hide();
        m_rows[k - 1].groupLabel->hide();
    }
}

void CLadderIODlg::LoadOperandRow(int32_t k) {
    // The box is split anew for each row, using the current picture and mode, so both must be
    // settled before this call.
    const StatementOperandTexts texts =
        SplitStatementOperands(StatementBoxText(), PictureIndex(), m_outTimerCounterMode != 0);
    const std::string& mnemonic = texts.mnemonic;
    std::string v = texts.rowTexts[k - 1];
    // An operand not typed yet gets its default number, and the row's device stays as the layout
    // left it.
    if (v.empty()) {
        SetDefaultValue(mnemonic, k);
        UpdateGroupRow(mnemonic, k);
        return;
    }
    const bool ascText = mnemonic == "ASC" && k == 1;
    if (ascText) {
        m_ascText->setText(ToQString(v));
        return;
    }
    // Comes after the ASC branch, whose text must keep its case, and before the case-sensitive
    // search in the device list.
    v = ToUpper(v);
    const OperandParts parts = SplitOperandParts(v);
    OperandRow& row = m_rows[k - 1];
    // A device the row does not offer leaves the row's device and number unchanged; the group list
    // is still matched to the device shown.
    if (!SelectListText(row.device, parts.device)) {
        UpdateGroupRow(mnemonic, k);
        return;
    }
    row.number->setText(ToQString(parts.number));
    SelectListText(row.index, parts.index.empty() ? ResourceString(kNoIndexText) : parts.index);
    if (parts.device == "V" || parts.device == "Z") {
        row.index->hide();
        row.indexLabel->hide();
    }
    // Needs the new device already selected, since the limit depends on it, and must precede the
    // selection below because it refills the list. Group 4 is position 3; a group below 2 keeps
    // what the refill chose.
    UpdateGroupRow(mnemonic, k);
    if (parts.group >= 2 && parts.group <= row.group->count()) row.group->setCurrentIndex(parts.group - 1);
}

void CLadderIODlg::ComposeStatement() {
    std::vector<std::string> operands;
    for (int32_t k = 1; k <= kOperandRowCount; ++k) {
        const OperandRow& row = m_rows[k - 1];
        // A hidden row adds an empty operand, which keeps the positions aligned until the
        // statement is trimmed. For ASC, row 1 gives its text edit instead.
        if (row.device->isHidden()) {
            const bool asc = k == 1 && !m_ascText->isHidden();
            operands.push_back(asc ? ToCodePage(m_ascText->text()) : std::string());
            continue;
        }
        std::string index;
        // The item for no index is a visible choice in the list but must not end up in the
        // operand.
        if (!row.index->isHidden() && ComboText(row.index) != ResourceString(kNoIndexText))
            index = ComboText(row.index);
        const std::string group = row.group->isHidden() ? std::string() : ComboText(row.group);
        operands.push_back(ComposeOperand(RowDevice(k), ToCodePage(row.number->text()), index, group));
    }
    // Replaces the box text and selects it. No textEdited follows, so the rows are not read back
    // from the text they have just produced.
    SetStatementBoxText(ComposeStatementText(NameText(), operands, PictureIndex()), true);
}

// Works out the neighbouring number from the current model's mode and ranges. The box is not
// touched here; the spin handler composes after this call.
void CLadderIODlg::StepRowNumber(int32_t k, int delta) {
    OperandRow& row = m_rows[k - 1];
    const CControllerModel& model = CurrentModel();
    const std::string next =
        StepDeviceNumber(RowDevice(k), ToCodePage(row.number->text()), OperandKindOf(NameText(), k), delta,
                         model.ModelMode(), model.Ranges());
    row.number->setText(ToQString(next));
    row.number->selectAll();
}

void CLadderIODlg::OnDeviceKindChanged(int32_t k) {
    OperandRow& row = m_rows[k - 1];
    row.numberLabel->show();
    row.number->show();
    row.spin->show();
    const std::string name = NameText();
    // Row 1's device can change the shape of OUT: choosing a timer or counter opens row 2 with its
    // defaults, and another device closes it. The mode follows, so that a later load splits the
    // text the same way.
    if (k == 1) {
        const int32_t entry = FindMnemonic(name);
        if (name == "OUT" && IsTimerOrCounter(RowDevice(1))) {
            SetDetailText(entry, 2);
            FillDeviceList(name, 2);
            ShowRow(2, true);
            m_rows[1].device->setCurrentIndex(m_rows[1].device->count() > 0 ? 0 : -1);
            SetDefaultValue(name, 2);
            m_outTimerCounterMode = 1;
        } else {
            if (entry >= 0) SetDetailText(entry, InstrMnemonicTable[entry].operandCount);
            if (name == "OUT") {
                ShowRow(2, false);
                m_outTimerCounterMode = 0;
            }
        }
    }
    UpdateIndexRow(name, k);
    UpdateGroupRow(name, k);
    // The old number is not carried over to the new device. Composing comes last, when device,
    // number, index and group agree.
    SetDefaultValue(name, k);
    ComposeStatement();
}

// --- Keys, OK and Cancel -------------------------------------------------------

bool CLadderIODlg::eventFilter(QObject* watched, QEvent* event) {
    // The tip sees the event first, since several branches below consume it.
    m_tip.RelayEvent(event);
    // The list's Show event serves as the sign that the drop-down has opened.
    if (event->type() == QEvent::Show && watched == m_statement->view()) OnDropDownOpened();
    if (event->type() != QEvent::KeyPress) return QtDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F1) {
        ToggleDetails();
        return true;
    }
    QAbstractItemView* list = m_statement->view();
    const bool listOpen = list && list->isVisible();
    if (key->key() == Qt::Key_Escape && listOpen) {
        // Escape closes the completion list only; the next one cancels.
        m_statement->hidePopup();
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Returning false lets the list handle Enter and take the item. The zero timer runs once
        // this event is finished, when the box already holds the new text.
        if (listOpen && ChoseOtherCompletion()) {
            // The list takes the item; the caret then goes to the end of the text.
            QTimer::singleShot(0, this, [this] { m_statement->lineEdit()->end(false); });
            return false;
        }
        // What is typed is the statement, also while the list is open.
        const bool inStatement = listOpen || watched == m_statement->lineEdit() || watched == m_statement;
        if (listOpen) m_statement->hidePopup();
        if (inStatement) {
            auto* ok = FindControl<QPushButton>(*this, 1);
            if (ok) {
                ok->setFocus();
                ok->click();
                return true;
            }
        }
    }
    return QtDialog::eventFilter(watched, event);
}

bool CLadderIODlg::ChoseOtherCompletion() const {
    const QModelIndex chosen = m_statement->view()->currentIndex();
    if (!chosen.isValid()) return false;
    // "mov" with MOV highlighted is the same word, so Enter confirms the statement. "MO" with MOV
    // highlighted is a different one, so Enter takes the item. No highlighted item means no
    // choice.
    const QString typed = m_statement->lineEdit()->text().trimmed();
    return chosen.data().toString().compare(typed, Qt::CaseInsensitive) != 0;
}

void CLadderIODlg::OnOK() {
    HideTip();
    const StatementAcceptance result = AcceptStatement(PictureIndex(), StatementBoxText(), m_context);
    if (!result.accepted) {
        // Code 0 refuses silently and leaves the dialog open. Otherwise the specific text is
        // preferred to the general one for the code, and without the text service the message is
        // empty.
        if (result.errorCode > 0) {
            m_errorCode = result.errorCode;
            const std::string text = !result.errorText.empty() ? result.errorText
                                     : Texts()                 ? Texts()->FindLadErrorStr(result.errorCode)
                                                               : std::string();
            Ui().MessageBox(text, {}, MsgBox::Ok | MsgBox::IconError);
        }
        if (result.focusStatement) m_statement->setFocus();
        return;
    }
    // Result and text are stored on acceptance alone, before the dialog ends, so a refusal leaves
    // both as they were. The stored text is the trimmed box content without the picture's
    // mnemonic.
    m_result = result;
    statementText = result.statementText;
    EndDialog(QDialog::Accepted);
}

void CLadderIODlg::OnCancel() {
    HideTip();
    QtDialog::OnCancel();
}

} // namespace qv

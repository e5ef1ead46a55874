/*
 * Builds and runs the page where a high-speed counter is chosen and configured, then turns the
 * input into counter settings. Control values travel through DoDataExchange to and from the
 * members, and FillCounters, ShowInputs and EnableGroups redraw the page from them. The handlers
 * for mode and set-value kind read the page first, change the members, then write them back, so
 * that order must be kept. CheckStep is the exit: it reads everything once more, validates each
 * condition in use and fills the caller's settings.
 */
#include "wizards/ui/CHscCounterPage.h"

#include "core/services/ResourceStrings.h"
#include "platform/ByteString.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"
#include "wizards/HscCounters.h"
#include "wizards/ui/CWizardHostDlg.h"
#include "wizards/ui/WizardPageControls.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace qv::wizards {

namespace {

// The set-value kinds; index 2, the data register, is the one the wizard
// can preset.
const char* const kHscSetValueKinds[] = {"K", "H", "D"};

// Refusal texts used by CheckStep: no direction ticked in one-phase mode, a bad start condition, a
// bad preset or direction condition, and a bad set value.
constexpr int kHscNoDirectionText = 62792;
constexpr int kHscStartConditionText = 62782;
constexpr int kHscConditionText = 62780;
constexpr int kHscOperandText = 62793;

} // namespace

CHscCounterPage::CHscCounterPage(int32_t family, QWidget* parent) : QtDialog(parent), m_family(family) {
    setObjectName(QString::number(kIdd));
    auto* layout = new QVBoxLayout(this);

    auto* modes = new QGroupBox(this);
    SetControlId(modes, 0xE000);
    auto* modeRow = new QHBoxLayout(modes);
    auto* modeGroup = new QButtonGroup(this);
    for (int id : {1030, 1044, 1046}) {
        auto* radio = MakeControl<QRadioButton>(modes, id);
        modeGroup->addButton(radio);
        modeRow->addWidget(radio);
        // clicked is emitted for user clicks but not for setChecked, so the UpdateData(false)
        // inside OnMode cannot call OnMode again.
        connect(radio, &QRadioButton::clicked, this, [this] { OnMode(); });
    }
    layout->addWidget(modes);

    auto* grid = new QGridLayout;
    grid->addWidget(MakeControl<QLabel>(this, 0xE001), 0, 0);
    auto* counters = MakeControl<QComboBox>(this, 1219);
    grid->addWidget(counters, 0, 1, 1, 2);
    // Four input labels in two rows of two: index 1 goes to row 1, column 3, and index 2 to row 2,
    // column 1.
    for (int i = 0; i < 4; ++i)
        grid->addWidget(MakeControl<QLabel>(this, 1220 + i), 1 + i / 2, 1 + 2 * (i % 2), 1, 2);
    // activated fires on a user's choice only, so clearing and refilling the list in FillCounters
    // does not trigger it.
    connect(counters, &QComboBox::activated, this, [this] {
        if (UpdateData(true)) ShowInputs();
    });

    grid->addWidget(MakeControl<QLabel>(this, 0xE002), 3, 0);
    AddConditionControls(*this, *grid, 3, 1, {1181, 1182, 1022, 1183});
    grid->addWidget(MakeControl<QLabel>(this, 0xE003), 4, 0);
    auto* kinds = MakeControl<QComboBox>(this, 1198);
    for (const char* kind : kHscSetValueKinds)
        kinds->addItem(ToQString(kind));
    grid->addWidget(kinds, 4, 1);
    grid->addWidget(MakeControl<QLineEdit>(this, 1025), 4, 2);
    connect(kinds, &QComboBox::activated, this, [this] { OnSetValueKind(); });

    grid->addWidget(MakeControl<QCheckBox>(this, 1195), 5, 0);
    grid->addWidget(MakeControl<QLabel>(this, 0xE004), 5, 1);
    grid->addWidget(MakeControl<QLineEdit>(this, 1093), 5, 2);
    AddConditionControls(*this, *grid, 6, 1, {1184, 1185, 1023, 1186});
    grid->addWidget(MakeControl<QCheckBox>(this, 1196), 7, 0);
    AddConditionControls(*this, *grid, 7, 1, {1187, 1188, 1024, 1189});
    grid->addWidget(MakeControl<QCheckBox>(this, 1197), 8, 0);
    AddConditionControls(*this, *grid, 8, 1, {1190, 1191, 1026, 1192});
    layout->addLayout(grid);
    for (int id : {1195, 1196, 1197})
        connect(FindControl<QCheckBox>(*this, id), &QCheckBox::clicked, this, [this] { OnBox(); });
    ApplyDialogTexts(this, kIdd);
}

void CHscCounterPage::DoDataExchange(DataExchange& dx) {
    dx.Radio(1030, m_mode);
    dx.ComboIndex(1219, m_counter);
    dx.ComboIndex(1181, m_startKind);
    dx.ComboIndex(1182, m_startLetter);
    dx.Text(1022, m_startNumber);
    dx.ComboIndex(1198, m_setKind);
    dx.Text(1025, m_setValue);
    dx.Check(1195, m_preset);
    // The preset value is limited to 0 to 65535. Like the numbers of the three optional
    // conditions, it is exchanged only when ExchangesField agrees, while the start number and the
    // set value always are.
    if (ExchangesField(dx, *this, 1093)) {
        dx.Whole(1093, m_presetValue, 0u, 65535u);
    }
    dx.ComboIndex(1184, m_presetKind);
    dx.ComboIndex(1185, m_presetLetter);
    if (ExchangesField(dx, *this, 1023)) dx.Text(1023, m_presetNumber);
    dx.Check(1196, m_up);
    dx.ComboIndex(1187, m_upKind);
    dx.ComboIndex(1188, m_upLetter);
    if (ExchangesField(dx, *this, 1024)) dx.Text(1024, m_upNumber);
    dx.Check(1197, m_down);
    dx.ComboIndex(1190, m_downKind);
    dx.ComboIndex(1191, m_downLetter);
    if (ExchangesField(dx, *this, 1026)) dx.Text(1026, m_downNumber);
}

void CHscCounterPage::OnInitDialog() {
    // The list comes first because ShowInputs looks up the inputs by the text currently selected
    // in it.
    FillCounters();
    QtDialog::OnInitDialog();
    ShowInputs();
    EnableGroups();
}

void CHscCounterPage::FillCounters() {
    auto* counters = FindControl<QComboBox>(*this, 1219);
    counters->clear();
    for (const std::string& counter : HscCounterList(m_mode, m_family))
        counters->addItem(ToQString(counter));
    // The new list may hold other counters, so an old index could name a different one; the
    // selection restarts at the first entry. The combo box itself follows at the next
    // UpdateData(false).
    m_counter = 0;
}

void CHscCounterPage::ShowInputs() {
    // Works from the text in the combo box, not from m_counter, so the box must already show the
    // right entry.
    const std::string counter = ToCodePage(FindControl<QComboBox>(*this, 1219)->currentText());
    const HscCounterInputs inputs = HscInputsOf(counter);
    for (int i = 0; i < 4; ++i) {
        const HscInput& input = inputs.inputs[size_t(i)];
        // A role of 0 marks an unused slot; its empty text wipes what the previous counter showed
        // there.
        const std::string text = input.role ? ResourceString(input.role) + input.device : std::string();
        FindControl<QLabel>(*this, 1220 + i)->setText(ToQString(text));
    }
}

// The preset group follows its box while the data-register kind is chosen;
// the direction boxes count only in mode 0, where each enables its group.
void CHscCounterPage::EnableGroups() {
    auto enable = [this](std::initializer_list<int> ids, bool on) {
        for (int id : ids)
            FindControl(*this, id)->setEnabled(on);
    };
    // Works from the members alone, so callers must bring them up to date first. With kind 2 and
    // the preset box ticked, the preset value and its condition open; with kind 0 the box itself
    // is closed as well.
    const bool registerKind = m_setKind == 2;
    enable({1195}, registerKind);
    enable({1093, 1023, 1184, 1185}, registerKind && m_preset);
    const bool single = m_mode == HscOnePhase;
    enable({1196, 1197}, single);
    enable({1187, 1188, 1024}, single && m_up);
    enable({1190, 1191, 1026}, single && m_down);
}

// A box opens or closes its own fields only, so clearing it never waits on
// the fields it closes: they are no longer used.
void CHscCounterPage::OnBox() {
    // The boxes are read directly rather than through UpdateData, which could fail on a bad
    // number; m_mode and m_setKind keep the values of the last exchange.
    m_preset = FindControl<QCheckBox>(*this, 1195)->isChecked() ? 1 : 0;
    m_up = FindControl<QCheckBox>(*this, 1196)->isChecked() ? 1 : 0;
    m_down = FindControl<QCheckBox>(*this, 1197)->isChecked() ? 1 : 0;
    EnableGroups();
}

void CHscCounterPage::OnMode() {
    // The new mode must reach m_mode before FillCounters, which lists the counters by it.
    // UpdateData(false) then selects the first counter, and only after that can ShowInputs read
    // its text.
    if (!UpdateData(true)) return;
    FillCounters();
    UpdateData(false);
    ShowInputs();
    EnableGroups();
}

void CHscCounterPage::OnSetValueKind() {
    if (!UpdateData(true)) return;
    // The typed value is dropped because it was meant for the former kind. activated also fires
    // when the same kind is picked again, so that resets the value too.
    m_setValue = "0";
    // Unticks the preset for K and H; UpdateData(false) carries this to the box before
    // EnableGroups closes it.
    if (m_setKind != 2) m_preset = 0;
    UpdateData(false);
    EnableGroups();
}

void CHscCounterPage::OnCancel() {
    // The page sits inside the wizard's frame, so the cancel goes to the frame; rejecting the page
    // alone would leave the wizard open.
    if (auto* frame = qobject_cast<QDialog*>(parentWidget())) frame->reject();
}

void CHscCounterPage::keyPressEvent(QKeyEvent* event) {
    // Covers the main and the keypad Enter key. The event stays accepted, so Qt does not pass it
    // on to the parent widget.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return OnOK();
    QtDialog::keyPressEvent(event);
}

bool CHscCounterPage::CheckStep(HscSettings& s) {
    if (!UpdateData(true)) return false;
    // Only this mode needs a direction box; the other modes go on with both clear.
    if (m_mode == HscOnePhase && !m_up && !m_down) {
        ShowWizardMessage(kHscNoDirectionText);
        return false;
    }
    // Only the register kind can be preset.
    const bool preset = m_preset != 0 && m_setKind == 2;
    // One row of the check table: whether the condition counts, its parts, the message and field
    // for a refusal, and where the accepted statement goes.
    struct Condition {
        bool used;
        int32_t kind, letter, number;
        int32_t message;
        int edit;
        // Outside mode 0 a ticked direction box keeps its network but its
        // fields are closed: the one-input mode opens them again.
        int fallback;
        std::string* result;
    };
    // The order decides which refusal the user sees first. Statements accepted before a refusal
    // are already stored, so after a false return the settings may be partly filled.
    const Condition conditions[] = {
        {true, m_startKind, m_startLetter, m_startNumber, kHscStartConditionText, 1022, 0, &s.startCondition},
        {preset, m_presetKind, m_presetLetter, m_presetNumber, kHscConditionText, 1023, 0,
         &s.presetCondition},
        {m_up != 0, m_upKind, m_upLetter, m_upNumber, kHscConditionText, 1024, 1030, &s.upCondition},
        {m_down != 0, m_downKind, m_downLetter, m_downNumber, kHscConditionText, 1026, 1030,
         &s.downCondition},
    };
    // The condition of a box left clear is not used, so it is not checked.
    for (const Condition& c : conditions) {
        // A skipped condition leaves its string in the settings untouched; the flags set at the
        // end tell which ones were used.
        if (!c.used) continue;
        const std::string statement = ConditionStatementOf(c.kind, c.letter, c.number);
        if (!CheckWizardStatement(statement, c.message, *this, c.edit, c.fallback)) return false;
        *c.result = statement;
    }
    s.counter = ToCodePage(FindControl<QComboBox>(*this, 1219)->currentText());
    // Joins the kind letter and the typed value: kind 2 with "100" gives "D100", and kind 1 with
    // "ff" gives "HFF". The clamp keeps the index inside the three-entry table, even for a combo
    // box without a selection (-1).
    s.setValue = ToUpper(std::string(kHscSetValueKinds[std::clamp(m_setKind, 0, 2)]) + m_setValue);
    // The operand is tested inside a sample statement with the fixed counter C250, whichever
    // counter was chosen.
    if (!CheckWizardStatement("OUT C250 " + s.setValue, kHscOperandText, *this, 1025)) return false;
    s.preset = preset;
    s.presetValue = int(m_presetValue);
    s.up = m_up != 0;
    s.down = m_down != 0;
    return true;
}

} // namespace qv::wizards

/*
 * Edits the operands, conditions and parameter values of a PID loop and hands them out as a
 * PidSettings. DoDataExchange() carries values between the numbered controls and the members: a
 * handler that needs current members calls UpdateData(true), and one that has changed them calls
 * UpdateData(false). The radio handlers open and close the value edits, and a closed edit is
 * skipped when the dialog is read, so the state of the controls decides which values are checked.
 * Settings() uses the members alone and is current only after a successful read.
 */
#include "wizards/ui/CPidWizardDlg.h"

#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "platform/ByteString.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"
#include "wizards/PidOperandRules.h"
#include "wizards/PidParameterBlock.h"
#include "wizards/ui/WizardLabelFields.h"
#include "wizards/ui/WizardPageControls.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace qv::wizards {

namespace {

constexpr int kPidMessageBadOperand = 62849;
constexpr int kPidMessageBadCondition = 62780;

// Condition mnemonics and the device letters a PID condition takes.
const char* const kPidMnemonics[] = {"LD", "LDI", "LDP", "LDF"};
// The letter combo stores a position in this list. Settings() picks the letter by that position
// and PidConditionNumberRefusal() is handed the same index, so reordering the list changes what
// both of them mean.
const char* const kPidLetters[] = {"X", "Y", "M", "S"};

// Operand edits, condition rows and value edits with their labels.
struct PidValueRow {
    // All three are control numbers. The operand rows have no note, and BuildLayout() makes a
    // third column only for a value row whose note is not 0.
    int label;
    int edit;
    int note; // 0: none
};
const PidValueRow kPidOperandRows[] = {
    {0xE000, 1016, 0}, {0xE001, 1017, 0}, {0xE002, 1018, 0}, {0xE003, 1019, 0}};
// The order is the order on screen, and 1047, 1048, 1049, 1050 must stay together at the end:
// BuildLayout() places the last two by counting back from the row reached after the first two.
const PidValueRow kPidValueRows[] = {
    {0xE006, 1009, 0},      {0xE007, 1003, 0xE008}, {0xE00A, 1004, 0xE00B}, {0xE00C, 1005, 0xE00D},
    {0xE00E, 1006, 0xE00F}, {0xE010, 1007, 0xE011}, {0xE012, 1008, 0xE013}, {0xE014, 1045, 0},
    {0xE015, 1046, 0},      {1036, 1047, 1037},     {1038, 1048, 1039},     {1040, 1049, 1041},
    {1042, 1050, 1043},
};
// In each pair the first radio stands for 0 and the second for 1 in its member, so 1025, 1027,
// 1029 and 1035 are the ones that switch a setting on.
const int kPidRadioPairs[][2] = {{1001, 1002}, {1024, 1025}, {1026, 1027}, {1034, 1035}, {1028, 1029}};

// Only the first %d is replaced, so a limit of 377 puts "377" in its place; a text without %d is
// returned as it is.
std::string PidNumberMessage(int32_t message, int limit) {
    std::string text = ResourceString(message);
    const size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(limit));
    return text;
}

} // namespace

CPidWizardDlg::CPidWizardDlg(ModelChangeTarget* document, const DeviceRanges& ranges, QWidget* parent)
    : QtDialog(parent), m_document(document), m_ranges(ranges) {
    setObjectName(QString::number(kIdd));
    m_parameter = FindParameterBlock();
    BuildLayout();
    // The wizard is its one page: its labels follow their fields.
    FollowFieldStates(*this);
}

// Without a document the search gets empty lists in place of the project's programs, so only the
// device ranges decide the block.
std::string CPidWizardDlg::FindParameterBlock() const {
    return m_document ? FindFreeParameterBlock(*m_document, m_ranges)
                      : FindFreeParameterBlock({}, {}, m_ranges);
}

void CPidWizardDlg::BuildLayout() {
    auto* columns = new QHBoxLayout;
    auto* operands = new QGridLayout;
    int row = 0;
    for (const PidValueRow& r : kPidOperandRows) {
        operands->addWidget(MakeControl<QLabel>(this, r.label), row, 0);
        operands->addWidget(MakeControl<QLineEdit>(this, r.edit), row++, 1, 1, 3);
    }
    for (auto [label, kind, letter, number] :
         {std::array{0xE004, 1200, 1201, 1205}, std::array{0xE005, 1202, 1203, 1206}}) {
        operands->addWidget(MakeControl<QLabel>(this, label), row, 0);
        auto* kinds = MakeControl<QComboBox>(this, kind);
        for (const char* m : kPidMnemonics)
            kinds->addItem(ToQString(m));
        auto* letters = MakeControl<QComboBox>(this, letter);
        for (const char* l : kPidLetters)
            letters->addItem(ToQString(l));
        operands->addWidget(kinds, row, 1);
        operands->addWidget(letters, row, 2);
        operands->addWidget(MakeControl<QLineEdit>(this, number), row++, 3);
        // The number is checked against the chosen letter, so a new letter sets it back to "0",
        // and the remembered text with it; otherwise a later refusal would bring back a number
        // typed for the old letter. The signal comes only from a choice by the user, so writing
        // the members back does not start this again.
        connect(letters, &QComboBox::activated, this, [this, number = number, letter = letter] {
            if (!UpdateData(true)) return;
            (letter == 1201 ? m_number1 : m_number2) = "0";
            (letter == 1201 ? m_lastNumber1 : m_lastNumber2) = "0";
            UpdateData(false);
        });
        // textEdited is sent for typing but not for setText, so putting the old text back in the
        // handler does not call the handler again.
        connect(FindControl<QLineEdit>(*this, number), &QLineEdit::textEdited, this,
                [this, number = number, letter = letter] { OnConditionNumberEdited(number, letter); });
    }
    operands->setRowStretch(row, 1);
    columns->addLayout(operands);

    auto* settings = new QVBoxLayout;
    auto* radios = new QGridLayout;
    radios->addWidget(MakeControl<QLabel>(this, 0xE009), 0, 0);
    int radioRow = 0;
    for (const auto& pair : kPidRadioPairs) {
        // Radios with the same parent exclude one another by default. A group for each pair keeps
        // a choice in one setting from clearing the others.
        auto* group = new QButtonGroup(this);
        for (int i = 0; i < 2; ++i) {
            auto* radio = MakeControl<QRadioButton>(this, pair[i]);
            group->addButton(radio);
            radios->addWidget(radio, radioRow, 1 + i);
        }
        ++radioRow;
    }
    settings->addLayout(radios);
    auto* values = new QGridLayout;
    row = 0;
    // The rows come out as 1009 in row 0 down to 1047 in row 9 and 1048 in row 10, which leaves
    // 'row' at 11. Then 1049 goes to 11 - 2 = 9 and 1050 to 11 - 1 = 10, and neither moves 'row'
    // on.
    for (const PidValueRow& r : kPidValueRows) {
        // The limit pair takes the two rows of the alarm pair, which come
        // just before it: the upper limit the first, the lower the second.
        const int at = r.edit == 1049 ? row - 2 : r.edit == 1050 ? row - 1 : row++;
        values->addWidget(MakeControl<QLabel>(this, r.label), at, 0);
        values->addWidget(MakeControl<QLineEdit>(this, r.edit), at, 1);
        if (r.note) values->addWidget(MakeControl<QLabel>(this, r.note), at, 2);
    }
    values->setColumnMinimumWidth(1, 80);
    settings->addLayout(values);
    columns->addLayout(settings);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    auto* buttons = MakeOkCancelRow(this);
    buttons->insertWidget(0, MakeControl<QPushButton>(this, 1000));
    layout->addLayout(buttons);
    ApplyDialogTexts(this, kIdd);

    // These handlers hang on clicked, which setting a radio from code does not send.
    // UpdateData(false) can therefore change radios without running them. A click on a radio that
    // is already on does send it, so each handler must bear being run twice.
    connect(FindControl<QRadioButton>(*this, 1024), &QRadioButton::clicked, this,
            [this] { OnInputAlarm(false); });
    connect(FindControl<QRadioButton>(*this, 1025), &QRadioButton::clicked, this,
            [this] { OnInputAlarm(true); });
    connect(FindControl<QRadioButton>(*this, 1026), &QRadioButton::clicked, this,
            [this] { OnOutputAlarm(false); });
    connect(FindControl<QRadioButton>(*this, 1027), &QRadioButton::clicked, this,
            [this] { OnOutputAlarm(true); });
    connect(FindControl<QRadioButton>(*this, 1028), &QRadioButton::clicked, this,
            [this] { OnOutputLimits(false); });
    connect(FindControl<QRadioButton>(*this, 1029), &QRadioButton::clicked, this,
            [this] { OnOutputLimits(true); });
    connect(FindControl<QRadioButton>(*this, 1034), &QRadioButton::clicked, this,
            [this] { OnAutotuning(false); });
    connect(FindControl<QRadioButton>(*this, 1035), &QRadioButton::clicked, this,
            [this] { OnAutotuning(true); });
    for (int id : {1001, 1002})
        connect(FindControl<QRadioButton>(*this, id), &QRadioButton::clicked, this,
                [this] { UpdateData(true); });
    connect(FindControl<QPushButton>(*this, 1000), &QPushButton::clicked, this, [this] { OnClear(); });
}

void CPidWizardDlg::DoDataExchange(DataExchange& dx) {
    dx.Text(1016, m_target);
    dx.Text(1017, m_measured);
    dx.Text(1018, m_parameter);
    dx.Text(1019, m_output);
    dx.ComboIndex(1200, m_kind1);
    dx.ComboIndex(1201, m_letter1);
    dx.Text(1205, m_number1);
    dx.ComboIndex(1202, m_kind2);
    dx.ComboIndex(1203, m_letter2);
    dx.Text(1206, m_number2);
    // No handler closes the target value or the sampling time, so these two are read without the
    // test the values below go through.
    dx.Whole(1009, m_targetValue, -32768, 32767);
    dx.Whole(1003, m_samplingTime, 1, 32767);
    dx.Radio(1001, m_direction);
    dx.Radio(1024, m_inputAlarm);
    dx.Radio(1026, m_outputAlarm);
    dx.Radio(1034, m_autotuning);
    dx.Radio(1028, m_limits);
    // A value closed by the settings is not used, so it is not read.
    auto value = [&dx, this](int id, int32_t& v, int32_t min, int32_t max) {
        // Returning here leaves the member at its earlier value. Settings() still copies that
        // number, next to the flag that says whether the setting is on.
        if (!ExchangesField(dx, *this, id)) return;
        dx.Whole(id, v, min, max);
    };
    value(1004, m_filter, 0, 99);
    value(1005, m_gain, 1, 32767);
    value(1006, m_integral, 1, 32767);
    value(1007, m_derivativeGain, 0, 100);
    value(1008, m_derivativeTime, 1, 32767);
    value(1045, m_inputUp, 0, 32767);
    value(1046, m_inputDown, 0, 32767);
    value(1047, m_outputUp, 0, 32767);
    value(1048, m_outputDown, 0, 32767);
    value(1049, m_upper, -32768, 32767);
    value(1050, m_lower, -32768, 32767);
}

void CPidWizardDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    ApplyOpeningState();
    WatchEdits(*this);
}

// A number without a control is passed over, so a list may name controls that do not exist.
void CPidWizardDlg::SetEnabled(std::initializer_list<int> ids, bool enabled) {
    for (int id : ids)
        if (QWidget* control = FindControl(*this, id)) control->setEnabled(enabled);
}

void CPidWizardDlg::SetVisible(std::initializer_list<int> ids, bool visible) {
    for (int id : ids)
        if (QWidget* control = FindControl(*this, id)) control->setVisible(visible);
}

// The output alarm values and the output limits share one place.
void CPidWizardDlg::ShowAlarmPair(bool alarm) {
    // This changes only what is seen. Whether the edits are open is set apart from it with
    // SetEnabled(), so a caller that switches the pair has to do both.
    SetVisible({1047, 1048, 1036, 1037, 1038, 1039}, alarm);
    SetVisible({1049, 1050, 1040, 1041, 1042, 1043}, !alarm);
}

// Matches the members' starting state, in which both alarms and the limits are off. The limit
// edits are only hidden here; OnClear(), which may run after they were opened, closes them itself.
void CPidWizardDlg::ApplyOpeningState() {
    SetEnabled({1045, 1046, 1047, 1048}, false);
    ShowAlarmPair(true);
}

// Asks the control and not the member, because the handlers call it before UpdateData(true), while
// the member may still hold the choice from before the click.
bool CPidWizardDlg::IsChecked(int id) const {
    const auto* radio = FindControl<QRadioButton>(*this, id);
    return radio && radio->isChecked();
}

// A setting opens or closes its values as its radio stands before the
// dialog is read: closing never waits on the values it closes, which are no
// longer used, and a value it opens is read and checked at Finish.
void CPidWizardDlg::OnInputAlarm(bool on) {
    SetEnabled({1045, 1046}, on);
    UpdateData(true);
}

// When the alarm goes off, the radio handed over is the one that says the other setting, the
// output limits, is on. OnOutputLimits() does the same with 1027.
void CPidWizardDlg::OnOutputAlarm(bool on) {
    if (on)
        OpenOutputPair(true);
    else
        CloseOutputPair(1029);
}

void CPidWizardDlg::OnOutputLimits(bool on) {
    if (on)
        OpenOutputPair(false);
    else
        CloseOutputPair(1027);
}

// The output alarm ('alarm') or the output limits were switched on; they
// share their place, so the other one goes off. A dialog that cannot be
// read takes the choice back.
void CPidWizardDlg::OpenOutputPair(bool alarm) {
    // Bound by reference, so that one path serves both settings and the changes below land in the
    // members themselves.
    int32_t& chosen = alarm ? m_outputAlarm : m_limits;
    int32_t& other = alarm ? m_limits : m_outputAlarm;
    // The radios are exchanged ahead of most value edits, so a read refused at a later field may
    // already have stored 1 in 'chosen'. It is set to 0 and written back so that radio and member
    // agree again; the visible pair has not been touched yet.
    if (!UpdateData(true)) {
        chosen = 0;
        UpdateData(false);
        return;
    }
    // If the limits are on and the user clicks 1027, the read gives m_outputAlarm 1 and m_limits
    // 1. m_limits then becomes 0 and is written back, which keeps the two from both being on.
    if (other == 1) {
        other = 0;
        UpdateData(false);
    }
    ShowAlarmPair(alarm);
    if (alarm)
        SetEnabled({1047, 1048}, true);
    else
        SetEnabled({1049, 1050}, true);
}

// The output alarm or the output limits were switched off: the pair of the
// other one stays open when it is on (its radio 'otherOn'), else all four
// values close.
void CPidWizardDlg::CloseOutputPair(int otherOn) {
    // This branch is reached by clicking an "off" radio while the other setting is on. With the
    // limits on, a click on 1026 passes 1029, which is checked, so the limits pair is shown and
    // stays open instead of being closed with the rest.
    if (IsChecked(otherOn)) {
        ShowAlarmPair(otherOn == 1027);
        if (otherOn == 1027)
            SetEnabled({1047, 1048}, true);
        else
            SetEnabled({1049, 1050}, true);
    } else {
        SetEnabled({1047, 1048, 1049, 1050}, false);
    }
    UpdateData(true);
}

void CPidWizardDlg::OnAutotuning(bool on) {
    if (on) {
        // The gains and times are not used while tuning; the alarm values
        // and limits are, so they are read before they close.
        SetEnabled({1005, 1006, 1008}, false);
        // A refused value ends the step here with the alarm and limit edits still open, so the
        // user can correct it.
        if (!UpdateData(true)) return;
        SetEnabled({1045, 1046, 1047, 1048, 1049, 1050}, false);
        return;
    }
    SetEnabled({1001, 1002, 1024, 1025, 1026, 1027, 1028, 1029, 1004, 1005, 1006, 1007, 1008}, true);
    // The value edits are opened again from the radios as they stand, not from a remembered state.
    // For the output, all four open if either setting is on; ShowAlarmPair() has already settled
    // which two can be seen.
    SetEnabled({1045, 1046}, IsChecked(1025));
    SetEnabled({1047, 1048, 1049, 1050}, IsChecked(1027) || IsChecked(1029));
    UpdateData(true);
}

// Sets the members first and writes them out at the end without ever reading the dialog, so an
// entry that would be refused cannot stop the reset.
void CPidWizardDlg::OnClear() {
    m_gain = 150;
    m_integral = 100;
    m_samplingTime = 200;
    m_derivativeTime = 20;
    m_targetValue = m_filter = m_derivativeGain = 0;
    m_inputUp = m_inputDown = m_outputUp = m_outputDown = m_upper = m_lower = 0;
    m_direction = m_inputAlarm = m_outputAlarm = m_autotuning = m_limits = 0;
    m_target = "D0";
    m_measured = "D1";
    m_output = "D50";
    // Searched for again instead of being a fixed text like the other operands, since the free
    // block depends on the project and the device ranges.
    m_parameter = FindParameterBlock();
    m_number1 = m_number2 = m_lastNumber1 = m_lastNumber2 = "0";
    m_kind1 = m_letter1 = m_kind2 = m_letter2 = 0;
    ApplyOpeningState();
    SetEnabled({1001, 1002, 1024, 1025, 1026, 1027, 1028, 1029, 1004, 1005, 1006, 1007, 1008}, true);
    // Needed beside ApplyOpeningState(), which does not close the limit edits.
    SetEnabled({1049, 1050}, false);
    UpdateData(false);
}

// Filters the number as it is typed. An accepted text becomes the new fallback; a refused one is
// reported and replaced by the fallback. If "7" was accepted and "7x" is refused, the edit shows
// "7" again, selected for retyping.
void CPidWizardDlg::OnConditionNumberEdited(int editId, int letterId) {
    auto* edit = FindControl<QLineEdit>(*this, editId);
    auto* letters = FindControl<QComboBox>(*this, letterId);
    std::string& last = editId == 1205 ? m_lastNumber1 : m_lastNumber2;
    const std::string text = ToCodePage(edit->text());
    int limit = 0;
    const int32_t refusal = PidConditionNumberRefusal(letters->currentIndex(), text, limit);
    if (refusal == 0) {
        last = text;
        return;
    }
    Ui().MessageBox(PidNumberMessage(refusal, limit));
    edit->setText(ToQString(last));
    edit->setFocus();
    edit->selectAll();
}

void CPidWizardDlg::Refuse(int editId, int32_t message) {
    Refuse(editId, ResourceString(message));
}

void CPidWizardDlg::Refuse(int editId, const std::string& text) {
    // The field gets the focus before the message appears, so it is ready for typing once the
    // message is closed.
    if (auto* edit = FindControl<QLineEdit>(*this, editId)) {
        edit->setFocus();
        edit->selectAll();
    }
    Ui().MessageBox(text);
}

// The checks stop at the first failure, each with the focus on its own field, and the dialog
// closes only when none is left. Refuse() returns nothing, which is why its call can stand in the
// return statement.
void CPidWizardDlg::OnOK() {
    if (!UpdateData(true)) return;
    const PidSettings settings = Settings();
    // An emptied condition number would give a contact without its device.
    if (m_number1.empty()) return Refuse(1205, kPidMessageBadCondition);
    if (m_number2.empty()) return Refuse(1206, kPidMessageBadCondition);
    // A fault value without a case here would drop out of the switch and be accepted, so a new
    // PidOperandFault needs its own case.
    switch (CheckPidOperands(settings)) {
    case PidOperandFault::None:
        break;
    case PidOperandFault::Parameter:
        return Refuse(1018, kPidMessageBadOperand);
    case PidOperandFault::BlockEnd:
        // The parameter register is a device, but its block runs past the
        // last one: say where the block may start.
        return Refuse(1018, ResourceString(kPidMessageBadOperand) + "\n" +
                                FormatMessageArgs(kMsgPidBlockRange,
                                                  {kPidBlockWords, kLastPidRegister - kPidBlockWords + 1}));
    // The second number in the range text is the last start that still fits: with a block of 10
    // words and a last register of 99 it would be 99 - 10 + 1 = 90, filling 90 to 99.
    case PidOperandFault::Target:
        return Refuse(1016, kPidMessageBadOperand);
    case PidOperandFault::Output:
        return Refuse(1019, kPidMessageBadOperand);
    case PidOperandFault::Measured:
        return Refuse(1017, kPidMessageBadOperand);
    }
    EndDialog(Accepted);
}

PidSettings CPidWizardDlg::Settings() const {
    PidSettings s;
    s.target = m_target;
    s.measured = m_measured;
    s.parameter = m_parameter;
    s.output = m_output;
    // Kind 1, letter 2 and number "8000" give "LDI M8000". The clamp keeps an index such as -1, a
    // combo with nothing chosen, inside the four entries; it then counts as 0.
    s.condition1 = ToUpper(std::string(kPidMnemonics[std::clamp(m_kind1, 0, 3)]) + " " +
                           kPidLetters[std::clamp(m_letter1, 0, 3)] + m_number1);
    s.condition2 = ToUpper(std::string(kPidMnemonics[std::clamp(m_kind2, 0, 3)]) + " " +
                           kPidLetters[std::clamp(m_letter2, 0, 3)] + m_number2);
    s.targetValue = m_targetValue;
    s.samplingTime = m_samplingTime;
    s.reverseAction = m_direction == 1;
    s.inputChangeAlarm = m_inputAlarm == 1;
    s.outputChangeAlarm = m_outputAlarm == 1;
    s.autotuning = m_autotuning == 1;
    s.outputLimits = m_limits == 1;
    s.inputFilter = m_filter;
    s.proportionalGain = m_gain;
    s.integralTime = m_integral;
    s.derivativeGain = m_derivativeGain;
    s.derivativeTime = m_derivativeTime;
    s.inputIncreaseAlarm = m_inputUp;
    s.inputDecreaseAlarm = m_inputDown;
    s.outputIncreaseAlarm = m_outputUp;
    s.outputDecreaseAlarm = m_outputDown;
    s.outputUpperLimit = m_upper;
    s.outputLowerLimit = m_lower;
    return s;
}

} // namespace qv::wizards

/*
 * Runs the station step of the data-link wizard for both instruction forms. The constructor builds
 * the controls of both forms and shows the set that belongs to the form given. Handlers for lists
 * and spins follow one pattern: exchange the page into the fields, change a field or label, and
 * write the fields back where they changed. Typing in the operand field is checked at once against
 * the last accepted text. CheckStep repeats the exchange, checks conditions, register and operand
 * in that order, and fills the settings.
 */
#include "wizards/ui/CDtlkStationPage.h"

#include "core/services/ResourceStrings.h"
#include "editors/ladder/ui/OperandSpin.h"
#include "platform/ByteString.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"
#include "wizards/ui/CWizardHostDlg.h"
#include "wizards/ui/WizardPageControls.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace qv::wizards {

namespace {

constexpr int kDtlkStations = 16;
constexpr int kDtlkConfigText = 62795;
constexpr int kDtlkStartText = 62782;
constexpr int kDtlkRegisterText = 62960;
constexpr int kDtlkOperandText = 62961;
const int kDtlkAreaControls[] = {1225, 1044, 1046, 1048, 1226, 1227, 1229, 1207, 1208};
const int kDtlk2Controls[] = {1238, 1228, 1233, 1235, 1234, 1239, 1236, 1237, 1190, 1198, 1199};

// The index list of the DTLK2 operands: empty, then Z0, V0, Z1, V1 ... Z15, V15.
void FillLinkIndexList(QComboBox& list) {
    // Entry 0 stands for no index; Z with number i sits at 2i+1 and V at 2i+2, so entry 3 is Z1
    // and entry 32 is V15.
    list.addItem(QString());
    for (int i = 0; i < 16; ++i) {
        list.addItem(ToQString("Z" + std::to_string(i)));
        list.addItem(ToQString("V" + std::to_string(i)));
    }
}

std::string ListText(const QWidget& page, int id, int32_t index) {
    auto* list = FindControl<QComboBox>(page, id);
    // Entry 0 (no index) and -1 (nothing selected) both give an empty string, as does a page
    // without the list.
    return index > 0 && list ? ToCodePage(list->itemText(index)) : std::string();
}

} // namespace

CDtlkStationPage::CDtlkStationPage(DataLinkForm form, int32_t family, const DeviceRanges& ranges,
                                   QWidget* parent)
    : QtDialog(parent), m_form(form), m_family(family), m_ranges(ranges) {
    setObjectName(QString::number(kIdd));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    QComboBox* stations = AddStationPageHead(*this, *grid, kDtlkStations, row);
    // The DTLK form's area mode and data areas.
    grid->addWidget(MakeControl<QLabel>(this, 1225), row, 0);
    auto* modes = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* radio = MakeControl<QRadioButton>(this, 1044 + 2 * i);
        modes->addButton(radio);
        grid->addWidget(radio, row, 1 + i);
        // The clicked signal comes from the user and not from setChecked, so writing the fields
        // back does not run this again. The exchange comes first because ShowAreas reads the
        // fields, not the controls.
        connect(radio, &QRadioButton::clicked, this, [this] {
            if (UpdateData(true)) ShowAreas();
        });
    }
    ++row;
    grid->addWidget(MakeControl<QLabel>(this, 1226), row, 0);
    grid->addWidget(MakeControl<QLabel>(this, 1207), row++, 1, 1, 2);
    grid->addWidget(MakeControl<QLabel>(this, 1227), row, 0);
    grid->addWidget(MakeControl<QLabel>(this, 1208), row++, 1, 1, 2);
    grid->addWidget(MakeControl<QLabel>(this, 1229), row++, 0, 1, 4);
    // The DTLK2 form's register and word count.
    grid->addWidget(MakeControl<QLabel>(this, 1238), row, 0);
    auto* registerKinds = MakeControl<QComboBox>(this, 1233);
    registerKinds->addItem(ToQString("D"));
    // The position in the list is the kind number: D is 0 and W, offered for family 5 only, is 1.
    if (family == 5) registerKinds->addItem(ToQString("W"));
    grid->addWidget(registerKinds, row, 1);
    grid->addWidget(MakeControl<QLineEdit>(this, 1235), row, 2);
    auto* registerSpin = MakeControl<OperandSpin>(this, 1234);
    registerSpin->SetStepHandler([this](int d) { StepRegister(d); });
    grid->addWidget(registerSpin, row, 3);
    FillLinkIndexList(*MakeControl<QComboBox>(this, 1198));
    grid->addWidget(FindControl(*this, 1198), row++, 4);
    grid->addWidget(MakeControl<QLabel>(this, 1228), row, 0);
    auto* operandKinds = MakeControl<QComboBox>(this, 1236);
    // Here too the position is the kind number: K 0, H 1, D 2 and, for family 5, W 3. The
    // constants must stay in front, because the reset below compares the kind with LinkOperandH.
    for (const char* kind : {"K", "H", "D"})
        operandKinds->addItem(ToQString(kind));
    if (family == 5) operandKinds->addItem(ToQString("W"));
    grid->addWidget(operandKinds, row, 1);
    grid->addWidget(MakeControl<QLineEdit>(this, 1237), row, 2);
    auto* operandSpin = MakeControl<OperandSpin>(this, 1190);
    operandSpin->SetStepHandler([this](int d) { StepOperand(d); });
    grid->addWidget(operandSpin, row, 3);
    FillLinkIndexList(*MakeControl<QComboBox>(this, 1199));
    grid->addWidget(FindControl(*this, 1199), row++, 4);
    grid->addWidget(MakeControl<QLabel>(this, 1239), row++, 0, 1, 5);
    layout->addLayout(grid);
    ApplyDialogTexts(this, kIdd);

    connect(stations, &QComboBox::activated, this, [this] {
        if (UpdateData(true)) ShowAreas();
    });
    connect(registerKinds, &QComboBox::activated, this, [this] {
        // Reading the page first keeps what was typed in the other fields; UpdateData(false) would
        // otherwise write older values over it.
        if (!UpdateData(true)) return;
        m_registerNumber = 0;
        UpdateData(false);
    });
    connect(operandKinds, &QComboBox::activated, this, [this] {
        if (!UpdateData(true)) return;
        // A constant restarts at 1 and a register at 0. The last accepted text is set along with
        // it, so a later refused edit cannot bring back text of the previous kind.
        m_operandText = m_lastOperandText = m_operandKind <= LinkOperandH ? "1" : "0";
        UpdateData(false);
    });
    connect(FindControl<QLineEdit>(*this, 1237), &QLineEdit::textEdited, this, [this] { OnOperandEdited(); });

    const bool dtlk = form == DataLinkForm::Dtlk;
    // Both forms' controls exist and differ only in visibility, so DoDataExchange can name them
    // all whichever form is shown.
    for (int id : kDtlkAreaControls)
        FindControl(*this, id)->setVisible(dtlk);
    for (int id : kDtlk2Controls)
        FindControl(*this, id)->setVisible(!dtlk);
}

void CDtlkStationPage::DoDataExchange(DataExchange& dx) {
    dx.ComboIndex(1181, m_kind1);
    dx.ComboIndex(1182, m_letter1);
    dx.Text(1022, m_number1);
    dx.ComboIndex(1184, m_kind2);
    dx.ComboIndex(1185, m_letter2);
    dx.Text(1023, m_number2);
    dx.ComboIndex(1197, m_station);
    dx.Radio(1044, m_areaMode);
    dx.Whole(1141, m_slaves, 1, 15);
    dx.Whole(1142, m_d8179, 0, 10);
    dx.Whole(1143, m_d8180, 5, 255);
    dx.ComboIndex(1233, m_registerKind);
    dx.Text(1235, m_registerNumber);
    dx.ComboIndex(1198, m_registerIndex);
    dx.ComboIndex(1236, m_operandKind);
    dx.Text(1237, m_operandText);
    dx.ComboIndex(1199, m_operandIndex);
}

void CDtlkStationPage::OnInitDialog() {
    QtDialog::OnInitDialog();
    ShowAreas();
}

void CDtlkStationPage::ShowAreas() {
    const auto [bits, words] = DataLinkAreaTexts(m_station, m_areaMode);
    FindControl<QLabel>(*this, 1207)->setText(ToQString(bits));
    FindControl<QLabel>(*this, 1208)->setText(ToQString(words));
}

void CDtlkStationPage::OnOperandEdited() {
    auto* edit = FindControl<QLineEdit>(*this, 1237);
    // Kind and text are taken straight from the controls, since the fields still hold the values
    // of the last exchange while the user types.
    const int32_t kind = FindControl<QComboBox>(*this, 1236)->currentIndex();
    const std::string text = ToCodePage(edit->text());
    const int refusal = DataLinkOperandTextRefusal(kind, text);
    if (refusal == 0) {
        m_lastOperandText = text;
        return;
    }
    // The refusal is itself the number of the message text. Since setText does not raise
    // textEdited, putting the old text back does not lead into this handler again.
    ShowWizardMessage(refusal);
    edit->setText(ToQString(m_lastOperandText));
    edit->setFocus();
    edit->selectAll();
}

void CDtlkStationPage::StepRegister(int d) {
    if (!UpdateData(true)) return;
    m_registerNumber = int32_t(StepDataLinkRegister(m_registerKind, m_registerNumber, d, m_ranges));
    UpdateData(false);
}

void CDtlkStationPage::StepOperand(int d) {
    if (!UpdateData(true)) return;
    m_operandText = m_lastOperandText = StepDataLinkOperand(m_operandKind, m_operandText, d, m_ranges);
    UpdateData(false);
}

void CDtlkStationPage::OnCancel() {
    // The reject goes to the dialog that holds the page, because rejecting the page alone would
    // leave that dialog open. Without a dialog as parent nothing happens.
    if (auto* frame = qobject_cast<QDialog*>(parentWidget())) frame->reject();
}

bool CDtlkStationPage::CheckStep(DataLinkSettings& s) {
    if (!UpdateData(true)) return false;
    const std::string condition1 = ConditionStatementOf(m_kind1, m_letter1, m_number1);
    if (!CheckWizardStatement(condition1, kDtlkConfigText, *this, 1022)) return false;
    const std::string condition2 = ConditionStatementOf(m_kind2, m_letter2, m_number2);
    if (!CheckWizardStatement(condition2, kDtlkStartText, *this, 1023)) return false;
    // The conditions are stored before register and operand are checked, so after a false return
    // the settings may be partly filled; they are complete only on true.
    s.condition1 = condition1;
    s.condition2 = condition2;
    auto refuse = [this](int message, int edit) {
        ShowWizardMessage(message);
        auto* field = FindControl<QLineEdit>(*this, edit);
        field->setFocus();
        field->selectAll();
        return false;
    };
    // These two checks run in the DTLK form as well. There the fields are hidden and keep their
    // starting values, register 0 of kind D and operand 1 of kind K.
    if (!DataLinkRegisterInRange(m_registerKind, m_registerNumber, m_ranges))
        return refuse(kDtlkRegisterText, 1235);
    if (!DataLinkOperandInRange(m_operandKind, m_operandText, m_ranges))
        return refuse(kDtlkOperandText, 1237);
    s.station = m_station;
    s.areaMode = m_areaMode;
    s.slaveCount = m_slaves;
    s.d8179 = m_d8179;
    s.d8180 = m_d8180;
    s.registerKind = m_registerKind;
    s.registerNumber = m_registerNumber;
    s.registerIndex = ListText(*this, 1198, m_registerIndex);
    s.operandKind = m_operandKind;
    s.operandText = ToUpper(m_operandText);
    s.operandIndex = ListText(*this, 1199, m_operandIndex);
    return true;
}

} // namespace qv::wizards

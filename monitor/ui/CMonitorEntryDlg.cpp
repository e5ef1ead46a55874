/*
 * Runs an editor in which the kind of device decides which devices and widths are offered, and the
 * width decides the formats. On opening, ParseDevice derives the kind from the device text, then
 * WriteControls and FillDeviceList bring the controls in line. A new kind goes through
 * ReadControls, the kind's defaults, WriteControls and FillDeviceList, while a click on a width
 * only renews the formats. Combo box positions and radio button numbers are the stored kind, width
 * and format values, so the order of the items and id tables must not change on its own.
 */
#include "monitor/ui/CMonitorEntryDlg.h"

#include "core/controller/ControllerModel.h"
#include "document/MessageText.h"
#include "monitor/CustomMonitorEntry.h"
#include "monitor/MonitorDeviceName.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <array>

namespace qv {

namespace {

// Base of the ids 0xE000 to 0xE003: the kind and device labels, then the titles of the width and
// format groups.
constexpr int kEntryLabels = 0xE000;
constexpr int32_t kEntryDeviceErrorText = 62849;
// The position is the value of m_nWidth: 0 for bit, 1 for 16 and 2 for 32.
constexpr int kEntryWidthIds[] = {CMonitorEntryDlg::kIdWidthBit, CMonitorEntryDlg::kIdWidth16,
                                  CMonitorEntryDlg::kIdWidth32};
// The position is the value of m_nFormat: 0 hex, 1 unsigned, 2 signed, 3 float.
constexpr int kEntryFormatIds[] = {CMonitorEntryDlg::kIdHex, CMonitorEntryDlg::kIdUnsigned,
                                   CMonitorEntryDlg::kIdSigned, CMonitorEntryDlg::kIdFloat};

// A group box of radio buttons, numbered in the button group by position.
template <size_t N>
QGroupBox* MakeEntryRadioGroup(QWidget* dialog, int titleId, const int (&ids)[N], QButtonGroup* group) {
    auto* box = MakeControl<QGroupBox>(dialog, titleId);
    auto* column = new QVBoxLayout(box);
    for (size_t i = 0; i < N; ++i) {
        auto* radio = MakeControl<QRadioButton>(box, ids[i]);
        // The explicit number is what button() and checkedId() work with later. Without it Qt
        // would hand out negative ids of its own.
        group->addButton(radio, int(i));
        column->addWidget(radio);
    }
    column->addStretch();
    return box;
}

} // namespace

CMonitorEntryDlg::CMonitorEntryDlg(const CControllerModel& model, QWidget* parent)
    : QtDialog(parent), m_model(model) {
    setObjectName(QString::number(kIdd));
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);

    m_kind = MakeControl<QComboBox>(this, kIdKind);
    // Added in the order of the kind numbers, since the item's index is read back as m_nKind. Kind
    // W may follow in OnInitDialog.
    for (int32_t kind = 0; kind < kCustomMonitorKindsFixed; ++kind)
        m_kind->addItem(DialogText(kIdd, kKindTexts + kind));
    m_device = MakeControl<QComboBox>(this, kIdDevice);
    m_device->setEditable(true);
    // Otherwise Qt would add a typed device to the list when Enter is pressed.
    m_device->setInsertPolicy(QComboBox::NoInsert);
    m_device->setMaxVisibleItems(16);
    auto* kindLabel = MakeControl<QLabel>(this, kEntryLabels);
    kindLabel->setBuddy(m_kind);
    auto* deviceLabel = MakeControl<QLabel>(this, kEntryLabels + 1);
    deviceLabel->setBuddy(m_device);
    grid->addWidget(kindLabel, 0, 0);
    grid->addWidget(m_kind, 0, 1);
    grid->addWidget(deviceLabel, 1, 0);
    grid->addWidget(m_device, 1, 1);

    m_width = new QButtonGroup(this);
    m_format = new QButtonGroup(this);
    auto* options = new QHBoxLayout;
    options->addWidget(MakeEntryRadioGroup(this, kEntryLabels + 2, kEntryWidthIds, m_width));
    options->addWidget(MakeEntryRadioGroup(this, kEntryLabels + 3, kEntryFormatIds, m_format));
    grid->addLayout(options, 2, 0, 1, 2);
    grid->addLayout(MakeOkCancelRow(this), 3, 0, 1, 2);
    ApplyDialogTexts(this, kIdd);

    // Connected only after the fixed kinds are in: adding the first item to an empty combo box
    // changes its index and would run OnKindChange during construction. The signal also fires for
    // changes made by code, which WriteControls has to block.
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this] { OnKindChange(); });
    // Qt emits idClicked for clicks only, so the setChecked calls in WriteControls do not reach
    // EnableFormats; FillDeviceList calls it for them.
    connect(m_width, &QButtonGroup::idClicked, this, [this](int width) { EnableFormats(width); });
}

void CMonitorEntryDlg::ParseDevice() {
    const int32_t kind = CustomMonitorKindOf(m_strDevice);
    if (kind >= 0) {
        m_nKind = kind;
    } else if (TrimMonitorText(m_strDevice).empty()) {
        m_nKind = 0;
    }
}

void CMonitorEntryDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    // Must come before WriteControls, because a combo box cannot select an index it does not have
    // yet.
    if (CustomMonitorKindCount(m_model.ModelCode()) > kCustomMonitorKindsFixed)
        m_kind->addItem(DialogText(kIdd, kKindTexts + CustomMonitorKind::W));
    ParseDevice();
    WriteControls();
    // Clears the device box and selects its first entry, so the row's own device can only be set
    // afterwards. For a new row that first entry stays.
    FillDeviceList(m_nKind);
    // The row's device is selected; one the list lacks is shown unselected.
    const std::string device = TrimMonitorText(m_strDevice);
    if (!device.empty()) {
        // Matches the whole text with its case; a device that merely begins the same way does not
        // count.
        const int at = m_device->findText(ToQString(device), Qt::MatchFixedString | Qt::MatchCaseSensitive);
        m_device->setCurrentIndex(at);
        // Selecting -1 has just emptied the edit line, so the text is put in after it.
        if (at < 0) m_device->setEditText(ToQString(device));
    }
    m_kind->setFocus(Qt::OtherFocusReason);
    WatchEdits(*this);
}

void CMonitorEntryDlg::ReadControls() {
    m_nKind = m_kind->currentIndex();
    m_nWidth = m_width->checkedId();
    m_nFormat = m_format->checkedId();
}

void CMonitorEntryDlg::WriteControls() {
    {
        // Without the blocker a changed index would run OnKindChange, whose defaults would replace
        // the row's stored width and format before the radio buttons show them.
        const QSignalBlocker block(m_kind);
        m_kind->setCurrentIndex(m_nKind);
    }
    // A number without a button yields null and leaves the group as it is.
    if (QAbstractButton* width = m_width->button(m_nWidth)) width->setChecked(true);
    if (QAbstractButton* format = m_format->button(m_nFormat)) format->setChecked(true);
}

// The order matters: the kind must be read before its defaults are applied, and the width button
// must be set before FillDeviceList, which enables the formats by the checked width.
void CMonitorEntryDlg::OnKindChange() {
    ReadControls();
    CustomMonitorKindDefaults(m_nKind, m_nWidth, m_nFormat);
    WriteControls();
    FillDeviceList(m_nKind);
}

void CMonitorEntryDlg::FillDeviceList(int32_t kind) {
    m_device->clear();
    QStringList entries;
    for (const std::string& device : CustomMonitorDevices(kind, MonitorLimitsOf(m_model)))
        entries.push_back(ToQString(device));
    m_device->addItems(entries);
    const std::array<bool, 3> widths = CustomMonitorWidthsEnabled(kind);
    for (int width = 0; width < 3; ++width)
        m_width->button(width)->setEnabled(widths[size_t(width)]);
    // The first device of the kind is proposed; a kind without devices leaves nothing selected.
    m_device->setCurrentIndex(m_device->count() > 0 ? 0 : -1);
    EnableFormats(m_width->checkedId());
}

void CMonitorEntryDlg::EnableFormats(int32_t width) {
    const std::array<bool, 4> formats = CustomMonitorFormatsEnabled(width);
    for (int format = 0; format < 4; ++format)
        m_format->button(format)->setEnabled(formats[size_t(format)]);
}

void CMonitorEntryDlg::OnOK() {
    // Kind, width and format are taken over even if the check then refuses the device. m_strDevice
    // changes only on acceptance, and takes the text the check returns, not the one typed.
    ReadControls();
    const CustomMonitorEntryCheck check = CheckCustomMonitorEntry(ToCodePage(m_device->currentText()),
                                                                  ToCodePage(m_kind->currentText()), m_model);
    if (!check.accepted) {
        ShowMessage(kEntryDeviceErrorText);
        m_device->lineEdit()->selectAll();
        m_device->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_strDevice = check.device;
    EndDialog(Accepted);
}

} // namespace qv

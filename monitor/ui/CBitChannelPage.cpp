/*
 * Builds the three labelled fields of the bit channel page and moves their values to and from the
 * members. Load and OnOK share one exchange routine, and only the flag given to DataExchange sets
 * the direction, so a new field needs a single line there.
 */
#include "monitor/ui/CBitChannelPage.h"

#include "monitor/GraphChannelInput.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace qv {

namespace {

constexpr int kBitPageLabels = 0xE000;

} // namespace

CBitChannelPage::CBitChannelPage(const MonitorDeviceLimits& limits, QWidget* parent)
    : GraphChannelPage(kIdd, limits, parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    // The order must match that of the label ids, which count up from kBitPageLabels by row.
    const int ids[] = {kIdDevice, kIdMaximum, kIdMinimum};
    for (int row = 0; row < 3; ++row) {
        auto* label = MakeControl<QLabel>(this, kBitPageLabels + row);
        auto* edit = MakeControl<QLineEdit>(this, ids[row]);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
    }
    grid->setRowStretch(3, 1);
    ApplyDialogTexts(this, kIdd);
}

void CBitChannelPage::DoDataExchange(DataExchange& dx) {
    dx.Text(kIdDevice, m_device);
    dx.Text(kIdMaximum, m_maximum);
    dx.Text(kIdMinimum, m_minimum);
}

void CBitChannelPage::Load() {
    DataExchange dx(*this, false);
    DoDataExchange(dx);
}

bool CBitChannelPage::OnOK() {
    DataExchange dx(*this, true);
    DoDataExchange(dx);
    // The device is tested only after the exchange has filled m_device.
    return !dx.Failed() && IsGraphBitDevice(m_device, m_limits);
}

} // namespace qv

/*
 * Holds the fields shared by communication data pages: the send and start conditions, and the send
 * and receive areas with their indexes and counts. AddSharedFields creates the controls, and
 * ExchangeSharedFields ties them to the members through the same control ids, so a field added to
 * one needs its counterpart in the other.
 */
#include "wizards/ui/CCommDataPage.h"

#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "wizards/ui/WizardPageControls.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace qv {

// The shared fields take grid rows 0 to 5, two for the conditions and two for each area, so
// further fields of a page can start at row 6.
void CCommDataPage::AddSharedFields(QGridLayout& grid, bool clampAreas) {
    grid.addWidget(MakeControl<QLabel>(this, 0xE000), 0, 0);
    AddConditionControls(*this, grid, 0, 1, {kIdSendMnemonic, kIdSendLetter, kIdSendNumber, kIdSendSpin});
    grid.addWidget(MakeControl<QLabel>(this, 0xE001), 1, 0);
    AddConditionControls(*this, grid, 1, 1, {kIdStartMnemonic, kIdStartLetter, kIdStartNumber, kIdStartSpin});
    struct Area {
        int label, area, index, prefix, count;
    };
    int row = 2;
    // The count's label id is the one after the area's label, so 0xE002 brings 0xE003 and 0xE004
    // brings 0xE005.
    for (const Area& a : {Area{0xE002, kIdSendArea, kIdSendIndex, kIdSendPrefix, kIdSendCount},
                          Area{0xE004, kIdReceiveArea, kIdReceiveIndex, kIdReceivePrefix, kIdReceiveCount}}) {
        grid.addWidget(MakeControl<QLabel>(this, a.label), row, 0);
        auto* area = MakeControl<QLineEdit>(this, a.area);
        FilterRegisterEdit(*area, clampAreas);
        grid.addWidget(area, row, 1);
        auto* index = MakeControl<QComboBox>(this, a.index);
        FillIndexList(*index);
        grid.addWidget(index, row, 2);
        grid.addWidget(MakeControl<QLabel>(this, a.label + 1), row + 1, 0);
        auto* prefix = MakeControl<QComboBox>(this, a.prefix);
        FillPrefixList(*prefix);
        grid.addWidget(prefix, row + 1, 1);
        auto* count = MakeControl<QLineEdit>(this, a.count);
        // The count filter takes the prefix list as well, so that list has to be created before
        // this call.
        FilterCountEdit(*count, *prefix);
        grid.addWidget(count, row + 1, 2);
        row += 2;
    }
}

// The area numbers go through ExchangeRegister, while the counts stay text because their base
// depends on the prefix.
void CCommDataPage::ExchangeSharedFields(DataExchange& dx) {
    dx.ComboIndex(kIdSendMnemonic, sendMnemonic);
    dx.ComboIndex(kIdSendLetter, sendLetter);
    dx.Text(kIdSendNumber, sendNumber);
    dx.ComboIndex(kIdStartMnemonic, startMnemonic);
    dx.ComboIndex(kIdStartLetter, startLetter);
    dx.Text(kIdStartNumber, startNumber);
    ExchangeRegister(dx, kIdSendArea, sendArea);
    dx.ComboIndex(kIdSendIndex, sendIndex);
    dx.ComboIndex(kIdSendPrefix, sendPrefix);
    dx.Text(kIdSendCount, sendCount);
    ExchangeRegister(dx, kIdReceiveArea, receiveArea);
    dx.ComboIndex(kIdReceiveIndex, receiveIndex);
    dx.ComboIndex(kIdReceivePrefix, receivePrefix);
    dx.Text(kIdReceiveCount, receiveCount);
}

// Works from the members, not the controls, so it gives what the last exchange left there.
std::string CCommDataPage::SendCondition() const {
    return ConditionStatementOf(sendMnemonic, sendLetter, sendNumber);
}

std::string CCommDataPage::StartCondition() const {
    return ConditionStatementOf(startMnemonic, startLetter, startNumber);
}

} // namespace qv

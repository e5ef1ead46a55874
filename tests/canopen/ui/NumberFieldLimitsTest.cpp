// Every number field of the network's dialogs, typed at its limits and one
// past them: a value the gateway's frame could not carry is refused in the
// dialog with a message naming the range, and one that fits is taken as
// typed.
#include "../NetworkTestNodes.h"
#include "NodeDialogInput.h"
#include "canopen/HeartbeatRules.h"
#include "canopen/ui/CCanMasterDlg.h"
#include "canopen/ui/CCobIdDlg.h"
#include "canopen/ui/CEditSdoDlg.h"
#include "canopen/ui/CErrorControlDlg.h"
#include "canopen/ui/CHeartbeatDlg.h"
#include "canopen/ui/CNodePdoDlg.h"
#include "canopen/ui/CPdoPropDlg.h"
#include "platform/DialogData.h"
#include "support/ScriptedUiServices.h"

#include <functional>
#include <memory>

namespace qv::test {
namespace {

// One dialog opened with every other field valid, the number field under
// test and what OK left in the dialog's value of it.
struct OpenField {
    std::unique_ptr<QDialog> dialog;
    int field = 0;
    std::function<int64_t()> taken;
};

struct NumberField {
    const char* name;
    int64_t min;
    int64_t max;
    std::function<OpenField(const std::vector<CNetworkNode>&)> open;
    // Refused as it is typed: the field takes back the value before it.
    bool refusedAsTyped = false;
};

template <typename Dialog> Dialog* Made(OpenField& open, Dialog* dialog) {
    open.dialog.reset(dialog);
    return dialog;
}

std::vector<NumberField> NumberFields() {
    using Nodes = std::vector<CNetworkNode>;
    return {
        {"master node id", 1, 127,
         [](const Nodes& nodes) {
             OpenField f;
             auto* d = Made(f, new CCanMasterDlg(nodes));
             d->settings = MasterSettingsOf(nodes[0]);
             f.field = CCanMasterDlg::kNodeIdId;
             f.taken = [d] { return int64_t(d->settings.nodeId); };
             return f;
         }},
        {"master heartbeat", 0, 65535,
         [](const Nodes& nodes) {
             OpenField f;
             auto* d = Made(f, new CCanMasterDlg(nodes));
             d->settings = MasterSettingsOf(nodes[0]);
             f.field = CCanMasterDlg::kHeartbeatId;
             f.taken = [d] { return int64_t(d->settings.heartbeatTime); };
             return f;
         }},
        // Sent in microseconds in 32 bits, given back by the gateway in
        // milliseconds in 16.
        {"SYNC period", 0, 65535,
         [](const Nodes& nodes) {
             OpenField f;
             auto* d = Made(f, new CCanMasterDlg(nodes));
             d->settings = MasterSettingsOf(nodes[0]);
             f.field = CCanMasterDlg::kSyncPeriodId;
             f.taken = [d] { return int64_t(d->settings.syncPeriod); };
             return f;
         }},
        {"node configuration's node id", 1, 32,
         [](const Nodes& nodes) {
             OpenField f;
             auto* d = Made(f, new CNodePdoDlg(nodes, 1));
             d->configuration = NodeConfigurationOf(nodes, 1);
             f.field = CNodePdoDlg::kNodeIdId;
             f.taken = [d] { return int64_t(d->configuration.nodeId); };
             return f;
         }},
        {"COB-ID change's node id", 1, 32,
         [](const Nodes& nodes) {
             OpenField f;
             auto* d = Made(f, new CCobIdDlg(nodes, 1));
             d->nodeId = nodes[1].nodeId;
             f.field = CCobIdDlg::kNodeIdId;
             f.taken = [d] { return int64_t(d->nodeId); };
             return f;
         }},
        {"master monitoring time-out", 0, 65535,
         [](const Nodes& nodes) {
             OpenField f;
             auto* d = Made(f, new CErrorControlDlg(nodes, 1));
             d->settings = {300, 0, 0, 0};
             f.field = CErrorControlDlg::kMasterTimeoutId;
             f.taken = [d] { return int64_t(d->settings.monitorTime); };
             return f;
         }},
        // The time-out may not lie below it: it stays at its top.
        {"heartbeat producer time", 0, 65535,
         [](const Nodes& nodes) {
             OpenField f;
             auto* d = Made(f, new CErrorControlDlg(nodes, 1));
             d->settings = {65535, 200, 0, 0};
             f.field = CErrorControlDlg::kProducerTimeId;
             f.taken = [d] { return int64_t(d->settings.heartbeatTime); };
             return f;
         }},
        {"heartbeat consumer time", 0, 65535,
         [](const Nodes&) {
             OpenField f;
             auto* d = Made(f, new CHeartbeatDlg);
             d->monitorTime = 300;
             d->producerTime = 0;
             f.field = CHeartbeatDlg::kMonitorTimeId;
             f.taken = [d] { return int64_t(d->monitorTime); };
             return f;
         }},
        {"PDO inhibit time", 0, 65535,
         [](const Nodes&) {
             OpenField f;
             auto* d = Made(f, new CPdoPropDlg);
             d->cobIdText = "181";
             f.field = CPdoPropDlg::kInhibitTimeId;
             f.taken = [d] { return int64_t(d->inhibitTime); };
             return f;
         }},
        {"PDO event timer", 0, 65535,
         [](const Nodes&) {
             OpenField f;
             auto* d = Made(f, new CPdoPropDlg);
             d->cobIdText = "181";
             f.field = CPdoPropDlg::kEventTimerId;
             f.taken = [d] { return int64_t(d->eventTimer); };
             return f;
         }},
        {"automatic SDO length", 1, 8,
         [](const Nodes&) {
             OpenField f;
             auto* d = Made(f, new CEditSdoDlg);
             d->index = "6000";
             d->subIndex = "01";
             d->length = 1;
             d->data = "05";
             f.field = CEditSdoDlg::kLengthId;
             f.taken = [d] { return int64_t(d->length); };
             return f;
         },
         true},
    };
}

TEST(NumberFieldLimits, EveryFieldTakesItsLimitsAndRefusesOnePastThemNamingTheRange) {
    const auto nodes = TestNetwork(100, {2, 3});
    for (const NumberField& field : NumberFields()) {
        for (const int64_t value : {field.min - 1, field.min, field.max, field.max + 1}) {
            const QString typed = QString::number(value);
            SCOPED_TRACE(std::string(field.name) + " " + typed.toStdString());
            const bool fits = value >= field.min && value <= field.max;
            ScriptedUiServices ui;
            OpenField open = field.open(nodes);
            ShowDialog(*open.dialog);
            Retype(EditOf(*open.dialog, open.field), typed);
            ClickOk(*open.dialog);
            if (fits) {
                EXPECT_TRUE(ui.shown.empty()) << (ui.shown.empty() ? "" : ui.shown[0]);
                EXPECT_EQ(open.dialog->result(), QDialog::Accepted);
                EXPECT_EQ(open.taken(), value);
                continue;
            }
            ASSERT_FALSE(ui.shown.empty());
            EXPECT_EQ(ui.shown[0], IntegerRangeMessage(field.min, field.max));
            if (field.refusedAsTyped) {
                EXPECT_EQ(open.dialog->result(), QDialog::Accepted);
                EXPECT_EQ(open.taken(), 1); // the value the field opened with
                continue;
            }
            EXPECT_TRUE(open.dialog->isVisible());
            EXPECT_NE(open.dialog->result(), QDialog::Accepted);
        }
    }
}

// The monitor time offered for a node whose heartbeat is near the top is
// cut to what the frame carries.
TEST(NumberFieldLimits, TheOfferedMonitorTimeFitsTheFrame) {
    EXPECT_EQ(ConsumerTimeFor(200), 300);
    EXPECT_EQ(ConsumerTimeFor(43690), 65535);
    EXPECT_EQ(ConsumerTimeFor(65535), 65535);
}

} // namespace
} // namespace qv::test

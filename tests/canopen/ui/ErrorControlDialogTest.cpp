// The error control and heartbeat dialogs through real clicks and typing,
// offscreen: the lists of the other nodes, the one consumer entry, and the
// monitoring time that never lies below the heartbeat it watches.
#include "../NetworkTestNodes.h"
#include "NodeDialogInput.h"
#include "canopen/ui/CErrorControlDlg.h"
#include "canopen/ui/CHeartbeatDlg.h"
#include "core/services/ResourceStrings.h"
#include "support/ScriptedUiServices.h"

namespace qv::test {
namespace {

// Master 1, slaves 2 (producer 200), 3 (333) and 4 (100); the node under
// configuration is the slave at index 2 (id 3).
std::vector<CNetworkNode> HeartbeatNetwork() {
    // The list index runs one below the node id here: index 0 is the master and indexes 1 to 3 are
    // nodes 2 to 4. Only node 4 gets a product name of its own, so the tests can tell the rows
    // apart by text as well as by id.
    std::vector<CNetworkNode> nodes = TestNetwork(1, {2, 3, 4});
    nodes[0].heartbeatTime = 0;
    nodes[1].heartbeatTime = 200;
    nodes[2].heartbeatTime = 333;
    nodes[3].heartbeatTime = 100;
    nodes[3].eds.productName = "Drive";
    return nodes;
}

constexpr int32_t kOwnIndex = 2;

bool Enabled(const QWidget& dialog, int id) {
    return FindControl<QPushButton>(dialog, id)->isEnabled();
}

TEST(ErrorControlDialog, ListsTheOtherNodesWithOfferedMonitorTimes) {
    const auto nodes = HeartbeatNetwork();
    CErrorControlDlg dialog(nodes, kOwnIndex);
    // In order: master timeout 300, producer time 333, monitored node 4, consumer time 150. They
    // are set before the dialog is shown, and the controls are then expected to hold them.
    dialog.settings = {300, 333, 4, 150};
    ShowDialog(dialog);
    auto* others = ListOf(dialog, CErrorControlDlg::kNodeListId);
    ASSERT_EQ(others->rowCount(), 3); // the configured node itself is not listed
    // Row 0 is the master, so node 2 is in row 1. The offered monitor time is one and a half times
    // the producer time: 200 gives 300, and 100 gives 150.
    EXPECT_EQ(RowTexts(*others, 1), (std::vector<std::string>{"002", "IO Module", "300", "200"}));
    EXPECT_EQ(RowTexts(*others, 2), (std::vector<std::string>{"004", "Drive", "150", "100"}));
    auto* monitor = ListOf(dialog, CErrorControlDlg::kMonitorListId);
    ASSERT_EQ(monitor->rowCount(), 1);
    EXPECT_EQ(RowTexts(*monitor, 0), (std::vector<std::string>{"004", "Drive", "150", "100"}));
    // No row has been clicked yet, so there is nothing to add or delete.
    EXPECT_FALSE(Enabled(dialog, CErrorControlDlg::kAddId));
    EXPECT_FALSE(Enabled(dialog, CErrorControlDlg::kDeleteId));
    EXPECT_EQ(FindControl<QLineEdit>(dialog, CErrorControlDlg::kMasterTimeoutId)->text(), "300");
    EXPECT_EQ(FindControl<QLineEdit>(dialog, CErrorControlDlg::kProducerTimeId)->text(), "333");

    // A producer time of 333 offers 499.
    CErrorControlDlg fromOther(nodes, 1);
    ShowDialog(fromOther);
    // With index 1 configured, node 2 drops out of the list and row 1 is node 3. Half as much
    // again as 333 is 499.5, and the fraction is cut off, not rounded up.
    EXPECT_EQ(ListOf(fromOther, CErrorControlDlg::kNodeListId)->CellText(1, 2), "499");
}

TEST(ErrorControlDialog, AddDeleteAndEditTheConsumerEntry) {
    ScriptedUiServices ui;
    const auto nodes = HeartbeatNetwork();
    CErrorControlDlg dialog(nodes, kOwnIndex);
    ShowDialog(dialog);
    auto* others = ListOf(dialog, CErrorControlDlg::kNodeListId);
    auto* monitor = ListOf(dialog, CErrorControlDlg::kMonitorListId);
    ClickRow(others, 1);
    EXPECT_TRUE(Enabled(dialog, CErrorControlDlg::kAddId));
    ClickButton(dialog, CErrorControlDlg::kAddId);
    ASSERT_EQ(monitor->rowCount(), 1);
    EXPECT_EQ(dialog.settings.monitoredNodeId, 2);
    // The entry takes over the offered 300, not the producer time of 200.
    EXPECT_EQ(dialog.settings.consumerTime, 300);

    // Only one node can be monitored, whichever is selected.
    ClickRow(others, 2);
    ClickButton(dialog, CErrorControlDlg::kAddId);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], ResourceString(CErrorControlDlg::kAlreadyMonitoringMessage));
    EXPECT_EQ(dialog.settings.monitoredNodeId, 2);

    // Edit: the heartbeat dialog gets the consumer time and that node's
    // producer time; a monitor time below it is refused there.
    ClickRow(monitor, 0);
    // The handler must be in place before Edit is clicked, because the click returns only once the
    // heartbeat dialog has closed.
    WhenDialog(CHeartbeatDlg::kIdd, [&ui](QDialog* editor) {
        auto* time = FindControl<QLineEdit>(*editor, CHeartbeatDlg::kMonitorTimeId);
        EXPECT_EQ(time->text(), "300");
        EXPECT_FALSE(FindControl<QLineEdit>(*editor, CHeartbeatDlg::kProducerTimeId)->isEnabled());
        EXPECT_EQ(FindControl<QLineEdit>(*editor, CHeartbeatDlg::kProducerTimeId)->text(), "200");
        // One below the producer time of 200 is refused and the editor stays open; exactly 200 is
        // accepted.
        Retype(time, "199");
        ClickOk(*editor);
        EXPECT_EQ(ui.shown.back(), ResourceString(CHeartbeatDlg::kBelowProducerMessage));
        EXPECT_TRUE(editor->isVisible());
        EXPECT_TRUE(time->hasFocus());
        EXPECT_EQ(time->selectedText(), "199");
        Retype(time, "200");
        ClickOk(*editor);
    });
    ClickButton(dialog, CErrorControlDlg::kEditId);
    EXPECT_EQ(dialog.settings.consumerTime, 200);
    EXPECT_EQ(monitor->CellText(0, 2), "200");

    // Delete clears both consumer values.
    ClickRow(monitor, 0);
    EXPECT_TRUE(Enabled(dialog, CErrorControlDlg::kDeleteId));
    ClickButton(dialog, CErrorControlDlg::kDeleteId);
    EXPECT_EQ(monitor->rowCount(), 0);
    EXPECT_EQ(dialog.settings.monitoredNodeId, 0);
    EXPECT_EQ(dialog.settings.consumerTime, 0);
    EXPECT_FALSE(Enabled(dialog, CErrorControlDlg::kDeleteId));
}

TEST(ErrorControlDialog, MasterTimeoutIsComparedWithTheProducerTime) {
    const auto nodes = HeartbeatNetwork();
    struct Case {
        const char* timeout;
        bool accepted;
    };
    // Each case gets its own dialog and message recorder, so results and message counts don't
    // carry over.
    for (const Case& c : {Case{"200", true}, Case{"199", false}, Case{"abc", false}}) {
        ScriptedUiServices ui;
        CErrorControlDlg dialog(nodes, kOwnIndex);
        // The limit comes from these settings: the node itself has 333 in the network, yet a
        // timeout of 200 is accepted.
        dialog.settings.heartbeatTime = 200;
        ShowDialog(dialog);
        auto* timeout = FindControl<QLineEdit>(dialog, CErrorControlDlg::kMasterTimeoutId);
        Retype(timeout, c.timeout);
        ClickOk(dialog);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.timeout;
        EXPECT_EQ(ui.shown.size(), c.accepted ? 0u : 1u) << c.timeout;
        if (!c.accepted) {
            // Focus matters only after a refusal, when the dialog is still open for correcting the
            // value.
            EXPECT_TRUE(timeout->hasFocus()) << c.timeout;
        }
    }
}

} // namespace
} // namespace qv::test

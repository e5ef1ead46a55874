// The network view with the real master and node dialogs: a network set up
// by typing and clicking in them is saved and reopened equal.
#include "NetworkViewFixture.h"
#include "NodeDialogInput.h"
#include "canopen/NetworkClipboardFile.h"
#include "canopen/ui/CCanMasterDlg.h"
#include "canopen/ui/CNodePdoDlg.h"
#include "canopen/ui/CPdoMapEditDlg.h"
#include "canopen/ui/NodeDialogSet.h"

#include <QComboBox>

namespace qv::test {
namespace {

// Runs the network view against the real node dialogs instead of the recording ones, so that typed
// input passes through the dialogs into the frame's node records.
class NetworkViewNodeDialogs : public NetworkViewWindow {
protected:
    void SetUp() override {
        NetworkViewWindow::SetUp();
        // Must follow the base SetUp, which installs the recording dialogs and would otherwise
        // replace these. The base TearDown unregisters them before the member is destroyed.
        SetNetworkDialogs(&nodeDialogs);
    }

    NodeDialogSet nodeDialogs;
};

TEST_F(NetworkViewNodeDialogs, ANetworkConfiguredInTheDialogsIsSavedAndReopenedEqual) {
    SetNetwork({2});
    EdsDevice& eds = Nodes()[1].eds;
    // The slave has id 2, so the second offer, base 0x180, first gives 0x182; after the id changes
    // to 12 the expected value is 0x180 + 12 = 0x18C.
    eds.pdoObjects = {OfferedPdo(0x1400, 0x200), OfferedPdo(0x1800, 0x180)};
    eds.mappableObjects = {{0x6000, 1, "ro", "Read input", 1}};

    // Set up before the double click that opens the dialog, as is the nested handler for the
    // mapping editor.
    WhenDialog(CNodePdoDlg::kIdd, [](QDialog* dialog) {
        DoubleClickRow(ListOf(*dialog, CNodePdoDlg::kOfferedListId), 1);
        WhenDialog(CPdoMapEditDlg::kIdd, [](QDialog* editor) {
            DoubleClickRow(ListOf(*editor, CPdoMapEditDlg::kObjectListId), 0);
            ClickOk(*editor);
        });
        // Row 0 is the PDO just taken from row 1 of the offered list.
        DoubleClickRow(ListOf(*dialog, CNodePdoDlg::kPdoListId), 0);
        Retype(EditOf(*dialog, CNodePdoDlg::kNameId), "Input block");
        Retype(EditOf(*dialog, CNodePdoDlg::kNodeIdId), "12");
        ClickOk(*dialog);
    });
    DoubleClick(Middle(1));
    ASSERT_EQ(Nodes()[1].nodeId, 12);
    ASSERT_EQ(Nodes()[1].eds.nodePdos.size(), 1u);
    // Made with the id the dialog opened with, then moved with the new id
    // on the user's word.
    EXPECT_EQ(Nodes()[1].eds.nodePdos[0].cobId, 0x18C);
    EXPECT_EQ(Nodes()[1].eds.nodePdos[0].mappedLength, 1);
    EXPECT_EQ(Nodes()[1].eds.productName, "Input block");

    WhenDialog(CCanMasterDlg::kIdd, [](QDialog* dialog) {
        auto* baud = FindControl<QComboBox>(*dialog, CCanMasterDlg::kBaudComboId);
        baud->setFocus();
        QTest::keyClick(baud, Qt::Key_Up);
        Retype(EditOf(*dialog, CCanMasterDlg::kHeartbeatId), "0");
        ClickOk(*dialog);
    });
    RightClick(Middle(0), CNetworkView::kProperties);
    EXPECT_EQ(Nodes()[0].baudRateIndex, 6);
    EXPECT_EQ(Nodes()[0].heartbeatTime, 0);

    // A copy, not a reference, because opening the project replaces the frame's records.
    const std::vector<CNetworkNode> built = Nodes();
    const std::string project = dir.Path() + "/configured.qvp";
    ui.saveFiles.push_back(project);
    ASSERT_TRUE(window.Frame().SaveProject());
    ASSERT_TRUE(window.Frame().OpenProject(project));
    ShowNetwork();
    ASSERT_EQ(Nodes().size(), built.size());
    // Compares each node by its clipboard bytes, so a difference is reported with that node's
    // index.
    for (size_t i = 0; i < built.size(); ++i)
        EXPECT_EQ(NetworkClipboardBytes({&Nodes()[i]}), NetworkClipboardBytes({&built[i]})) << "node " << i;
}

} // namespace
} // namespace qv::test

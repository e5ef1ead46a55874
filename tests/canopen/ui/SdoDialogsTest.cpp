// The SDO dialogs and the placement dialog, offscreen, against the fake
// controller's SDO server over a pseudo-terminal: the send-SDO dialog's
// filters, its requests and answers; the parameter editor's filter, in-place
// edit, read, write, sweeps and monitoring; the placement of nodes on W
// words with the W notes written on OK. Each saves a screenshot.
#include "NodeDialogInput.h"
#include "canopen/SendSdoRequest.h"
#include "canopen/ui/CPdoMapDlg.h"
#include "canopen/ui/CSdoParamDlg.h"
#include "canopen/ui/CSendSdoDlg.h"
#include "canopen/ui/NodeDialogSet.h"
#include "canopen/ui/SdoLine.h"
#include "controls/ui/CKeyListCtrl.h"
#include "core/services/ResourceStrings.h"
#include "document/CDeviceCommentStore.h"
#include "document/MessageText.h"
#include "link/RoadRunner.h"
#include "platform/DialogData.h"
#include "platform/qt/QtResourceTexts.h"
#include "support/FakeLinkRig.h"
#include "support/FakeSdoServer.h"
#include "support/ManualClock.h"
#include "support/ModelCodes.h"
#include "support/ScriptedUiServices.h"
#include "support/WaitGuard.h"
#include "support/ui/EventLoopUiServices.h"
#include "support/ui/Screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace qv::test {
namespace {

using Status = FakeSdoServer::Status;

// Both sides of an exchange use this node id: entries are set on the fake SDO server under it and
// the dialogs send to it, so a request and its entry meet only while the two agree.
constexpr uint8_t kDialogNode = 4;

// A fake controller with its SDO server, installed as the SDO dialogs' line.
class SdoDialogRig : public ::testing::Test {
protected:
    // The order matters: the controller is connected and given its model and running state before
    // the SDO server is attached, and the line is set last, when everything it points to is in
    // place. A failed connection ends the setup at once, leaving the line unset.
    void SetUp() override {
        ASSERT_TRUE(rig.Connect(Transport::Pty));
        rig.Fake().SetModelCode(kMv300Code);
        rig.Fake().SetRunning(true);
        server.Attach(rig.Fake());
        SetSdoLine({&rig.state, &runner, [](uint32_t) {}});
    }
    // The line holds pointers to members of this fixture, so it is cleared before they are
    // destroyed. Waiting for the runner first keeps a request still under way from losing the line
    // beneath it.
    void TearDown() override {
        runner.Wait();
        SetSdoLine({});
    }

    EventLoopUiServices ui;
    FakeLinkRig rig;
    FakeSdoServer server;
    // Declared last and therefore destroyed first, while the rig and the server that its work
    // refers to still exist.
    RoadRunner runner;
};

QLabel* LabelOf(const QWidget& dialog, int id) {
    return FindControl<QLabel>(dialog, id);
}

TEST_F(SdoDialogRig, SendSdoSendsTheFieldsAndShowsTheAnswer) {
    // Subindex 1 is there to be read, subindex 2 starts empty so that bytes found in it later can
    // only come from the dialog's write.
    server.SetEntry(kDialogNode, 0x2000, 1, {0x34, 0x12});
    server.SetEntry(kDialogNode, 0x2000, 2, {});
    CSendSdoDlg dialog;
    dialog.fields.nodeId = kDialogNode;
    ShowDialog(dialog);
    // Filters: a fifth index digit and a letter beyond F are refused.
    Retype(EditOf(dialog, CSendSdoDlg::kIndexId), "2000a");
    EXPECT_EQ(EditOf(dialog, CSendSdoDlg::kIndexId)->text(), "2000");
    // The g is dropped but the blank stays: the text is two separate one-digit bytes, 1 and 2, not
    // the one byte 12.
    Retype(EditOf(dialog, CSendSdoDlg::kDataId), "1 g2");
    EXPECT_EQ(EditOf(dialog, CSendSdoDlg::kDataId)->text(), "1 2");
    Retype(EditOf(dialog, CSendSdoDlg::kSubIndexId), "2");
    Retype(EditOf(dialog, CSendSdoDlg::kLengthId), "4");
    auto* reply = LabelOf(dialog, CSendSdoDlg::kReplyId);
    ClickButton(dialog, CSendSdoDlg::kSendId);
    // The answer arrives after the click has returned, so the wait keeps the event loop running
    // until the label has text, up to the guard time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reply->text().isEmpty(); }, kWaitGuardMs));
    EXPECT_EQ(dialog.ReplyText(), ResourceString(69453));
    // Two bytes were typed for a length of 4: the rest is filled with zeros at the end, giving 1,
    // 2, 0, 0.
    EXPECT_EQ(server.Entry(kDialogNode, 0x2000, 2), (std::vector<uint8_t>{1, 2, 0, 0}));

    // A read shows the bytes as they come, least significant first.
    auto* command = FindControl<QComboBox>(dialog, CSendSdoDlg::kCommandId);
    command->setFocus();
    // One step down turns the command from write to read, which OK later stores as ReadSdo. A read
    // has no data to send, so the data field is disabled.
    QTest::keyClick(command, Qt::Key_Down);
    EXPECT_FALSE(EditOf(dialog, CSendSdoDlg::kDataId)->isEnabled());
    Retype(EditOf(dialog, CSendSdoDlg::kSubIndexId), "1");
    ClickButton(dialog, CSendSdoDlg::kSendId);
    // Waits for the exact text, since the label may still hold the write's answer and a check for
    // any text would pass too early. The length field still says 4, yet only the entry's two bytes
    // are shown, each followed by a blank.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reply->text() == "34 12 "; }, kWaitGuardMs));
    SaveScreenshot(dialog, "send_sdo_dialog");

    // An abort is shown with its code.
    server.Script(kDialogNode, 0x2000, 1, {{Status::Aborted, 0x06020000}});
    ClickButton(dialog, CSendSdoDlg::kSendId);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reply->text().contains("0602 0000"); }, kWaitGuardMs));
    EXPECT_EQ(dialog.ReplyText(), ResourceString(63005) + "(Error Code: 0602 0000)");
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.fields.command, SendSdoFields::ReadSdo);
    EXPECT_EQ(dialog.fields.length, 4);
    // The data typed for the write survives the switch to a read: the disabled field keeps its
    // text and OK still takes it.
    EXPECT_EQ(dialog.fields.dataText, "1 2");
}

TEST_F(SdoDialogRig, SendSdoRefusesBeforeSendingAndNeedsAConnection) {
    CSendSdoDlg dialog; // node id 0, as the main frame remembers at first
    ShowDialog(dialog);
    ClickButton(dialog, CSendSdoDlg::kSendId);
    // The refusal is checked without any wait because it comes within the click, and the empty
    // frame list shows that nothing went out to the controller.
    EXPECT_EQ(ui.shown, std::vector<std::string>{ResourceString(kMsgSendSdoNodeId)});
    EXPECT_TRUE(rig.Fake().Frames().empty());

    // Data the length cannot take: the refusal says what the data takes.
    Retype(EditOf(dialog, CSendSdoDlg::kNodeId), "4");
    struct Case {
        const char* data;
        const char* length;
        int32_t most;
    };
    // Five digits without blanks need more than two bytes, and nine separate bytes are one more
    // than 8. The second line of the message names the most that the chosen length takes, 2 or 8.
    for (const Case& c : {Case{"12345", "2", 2}, Case{"11 22 33 44 55 66 77 88 99", "8", 8}}) {
        SCOPED_TRACE(c.data);
        // The services belong to the fixture and collect every message of the test, so the earlier
        // refusal is removed before the list is compared as a whole.
        ui.shown.clear();
        Retype(EditOf(dialog, CSendSdoDlg::kLengthId), c.length);
        Retype(EditOf(dialog, CSendSdoDlg::kDataId), c.data);
        ClickButton(dialog, CSendSdoDlg::kSendId);
        EXPECT_EQ(ui.shown, std::vector<std::string>{ResourceString(kMsgSendSdoBadData) + "\n" +
                                                     FormatMessageNumber(kMsgSendSdoDataForm, c.most)});
        EXPECT_TRUE(rig.Fake().Frames().empty());
    }

    // The connection is dropped before the second dialog is shown, which therefore comes up with
    // its Send button disabled.
    rig.state.connected = false;
    CSendSdoDlg offline;
    ShowDialog(offline);
    EXPECT_FALSE(FindControl<QPushButton>(offline, CSendSdoDlg::kSendId)->isEnabled());
}

// Builds a node with 14 two-byte parameters: subindexes 0 to 11 lie under 0x2000, while 12 and 13
// lie under 0x2001, where the count runs on instead of starting again. An entry's position in the
// list thus equals its subindex, and its value starts as the same number.
CNetworkNode ParameterNode() {
    CNetworkNode node(1, {}, {});
    node.nodeId = kDialogNode;
    node.eds.productName = "Drive";
    for (int32_t sub = 0; sub < 14; ++sub) {
        EdsObject entry;
        entry.index = sub < 12 ? 0x2000 : 0x2001;
        entry.subIndex = sub;
        entry.parameterName = "Parameter " + std::to_string(sub);
        // Subindex 3 is the one write-only entry, so the list also holds a row that cannot be
        // read.
        entry.accessType = sub == 3 ? "WO" : "RW";
        entry.highLimit = 255;
        entry.value = entry.defaultValue = sub;
        entry.size = 2;
        node.eds.objects.push_back(entry);
    }
    // Copied after the loop so that both lists hold all 14 entries.
    node.eds.edsObjects = node.eds.objects;
    node.eds.objectIndexes = {0x2000, 0x2001};
    return node;
}

TEST_F(SdoDialogRig, ParameterEditorReadsWritesAndMonitors) {
    ManualClock clock;
    const CNetworkNode node = ParameterNode();
    // The server holds 200 plus the subindex, low byte first, while the node holds the bare
    // subindex. A row showing 213 instead of 13 has therefore really been read.
    for (const EdsObject& e : node.eds.objects)
        server.SetEntry(kDialogNode, uint16_t(e.index), uint8_t(e.subIndex), {uint8_t(200 + e.subIndex), 0});
    CSdoParamDlg dialog(node);
    ShowDialog(dialog);
    CKeyListCtrl& list = dialog.List();
    ASSERT_EQ(list.Content().ItemCount(), 14);
    auto settle = [&] { return QTest::qWaitFor([&] { return !dialog.Editor().Busy(); }, kWaitGuardMs); };
    // Runs the sweep: each step waits for its answer before the clock moves.
    auto sweep = [&] {
        // The mode is looked at again after the answer, because the last answer may end the sweep.
        // The clock is moved only while a further step is due.
        while (dialog.Editor().GetMode() != SdoParamEditor::Mode::Idle || dialog.Editor().Busy()) {
            if (!settle()) return false;
            if (dialog.Editor().GetMode() != SdoParamEditor::Mode::Idle) clock.AdvanceToNext();
        }
        return true;
    };

    // The index filter shows the entries of 0x2001 alone; a read sweep reads them.
    auto* filter = FindControl<QComboBox>(dialog, CSdoParamDlg::kFilterId);
    // Three choices: one for all entries and one for each of the two indexes.
    EXPECT_EQ(filter->count(), 3);
    filter->setFocus();
    QTest::keyClick(filter, Qt::Key_End);
    ASSERT_EQ(list.Content().ItemCount(), 2);
    ClickButton(dialog, CSdoParamDlg::kReadId);
    ASSERT_TRUE(sweep());
    // Row 1 of the filtered list is subindex 13, so it shows 200 + 13 = 213.
    EXPECT_EQ(list.GetItemText(1, 3), "213");
    QTest::keyClick(filter, Qt::Key_Home);
    ASSERT_EQ(list.Content().ItemCount(), 14);

    // An in-place value outside the limits is not taken.
    EXPECT_TRUE(dialog.Editor().Click(0, 3));
    // Every entry has a high limit of 255: 300 lies above it, 77 below.
    EXPECT_FALSE(dialog.IsValueInRange(300));
    EXPECT_TRUE(dialog.IsValueInRange(77));
    list.SetItemText(0, 3, "77");
    auto* scope = FindControl<QComboBox>(dialog, CSdoParamDlg::kScopeId);
    // Limits the write to the selected row, here row 0. Its 77 goes out in the entry's two bytes
    // as 77, 0.
    scope->setCurrentIndex(SdoParamEditor::SelectedValue);
    ClickButton(dialog, CSdoParamDlg::kWriteId);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.Entry(kDialogNode, 0x2000, 0), (std::vector<uint8_t>{77, 0}));

    // Monitoring cycles from the top row; its button stops it.
    ClickButton(dialog, CSdoParamDlg::kMonitorId);
    ASSERT_TRUE(settle());
    ASSERT_EQ(dialog.Editor().GetMode(), SdoParamEditor::Mode::Monitoring);
    EXPECT_FALSE(FindControl<QPushButton>(dialog, CSdoParamDlg::kReadId)->isEnabled());
    EXPECT_EQ(FindControl<QPushButton>(dialog, CSdoParamDlg::kMonitorId)->text(), ResourceText(63013));
    // The click has already started the first read, so three clock steps carry the monitoring past
    // row 2, which then shows 200 + 2 = 202.
    for (int i = 0; i < 3; ++i) {
        clock.AdvanceToNext();
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(list.GetItemText(2, 3), "202");
    SaveScreenshot(dialog, "sdo_param_dialog_monitoring");
    ClickButton(dialog, CSdoParamDlg::kMonitorId);
    EXPECT_EQ(dialog.Editor().GetMode(), SdoParamEditor::Mode::Idle);
    EXPECT_TRUE(FindControl<QPushButton>(dialog, CSdoParamDlg::kReadId)->isEnabled());

    ClickOk(dialog);
    // OK keeps both kinds of change: the 77 typed into row 0, and the 213 read while the filter
    // showed that entry as row 1. Values are stored by entry, not by visible row.
    EXPECT_EQ(dialog.Objects()[0].value, 77);
    EXPECT_EQ(dialog.Objects()[13].value, 213);
}

TEST_F(SdoDialogRig, ParameterEditOkMarksTheNodeChangedCancelDoesNot) {
    NodeDialogSet dialogs;
    std::vector<CNetworkNode> nodes{MakeMasterNode(), ParameterNode()};
    // The handler is set up beforehand because EditParameters returns only once the dialog is
    // closed. The edit then shows in the caller's own node list.
    WhenDialog(CSdoParamDlg::kIdd, [](QDialog* dialog) {
        FindControl<CKeyListCtrl>(*dialog, CSdoParamDlg::kListId)->SetItemText(1, 3, "9");
        ClickOk(*dialog);
    });
    EXPECT_TRUE(dialogs.EditParameters(nullptr, nodes, 1));
    EXPECT_EQ(nodes[1].eds.objects[1].value, 9);
    WhenDialog(CSdoParamDlg::kIdd, [](QDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(dialogs.EditParameters(nullptr, nodes, 1));
}

// Builds a node with one PDO per direction, each holding a single entry as long as the whole PDO.
// A direction of 0 bytes gets no PDO, so the receive PDO, if there is one, comes first.
CNetworkNode MappedNode(int32_t id, int32_t position, int32_t rxBytes, int32_t txBytes) {
    CNetworkNode node(1, {}, {});
    node.nodeId = id;
    node.layoutPosition = position;
    node.eds.productName = "IO " + std::to_string(id);
    for (auto [direction, bytes] : {std::pair{"Rx", rxBytes}, std::pair{"Tx", txBytes}}) {
        if (bytes == 0) continue;
        NodePdo pdo;
        pdo.direction = direction;
        pdo.mappedLength = bytes;
        pdo.mapping.push_back({0x6000, 1, "Data", 0, bytes});
        node.eds.nodePdos.push_back(pdo);
    }
    return node;
}

// A value typed into the parameter list is a change that Escape and the
// close button ask about; choosing another filter or scope is none.
TEST_F(SdoDialogRig, ParameterEditorAsksBeforeEscapeDropsATypedValue) {
    const CNetworkNode node = ParameterNode();
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed);
        // Takes the questions in this test in place of the fixture's services, with scripted
        // answers instead of a user's.
        ScriptedUiServices asked;
        CSdoParamDlg dialog(node);
        ShowDialog(dialog);
        auto* filter = FindControl<QComboBox>(dialog, CSdoParamDlg::kFilterId);
        filter->setFocus();
        // Goes to the last filter and back to the first, so the filter has been used but all rows
        // are listed again.
        QTest::keyClick(filter, Qt::Key_End);
        QTest::keyClick(filter, Qt::Key_Home);
        FindControl<QComboBox>(dialog, CSdoParamDlg::kScopeId)
            ->setCurrentIndex(SdoParamEditor::SelectedValue);
        if (typed) dialog.List().SetItemText(1, 3, "9");
        // The answers are used in order: Cancel on Escape leaves the dialog open, then Yes on
        // closing accepts it as OK would, with the typed 9. Without a typed value neither is asked
        // for.
        asked.answers = {MsgBox::IdCancel, MsgBox::IdYes};
        QTest::keyClick(&dialog, Qt::Key_Escape);
        if (!typed) {
            EXPECT_TRUE(asked.shown.empty());
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
            continue;
        }
        EXPECT_TRUE(dialog.isVisible());
        dialog.close();
        EXPECT_EQ(asked.shown, std::vector<std::string>(2, SaveChangesQuestion()));
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Objects()[1].value, 9);
    }
}

TEST(PdoMapDialog, PlacesTakesBackAndWritesTheNotes) {
    ScriptedUiServices ui;
    std::vector<CNetworkNode> nodes{MakeMasterNode(), MappedNode(2, 1, 4, 2), MappedNode(33, 2, 1, 1),
                                    MappedNode(3, 3, 2, 0)};
    NodeDialogSet dialogs;
    CDeviceCommentStore notes;
    WhenDialog(CPdoMapDlg::kIdd, [&ui](QDialog* dialog) {
        NodeDialogList* available = ListOf(*dialog, CPdoMapDlg::kAvailableId);
        // The available list leaves out the master, so its rows are nodes 2, 33 and 3. Node 33 is
        // refused and stays listed.
        ClickRow(available, 1); // node 33
        ClickButton(*dialog, CPdoMapDlg::kPlaceId);
        EXPECT_EQ(ui.shown, std::vector<std::string>{ResourceString(kMsgPlaceNodeId)});
        ClickRow(available, 0); // node 2, first fit
        ClickButton(*dialog, CPdoMapDlg::kPlaceId);
        // Node 2 has left the list, which moves node 3 from row 2 up to row 1.
        ClickRow(available, 1); // node 3 in its block
        auto* blocks = FindControl<QCheckBox>(*dialog, CPdoMapDlg::kBlocksId);
        blocks->setFocus();
        QTest::keyClick(blocks, Qt::Key_Space);
        ASSERT_TRUE(blocks->isChecked());
        ClickButton(*dialog, CPdoMapDlg::kPlaceId);
        NodeDialogList* mapped = ListOf(*dialog, CPdoMapDlg::kMappedId);
        EXPECT_EQ(mapped->rowCount(), 2);
        NodeDialogList* output = ListOf(*dialog, CPdoMapDlg::kOutputId);
        EXPECT_EQ(output->CellText(0, 0), "W0_L");
        // Output rows are bytes, two to a W word. Node 2's four receive bytes fill rows 0 to 3, so
        // row 3 is its last one.
        EXPECT_EQ(output->CellText(3, 1), "[002] RxPDO-Data");
        EXPECT_EQ(output->CellText(120, 1), "[003] RxPDO-Data");
        SaveScreenshot(*dialog, "pdo_map_dialog");
        // Taking node 2 back empties its rows, while node 3 keeps its place at byte 120, as the
        // checks after the dialog show.
        ClickRow(mapped, 0); // node 2 back
        ClickButton(*dialog, CPdoMapDlg::kRemoveId);
        EXPECT_TRUE(output->CellText(0, 1).empty());
        ClickOk(*dialog);
    });
    ASSERT_TRUE(dialogs.MapPdos(nullptr, nodes, notes));
    EXPECT_EQ(nodes[3].mapped, 1);
    EXPECT_EQ(nodes[3].rxDataStart, 120);
    // The address grows by one per byte from its base: 0x57B0 + 120 (0x78) gives 0x5828 in the
    // lower part. Node 3 has no transmit bytes, so its first PDO is the receive one.
    EXPECT_EQ(nodes[3].eds.nodePdos[0].dataAddress, (1 << 24) + 0x57B0 + 120);
    EXPECT_EQ(nodes[1].mapped, 0);
    const CDeviceCommentTable* table = notes.FindTable(kWNotesClassKey);
    ASSERT_NE(table, nullptr);
    // Notes are kept per word, not per byte: byte 120 belongs to word 120 / 2 = 60. Word 0 has no
    // text, since node 2 was taken back before OK.
    EXPECT_EQ(table->GetText(60), "[003] RxPDO-Data");
    EXPECT_EQ(table->GetText(0), "");
}

} // namespace
} // namespace qv::test

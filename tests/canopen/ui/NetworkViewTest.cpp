// The network view in the real main window, driven by mouse events and keys:
// selection, the context menu, Delete and F5, the node dialogs, the network
// clipboard, saving and reopening, and adding a device of the catalogue.
#include "../EdsTestFiles.h"
#include "NetworkViewFixture.h"
#include "canopen/NetworkClipboardFile.h"
#include "canopen/PdoPlacement.h"
#include "document/CDeviceCommentStore.h"
#include "document/MessageText.h"
#include "document/ProjectDocument.h"
#include "platform/File.h"
#include "support/ui/Screenshot.h"

#include <fstream>
#include <iterator>
#include <map>

namespace qv::test {
namespace {

// Tests lay out a small network through the fixture, act on it with clicks, keys or window
// commands, and read the result from the node vector behind the view, where the master has index
// 0. Scripted dialogs and messages replace the modal windows, so an answer must be set before the
// gesture that opens its dialog, and call counts and shown messages add up over a test. Clipboard
// tests compare stored bytes; a file that cannot be opened reads as empty and so fails the
// comparison.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The node's record as the project and the clipboard file store it.
std::string RecordBytes(const CNetworkNode& node) {
    // Two nodes compared this way are equal in what Write stores; a field that Write leaves out
    // can differ unnoticed.
    CMemFile file;
    node.Write(file);
    return file.Data();
}

TEST_F(NetworkViewWindow, ClicksAndCtrlClicksSelect) {
    // The master has id 1 and index 0, so Middle(1) is slave 2 and Middle(2) slave 3: Middle takes
    // an index, Selected() answers with node ids.
    SetNetwork({2, 3, 4});
    const Point empty{600, 600};
    Click(Middle(1));
    EXPECT_EQ(Selected(), (std::vector<int32_t>{2}));
    Click(Middle(2), Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<int32_t>{2, 3}));
    Click(Middle(1), Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<int32_t>{3}));
    Click(empty, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<int32_t>{3})) << "Ctrl on empty space changes nothing";
    Click(Middle(0));
    EXPECT_EQ(Selected(), (std::vector<int32_t>{1}));
    Click(empty);
    EXPECT_TRUE(Selected().empty());
}

TEST_F(NetworkViewWindow, ABandSelectsWhatItTouchesAndACtrlDragDrawsNone) {
    SetNetwork({2, 3, 4});
    Middle(2);
    // Index 2 is slave 3. The rectangle reads left, top, right, bottom, so the drag ends on the
    // slave's lower left corner and the band shares no more than its edge.
    const auto& second = Nodes()[2].layoutRect;
    // From above the master down to the second slave's left edge: touching
    // counts.
    Drag({10, 10}, {second[0], second[3]});
    // The band is gone once the button is released, so bandSeen reports whether one was there
    // during the last drag; the Ctrl drag below finds it false again.
    EXPECT_TRUE(bandSeen);
    EXPECT_EQ(Selected(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_FALSE(view->Controller().Band().has_value()) << "the band ends with the button";

    Drag({10, 10}, {900, 600}, Qt::ControlModifier);
    EXPECT_FALSE(bandSeen);
    EXPECT_EQ(Selected(), (std::vector<int32_t>{1, 2, 3}));

    // The master a band took stays on Delete.
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(NodeIds(Nodes()), (std::vector<int32_t>{1, 4}));
}

TEST_F(NetworkViewWindow, TheContextMenuGreysByWhatWasHit) {
    SetNetwork({2, 3});
    const uint32_t del = CNetworkView::kDelete, cut = CNetworkView::kCut, copy = CNetworkView::kCopy,
                   paste = CNetworkView::kPaste, refresh = CNetworkView::kRefresh,
                   params = CNetworkView::kParameterEdit, props = CNetworkView::kProperties,
                   modify = CNetworkView::kModifyDevice;
    struct Case {
        const char* what;
        Point at;
        // Command id to whether it is enabled. The whole map is compared, so a command added to
        // the menu or dropped from it fails a case as much as a wrong state does.
        std::map<uint32_t, bool> states;
    };
    const Case cases[] = {
        {"master",
         Middle(0),
         {{del, false},
          {cut, false},
          {copy, false},
          {paste, false},
          {refresh, false},
          {params, false},
          {props, true},
          {modify, true}}},
        {"slave",
         Middle(1),
         {{del, true},
          {cut, true},
          {copy, true},
          {paste, true},
          {refresh, true},
          {params, true},
          {props, true},
          {modify, true}}},
        {"empty space",
         {600, 600},
         {{del, false},
          {cut, false},
          {copy, false},
          {paste, true},
          {refresh, true},
          {params, false},
          {props, false},
          {modify, true}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RightClick(c.at), c.states) << c.what;
}

TEST_F(NetworkViewWindow, RightClickKeepsASelectionItHitsAndDeleteLeavesGapsUntilF5) {
    SetNetwork({7, 3, 5});
    Click(Middle(1));
    Click(Middle(2), Qt::ControlModifier);
    // Slaves 7 and 3 are selected and the click hits 3. If it selected anew what it hit, slave 7
    // would survive the deletion.
    RightClick(Middle(2), CNetworkView::kDelete);
    EXPECT_EQ(NodeIds(Nodes()), (std::vector<int32_t>{1, 5}));
    EXPECT_EQ(Positions(Nodes()), (std::vector<int32_t>{0, 3}));

    SetNetwork({7, 3, 5});
    // F5 sorts by node id and numbers the places anew: 7, 3, 5 at places 1 to 3 become 3, 5, 7.
    QTest::keyClick(view, Qt::Key_F5);
    EXPECT_EQ(NodeIds(Nodes()), (std::vector<int32_t>{1, 3, 5, 7}));
    EXPECT_EQ(Positions(Nodes()), (std::vector<int32_t>{0, 1, 2, 3}));
}

TEST_F(NetworkViewWindow, DoubleClicksOpenTheNodeDialogOrTheMapping) {
    SetNetwork({2, 3});
    // Slave 3 gets a placement first, so that the edit has something to withdraw: mapped falls
    // from 1 to 0 and rxDataStart from 4 to -1.
    Nodes()[2].mapped = 1;
    Nodes()[2].rxDataStart = 4;
    dialogs.nodeAnswer = [](NodeConfiguration& c) {
        c.nodeId = 9;
        c.errorControl.monitorTime = 900;
    };
    DoubleClick(Middle(2));
    EXPECT_EQ(dialogs.nodeCalls, (std::vector<size_t>{2}));
    EXPECT_EQ(Nodes()[2].nodeId, 9);
    EXPECT_EQ(Nodes()[2].masterTimeout, 900);
    EXPECT_EQ(Nodes()[2].mapped, 0) << "an edited node leaves the placement on PLC words";
    EXPECT_EQ(Nodes()[2].rxDataStart, -1);

    DoubleClick(Middle(0));
    EXPECT_EQ(dialogs.mappingCalls, 1);
    EXPECT_EQ(dialogs.nodeCalls.size(), 1u);
}

// Node List Configuration opened on a network whose nodes lie on each
// other's bytes (as an upload may bring back) settles it first, as opening
// the project does: the message names both nodes, the later node is placed
// anew, the W notes are made and the project counts as changed.
TEST_F(NetworkViewWindow, TheMappingSettlesNodesOnEachOthersBytesFirst) {
    Nodes() = EarlierVersionNetwork();
    view->Refresh();
    window.Frame().SetModified(false);
    DoubleClick(Middle(0));
    EXPECT_EQ(dialogs.mappingCalls, 1);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].find("节点2的数据与节点1的数据同在W1001_H"), std::string::npos) << ui.shown[0];
    // The start counts bytes, two to a word: byte 4 opens the third word from W1000, which is
    // W1002, where the note is expected.
    EXPECT_EQ(Nodes()[2].txDataStart, 4);
    EXPECT_TRUE(window.Frame().IsModified());
    const CDeviceCommentTable* notes =
        window.Frame().GetProjectDoc()->specialNotes->FindTable(kWNotesClassKey);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->GetText(1002), "[002] TxPDO-Data");

    // Settled once, the next opening says nothing.
    DoubleClick(Middle(0));
    EXPECT_EQ(dialogs.mappingCalls, 2);
    EXPECT_EQ(ui.shown.size(), 1u);
}

// A slave deleted, or edited so that it leaves the placement (another id),
// takes its W notes with it at once; the other slave's stay. With no slave
// placed, none is left.
TEST_F(NetworkViewWindow, DeletingOrEditingASlaveTakesItsNotes) {
    Nodes() = EarlierVersionNetwork();
    // Start 4 is where the test above sees this node settled. Set beforehand, no overlap is left,
    // so the opening writes the notes without a message, as the check at the end confirms.
    Nodes()[2].txDataStart = 4;
    AddressFromStarts(Nodes()[2]);
    view->Refresh();
    DoubleClick(Middle(0));
    // The table is looked up on every call, so no pointer is kept across an edit, and a missing
    // table gives a text of its own that cannot pass for an empty note.
    const auto note = [this](int32_t word) {
        const CDeviceCommentTable* table =
            window.Frame().GetProjectDoc()->specialNotes->FindTable(kWNotesClassKey);
        return table ? table->GetText(word) : std::string("(no table)");
    };
    ASSERT_EQ(note(1002), "[002] TxPDO-Data");

    window.Frame().SetModified(false);
    Click(Middle(2));
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_TRUE(window.Frame().IsModified());
    EXPECT_EQ(note(0), "");
    EXPECT_EQ(note(1002), "");
    EXPECT_EQ(note(1000), "[001] TxPDO-Statusword");

    // OK with nothing changed keeps the node and its notes where they are.
    dialogs.nodeAnswer = [](NodeConfiguration&) {};
    DoubleClick(Middle(1));
    ASSERT_EQ(dialogs.nodeCalls.size(), 1u);
    EXPECT_EQ(note(1000), "[001] TxPDO-Statusword");
    EXPECT_EQ(Nodes()[1].mapped, 1);

    // The id alone changes, to 30. That is enough to take the slave out of the placement, so its
    // notes at W1000 and W1001 go although the node itself stays.
    dialogs.nodeAnswer = [](NodeConfiguration& c) { c.nodeId = 30; };
    DoubleClick(Middle(1));
    ASSERT_EQ(dialogs.nodeCalls.size(), 2u);
    EXPECT_EQ(note(1000), "");
    EXPECT_EQ(note(1001), "");
    // The text after << is evaluated only when the check fails, so ui.shown[0] is not read from an
    // empty list.
    EXPECT_TRUE(ui.shown.empty()) << ui.shown[0];
}

TEST_F(NetworkViewWindow, PropertiesOfTheMasterWriteBackOnlyOnOk) {
    SetNetwork({2});
    // No masterAnswer is set yet, so this opening ends like a Cancel and the baud rate index keeps
    // the 7 it began with.
    RightClick(Middle(0), CNetworkView::kProperties);
    EXPECT_EQ(dialogs.masterCalls, 1);
    EXPECT_EQ(Nodes()[0].baudRateIndex, 7);
    dialogs.masterAnswer = [](MasterSettings& s) {
        s.baudIndex = 3;
        s.name = "Line 1";
    };
    RightClick(Middle(0), CNetworkView::kProperties);
    EXPECT_EQ(Nodes()[0].baudRateIndex, 3);
    EXPECT_EQ(Nodes()[0].name, "Line 1");
}

TEST_F(NetworkViewWindow, CopyWritesTheSelectedSlavesAndPasteGivesThemNewIds) {
    SetNetwork({2, 3});
    // The first two PDOs sit on predefined COB-IDs of node 2: 180h + 2 and 200h + 2. They follow
    // the copy to id 4 as 184h and 204h, while 301h of the third is its own and stays.
    Nodes()[1].eds.nodePdos = {ConfiguredPdo(0x1800, 0x182), ConfiguredPdo(0x1400, 0x202),
                               ConfiguredPdo(0x1804, 0x301)};
    Nodes()[1].eds.nodePdos[0].dataAddress = 0x1005F80;
    Nodes()[1].mapped = 1;
    Drag({10, 10}, Middle(1)); // the master and slave 2
    ASSERT_TRUE(window.RunCommand(CNetworkView::kEditCopy));
    const std::string path = NetworkClipboardPath();
    EXPECT_EQ(FileBytes(path), NetworkClipboardBytes({&Nodes()[1]})) << "the master is never copied";

    ASSERT_TRUE(window.RunCommand(CNetworkView::kEditPaste));
    ASSERT_EQ(NodeIds(Nodes()), (std::vector<int32_t>{1, 2, 3, 4}));
    const CNetworkNode& pasted = Nodes()[3];
    EXPECT_EQ(pasted.layoutPosition, 3);
    EXPECT_EQ(pasted.mapped, 0);
    EXPECT_EQ(pasted.eds.nodePdos[0].cobId, 0x184);
    EXPECT_EQ(pasted.eds.nodePdos[0].dataAddress, 0);
    EXPECT_EQ(pasted.eds.nodePdos[1].cobId, 0x204);
    EXPECT_EQ(pasted.eds.nodePdos[2].cobId, 0x301);
    EXPECT_TRUE(window.Frame().IsModified());
    EXPECT_EQ(FileBytes(path), NetworkClipboardBytes({&Nodes()[1]})) << "paste leaves the file";
}

TEST_F(NetworkViewWindow, ACopyRecyclesTheFileItsViewWroteBefore) {
    std::vector<std::string> recycled;
    SetNetworkRecycler([&recycled](const std::string& path) { recycled.push_back(path); });
    SetNetwork({2, 3});
    Click(Middle(1));
    ASSERT_TRUE(window.RunCommand(CNetworkView::kEditCopy));
    EXPECT_TRUE(recycled.empty()) << "a new view has no file of its own yet";
    Click(Middle(2));
    ASSERT_TRUE(window.RunCommand(CNetworkView::kEditCopy));
    // The recycler refers to the local vector, so it is taken out while the vector still lives.
    SetNetworkRecycler({});
    EXPECT_EQ(recycled, (std::vector<std::string>{NetworkClipboardPath()}));
    EXPECT_EQ(FileBytes(NetworkClipboardPath()), NetworkClipboardBytes({&Nodes()[2]}));
}

TEST_F(NetworkViewWindow, CutKeepsTheSlavesWhenTheFileCannotBeWritten) {
    SetNetwork({2, 3});
    Click(Middle(1));
    // The clipboard path follows TMPDIR. A folder below a missing one cannot be written to, so the
    // cut fails at the file; the slaves may be removed only after the file is written, or they
    // would be lost.
    setenv("TMPDIR", (dir.Path() + "/missing/deeper").c_str(), 1);
    ASSERT_TRUE(window.RunCommand(CNetworkView::kEditCut));
    EXPECT_EQ(NodeIds(Nodes()), (std::vector<int32_t>{1, 2, 3}));

    setenv("TMPDIR", dir.Path().c_str(), 1);
    // No new click: slave 2 is still selected after the failed cut, and this one removes it.
    ASSERT_TRUE(window.RunCommand(CNetworkView::kEditCut));
    EXPECT_EQ(NodeIds(Nodes()), (std::vector<int32_t>{1, 3}));
}

TEST_F(NetworkViewWindow, AFullNetworkRefusesPasteAndADamagedFileInsertsNothing) {
    SetNetwork({2});
    Click(Middle(1));
    ASSERT_TRUE(window.RunCommand(CNetworkView::kEditCopy));
    const std::string good = FileBytes(NetworkClipboardPath());

    // One master and the slaves 2 to 127 make 127 nodes, which leaves no id free for a pasted one.
    std::vector<CNetworkNode> full = TestNetwork(1, {});
    for (int32_t id = 2; id <= 127; ++id)
        full.push_back(TestSlave(id, id - 1));
    Nodes() = full;
    ASSERT_TRUE(window.RunCommand(CNetworkView::kEditPaste));
    EXPECT_EQ(Nodes().size(), 127u);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], FormatMessageText(kNetworkFullText, {}));

    SetNetwork({2});
    std::ofstream(NetworkClipboardPath(), std::ios::binary | std::ios::trunc)
        << good.substr(0, good.size() - 3);
    ASSERT_TRUE(window.RunCommand(CNetworkView::kEditPaste));
    EXPECT_EQ(Nodes().size(), 2u);
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[1], FormatMessageText(kDamagedClipboardText, {}));
}

TEST_F(NetworkViewWindow, ANetworkBuiltInTheViewIsSavedReopenedAndPastedEqual) {
    // Slaves come into the project by paste, then are configured through the
    // node dialog.
    std::vector<CNetworkNode> source = TestNetwork(1, {5, 6});
    source[1].eds.nodePdos = {ConfiguredPdo(0x1800, 0x185)};
    source[1].autoSdos = {{"6000", "1", 1, "FF"}};
    source[2].eds.productName = "Valve island";
    std::vector<const CNetworkNode*> copied{&source[1], &source[2]};
    SetNetwork({});
    ASSERT_TRUE(WriteNetworkClipboardFile(NetworkClipboardPath(), copied));
    ASSERT_TRUE(window.RunCommand(CNetworkView::kEditPaste));
    dialogs.nodeAnswer = [](NodeConfiguration& c) {
        c.errorControl.heartbeatTime = 150;
        c.autoSdos.push_back({"6001", "2", 2, "1234"});
    };
    DoubleClick(Middle(2));
    ASSERT_EQ(NodeIds(Nodes()), (std::vector<int32_t>{1, 2, 3}));
    const std::vector<CNetworkNode> built = Nodes();

    const std::string project = dir.Path() + "/network.qvp";
    ui.saveFiles.push_back(project);
    ASSERT_TRUE(window.Frame().SaveProject());
    ASSERT_TRUE(window.Frame().OpenProject(project));
    ShowNetwork();
    ASSERT_EQ(Nodes().size(), built.size());
    for (size_t i = 0; i < built.size(); ++i)
        EXPECT_EQ(RecordBytes(Nodes()[i]), RecordBytes(built[i])) << "node " << i;

    // Copy of every slave, pasted into the reopened network: equal but for
    // their ids, places and COB-IDs.
    for (size_t i = 1; i < Nodes().size(); ++i)
        Nodes()[i].selected = 1;
    ASSERT_TRUE(window.RunCommand(CNetworkView::kEditCopy));
    std::vector<CNetworkNode> expected;
    for (size_t i = 1; i < built.size(); ++i)
        expected.push_back(built[i]);
    // The pointers are gathered in a second loop, once the vector has its final size: a push_back
    // may move the elements and leave earlier pointers dangling.
    std::vector<const CNetworkNode*> expectedPointers;
    for (const CNetworkNode& node : expected)
        expectedPointers.push_back(&node);
    EXPECT_EQ(FileBytes(NetworkClipboardPath()), NetworkClipboardBytes(expectedPointers));
    ASSERT_TRUE(window.RunCommand(CNetworkView::kEditPaste));
    ASSERT_EQ(NodeIds(Nodes()), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    for (size_t i = 0; i < expected.size(); ++i) {
        CNetworkNode twin = expected[i];
        twin.nodeId = Nodes()[3 + i].nodeId;
        twin.layoutPosition = Nodes()[3 + i].layoutPosition;
        // The paste alters COB-IDs, so the pasted PDOs are taken over whole and drop out of the
        // comparison; the check after the loop covers the COB-ID.
        twin.eds.nodePdos = Nodes()[3 + i].eds.nodePdos;
        EXPECT_EQ(RecordBytes(Nodes()[3 + i]), RecordBytes(twin)) << "pasted node " << i;
    }
    // Node 5 came in on 185h, became node 2 with 182h, and its copy as node 4 has 184h: 180h plus
    // the id at every step.
    EXPECT_EQ(Nodes()[3].eds.nodePdos[0].cobId, 0x184);
}

TEST_F(NetworkViewWindow, ADeviceOfTheCatalogueIsAddedWhileTheViewIsShown) {
    SetNetwork({2});
    WriteFileBytes(dir.Path() + "/eds/b.eds", SmallDeviceEds());
    window.Frame().Records().edsCatalogue = {{.edsPath = dir.Path() + "/eds/a.eds", .index = 0},
                                             {.edsPath = dir.Path() + "/eds/b.eds", .index = 1}};
    // Tree number 1001 picks the entry with index 1, the b.eds written above, so 1000 plus the
    // index; 1002 would be index 2, which the catalogue lacks.
    window.Frame().OnTreeDoubleClick(1001);
    ASSERT_EQ(NodeIds(Nodes()), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(Nodes()[2].edsPath, dir.Path() + "/eds/b.eds");
    EXPECT_EQ(Nodes()[2].layoutPosition, 2);
    window.Frame().OnTreeDoubleClick(1002); // no such device
    window.Frame().OnTreeDoubleClick(-1);
    EXPECT_EQ(Nodes().size(), 3u);
}

TEST_F(NetworkViewWindow, TwentySlavesInEveryDropLineStyle) {
    std::vector<CNetworkNode> nodes = TestNetwork(1, {});
    const char* const names[] = {"IO Module", "Servo Drive Axis", "Temperature Controller with display",
                                 "A B C", "Valve  island   12"};
    for (int32_t i = 0; i < 20; ++i) {
        CNetworkNode slave = TestSlave(i + 2, i + 1, names[i % 5]);
        // Five of each: unchecked, present, present with another identity,
        // checked and absent.
        const int style = i / 5;
        slave.scanned = style > 0;
        slave.present = style == 1 || style == 2;
        slave.identityMatches = style == 1;
        slave.selected = i % 7 == 3;
        nodes.push_back(slave);
    }
    Nodes() = nodes;
    view->Refresh();
    EXPECT_FALSE(SaveScreenshot(*view, "network_view_20_slaves").isEmpty());
    const QImage whole = view->RenderNetwork();
    EXPECT_TRUE(whole.copy(0, 0, whole.width(), 1000)
                    .save(QStringLiteral(QORVEN_SCREENSHOT_DIR "/network_view_20_slaves_whole.png")));
    // The drop lines: cyan for present nodes, red for absent ones.
    const auto& present = Nodes()[6].layoutRect;
    // The node index is i + 1: index 6 is i = 5, style 1, present with its own identity; index 16
    // is i = 15, style 3, absent.
    const auto& absent = Nodes()[16].layoutRect;
    // Integer division makes 23, so the pixel lies 23 in from the left edge, and 3 above the top,
    // where the drop line comes down.
    const int32_t px = present[0] + 47 / 2;
    EXPECT_EQ(whole.pixelColor(px, present[1] - 3), QColor(0, 236, 236));
    const int32_t ax = absent[0] + 47 / 2;
    EXPECT_EQ(whole.pixelColor(ax, absent[1] - 3), QColor(255, 0, 0));
}

} // namespace
} // namespace qv::test

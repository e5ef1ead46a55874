// The FBD view's undo and redo states and its clipboard file.
#include "core/fbd/FBDClipboardFile.h"
#include "core/file/CScrambledFile.h"
#include "core/file/ElementRecordIO.h"
#include "editors/fbd/CFBDViewController.h"
#include "editors/fbd/FBDClipboardTexts.h"
#include "editors/fbd/FBDUndoHistory.h"
#include "instructions/basic/CInstrAND.h"
#include "instructions/basic/CInstrM.h"
#include "instructions/basic/CInstrX.h"
#include "instructions/basic/CInstrY.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/TextCodec.h"
#include "support/CodePageCharacters.h"
#include "support/FakeFBDViewHost.h"
#include "support/FbdTestNetwork.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace qv {
namespace {

using test::AddElement;
using test::AddLink;
using test::AddNetwork;

std::string BlockBytesOf(CFBDProgram& program) {
    CMemFile memory;
    CScrambledFile file(memory);
    ElementRecordWriter writer(file);
    program.Write(writer);
    return memory.Data();
}

std::string NetworkBytesOf(CFBDNetwork& network) {
    CMemFile memory;
    CScrambledFile file(memory);
    ElementRecordWriter writer(file);
    network.Write(writer);
    return memory.Data();
}

// The line and element comments of the networks, in order.
std::vector<std::string> CommentsOf(const std::vector<CFBDNetwork>& networks) {
    std::vector<std::string> texts;
    for (const CFBDNetwork& network : networks) {
        for (const CLineComment& line : network.m_lineComments)
            texts.push_back(line.GetText());
        for (const auto& e : network.m_elements)
            if (!e->GetComment().empty()) texts.push_back(e->GetComment());
    }
    return texts;
}

// Every network that claims to match a stored record does: no edit went
// unnoted. (The networks' texts are ASCII: the records hold them as they are.)
void ExpectSavedRecordsHold(CFBDProgram& program, const char* after) {
    for (size_t i = 0; i < program.m_networks.size(); ++i) {
        CFBDNetwork& network = program.m_networks[i];
        if (network.m_savedRecord) {
            EXPECT_EQ(NetworkBytesOf(network), network.m_savedRecord->record) << after << " " << i;
        }
    }
}

// A small program: n networks of X -> AND <- X, AND -> Y.
void BuildGates(CFBDProgram& program, int n) {
    for (int i = 0; i < n; ++i) {
        CFBDNetwork& net = AddNetwork(program);
        CElement* a = AddElement<CInstrX>(net, "X000");
        CElement* b = AddElement<CInstrX>(net, "X001");
        CElement* gate = AddElement<CInstrAND>(net, "AND", 1);
        CElement* y = AddElement<CInstrY>(net, "Y000");
        AddLink(net, a, gate);
        AddLink(net, b, gate, 1);
        AddLink(net, gate, y);
    }
}

struct UndoRig {
    test::FakeFBDViewHost host;
    CFBDProgram program;
    CFBDViewController view{host};
    test::TempDir dir;
    UndoRig() { view.SetClipboardPath(dir.File(kFbdClipboardFileName)); }
    void Attach() {
        view.AttachProgram(&program);
        view.SetViewport({0, 0, 800, 600});
    }
    void Place(int32_t code, ViewPoint p) {
        view.SetToolCode(code);
        view.OnLButtonDown(p, {});
        view.OnLButtonUp(p);
        view.SetToolCode(0);
    }
};

TEST(FbdUndo, TwentyEditsGiveSeventeenUndos) {
    UndoRig rig;
    rig.Attach();
    std::vector<std::string> states;
    for (int i = 0; i < 20; ++i) {
        states.push_back(BlockBytesOf(rig.program));
        rig.Place(6103, {100, 100000});
    }
    const std::string last = BlockBytesOf(rig.program);
    EXPECT_EQ(rig.view.UndoHistory().UndoCount(), 17u);
    for (int i = 0; i < 17; ++i) {
        ASSERT_TRUE(rig.view.CanUndo()) << i;
        rig.view.OnEditUndo();
        EXPECT_EQ(BlockBytesOf(rig.program), states[size_t(19 - i)]) << i;
    }
    EXPECT_FALSE(rig.view.CanUndo());
    // Redo all the way: byte for byte the state before the undos.
    while (rig.view.CanRedo())
        rig.view.OnEditRedo();
    EXPECT_EQ(BlockBytesOf(rig.program), last);
}

TEST(FbdUndo, RedoRestoresAndANewEditDropsRedo) {
    UndoRig rig;
    BuildGates(rig.program, 3);
    rig.Attach();
    rig.program.m_networks[1].m_elements[3]->m_selected = 1;
    rig.view.OnDelete();
    const std::string edited = BlockBytesOf(rig.program);
    rig.view.OnEditUndo();
    EXPECT_TRUE(rig.view.CanRedo());
    rig.view.OnEditRedo();
    EXPECT_EQ(BlockBytesOf(rig.program), edited);
    EXPECT_TRUE(rig.view.CanUndo());
    rig.view.OnEditUndo();
    rig.Place(6101, {100, 100000});
    EXPECT_FALSE(rig.view.CanRedo());
    // Another program shown: its states are not this one's.
    CFBDProgram other;
    rig.view.AttachProgram(&other);
    EXPECT_FALSE(rig.view.CanUndo());
    rig.view.AttachProgram(&rig.program);
    rig.Place(6101, {100, 100000});
    // Off while simulating and in online edit.
    rig.host.simulating = true;
    EXPECT_FALSE(rig.view.CanUndo());
    rig.host.simulating = false;
    rig.host.onlineEdit = true;
    EXPECT_FALSE(rig.view.CanUndo());
}

// Every position of the program: network tops, element and comment places.
std::vector<int32_t> PositionsOf(const CFBDProgram& program) {
    std::vector<int32_t> positions;
    for (const CFBDNetwork& network : program.m_networks) {
        positions.push_back(network.GetTop());
        positions.push_back(network.GetHeight());
        for (const auto& e : network.m_elements) {
            positions.push_back(e->m_x);
            positions.push_back(e->m_y);
        }
        for (const CLineComment& comment : network.m_lineComments)
            positions.push_back(comment.m_y);
    }
    return positions;
}

TEST(FbdUndo, KeptNetworksOnlyMoveToTheirNewTops) {
    UndoRig rig;
    BuildGates(rig.program, 6);
    CLineComment comment;
    comment.SetText("two\r\nlines");
    rig.program.m_networks[4].m_lineComments.push_back(comment);
    rig.program.m_commentsShown = 1;
    rig.program.m_lineCommentsShown = 1;
    rig.Attach();
    // Deleting a network's output block changes its height and the tops below.
    rig.program.m_networks[1].m_elements[3]->m_selected = 1;
    rig.view.OnDelete();
    rig.program.ClearSelection();
    rig.program.m_networks[2].m_selected = 1;
    rig.view.BeginLineComment();
    rig.view.FinishLineComment("a\r\nb\r\nc");
    for (int step = 0; step < 4; ++step) {
        if (step < 2)
            rig.view.OnEditUndo();
        else
            rig.view.OnEditRedo();
        const std::vector<int32_t> incremental = PositionsOf(rig.program);
        rig.program.LayoutNetworks();
        EXPECT_EQ(incremental, PositionsOf(rig.program)) << step;
        const Size total = rig.view.ScrollTotal();
        rig.view.Relayout();
        EXPECT_EQ(total.cy, rig.view.ScrollTotal().cy);
    }
}

// Comments go through undo and redo with every character: one the project's
// code page lacks, and a line comment of 400 Chinese characters (800 of its
// 999 bytes once written, more as it is held).
TEST(FbdUndo, CommentsComeBackWithEveryCharacter) {
    const CodePage saved = SystemCodePage();
    SetSystemCodePage(CodePage::Big5_950);
    std::string longComment;
    for (int i = 0; i < 100; ++i)
        longComment += "輸送馬達";
    const std::vector<std::string> comments{"马达 反馈", longComment};
    UndoRig rig;
    BuildGates(rig.program, 2);
    rig.program.m_commentsShown = 1;
    rig.program.m_lineCommentsShown = 1;
    rig.Attach();
    for (size_t n = 0; n < comments.size(); ++n) {
        rig.program.ClearSelection();
        rig.program.m_networks[n].m_selected = 1;
        ASSERT_TRUE(rig.view.BeginLineComment());
        rig.view.FinishLineComment(comments[n]);
    }
    const std::string commented = BlockBytesOf(rig.program);
    // A later edit, then back over it and over the comments, and forward again.
    rig.program.ClearSelection();
    rig.program.m_networks[0].m_elements[3]->m_selected = 1;
    rig.view.OnDelete();
    rig.view.OnEditUndo();
    EXPECT_EQ(BlockBytesOf(rig.program), commented);
    rig.view.OnEditUndo();
    rig.view.OnEditUndo();
    EXPECT_TRUE(rig.program.m_networks[0].m_lineComments.empty());
    rig.view.OnEditRedo();
    rig.view.OnEditRedo();
    EXPECT_EQ(CommentsOf(rig.program.m_networks), comments);
    EXPECT_EQ(BlockBytesOf(rig.program), commented);
    SetSystemCodePage(saved);
}

TEST(FbdUndo, StatesShareUnchangedNetworksAndNeverChangeLater) {
    CFBDProgram program;
    BuildGates(program, 50);
    program.LayoutNetworks();
    FBDUndoHistory history;
    auto first = history.Take(program);
    const std::string before = BlockBytesOf(program);
    // An edit of network 7 (as the view makes it).
    CElement* y = program.m_networks[7].m_elements[3].get();
    y->m_mnemonic = "Y001";
    program.m_networks[7].MarkChanged();
    auto second = history.Take(program);
    for (size_t i = 0; i < 50; ++i)
        EXPECT_EQ(first->networks[i] == second->networks[i], i != 7) << i;
    EXPECT_EQ(first->deviceTables, second->deviceTables);
    // An edit that only cleared the compiled flag of a compiled network is
    // still seen.
    program.m_networks[9].m_elements[3]->m_mnemonic = "Y003";
    program.m_networks[9].m_compiled = 0;
    auto third = history.Take(program);
    EXPECT_NE(third->networks[9], second->networks[9]);
    program.m_networks[9].m_elements[3]->m_mnemonic = "Y000";
    program.m_networks[9].m_compiled = 1;
    program.m_networks[9].m_savedRecord.reset();
    // A later edit of the live program leaves both states as they were.
    y->m_mnemonic = "Y002";
    program.m_networks[7].MarkChanged();
    ASSERT_TRUE(FBDUndoHistory::Restore(program, *first));
    EXPECT_EQ(BlockBytesOf(program), before);
    ASSERT_TRUE(FBDUndoHistory::Restore(program, *second));
    EXPECT_EQ(program.m_networks[7].m_elements[3]->m_mnemonic, "Y001");
    EXPECT_TRUE(FBDUndoHistory::Matches(program, *second));
}

TEST(FbdUndo, EveryViewEditNotesTheNetworksItChanges) {
    UndoRig rig;
    BuildGates(rig.program, 4);
    rig.program.m_commentsShown = 1;
    rig.Attach();
    // Every network matches a stored record after the first snapshot.
    rig.view.SaveUndo();
    ExpectSavedRecordsHold(rig.program, "snapshot");
    auto& nets = rig.program.m_networks;

    // A new link between networks 0 and 1 (the Y of 0 into... the X of 1 has no
    // input, so the AND's free pin of network 2 from network 0's Y).
    rig.view.OnLButtonDown(nets[2].m_links[1].GetInputElement()->GetInputPinPoint(1), {});
    rig.view.SaveUndo();
    ExpectSavedRecordsHold(rig.program, "press on a linked pin");

    rig.program.ClearSelection();
    nets[0].m_elements[3]->m_selected = 1;
    rig.view.OnDelete();
    rig.view.SaveUndo();
    ExpectSavedRecordsHold(rig.program, "delete");

    rig.Place(6101, {100, 100000});
    rig.view.SaveUndo();
    ExpectSavedRecordsHold(rig.program, "place");

    rig.program.ClearSelection();
    nets[1].m_selected = 1;
    rig.view.BeginLineComment();
    rig.view.FinishLineComment("note");
    rig.view.SaveUndo();
    ExpectSavedRecordsHold(rig.program, "line comment");

    rig.program.ClearSelection();
    nets[0].m_elements[0]->m_selected = 1;
    nets[0].m_selected = 1;
    rig.view.OnEditCopy();
    rig.view.OnEditPaste();
    rig.view.SaveUndo();
    ExpectSavedRecordsHold(rig.program, "paste");

    rig.view.OnEditUndo();
    ExpectSavedRecordsHold(rig.program, "undo");
    rig.view.OnEditRedo();
    ExpectSavedRecordsHold(rig.program, "redo");
    EXPECT_EQ(rig.program.Compile(), rig.program.Compile());
    rig.view.SaveUndo();
    ExpectSavedRecordsHold(rig.program, "compile");
}

TEST(FbdClipboard, PastedTwiceGivesIndependentCopies) {
    UndoRig source;
    BuildGates(source.program, 2);
    CLineComment comment;
    comment.SetText("head");
    source.program.m_networks[1].m_lineComments.push_back(comment);
    source.Attach();
    source.view.OnSelectAll();
    source.view.OnEditCopy();

    test::FakeFBDViewHost host;
    CFBDProgram target;
    CFBDViewController view(host);
    view.SetClipboardPath(source.dir.File(kFbdClipboardFileName));
    view.AttachProgram(&target);
    view.OnEditPaste();
    view.OnEditPaste();
    ASSERT_EQ(target.m_networks.size(), 4u);
    // Two pastes of two networks, each with X000 and X001.
    EXPECT_EQ(target.m_xUsage[0], 4);
    EXPECT_EQ(target.m_xUsage[1], 4);
    for (const CFBDNetwork& n : target.m_networks) {
        EXPECT_EQ(n.m_elements.size(), 4u);
        EXPECT_EQ(n.m_links.size(), 3u);
        EXPECT_EQ(n.m_compiled, 0);
    }
    CElement* firstY = target.m_networks[0].m_elements[3].get();
    CElement* secondY = target.m_networks[2].m_elements[3].get();
    EXPECT_NE(firstY, secondY);
    firstY->m_mnemonic = "Y005";
    EXPECT_EQ(secondY->m_mnemonic, "Y000");
    EXPECT_EQ(target.m_networks[1].m_lineComments.size(), 1u);
}

// Pastes the clipboard file at path into the program through a view of the
// host.
void PasteClipboardFile(test::FakeFBDViewHost& host, CFBDProgram& program, const std::string& path) {
    CFBDViewController view(host);
    view.SetClipboardPath(path);
    view.AttachProgram(&program);
    view.SetViewport({0, 0, 800, 600});
    view.OnEditPaste();
}

TEST(FbdClipboard, DamagedFilesAreRefusedWhole) {
    test::TempDir dir;
    const std::string path = dir.File(kFbdClipboardFileName);
    CFBDProgram program;
    BuildGates(program, 2);
    for (CFBDNetwork& n : program.m_networks) {
        for (auto& e : n.m_elements)
            e->m_selected = 1;
        for (CFBDLink& link : n.m_links)
            link.m_selected = 1;
    }
    program.CopySelection();
    ASSERT_TRUE(WriteFBDClipboardFile(path, program.m_clipNetworks));
    std::string good;
    ASSERT_TRUE(ReadWholeFile(path, good));
    std::vector<CFBDNetwork> networks;
    ASSERT_TRUE(ReadFBDClipboardFile(path, networks));
    EXPECT_EQ(networks.size(), 2u);

    std::string countTooLarge = good;
    countTooLarge[0] = char(0x7F);
    const std::string damaged[] = {good.substr(0, good.size() - 3), good + "xyz", countTooLarge,
                                   good.substr(0, 2)};
    for (const std::string& bytes : damaged) {
        ASSERT_TRUE(WriteFileAtomically(path, bytes));
        std::string error;
        EXPECT_FALSE(ReadFBDClipboardFile(path, networks, &error));
        EXPECT_TRUE(networks.empty());
        EXPECT_FALSE(error.empty());
    }
    // A paste of a damaged file inserts nothing.
    test::FakeFBDViewHost host;
    CFBDProgram target;
    PasteClipboardFile(host, target, path);
    EXPECT_TRUE(target.m_networks.empty());
    EXPECT_EQ(host.modified, 0);
}

TEST(FbdClipboard, TwoLinksIntoOneInputPinAreRefused) {
    // X000 and X001 both linked into the main input of Y000: a network the
    // editor never makes (a pin takes one link).
    CFBDProgram program;
    CFBDNetwork& net = AddNetwork(program);
    CElement* first = AddElement<CInstrX>(net, "X000");
    CElement* second = AddElement<CInstrX>(net, "X001");
    CElement* coil = AddElement<CInstrY>(net, "Y000");
    AddLink(net, first, coil);
    AddLink(net, second, coil);
    CMemFile memory;
    CScrambledFile file(memory);
    ElementRecordWriter writer(file);
    writer.WriteInt32(1);
    net.WriteBody(writer);

    test::TempDir dir;
    const std::string path = dir.File(kFbdClipboardFileName);
    ASSERT_TRUE(WriteFileAtomically(path, memory.Data()));
    std::vector<CFBDNetwork> networks;
    std::string error;
    EXPECT_FALSE(ReadFBDClipboardFile(path, networks, &error));
    EXPECT_NE(error.find("one input pin"), std::string::npos) << error;
    EXPECT_TRUE(networks.empty());
}

TEST(FbdClipboard, FileLivesInAPrivateFolderAndIsReplacedWhole) {
    test::TempDir dir;
    const char* old = std::getenv("TMPDIR");
    const std::string saved = old ? old : "";
    setenv("TMPDIR", dir.Path().c_str(), 1);
    const std::string path = FBDClipboardPath();
    if (old)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.substr(path.size() - std::string(kFbdClipboardFileName).size()), kFbdClipboardFileName);
    struct stat st {};
    ASSERT_EQ(stat(path.substr(0, path.rfind('/')).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Written under another name and renamed: no temporary file stays.
    ASSERT_TRUE(WriteFBDClipboardFile(path, {}));
    EXPECT_NE(stat((path + ".new").c_str(), &st), 0);
    std::vector<CFBDNetwork> networks;
    EXPECT_TRUE(ReadFBDClipboardFile(path, networks));
    EXPECT_TRUE(networks.empty());
    // A folder that cannot be written: false, the old file kept.
    EXPECT_FALSE(WriteFBDClipboardFile(dir.File("missing/" + std::string(kFbdClipboardFileName)), {}));
}

// A click beside the blocks selects the network as a whole: copy takes all of
// it, the file holds it and paste inserts it as one undo step. A paste that
// inserts nothing is no undo step.
TEST(FbdClipboard, ANetworkSelectedAsAWholeCopiesAndPastes) {
    UndoRig rig;
    BuildGates(rig.program, 2);
    rig.Attach();
    const CFBDNetwork& second = rig.program.m_networks[1];
    const ViewPoint beside{790, second.GetTop() + second.m_bandHeight + 2};
    rig.view.OnLButtonDown(beside, {});
    rig.view.OnLButtonUp(beside);
    ASSERT_EQ(rig.program.m_networks[1].m_selected, 1);
    ASSERT_FALSE(rig.view.CanUndo());
    rig.view.OnEditCopy();
    std::vector<CFBDNetwork> held;
    ASSERT_TRUE(ReadFBDClipboardWithTexts(rig.dir.File(kFbdClipboardFileName), held, SystemCodePage()));
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].m_elements.size(), 4u);
    EXPECT_EQ(held[0].m_links.size(), 3u);
    EXPECT_FALSE(rig.view.CanUndo());
    rig.view.OnEditPaste();
    ASSERT_EQ(rig.program.m_networks.size(), 3u);
    EXPECT_EQ(rig.program.m_networks[2].m_elements.size(), 4u);
    ASSERT_TRUE(rig.view.CanUndo());
    rig.view.OnEditUndo();
    EXPECT_EQ(rig.program.m_networks.size(), 2u);
    EXPECT_FALSE(rig.view.CanUndo());

    // Nothing to paste: no undo step.
    UndoRig empty;
    BuildGates(empty.program, 1);
    empty.Attach();
    empty.program.ClearSelection();
    empty.view.OnEditCopy();
    empty.view.OnEditPaste();
    EXPECT_EQ(empty.program.m_networks.size(), 1u);
    EXPECT_FALSE(empty.view.CanUndo());
}

TEST(FbdClipboard, CommentsAloneNeedACurrentNetwork) {
    UndoRig source;
    BuildGates(source.program, 1);
    CLineComment comment;
    comment.SetText("c");
    source.program.m_networks[0].m_lineComments.push_back(comment);
    source.program.m_networks[0].m_lineComments[0].m_selected = 1;
    source.Attach();
    source.view.OnEditCopy();
    source.program.ClearSelection();
    source.program.m_currentNetwork = -1;
    source.view.OnEditPaste();
    EXPECT_EQ(source.host.errors.size(), 1u);
    EXPECT_EQ(source.program.m_networks[0].m_lineComments.size(), 1u);
    // With a current network the comment joins it.
    source.program.m_networks[0].m_selected = 1;
    source.view.OnEditPaste();
    EXPECT_EQ(source.program.m_networks.size(), 1u);
    EXPECT_EQ(source.program.m_networks[0].m_lineComments.size(), 2u);
    // Copy with nothing selected: a file with no network; paste adds nothing.
    source.program.ClearSelection();
    source.view.OnEditCopy();
    source.view.OnEditPaste();
    EXPECT_EQ(source.program.m_networks.size(), 1u);
}

// Copies the whole program into the clipboard file at path through a view.
void CopyAllToClipboardFile(test::FakeFBDViewHost& host, CFBDProgram& program, const std::string& path) {
    CFBDViewController view(host);
    view.SetClipboardPath(path);
    view.AttachProgram(&program);
    view.SetViewport({0, 0, 800, 600});
    view.OnSelectAll();
    view.OnEditCopy();
}

// Every element, link and line comment of the program selected.
void SelectEverything(CFBDProgram& program) {
    for (CFBDNetwork& n : program.m_networks) {
        for (auto& e : n.m_elements)
            e->m_selected = 1;
        for (CFBDLink& link : n.m_links)
            link.m_selected = 1;
        for (CLineComment& comment : n.m_lineComments)
            comment.m_selected = 1;
    }
}

// A copy in a project of one code page pasted into a project of either:
// every comment reads as copied, characters the pasting project's code page
// lacks included, and the program copied from keeps its texts.
TEST(FbdClipboard, CommentsKeepTheirCharactersBetweenProjectsOfBothCodePages) {
    const CodePage saved = SystemCodePage();
    const std::vector<std::string> comments{"輸送帶马达", "反馈 100Ω 한"};
    for (const CodePage from : {CodePage::Gbk936, CodePage::Big5_950})
        for (const CodePage into : {CodePage::Gbk936, CodePage::Big5_950}) {
            SCOPED_TRACE(int(from) * 10 + int(into));
            SetSystemCodePage(from);
            CFBDProgram source;
            BuildGates(source, 1);
            CLineComment comment;
            comment.SetText(comments[0]);
            source.m_networks[0].m_lineComments.push_back(comment);
            source.m_networks[0].m_elements[3]->SetComment(comments[1]);
            test::TempDir dir;
            const std::string path = dir.File(kFbdClipboardFileName);
            test::FakeFBDViewHost host;
            CopyAllToClipboardFile(host, source, path);
            EXPECT_EQ(CommentsOf(source.m_networks), comments);

            SetSystemCodePage(into);
            CFBDProgram target;
            PasteClipboardFile(host, target, path);
            EXPECT_EQ(CommentsOf(target.m_networks), comments);
        }
    SetSystemCodePage(saved);
}

// A clipboard file of an older build carries no table: its comments are the
// bytes of a code page, read in the pasting project's.
TEST(FbdClipboard, AFileWithoutATableReadsInThePastingProjectsCodePage) {
    const CodePage saved = SystemCodePage();
    const struct {
        CodePage project;
        std::string comment;
    } cases[] = {{CodePage::Gbk936, "马达运转"}, {CodePage::Big5_950, "馬達運轉"}};
    for (const auto& c : cases) {
        SetSystemCodePage(c.project);
        CFBDProgram source;
        BuildGates(source, 1);
        source.m_networks[0].m_elements[3]->SetComment(c.comment);
        CLineComment line;
        line.SetText(c.comment + "1");
        source.m_networks[0].m_lineComments.push_back(line);
        SelectEverything(source);
        source.CopySelection();
        test::TempDir dir;
        const std::string path = dir.File(kFbdClipboardFileName);
        ASSERT_TRUE(WriteFBDClipboardFile(path, source.m_clipNetworks, [&c](const std::string& text) {
            return *EncodeText(text, c.project);
        }));
        test::FakeFBDViewHost host;
        CFBDProgram target;
        PasteClipboardFile(host, target, path);
        EXPECT_EQ(CommentsOf(target.m_networks), (std::vector<std::string>{c.comment + "1", c.comment}));
    }
    SetSystemCodePage(saved);
}

// A table cut or changed: the paste inserts nothing.
TEST(FbdClipboard, AFileWhoseTableDoesNotHoldPastesNothing) {
    CFBDProgram source;
    BuildGates(source, 1);
    source.m_networks[0].m_elements[3]->SetComment("马达");
    SelectEverything(source);
    source.CopySelection();
    test::TempDir dir;
    const std::string path = dir.File(kFbdClipboardFileName);
    ASSERT_TRUE(WriteFBDClipboardWithTexts(path, source.m_clipNetworks));
    std::string good;
    ASSERT_TRUE(ReadWholeFile(path, good));
    std::vector<CFBDNetwork> held;
    ASSERT_TRUE(ReadFBDClipboardWithTexts(path, held, SystemCodePage()));
    std::string changed = good;
    changed[good.size() - 20] = char(changed[good.size() - 20] ^ 0x01);
    for (const std::string& bytes : {good.substr(0, good.size() - 1), changed}) {
        ASSERT_TRUE(WriteFileAtomically(path, bytes));
        std::string error;
        EXPECT_FALSE(ReadFBDClipboardWithTexts(path, held, SystemCodePage(), &error));
        EXPECT_TRUE(held.empty());
        EXPECT_FALSE(error.empty());
    }
}

// Line comments of every character of both code pages, copied in a project
// of the other code page, come back each as it was.
TEST(FbdClipboard, CommentsOfEveryCharacterComeBackAsTheyWere) {
    const CodePage saved = SystemCodePage();
    for (const CodePage characters : {CodePage::Gbk936, CodePage::Big5_950}) {
        SCOPED_TRACE(int(characters));
        SetSystemCodePage(OtherCodePage(characters));
        CFBDProgram source;
        BuildGates(source, 1);
        const std::vector<std::string> all = test::CodePageCharacters(characters);
        std::vector<std::string> comments;
        for (size_t i = 0; i < all.size(); i += 20) {
            std::string text;
            for (size_t k = i; k < all.size() && k < i + 20; ++k)
                text += DecodeText(all[k], characters);
            CLineComment comment;
            comment.SetText(text);
            source.m_networks[0].m_lineComments.push_back(comment);
            comments.push_back(text);
        }
        test::TempDir dir;
        const std::string path = dir.File(kFbdClipboardFileName);
        test::FakeFBDViewHost host;
        CopyAllToClipboardFile(host, source, path);
        std::vector<CFBDNetwork> held;
        ASSERT_TRUE(ReadFBDClipboardWithTexts(path, held, SystemCodePage()));
        ASSERT_EQ(held.size(), 1u);
        EXPECT_EQ(CommentsOf(held), comments);
    }
    SetSystemCodePage(saved);
}

} // namespace
} // namespace qv

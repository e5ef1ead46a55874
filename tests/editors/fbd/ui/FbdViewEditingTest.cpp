// The FBD view built by mouse and keys in the real main window: palette
// placement and links by pin clicks, operand typing, relink by drag, the
// rubber band, keys, the context menu, undo and redo, paste into another
// program, compile with F4, save and reopen.
#include "FbdViewFixture.h"

#include "core/element/CElement.h"
#include "core/file/CScrambledFile.h"
#include "core/file/ElementRecordIO.h"
#include "core/services/ResourceStrings.h"
#include "editors/fbd/ui/CFBDEdit.h"
#include "editors/fbd/ui/FBDCursors.h"
#include "editors/fbd/ui/FBDOperandTipWindow.h"
#include "editors/ladder/ui/CBlockCommentDlg.h"
#include "platform/File.h"
#include "platform/qt/QtText.h"
#include "support/ui/WaitFor.h"

#include <QLineEdit>
#include <QMenu>

namespace qv::test {
namespace {

// Tool codes are the data values of the palette's tree items: 6101 is the item shown as X and 6303
// the one shown as MOV. The tests hand them straight to the view and leave the tree out.
constexpr int32_t kToolX = 6101;
constexpr int32_t kToolY = 6102;
constexpr int32_t kToolAnd = 6107;
constexpr int32_t kToolMov = 6303;

// Gives the program in its saved form as a string. Comparing two such strings compares all that is
// written to a project, which is how the tests below show that an edit, an undo or a reload left
// nothing different.
std::string BlockBytes(CFBDProgram& program) {
    CMemFile memory;
    CScrambledFile file(memory);
    ElementRecordWriter writer(file);
    program.Write(writer);
    return memory.Data();
}

// Points given to the helpers are in the coordinates of the elements and networks, and At turns
// them into viewport positions. ClickAt and Key settle the view themselves; after a bare Press,
// MoveTo or Release the test has to call Settle before it relies on painted positions.
class FbdViewEditing : public FbdViewWindow {
protected:
    // Lets the view paint: blocks know their boxes and operand places from
    // the last paint.
    void Settle() {
        DeliverPostedEvents();
        // repaint draws at once, where update would just queue a paint.
        view->viewport()->repaint();
    }
    void Press(Point p, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mousePress(view->viewport(), Qt::LeftButton, modifiers, At(p));
    }
    void Release(Point p) { QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, At(p)); }
    // The event is built by hand so that it can name the buttons held down. A drag has to pass
    // LeftButton with each move; the default is a hover.
    void MoveTo(Point p, Qt::MouseButtons buttons = Qt::NoButton) {
        QMouseEvent move(QEvent::MouseMove, At(p), view->viewport()->mapToGlobal(At(p)), Qt::NoButton,
                         buttons, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
    }
    void ClickAt(Point p, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The view must have painted before the press, or the hit test would work with old
        // positions. The second Settle shows the click's result.
        Settle();
        Press(p, modifiers);
        Release(p);
        Settle();
    }
    // Places one element of a palette tool at a point and ends the tool.
    CElement* Place(int32_t tool, Point at) {
        view->SetPlacementTool(tool);
        ClickAt(at);
        // The tool is put away at once, so the next click selects or links instead of placing
        // another element.
        view->SetPlacementTool(0);
        const CFBDProgram& program = Program();
        if (program.m_currentNetwork < 0 || program.m_currentNetwork >= int32_t(program.m_networks.size()))
            return nullptr;
        const CFBDNetwork& network = program.m_networks[size_t(program.m_currentNetwork)];
        // The newest element is the last one of the current network. The network owns it and the
        // caller gets a plain pointer; null means that nothing was placed.
        return network.m_elements.empty() ? nullptr : network.m_elements.back().get();
    }
    // Below the last network, where a placement starts a new network.
    Point BelowAll() const {
        const CFBDProgram& program = *view->Program();
        if (program.m_networks.empty()) return {120, 30};
        const CFBDNetwork& last = program.m_networks.back();
        // With a last network at 100 and 60 high this gives y = 200, which is 40 below its lower
        // edge. An empty program uses the point at which the tests place their first element.
        return {120, last.GetTop() + last.GetHeight() + 40};
    }
    // A point on the operand text of a role of the element.
    std::optional<Point> OperandPoint(CElement& element, int32_t wanted) {
        Settle();
        // Operand texts have no position to ask for, so a grid around the element is tried, 2
        // pixels apart down and 3 across. The first point that hits the wanted role is returned,
        // and nothing if the role has no text in that area.
        for (int32_t y = element.m_y - 40; y < element.m_y + 200; y += 2)
            for (int32_t x = element.m_x - 120; x < element.m_x + 260; x += 3) {
                ViewPoint position;
                int32_t width = 0;
                int32_t role = -1;
                if (element.HitTestOperand({x, y}, position, width, role) && role == wanted)
                    return Point{x, y};
            }
        return std::nullopt;
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The tree or an operand edit may have had the focus, so the view takes it before the key
        // is sent.
        view->setFocus();
        QTest::keyClick(view, key, modifiers);
        Settle();
    }
    bool Run(uint32_t command) { return window.RunCommand(command); }
    int32_t NetworkCount() { return int32_t(Program().m_networks.size()); }
};

TEST_F(FbdViewEditing, PaletteClicksAndPinClicksMergeTheNextNetwork) {
    CElement* x = Place(kToolX, {120, 30});
    ASSERT_NE(x, nullptr);
    // A placed contact gets an operand at once, here X000.
    EXPECT_EQ(x->m_mnemonic, "X000");
    CElement* gate = Place(kToolAnd, BelowAll());
    ASSERT_NE(gate, nullptr);
    ASSERT_EQ(NetworkCount(), 2);
    EXPECT_EQ(Program().m_networks[1].m_elements.front().get(), gate);

    // Output of X000, then the AND's input in the next network.
    ClickAt(x->GetOutputPoint());
    // The click on an output pin starts a link, which the controller holds as tool code 1. Over
    // the pin where it began the link can't end, so the cursor is the refusing one.
    EXPECT_EQ(view->Controller().ToolCode(), 1);
    EXPECT_EQ(view->CursorResource(), kFbdRefusedCursor);
    // No button is held: a link is drawn with two clicks, not by dragging.
    MoveTo(gate->GetInputPoint());
    Settle();
    EXPECT_EQ(view->CursorResource(), kFbdLinkCursor);
    SaveScreenshot(window, QStringLiteral("fbd_link_being_drawn"));
    ClickAt(gate->GetInputPoint());
    // Linking across networks joins them. The elements stay the same objects, so both pointers are
    // still good for the checks below.
    ASSERT_EQ(NetworkCount(), 1);
    const CFBDNetwork& merged = Program().m_networks[0];
    EXPECT_EQ(merged.m_elements.size(), 2u);
    ASSERT_EQ(merged.m_links.size(), 1u);
    EXPECT_EQ(merged.m_links[0].GetOutputElement(), x);
    EXPECT_EQ(merged.m_links[0].GetInputElement(), gate);
    // The link tool ends with the finished link, unlike a palette tool, which stays until it is
    // put away.
    EXPECT_EQ(view->Controller().ToolCode(), 0);
    EXPECT_EQ(view->CursorResource(), 0);
    SaveScreenshot(window, QStringLiteral("fbd_link_merged"));
}

TEST_F(FbdViewEditing, TypingAnOperandStoresItsCanonicalForm) {
    CElement* mov = Place(kToolMov, {120, 30});
    ASSERT_NE(mov, nullptr);
    // On MOV role 0 is the source and role 100 the target.
    const std::optional<Point> source = OperandPoint(*mov, 0);
    ASSERT_TRUE(source);
    // Hovering shows the operand's tip; moving off hides it.
    MoveTo(*source);
    EXPECT_TRUE(view->OperandTip().isVisible());
    MoveTo(BelowAll());
    EXPECT_FALSE(view->OperandTip().isVisible());
    ClickAt(*source);
    CFBDEdit* edit = view->InPlaceEdit();
    ASSERT_NE(edit, nullptr);
    // The edit stays inside the view (an operand starting left of it gets a
    // left-aligned edit from the view's edge).
    EXPECT_GE(edit->geometry().left(), 0);
    EXPECT_LE(edit->geometry().right(), view->viewport()->width());
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_FALSE(view->OperandTip().Text().empty());
    // The tip shows beside the edit without taking the focus from it.
    EXPECT_TRUE(view->OperandTip().isVisible());
    EXPECT_FALSE(view->OperandTip().isActiveWindow());
    SaveScreenshot(view->OperandTip(), QStringLiteral("fbd_operand_tip"));
    SaveScreenshot(window, QStringLiteral("fbd_operand_edit"));
    // A bare number is read as a constant, so 100 is stored as K100.
    QTest::keyClicks(edit, QStringLiteral("100"));
    QTest::keyClick(edit, Qt::Key_Return);
    Settle();
    EXPECT_EQ(view->InPlaceEdit(), nullptr);
    EXPECT_EQ(mov->GetRoleOperand(0), "K100");

    // Fifteen characters keep fourteen; lower case is typed upper case.
    const std::optional<Point> target = OperandPoint(*mov, 100);
    ASSERT_TRUE(target);
    ClickAt(*target);
    edit = view->InPlaceEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->alignment() & Qt::AlignLeft);
    QTest::keyClicks(edit, QStringLiteral("d12345678901234"));
    EXPECT_EQ(edit->text(), QStringLiteral("D1234567890123"));
    // Escape keeps the operand and takes no undo step.
    const int32_t undoable = int32_t(view->Controller().UndoHistory().UndoCount());
    QTest::keyClick(edit, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(view->InPlaceEdit(), nullptr);
    // Question marks are the text of an operand that has not been set.
    EXPECT_EQ(mov->GetRoleOperand(100), "??");
    EXPECT_EQ(int32_t(view->Controller().UndoHistory().UndoCount()), undoable);

    // A click elsewhere commits what was typed.
    ClickAt(*target);
    ASSERT_NE(view->InPlaceEdit(), nullptr);
    QTest::keyClicks(view->InPlaceEdit(), QStringLiteral("D10"));
    // The click lands on empty space with no tool in hand, so it ends the edit and places nothing.
    ClickAt(BelowAll());
    EXPECT_EQ(mov->GetRoleOperand(100), "D10");
}

TEST_F(FbdViewEditing, ALinkEndDraggedToAnotherPinRelinks) {
    CElement* x = Place(kToolX, {120, 30});
    CElement* y0 = Place(kToolY, BelowAll());
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y0, nullptr);
    ClickAt(x->GetOutputPoint());
    ClickAt(y0->GetInputPoint());
    ASSERT_EQ(NetworkCount(), 1);
    // The third element starts a network of its own, so the link end has to move from one network
    // to another.
    CElement* y1 = Place(kToolY, BelowAll());
    ASSERT_NE(y1, nullptr);
    ASSERT_EQ(NetworkCount(), 2);
    Settle();

    // Dropped on empty space the link stays where it was.
    const std::string before = BlockBytes(Program());
    const Point empty{y0->GetInputPoint().x + 300, y0->GetInputPoint().y};
    // Pressing on the input pin of a linked element picks up that end of the link instead of
    // starting a new one.
    Press(y0->GetInputPoint());
    MoveTo(empty, Qt::LeftButton);
    Release(empty);
    Settle();
    EXPECT_EQ(BlockBytes(Program()), before);

    // Dropped on Y001's input it moves there: X000 now feeds Y001.
    Press(y0->GetInputPoint());
    MoveTo({y0->GetInputPoint().x, y0->GetInputPoint().y + 20}, Qt::LeftButton);
    MoveTo(y1->GetInputPoint(), Qt::LeftButton);
    Settle();
    SaveScreenshot(window, QStringLiteral("fbd_link_end_moving"));
    Release(y1->GetInputPoint());
    Settle();
    // The element's own input pointer has to follow the link: Y001 now names X000, and Y000 is
    // left with none.
    EXPECT_EQ(y1->m_input, x);
    EXPECT_EQ(y0->m_input, nullptr);
    ASSERT_EQ(NetworkCount(), 2);
    // The link may lie in either network, so both are searched. A count of one shows that it was
    // moved and not copied.
    int32_t links = 0;
    for (const CFBDNetwork& network : Program().m_networks)
        for (const CFBDLink& link : network.m_links) {
            ++links;
            EXPECT_EQ(link.GetInputElement(), y1);
            EXPECT_EQ(link.GetOutputElement(), x);
        }
    EXPECT_EQ(links, 1);
}

TEST_F(FbdViewEditing, RubberBandSelectsBlocksAndASmallOneNone) {
    Fill({"LD X000", "OUT Y000", "LD X001", "OUT Y001"});
    Settle();
    const CFBDNetwork& first = Program().m_networks[0];
    // The band starts 5 pixels from the left edge, just inside the network's top, so that the
    // press hits no block and picks none up.
    const Point from{5, first.GetTop() + 2};
    // Under 6 pixels: nothing is selected.
    Press(from);
    // Four pixels each way are below the limit, so this counts as a click that slipped and not as
    // a band.
    MoveTo({from.x + 4, from.y + 4}, Qt::LeftButton);
    Release({from.x + 4, from.y + 4});
    Settle();
    for (const auto& e : first.m_elements)
        EXPECT_EQ(e->m_selected, 0) << e->m_mnemonic;
    // Across the first network: its blocks are selected.
    Press(from);
    // The far corner lies 60 pixels beyond the network's width and 2 above its lower edge, so the
    // band covers its blocks without reaching the second network.
    const Point to{first.GetWidth() + 60, first.GetTop() + first.GetHeight() - 2};
    MoveTo({from.x + 30, from.y + 30}, Qt::LeftButton);
    MoveTo(to, Qt::LeftButton);
    Settle();
    SaveScreenshot(window, QStringLiteral("fbd_rubber_band"));
    Release(to);
    Settle();
    for (const auto& e : first.m_elements)
        EXPECT_EQ(e->m_selected, 1) << e->m_mnemonic;
    SaveScreenshot(window, QStringLiteral("fbd_selection"));
}

// Cut by key or Edit menu takes exactly the blocks drawn selected: the ones
// a rubber band took last, not those Select All took before it.
TEST_F(FbdViewEditing, CutTakesTheBlocksSelectedLast) {
    for (const bool byMenu : {false, true}) {
        SCOPED_TRACE(byMenu ? "Edit > Cut" : "Ctrl+X");
        // Fill starts each round with the same two networks, as the cut of the first round has
        // removed one.
        Fill({"LD X000", "OUT Y000", "LD X001", "OUT Y001"});
        Settle();
        ASSERT_TRUE(Run(CFBDView::kSelectAll));
        Settle();
        // Networks are described by text, copied out before the cut, because the cut removes
        // elements and a pointer to them would not outlive it.
        auto describe = [](const CFBDNetwork& network) {
            std::vector<std::string> elements;
            for (const auto& e : network.m_elements)
                elements.push_back(e->m_mnemonic + " " + e->GetRoleOperand(0));
            return elements;
        };
        const std::vector<std::string> first = describe(Program().m_networks[0]);
        // If both networks read alike, the last check couldn't tell which of them was kept.
        ASSERT_NE(first, describe(Program().m_networks[1]));
        // This refers into the program's list of networks, so it must not be used after the cut
        // has removed that network.
        const CFBDNetwork& second = Program().m_networks[1];
        const Point from{5, second.GetTop() + 2};
        const Point to{second.GetWidth() + 60, second.GetTop() + second.GetHeight() - 2};
        Press(from);
        MoveTo({from.x + 30, from.y + 30}, Qt::LeftButton);
        MoveTo(to, Qt::LeftButton);
        Release(to);
        Settle();
        // The new band must first have cleared what Select All marked; otherwise the cut would
        // rightly take both networks.
        for (const auto& e : Program().m_networks[0].m_elements)
            ASSERT_EQ(e->m_selected, 0) << e->m_mnemonic;
        if (byMenu)
            ASSERT_TRUE(Run(CFBDView::kCut));
        else
            Key(Qt::Key_X, Qt::ControlModifier);
        Settle();
        ASSERT_EQ(Program().m_networks.size(), 1u);
        EXPECT_EQ(describe(Program().m_networks[0]), first);
    }
}

TEST_F(FbdViewEditing, KeysToggleInsertModeDeleteAndMoveTheCurrentNetwork) {
    Fill({"LD X000", "OUT Y000", "LD X001", "OUT Y001", "LD X002", "OUT Y002"});
    Key(Qt::Key_Insert);
    // The pane switches between two texts, 62769 after the first press and 62768 after the second,
    // which is also the text a new view starts with.
    EXPECT_EQ(window.StatusPaneText(5), ToQString(ResourceString(62769)));
    Key(Qt::Key_Insert);
    EXPECT_EQ(window.StatusPaneText(5), ToQString(ResourceString(62768)));
    // A click at the network's left edge makes it the current one, which gives the arrow keys a
    // known start.
    ClickAt({5, Program().m_networks[0].GetTop() + 20});
    Key(Qt::Key_Down);
    EXPECT_EQ(Program().m_currentNetwork, 1);
    EXPECT_EQ(Program().m_networks[1].m_selected, 1);
    Key(Qt::Key_Up);
    EXPECT_EQ(Program().m_currentNetwork, 0);
    // Select all, then Delete: every network goes.
    ASSERT_TRUE(Run(CFBDView::kSelectAll));
    Key(Qt::Key_Delete);
    EXPECT_EQ(NetworkCount(), 0);
}

TEST_F(FbdViewEditing, RightClickEndsAToolAndThenShowsMenu245) {
    Fill({"LD X000", "OUT Y000"});
    view->SetPlacementTool(kToolY);
    Settle();
    // No popup handler is set yet, since with a tool in hand the right click has to end the tool
    // and not open the menu.
    QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, At({400, 300}));
    EXPECT_EQ(view->Controller().ToolCode(), 0);
    EXPECT_EQ(view->CursorResource(), 0);
    QStringList texts;
    bool seen = false;
    // The handler is set before the second click, because an open menu can hold up the click until
    // it closes. For the same reason the handler closes the menu itself.
    WhenPopup(
        [&](QMenu& menu) {
            // The actions carry their command numbers as object names, so the check doesn't depend
            // on the language. Joining them into one string checks their order too.
            for (QAction* action : menu.actions())
                if (!action->isSeparator()) texts << action->objectName();
            SaveScreenshot(menu, QStringLiteral("fbd_context_menu"));
            menu.close();
        },
        &seen);
    QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, At({400, 300}));
    EXPECT_TRUE(WaitFor([&] { return seen; }));
    EXPECT_EQ(texts.join(QLatin1Char(',')),
              QStringLiteral("57643,32796,33009,57635,57634,57637,32742,32741,33001,32845,32893,33002"));
}

TEST_F(FbdViewEditing, TwentyEditsGiveSeventeenUndosAndRedoRestoresTheBytes) {
    for (int i = 0; i < 20; ++i)
        ASSERT_NE(Place(kToolX, BelowAll()), nullptr) << i;
    ASSERT_EQ(NetworkCount(), 20);
    const std::string twenty = BlockBytes(Program());
    int undos = 0;
    // The limit of 40 ends the loop if undo should never report that nothing is left.
    while (undos < 40 && Run(CFBDView::kUndo))
        ++undos;
    // The history keeps 17 steps. Of 20 placements the first three can no longer be undone, so 20
    // - 17 = 3 networks remain.
    EXPECT_EQ(undos, 17);
    EXPECT_EQ(NetworkCount(), 3);
    const std::string three = BlockBytes(Program());
    // One step forward and one back must meet the same bytes, so redo and undo are exact opposites
    // here.
    ASSERT_TRUE(Run(CFBDView::kRedo));
    ASSERT_TRUE(Run(CFBDView::kUndo));
    EXPECT_EQ(BlockBytes(Program()), three);
    int redos = 0;
    while (redos < 40 && Run(CFBDView::kRedo))
        ++redos;
    EXPECT_EQ(redos, 17);
    // After 17 redos the program must match byte for byte what it was before the first undo, not
    // just in the number of networks.
    EXPECT_EQ(BlockBytes(Program()), twenty);
}

TEST_F(FbdViewEditing, PastedTwiceIntoAnotherProgramGivesIndependentCopies) {
    Fill({"LD X000", "MOV K1 D0"});
    ASSERT_TRUE(Run(CFBDView::kSelectAll));
    ASSERT_TRUE(Run(CFBDView::kCopy));
    // The name is set before the command, which takes it for the new program.
    window.insertName = "second";
    ASSERT_TRUE(window.RunCommand(FrameCommand::InsertProgram));
    DeliverPostedEvents();
    // The view is looked up again, since the inserted program is now the one being edited and
    // Program() has to lead to it.
    view = window.findChild<CFBDView*>();
    ASSERT_NE(view, nullptr);
    CFBDProgram& other = Program();
    ASSERT_EQ(other.m_networks.size(), 0u);
    ASSERT_TRUE(Run(CFBDView::kPaste));
    ASSERT_TRUE(Run(CFBDView::kPaste));
    ASSERT_EQ(other.m_networks.size(), 2u);
    CElement* firstMov = other.m_networks[0].m_elements.back().get();
    CElement* secondMov = other.m_networks[1].m_elements.back().get();
    ASSERT_NE(firstMov, secondMov);
    // Changing the first copy must leave K1 in the second, which shows that two pastes share no
    // element.
    firstMov->SetRoleOperand("K7", 0);
    EXPECT_EQ(secondMov->GetRoleOperand(0), "K1");
}

TEST_F(FbdViewEditing, CompiledWithF4SavedAndReopenedUnchanged) {
    CElement* x = Place(kToolX, {120, 30});
    CElement* y = Place(kToolY, BelowAll());
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    ClickAt(x->GetOutputPoint());
    ClickAt(y->GetInputPoint());
    ASSERT_EQ(NetworkCount(), 1);
    QTest::keyClick(view, Qt::Key_F4);
    DeliverPostedEvents();
    EXPECT_TRUE(ui.shown.empty()) << (ui.shown.empty() ? "" : ui.shown.front());
    // Steps exist once the program has compiled, so this shows that F4 reached the compile
    // command.
    ASSERT_FALSE(Program().m_steps.empty());
    EXPECT_EQ(Program().m_networks[0].m_compiled, 1);
    // The bytes are taken after compiling, so the compiled state has to survive saving as well.
    const std::string bytes = BlockBytes(Program());
    const std::string path = dir.File("fbd.zrc");
    // File names are queued before their commands, because each file dialog is answered while its
    // command runs.
    ui.saveFiles.push_back(path);
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileSaveAs));
    ui.openFiles.push_back(path);
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileOpen));
    DeliverPostedEvents();
    // The document is fetched after opening, as a pointer from before could belong to the project
    // that was replaced.
    ProjectDocument* doc = window.Frame().GetProjectDoc();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->programs.size(), 2u);
    // Program 0 is the ladder program, so the FBD one is at index 1. The cast also checks that it
    // came back as an FBD program.
    auto* reopened = dynamic_cast<CFBDProgram*>(doc->programs[1].program.get());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(BlockBytes(*reopened), bytes);
}

TEST_F(FbdViewEditing, CompileErrorScrollsToTheFailingBlockAndShowsItsText) {
    // A MOV with no input and unset operands can't be compiled. The twelve contacts below it make
    // the program long enough to scroll it out of sight.
    Place(kToolMov, {120, 30});
    for (int i = 0; i < 12; ++i)
        Place(kToolX, BelowAll());
    // Scrolling to the end first means that a final position of 0 can come from nothing but the
    // jump to the error.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    QTest::keyClick(view, Qt::Key_F4);
    DeliverPostedEvents();
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back(), Program().m_errorText);
    EXPECT_EQ(Program().m_currentNetwork, 0);
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
    SaveScreenshot(window, QStringLiteral("fbd_compile_error"));
}

TEST_F(FbdViewEditing, ShowCursorScrollsToTheCurrentElement) {
    std::vector<std::string> lines;
    for (int i = 0; i < 30; ++i) {
        lines.push_back("LD X" + std::to_string(i % 8));
        lines.push_back("OUT Y" + std::to_string(i % 8));
    }
    Fill(lines);
    // The current network and element are set directly, without a click, so the view hasn't yet
    // scrolled to them.
    Program().m_currentNetwork = 25;
    Program().m_currentElement = 0;
    view->OnShowCursor();
    Settle();
    EXPECT_GT(view->verticalScrollBar()->value(), 0);
    EXPECT_EQ(Program().m_networks[25].m_elements[0]->m_selected, 1);
}

TEST_F(FbdViewEditing, ClosingTheFrameKeepsTheProjectAndTheNextViewStartsClean) {
    ASSERT_NE(Place(kToolX, {120, 30}), nullptr);
    EXPECT_TRUE(view->Controller().CanUndo());
    // Insert mode is switched on so that the pane text checked at the end shows a reset and not a
    // state that never changed.
    Key(Qt::Key_Insert);
    QWidget* child = view->parentWidget();
    // The view may sit inside other widgets, so the parents are climbed until the window that
    // holds the editor is found.
    while (child && !child->inherits("QMdiSubWindow"))
        child = child->parentWidget();
    ASSERT_NE(child, nullptr);
    child->close();
    DeliverPostedEvents();
    EXPECT_NE(window.Frame().GetProjectDoc(), nullptr);
    // Closing destroys the view, so the old pointer is dead from here until it is set again below.
    EXPECT_EQ(window.findChild<CFBDView*>(), nullptr);
    window.Frame().ShowEditor(ViewKind::FBD);
    DeliverPostedEvents();
    view = window.findChild<CFBDView*>();
    ASSERT_NE(view, nullptr);
    // The undo history ends with the view while the placed network lives on in the program, as the
    // last check shows.
    EXPECT_FALSE(view->Controller().CanUndo());
    EXPECT_EQ(window.StatusPaneText(5), ToQString(ResourceString(62768)));
    EXPECT_EQ(NetworkCount(), 1);
}

TEST_F(FbdViewEditing, LineCommentCommandAddsACommentThroughDialog149) {
    Fill({"LD X000", "OUT Y000", "LD X001", "OUT Y001"});
    // Without a current network the command only says so.
    Program().m_currentNetwork = -1;
    Program().ClearSelection();
    ASSERT_TRUE(Run(CFBDView::kLineCommentMenu));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown.front(), ResourceString(62873));

    ClickAt({5, Program().m_networks[1].GetTop() + 20});
    bool seen = false;
    // The handler has to be in place before the command runs, since a modal dialog holds the
    // command until it is closed.
    WhenModal<CBlockCommentDlg>(
        [](CBlockCommentDlg& dialog) {
            // The edit is found by its object name, which is its control number written as text.
            auto* edit = dialog.findChild<QLineEdit*>(QString::number(dialog.EditId()));
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(dialog.windowTitle(), ToQString(ResourceString(CFBDView::kLineCommentTitle)));
            // The spaces at both ends are there to be removed: the stored comment reads Second
            // network, with the inner space kept.
            edit->setText(QStringLiteral("  Second network  "));
            dialog.accept();
        },
        &seen);
    ASSERT_TRUE(Run(CFBDView::kLineCommentMenu));
    EXPECT_TRUE(seen);
    ASSERT_EQ(Program().m_networks[1].m_lineComments.size(), 1u);
    EXPECT_EQ(Program().m_networks[1].m_lineComments[0].GetText(), "Second network");
    EXPECT_EQ(Program().m_networks[1].m_compiled, 0);
}

TEST_F(FbdViewEditing, FindRequestSelectsTheDeviceAndReportsTheEnd) {
    Fill({"LD X000", "OUT Y000", "LD X001", "OUT Y001", "LD X002", "OUT Y002"});
    // The search ignores case: y001 finds Y001.
    view->SendFind({1, "y001"});
    Settle();
    EXPECT_EQ(Program().m_currentNetwork, 1);
    // The index is checked first, because -1 turned into size_t would read far outside the list.
    ASSERT_GE(Program().m_currentElement, 0);
    EXPECT_EQ(Program().m_networks[1].m_elements[size_t(Program().m_currentElement)]->m_mnemonic, "Y001");
    EXPECT_TRUE(ui.shown.empty());
    // The second search goes on from the element just found. No other Y001 follows, so the end is
    // reported and the current network stays where it was.
    view->SendFind({1, "Y001"});
    Settle();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown.front(), ResourceString(61484));
    EXPECT_EQ(Program().m_currentNetwork, 1);
}

} // namespace
} // namespace qv::test

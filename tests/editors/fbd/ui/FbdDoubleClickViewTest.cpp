// Double clicks on the real FBD view: each element kind opens its dialog,
// OK writes back with one undo snapshot, Cancel, Control, INV and END change
// nothing, and an edit survives saving and reading the program block.
#include "FbdDialogInput.h"
#include "FbdViewFixture.h"

#include "controls/ui/CEditListCtrl.h"
#include "core/file/CScrambledFile.h"
#include "core/file/ElementRecordIO.h"
#include "core/services/ResourceStrings.h"
#include "document/CDeviceCommentStore.h"
#include "document/MessageText.h"
#include "document/ReplaceSeries.h"
#include "document/ReplaceTarget.h"
#include "editors/fbd/ui/CFBDBlockDlg.h"
#include "editors/fbd/ui/CFBDInputDlg.h"
#include "editors/fbd/ui/CFBDIoDlg.h"
#include "editors/fbd/ui/CFBDLabelDlg.h"
#include "editors/fbd/ui/CFBDPinCountDlg.h"
#include "editors/fbd/ui/CFBDPointerDlg.h"
#include "editors/ladder/ReplaceAllReport.h"
#include "editors/ladder/ui/CBlockCommentDlg.h"
#include "platform/File.h"
#include "platform/DialogData.h"
#include "platform/qt/QtControls.h"
#include "support/ui/WaitFor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qv::test {
namespace {

// Drives the FBD view with real mouse clicks on a small program built from instruction text, then
// reads the outcome from the program's elements, usage counts and undo state. Find picks an
// element by type code, and DoubleClick aims at its box and lets posted events run. The dialogs
// are modal, so a test hands its handler to WhenModal first and double clicks afterwards; the
// handler types, clicks OK or Cancel and so lets the double click return. BlockBytes gives the
// program in its saved form, for reloading it and for showing that nothing changed.
class FbdDoubleClick : public FbdViewWindow {
protected:
    // Returns the first match in network order, or nullptr, so a test's program should hold one
    // element of the kind it looks for. The network keeps ownership of the element.
    CElement* Find(int32_t code) {
        for (CFBDNetwork& network : Program().m_networks)
            for (auto& e : network.m_elements)
                if (e->m_typeCode == code) return e.get();
        return nullptr;
    }
    // On the box's title, where the first click opens no operand edit.
    void DoubleClick(const CElement* e, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const Point title{(e->m_boxRect.left + e->m_boxRect.right) / 2, e->m_boxRect.top + 4};
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, modifiers, At(title));
        // Work the view posted during the click runs here, so the checks after the call see its
        // result.
        DeliverPostedEvents();
    }
    // Sends key by key, so the edit's own filter sees each character; the selection makes the
    // first key replace the old text.
    static void TypeCombo(QDialog& dialog, int id, const QString& text) {
        QLineEdit* edit = FindControl<QComboBox>(dialog, id)->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    static void Ok(QDialog& dialog) {
        QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
    }
    // The writer goes through the scrambling layer into memory, so this is the byte form the
    // reader takes back. Comparing two results shows a change in whatever the program writes, not
    // just in the fields a test names.
    std::string BlockBytes() {
        CMemFile memory;
        CScrambledFile file(memory);
        ElementRecordWriter writer(file);
        Program().Write(writer);
        return memory.Data();
    }
};

TEST_F(FbdDoubleClick, InputNumberChangeCountsInOctalAndSurvivesReload) {
    Fill({"LD X010", "OUT Y000"});
    CElement* x = Find(70000);
    ASSERT_NE(x, nullptr);
    // The usage table is indexed by the value of the octal number: X010 is 1*8 + 0 = 8, and X020
    // below is 2*8 + 0 = 16.
    ASSERT_EQ(Program().m_xUsage[8], 1);
    bool seen = false;
    WhenModal<CFBDInputDlg>(
        [](CFBDInputDlg& d) {
            TypeCombo(d, CFBDInputDlg::kComboId, "X020");
            // Form 1 is the pulse contact: it sets IsPulse and adds the P to the mnemonic, so X020
            // is stored as X020P.
            ClickRadio(FindControl<QRadioButton>(d, CFBDInputDlg::kContactFormId + 1));
            Ok(d);
        },
        &seen);
    DoubleClick(x);
    ASSERT_TRUE(seen);
    EXPECT_EQ(x->m_mnemonic, "X020P");
    EXPECT_EQ(x->IsPulse(), 1);
    // The old number has to be released as well as the new one counted, or X010 would still pass
    // for used.
    EXPECT_EQ(Program().m_xUsage[8], 0);
    EXPECT_EQ(Program().m_xUsage[16], 1);
    EXPECT_TRUE(view->Controller().CanUndo());
    // Saved and read back, the edit stays.
    const std::string bytes = BlockBytes();
    CMemFile memory(bytes);
    CScrambledFile file(memory);
    ElementRecordReader reader(file);
    CFBDProgram reread;
    ASSERT_EQ(reread.Read(reader), 1);
    EXPECT_EQ(reread.m_networks[0].m_elements[0]->m_mnemonic, "X020P");
}

TEST_F(FbdDoubleClick, CancelControlAndEndChangeNothing) {
    Fill({"LD X000", "OUT Y001", "END"});
    CElement* y = Find(70001);
    ASSERT_NE(y, nullptr);
    const std::string before = BlockBytes();
    // Cancel after typing asks first; No drops what was typed.
    ui.answers = {MsgBox::IdNo};
    WhenModal<CFBDIoDlg>([](CFBDIoDlg& d) {
        TypeCombo(d, CFBDIoDlg::kComboId, "Y007");
        QTest::mouseClick(FindControl<QPushButton>(d, kIdCancel), Qt::LeftButton);
    });
    DoubleClick(y);
    EXPECT_EQ(ui.shown, std::vector<std::string>{SaveChangesQuestion()});
    EXPECT_EQ(y->m_mnemonic, "Y001");
    EXPECT_FALSE(view->Controller().CanUndo());
    // Any dialog that opens is noted and closed, while it runs (the watch
    // ends with the test) or once the double click is over.
    bool seen = false;
    const auto note = [&seen] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            seen = true;
            dialog->reject();
        }
    };
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, note);
    // A modal dialog would keep DoubleClick from returning, so the timer has to close it from
    // inside its event loop; without it an unwanted dialog would hang the test instead of failing
    // it.
    watch.start(10);
    DoubleClick(y, Qt::ControlModifier);
    note();
    EXPECT_FALSE(seen);
    CElement* end = Find(70021);
    ASSERT_NE(end, nullptr);
    DoubleClick(end);
    note();
    EXPECT_FALSE(seen);
    // The bytes from before the cancelled edit cover the three attempts together: the cancelled
    // OUT, the Control click and the END.
    EXPECT_EQ(BlockBytes(), before);
}

TEST_F(FbdDoubleClick, BlockDialogWritesFormsAndOperands) {
    Fill({"LD X000", "MOV K1 D0"});
    CElement* mov = Find(12);
    ASSERT_NE(mov, nullptr);
    bool seen = false;
    WhenModal<CFBDBlockDlg>(
        [](CFBDBlockDlg& d) {
            QTest::mouseClick(FindControl<QCheckBox>(d, CFBDBlockDlg::kPulseId), Qt::LeftButton);
            // Role 100 is the row of MOV's output operand, and column 2 holds the text that OK
            // writes back: D0 becomes D10 while K1 stays.
            d.PinList()->SetItemText(d.RowOfRole(100), 2, "D10");
            Ok(d);
        },
        &seen);
    DoubleClick(mov);
    ASSERT_TRUE(seen);
    EXPECT_EQ(mov->m_mnemonic, "MOVP");
    EXPECT_EQ(mov->m_input1, "K1");
    EXPECT_EQ(mov->m_output1, "D10");
    // The edit clears the compiled mark of its network, since what was compiled no longer matches
    // the block.
    EXPECT_EQ(Program().m_networks[0].m_compiled, 0);
    view->Controller().OnEditUndo();
    // The element is looked up again, so the check does not depend on mov still pointing to a live
    // object after the undo.
    EXPECT_EQ(Find(12)->m_mnemonic, "MOV");
}

TEST_F(FbdDoubleClick, LoweringTheInputsOfAnOrSplitsTheNetwork) {
    Fill({"LD X000", "OR X001", "OR X002", "OUT Y000"});
    CElement* gate = Find(70007);
    ASSERT_NE(gate, nullptr);
    // The stored pin count is one less than the number of inputs: three ORed contacts give 2 here
    // and 3 in the dialog. Typing 2 therefore stores 1.
    ASSERT_EQ(gate->GetInputPinCount(), 2);
    WhenModal<CFBDPinCountDlg>([](CFBDPinCountDlg& d) {
        QLineEdit* edit = FindControl<QLineEdit>(d, CFBDPinCountDlg::kCountEditId);
        EXPECT_EQ(edit->text(), "3");
        edit->selectAll();
        QTest::keyClicks(edit, "2");
        Ok(d);
    });
    DoubleClick(gate);
    EXPECT_EQ(gate->GetInputPinCount(), 1);
    // The gate has lost an input, and what is no longer joined to it must not stay in the same
    // network, so one network becomes two.
    EXPECT_EQ(Program().m_networks.size(), 2u);
}

TEST_F(FbdDoubleClick, LineCommentLabelAndPointer) {
    Fill({"LD X000", "CJ P12", "P12", "LD X001", "OUT Y000", "I101", "LD X002", "OUT Y001"});
    CElement* label = Find(70022);
    CElement* pointer = Find(70023);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(pointer, nullptr);
    WhenModal<CFBDLabelDlg>([](CFBDLabelDlg& d) {
        TypeCombo(d, CFBDLabelDlg::kComboId, "P20");
        Ok(d);
    });
    DoubleClick(label);
    EXPECT_EQ(label->m_mnemonic, "P20");
    EXPECT_EQ(Program().m_pUsage[20], 1);
    WhenModal<CFBDPointerDlg>([](CFBDPointerDlg& d) {
        EXPECT_EQ(FindControl<QComboBox>(d, CFBDPointerDlg::kComboId)->currentIndex(), 17);
        // The number is padded to three digits on OK, so I5 is stored as I005; the label above
        // keeps P20 as typed.
        TypeCombo(d, CFBDPointerDlg::kComboId, "I5");
        Ok(d);
    });
    DoubleClick(pointer);
    EXPECT_EQ(pointer->m_mnemonic, "I005");

    // A line comment above the first network, shown with the comments.
    CLineComment comment;
    comment.SetText("first");
    Program().m_networks[0].m_lineComments.push_back(comment);
    Program().m_commentsShown = 1;
    Program().m_lineCommentsShown = 1;
    // The comment was put into the program behind the view's back. Attaching again and repainting
    // come before m_x and m_y are read, because the click below relies on the comment's position
    // on screen.
    view->AttachProgram();
    DeliverPostedEvents();
    view->viewport()->repaint();
    const CLineComment& shown = Program().m_networks[0].m_lineComments[0];
    bool seen = false;
    WhenModal<CBlockCommentDlg>(
        [](CBlockCommentDlg& d) {
            auto* edit = FindControl<QLineEdit>(d, CBlockCommentDlg::kIdComment);
            EXPECT_EQ(edit->text(), "first");
            edit->selectAll();
            // The blanks at both ends are dropped on OK, so the stored text is just the word.
            QTest::keyClicks(edit, "  renamed  ");
            Ok(d);
        },
        &seen);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, At({shown.m_x + 4, shown.m_y + 4}));
    EXPECT_TRUE(WaitFor([&] { return seen; }));
    EXPECT_EQ(Program().m_networks[0].m_lineComments[0].GetText(), "renamed");
}

TEST_F(FbdDoubleClick, CoilFormAndCommentOfAnM) {
    Fill({"LD X000", "OUT M5"});
    CElement* m = Find(70002);
    ASSERT_NE(m, nullptr);
    WhenModal<CFBDIoDlg>([](CFBDIoDlg& d) {
        EXPECT_EQ(FindControl<QComboBox>(d, CFBDIoDlg::kComboId)->currentText(), "M5");
        // Coil form 1 is the inverted coil. It is kept in m_invertedCoil and leaves the mnemonic
        // at M5, unlike the pulse form of an input.
        ClickRadio(FindControl<QRadioButton>(d, CFBDDeviceDlg::kCoilFormId + 1));
        auto* comment = FindControl<QPlainTextEdit>(d, CFBDDeviceDlg::kCommentEditId);
        EXPECT_TRUE(comment->isEnabled());
        QTest::keyClicks(comment, "pump");
        Ok(d);
    });
    DoubleClick(m);
    EXPECT_EQ(m->m_invertedCoil, 1);
    EXPECT_EQ(m->GetComment(), "pump");
    EXPECT_EQ(m->m_mnemonic, "M5");
}

// Switching the simulation on or off lays the program out again.
TEST_F(FbdDoubleClick, SimulationSwitchLaysTheProgramOut) {
    Fill({"LD X000", "OUT Y000", "LD X001", "OUT Y001"});
    const int32_t secondTop = Program().m_networks[1].GetTop();
    // Moves the second network out of place by hand, so that getting its old top back proves that
    // a layout ran.
    Program().m_networks[1].SetTop(5000);
    view->OnSimulationSwitched();
    EXPECT_EQ(Program().m_networks[1].GetTop(), secondTop);
}

// The replace dialog's request reaches the view: the project's comment
// moves with the device in a replace of all programs, which reports the
// places it changed; a replace in the program ends with its message.
TEST_F(FbdDoubleClick, ReplaceRequestsReachTheView) {
    Fill({"LD X000", "MOV D0 D2"});
    CElement* mov = Find(12);
    ASSERT_NE(mov, nullptr);
    ProjectDocument* doc = window.Frame().GetProjectDoc();
    ASSERT_NE(doc, nullptr);
    doc->GetDeviceComments().SetComment("D0", "count");
    // With KeepComments the comment leaves D0 and goes to D5, so afterwards D0 has none.
    view->SendReplace(ReplaceRequest{1, "D0", "D5"}, ReplaceParam::All | ReplaceParam::KeepComments);
    EXPECT_EQ(mov->m_input1, "D5");
    EXPECT_EQ(doc->GetDeviceComments().GetComment("D5"), "count");
    EXPECT_EQ(doc->GetDeviceComments().GetComment("D0"), "");
    ASSERT_EQ(ui.shown.size(), 1u);
    // D0 stands in one place, MOV's first operand, so the report names the active program with a
    // count of 1.
    EXPECT_EQ(ui.shown[0],
              FormatMessageText(ReplaceAllText::Changed,
                                FormatMessageArgs(ReplaceAllText::ProgramPlaces,
                                                  {doc->programs[size_t(doc->activeProgramIndex)].name, 1})));
    view->SendReplace(ReplaceRequest{1, "D2", "D9"}, ReplaceParam::InProgram);
    EXPECT_EQ(mov->m_output1, "D9");
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[1], ResourceString(63035));
}

} // namespace
} // namespace qv::test

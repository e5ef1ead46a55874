// The network's dialogs that edit project data, closed by Escape, the
// title bar's close button or the Cancel button: with changes they ask whether to save them
// (Yes takes them as OK, No drops them, Cancel stays with every change in
// place); without changes they close at once, saying nothing.
#include "../NetworkTestNodes.h"
#include "NodeDialogInput.h"
#include "canopen/ui/CAutoSdoDlg.h"
#include "canopen/ui/CCanMasterDlg.h"
#include "canopen/ui/CCobIdDlg.h"
#include "canopen/ui/CEditSdoDlg.h"
#include "canopen/ui/CErrorControlDlg.h"
#include "canopen/ui/CHeartbeatDlg.h"
#include "canopen/ui/CModifyDeviceDlg.h"
#include "canopen/ui/CNodePdoDlg.h"
#include "canopen/ui/CPdoMapDlg.h"
#include "canopen/ui/CPdoMapEditDlg.h"
#include "canopen/ui/CPdoPropDlg.h"
#include "canopen/ui/EditKeepingDialog.h"
#include "core/services/ResourceStrings.h"
#include "platform/DialogData.h"
#include "support/ScriptedUiServices.h"

#include <QComboBox>

#include <functional>
#include <memory>

namespace qv::test {
namespace {

// A dialog opened over its data, one change as the user makes it, and
// whether OK took that change.
struct EditedDialog {
    // Owns the dialog. Both functions below hold a plain pointer to the same object, so they may
    // be called only while this member lives; moving the struct leaves the object where it is.
    std::unique_ptr<EditKeepingDialog> dialog;
    std::function<void()> edit;
    // Mostly reads the members that OK writes, not the fields on screen, so it stays true to what
    // a caller of the dialog would get after the window has closed.
    std::function<bool()> taken;
};

// A named way to open one dialog. Each call of open builds a new dialog with its starting data, so
// no run sees the changes of another.
struct DialogCase {
    const char* name;
    std::function<EditedDialog(const std::vector<CNetworkNode>&)> open;
};

// Master 1 and slaves 2 and 3; slave 2 holds RxPDO 1 on its predefined
// COB-ID with one mapped byte, and two automatic SDOs.
std::vector<CNetworkNode> DialogNetwork() {
    auto nodes = TestNetwork(1, {2, 3});
    // A reference into the vector, valid because no node is added after this point. Index 1 is
    // slave 2, as the master comes first.
    EdsDevice& eds = nodes[1].eds;
    eds.productName = "IO Module";
    eds.pdoObjects = {OfferedPdo(0x1400, 0x200)};
    eds.mappableObjects = {{0x6200, 1, "rw", "Write output", 1, 8}};
    // The COB-ID is the offered base plus the node number: 0x200 + 2 = 0x202.
    eds.nodePdos = {ConfiguredPdo(0x1400, 0x202)};
    eds.nodePdos[0].mapping = {{0x6200, 1, "Write output", 0, 1}};
    eds.nodePdos[0].mappedLength = 1;
    // The data is stored most significant byte first: "03E8" is 1000, which the entry editor shows
    // as "E8 03". Two entries are needed so that deleting one leaves a list of one.
    nodes[1].autoSdos = {{"1017", "00", 2, "03E8"}, {"2000", "01", 1, "05"}};
    return nodes;
}

// Builds the table both looping tests run through. Every entry follows the same steps: create the
// dialog, fill its public members before it is shown, then return it with an edit that makes one
// valid change and a check that is false until that change is taken.
std::vector<DialogCase> DialogCases() {
    using Nodes = std::vector<CNetworkNode>;
    return {
        {"master configuration",
         [](const Nodes& nodes) {
             // The plain pointer is kept for the two functions; ownership passes to the unique_ptr
             // in the returned struct.
             auto* d = new CCanMasterDlg(nodes);
             d->settings = MasterSettingsOf(nodes[0]);
             return EditedDialog{std::unique_ptr<EditKeepingDialog>(d),
                                 [d] { Retype(EditOf(*d, CCanMasterDlg::kHeartbeatId), "500"); },
                                 [d] { return d->settings.heartbeatTime == 500; }};
         }},
        {"node configuration, its name",
         [](const Nodes& nodes) {
             auto* d = new CNodePdoDlg(nodes, 1);
             d->configuration = NodeConfigurationOf(nodes, 1);
             return EditedDialog{std::unique_ptr<EditKeepingDialog>(d),
                                 [d] { Retype(EditOf(*d, CNodePdoDlg::kNameId), "Valve block"); },
                                 [d] { return d->configuration.name == "Valve block"; }};
         }},
        // A change made in a dialog opened from it shows in none of its
        // fields.
        {"node configuration, its error control",
         [](const Nodes& nodes) {
             auto* d = new CNodePdoDlg(nodes, 1);
             d->configuration = NodeConfigurationOf(nodes, 1);
             return EditedDialog{std::unique_ptr<EditKeepingDialog>(d),
                                 [d] {
                                     // The inner editor runs within the button click below, so its
                                     // handler is set first. Its OK hands 500 back to the outer
                                     // dialog, which must then count as changed although none of
                                     // its own fields was typed in.
                                     WhenDialog(CErrorControlDlg::kIdd, [](QDialog* editor) {
                                         Retype(EditOf(*editor, CErrorControlDlg::kMasterTimeoutId), "500");
                                         ClickOk(*editor);
                                     });
                                     ClickButton(*d, CNodePdoDlg::kErrorControlId);
                                 },
                                 [d] { return d->configuration.errorControl.monitorTime == 500; }};
         }},
        {"error control",
         [](const Nodes& nodes) {
             auto* d = new CErrorControlDlg(nodes, 1);
             // None of the four starting values is 250, so the check cannot pass before the edit
             // is taken.
             d->settings = {300, 200, 0, 0};
             return EditedDialog{std::unique_ptr<EditKeepingDialog>(d),
                                 [d] { Retype(EditOf(*d, CErrorControlDlg::kProducerTimeId), "250"); },
                                 [d] { return d->settings.heartbeatTime == 250; }};
         }},
        {"heartbeat consumer",
         [](const Nodes&) {
             auto* d = new CHeartbeatDlg;
             d->monitorTime = 300;
             d->producerTime = 200;
             return EditedDialog{std::unique_ptr<EditKeepingDialog>(d),
                                 [d] { Retype(EditOf(*d, CHeartbeatDlg::kMonitorTimeId), "450"); },
                                 [d] { return d->monitorTime == 450; }};
         }},
        {"PDO properties",
         [](const Nodes&) {
             auto* d = new CPdoPropDlg;
             d->cobIdText = "181";
             return EditedDialog{std::unique_ptr<EditKeepingDialog>(d),
                                 [d] { Retype(EditOf(*d, CPdoPropDlg::kEventTimerId), "250"); },
                                 [d] { return d->eventTimer == 250; }};
         }},
        {"PDO mapping",
         [](const Nodes& nodes) {
             auto* d = new CPdoMapEditDlg(nodes[1].eds.mappableObjects, "Rx");
             d->entries = nodes[1].eds.nodePdos[0].mapping;
             // Set along with the entries: the one mapping from the network covers one byte.
             d->mappedLength = 1;
             return EditedDialog{std::unique_ptr<EditKeepingDialog>(d),
                                 [d] {
                                     // The row is selected before Delete is pressed. It is the
                                     // only mapping, so the list ends up empty.
                                     ClickRow(ListOf(*d, CPdoMapEditDlg::kEntryListId), 0);
                                     ClickButton(*d, CPdoMapEditDlg::kDeleteId);
                                 },
                                 [d] { return d->entries.empty(); }};
         }},
        {"automatic SDOs",
         [](const Nodes& nodes) {
             auto* d = new CAutoSdoDlg;
             d->entries = nodes[1].autoSdos;
             return EditedDialog{std::unique_ptr<EditKeepingDialog>(d),
                                 [d] {
                                     // Delete ignores a click without a selected row, so the row
                                     // comes first. One of the two entries remains.
                                     ClickRow(ListOf(*d, CAutoSdoDlg::kListId), 0);
                                     ClickButton(*d, CAutoSdoDlg::kDeleteId);
                                 },
                                 [d] { return d->entries.size() == 1; }};
         }},
        {"automatic SDO entry",
         [](const Nodes&) {
             auto* d = new CEditSdoDlg;
             // A complete, valid entry, with one data byte for length 1, so that only the
             // sub-index changes and OK has nothing to refuse when the answer is Yes.
             d->index = "2000";
             d->subIndex = "01";
             d->length = 1;
             d->data = "05";
             return EditedDialog{std::unique_ptr<EditKeepingDialog>(d),
                                 [d] { Retype(EditOf(*d, CEditSdoDlg::kSubIndexId), "2"); },
                                 [d] { return d->subIndex == "2"; }};
         }},
        {"PDO placement",
         [](const Nodes& nodes) {
             auto* d = new CPdoMapDlg(nodes);
             return EditedDialog{std::unique_ptr<EditKeepingDialog>(d),
                                 [d] {
                                     // Placing the one available PDO fills the mapped list from no
                                     // rows to one. The check reads that list, since this dialog
                                     // is given no data member to compare.
                                     ClickRow(ListOf(*d, CPdoMapDlg::kAvailableId), 0);
                                     ClickButton(*d, CPdoMapDlg::kPlaceId);
                                 },
                                 [d] { return ListOf(*d, CPdoMapDlg::kMappedId)->rowCount() == 1; }};
         }},
        {"modify device",
         [](const Nodes&) {
             // Static, so the entries outlive this function and any dialog that goes on using
             // them.
             static const std::vector<EdsCatalogueEntry> catalogue = {
                 {"a.eds", 0, "", "Test Vendor", "IO Module"},
                 {"b.eds", 1, "", "Test Vendor", "Valve Block"}};
             auto* d = new CModifyDeviceDlg(catalogue, "IO Module");
             return EditedDialog{std::unique_ptr<EditKeepingDialog>(d),
                                 [d] {
                                     // The dialog opens on "IO Module", entry 0, and one press of
                                     // Down moves to "Valve Block", entry 1.
                                     auto* combo = FindControl<QComboBox>(*d, CModifyDeviceDlg::kIdDevice);
                                     combo->setFocus();
                                     QTest::keyClick(combo, Qt::Key_Down);
                                 },
                                 [d] { return d->ChosenIndex() == 1; }};
         }},
        {"COB-ID change",
         [](const Nodes& nodes) {
             auto* d = new CCobIdDlg(nodes, 1);
             // The starting number matches slave 2. The 20 typed later is used by no node of this
             // network, whose numbers are 1, 2 and 3.
             d->nodeId = 2;
             d->pdos = nodes[1].eds.nodePdos;
             return EditedDialog{std::unique_ptr<EditKeepingDialog>(d),
                                 [d] { Retype(EditOf(*d, CCobIdDlg::kNodeIdId), "20"); },
                                 [d] { return d->nodeId == 20; }};
         }},
    };
}

enum class Closing { Escape, CloseButton, CancelButton };

// The names begin with a space because they are appended to the case name in the trace. The return
// after the switch covers a value outside the enumeration.
const char* ClosingName(Closing closing) {
    switch (closing) {
    case Closing::Escape:
        return " Escape";
    case Closing::CloseButton:
        return " close button";
    case Closing::CancelButton:
        return " Cancel button";
    }
    return "";
}

// Escape is sent to the dialog itself, not to one of its fields. QWidget::close() delivers a close
// event, as the title bar's button does, so the three ways enter the dialog by different routes.
void Close(QDialog& dialog, Closing closing) {
    if (closing == Closing::Escape)
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else if (closing == Closing::CloseButton)
        dialog.close();
    else
        ClickButton(dialog, kIdCancel);
}

// Guards against a dialog that takes its own loading for a change. Filling and formatting the
// fields on opening must not count as an edit, or the question would appear here.
TEST(DialogClosing, AnUnchangedDialogClosesAtOnceSayingNothing) {
    // Declared before the loops so that the nodes outlive every dialog opened over them.
    const auto nodes = DialogNetwork();
    for (const DialogCase& c : DialogCases()) {
        for (const Closing closing : {Closing::Escape, Closing::CloseButton, Closing::CancelButton}) {
            SCOPED_TRACE(std::string(c.name) + ClosingName(closing));
            // Created before the dialog and destroyed after it, so that messages are recorded for
            // the dialog's whole life, and new for each run so that the list starts empty.
            ScriptedUiServices ui;
            EditedDialog open = c.open(nodes);
            ShowDialog(*open.dialog);
            Close(*open.dialog, closing);
            EXPECT_FALSE(open.dialog->isVisible());
            EXPECT_EQ(open.dialog->result(), QDialog::Rejected);
            EXPECT_TRUE(ui.shown.empty());
        }
    }
}

// Every dialog and every way of closing is run twice: once with Cancel followed by No on the same
// dialog, and once with Yes on a new one.
TEST(DialogClosing, AChangedDialogAsksAndKeepsDropsOrStaysWithTheChanges) {
    const auto nodes = DialogNetwork();
    const std::string question = SaveChangesQuestion();
    for (const DialogCase& c : DialogCases()) {
        for (const Closing closing : {Closing::Escape, Closing::CloseButton, Closing::CancelButton}) {
            SCOPED_TRACE(std::string(c.name) + ClosingName(closing));
            // Cancel stays with the change, then No drops it.
            {
                ScriptedUiServices ui;
                EditedDialog open = c.open(nodes);
                ShowDialog(*open.dialog);
                open.edit();
                // Drops whatever the edit itself may have brought up, so the lists compared below
                // hold only what closing shows.
                ui.shown.clear();
                // Queued before closing, because the question is asked and answered within the
                // call to Close.
                ui.answers = {MsgBox::IdCancel};
                Close(*open.dialog, closing);
                EXPECT_TRUE(open.dialog->isVisible());
                EXPECT_EQ(ui.shown, std::vector<std::string>{question});
                // The same dialog is closed again without another edit. That it asks a second time
                // shows that Cancel left it still counting as changed.
                ui.answers = {MsgBox::IdNo};
                Close(*open.dialog, closing);
                EXPECT_FALSE(open.dialog->isVisible());
                EXPECT_EQ(open.dialog->result(), QDialog::Rejected);
                // The list has not been cleared in between, so it holds the question of both
                // attempts.
                EXPECT_EQ(ui.shown, (std::vector<std::string>{question, question}));
            }
            // Yes takes it as OK does.
            {
                ScriptedUiServices ui;
                // A new dialog, as the one above is already closed with its change dropped.
                EditedDialog open = c.open(nodes);
                ShowDialog(*open.dialog);
                open.edit();
                ui.shown.clear();
                ui.answers = {MsgBox::IdYes};
                Close(*open.dialog, closing);
                EXPECT_FALSE(open.dialog->isVisible());
                // The result is Accepted even though the dialog was closed by a way that otherwise
                // rejects; callers that look at the result see a normal OK.
                EXPECT_EQ(open.dialog->result(), QDialog::Accepted);
                // The dialog is hidden but not yet destroyed, so its members can still be read.
                EXPECT_TRUE(open.taken());
                EXPECT_EQ(ui.shown, std::vector<std::string>{question});
            }
        }
    }
}

// Yes over a field OK refuses: the refusal names the range and the dialog
// stays with what was typed.
TEST(DialogClosing, YesOverARefusedFieldKeepsTheDialogOpen) {
    const auto nodes = DialogNetwork();
    ScriptedUiServices ui;
    CCanMasterDlg dialog(nodes);
    dialog.settings = MasterSettingsOf(nodes[0]);
    ShowDialog(dialog);
    // The value is above the limit of 65535. The field lets it be typed, so the refusal comes only
    // when OK's checks run.
    Retype(EditOf(dialog, CCanMasterDlg::kHeartbeatId), "70000");
    ui.answers = {MsgBox::IdYes};
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    // The order matters: first the question, then the refusal that follows from answering Yes.
    EXPECT_EQ(ui.shown, (std::vector<std::string>{SaveChangesQuestion(), IntegerRangeMessage(0, 65535)}));
    // The text is neither cut to the limit nor set back, so the user can correct it.
    EXPECT_EQ(EditOf(dialog, CCanMasterDlg::kHeartbeatId)->text(), "70000");
}

} // namespace
} // namespace qv::test

// The module-address dialog (282) and the module IP dialog (272): their
// fields, limits and what OK hands back; and the format-search dialog (205)
// over a controller on a pseudo-terminal: found, exhausted and cancelled.
#include "link/ui/CCommFormatSearchDlg.h"
#include "link/ui/CModuleAddressDlg.h"
#include "link/ui/CModuleIpDlg.h"

#include "ConnectDialogSupport.h"
#include "platform/qt/QtControls.h"
#include "support/FakeController.h"
#include "support/PtyPair.h"
#include "support/ResourceLibrary.h"
#include "support/ui/Screenshot.h"

#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(ModuleAddressDlg, HandsBackTheThreeTextsAndLimitsTheMac) {
    QueuedUiServices ui;
    CModuleAddressDlg dialog;
    // The member is filled before show, because the fields take their text from it when the dialog
    // opens and OK copies the texts back.
    dialog.address = "10.0.0.5";
    dialog.show();
    EXPECT_EQ(dialog.objectName(), "282");
    auto* mac = FindControl<QLineEdit>(dialog, CModuleAddressDlg::kIdMac);
    // The typed text has 20 characters and the field stops at 17, which is six pairs and five
    // dashes, so the last "-66" never gets in.
    QTest::keyClicks(mac, "00-11-22-33-44-55-66");
    EXPECT_EQ(mac->text(), "00-11-22-33-44-55");
    EXPECT_EQ(FindControl<QLineEdit>(dialog, CModuleAddressDlg::kIdAddress)->text(), "10.0.0.5");
    FindControl<QLineEdit>(dialog, CModuleAddressDlg::kIdHostName)->setText("plc.local");
    SaveScreenshot(dialog, "CModuleAddressDlg_282");
    FindControl<QAbstractButton>(dialog, kIdOk)->click();
    // The three members are read after the dialog has closed. The address comes back as it was
    // given, since nobody edited it.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.mac, "00-11-22-33-44-55");
    EXPECT_EQ(dialog.address, "10.0.0.5");
    EXPECT_EQ(dialog.hostName, "plc.local");
}

TEST(ModuleIpDlg, ShowsTheAddressAndRefusesOneThatIsNone) {
    QueuedUiServices ui;
    CModuleIpDlg dialog;
    dialog.address = "192.168.1.20";
    dialog.name = "Pump";
    dialog.show();
    EXPECT_EQ(dialog.objectName(), "272");
    auto* ip = FindControl<QLineEdit>(dialog, CModuleIpDlg::kIdAddress);
    EXPECT_EQ(ip->text(), "192.168.1.20");
    EXPECT_EQ(FindControl<QLineEdit>(dialog, CModuleIpDlg::kIdName)->text(), "Pump");
    SaveScreenshot(dialog, "CModuleIpDlg_272");

    // 300 does not fit in one part of an IPv4 address, so OK gives one message and keeps the
    // dialog open. The member still holds the old address, which shows that a refused entry is not
    // copied out.
    ip->setText("192.168.1.300");
    FindControl<QAbstractButton>(dialog, kIdOk)->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(dialog.address, "192.168.1.20");

    ip->setText("192.168.1.21");
    auto* name = FindControl<QLineEdit>(dialog, CModuleIpDlg::kIdName);
    // The field is emptied first, since typed keys would otherwise be added to "Pump". Of the 29
    // characters typed, the first 26 stay, so the name ends at the dash after "twenty".
    name->clear();
    QTest::keyClicks(name, "a-name-longer-than-twenty-six");
    FindControl<QAbstractButton>(dialog, kIdOk)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.address, "192.168.1.21");
    EXPECT_EQ(dialog.name, "a-name-longer-than-twenty-");
}

// What a search needs, built anew for each case. The pseudo-terminal is declared before the fake
// controller, which is constructed on it and must go before it.
struct SearchRig {
    QueuedUiServices ui;
    PtyPair pty;
    FakeController fake{pty};
    CPlcLink link;
    SearchRig() { UseResourceLibrary(); }
    // The fake stops and the link closes here, while the pseudo-terminal both of them use still
    // exists.
    ~SearchRig() {
        fake.Stop();
        link.Close();
    }
};

TEST(CommFormatSearchDlg, FindsTheRowAndFillsTheProgress) {
    SearchRig rig;
    // The fake answers only while the line is set to 38400 with two stop bits, so rows tried
    // before that get silence. The condition is in place before Start, so no request can be judged
    // without it.
    ASSERT_TRUE(rig.pty.Ok());
    // 38400 with two stop bits: row 6 is the first such row.
    rig.fake.SetHearing([&rig] { return rig.pty.CurrentLineFormat() == PtyPair::LineFormat{38400, 2}; });
    rig.fake.Start();
    CommFormatSearch search(rig.link, rig.pty.SlavePath(), false, 1);
    CCommFormatSearchDlg dialog(search, QPoint(40, 60));
    // exec blocks until the search ends, so the look at the open dialog is queued beforehand and
    // runs inside exec's own event loop.
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(dialog.objectName(), "205");
        EXPECT_EQ(dialog.pos(), QPoint(40, 60));
        EXPECT_EQ(FindControl<QLabel>(dialog, CCommFormatSearchDlg::kIdStatus)->text(),
                  QStringLiteral("通讯格式不匹配,搜索中..."));
        SaveScreenshot(dialog, "CCommFormatSearchDlg_205");
    });
    // Nobody clicks here: the dialog accepts itself once a row is answered.
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(dialog.Found());
    EXPECT_EQ(dialog.Row(), 6);
    // Rows count from 0, so a hit on row 6 means seven rows tried, and the bar stands at 7 of 20.
    EXPECT_EQ(FindControl<QProgressBar>(dialog, CCommFormatSearchDlg::kIdProgress)->value(), 7);
    EXPECT_EQ(FindControl<QProgressBar>(dialog, CCommFormatSearchDlg::kIdProgress)->maximum(), 20);
}

TEST(CommFormatSearchDlg, EndsRejectedWhenNothingAnswersOrOnCancel) {
    {
        // Each case has its own rig in its own block, so neither frames nor an open link carry
        // over. The search and the dialog are declared after the rig and are gone before it is
        // taken down.
        SearchRig rig;
        ASSERT_TRUE(rig.pty.Ok());
        rig.fake.SetHearing([] { return false; });
        rig.fake.Start();
        CommFormatSearch search(rig.link, rig.pty.SlavePath(), true, 1);
        CCommFormatSearchDlg dialog(search);
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        EXPECT_FALSE(dialog.Found());
        EXPECT_EQ(FindControl<QProgressBar>(dialog, CCommFormatSearchDlg::kIdProgress)->value(), 20);
        // One request per row: 20 rows give 20 frames, which the fake records even though it
        // answers none of them.
        EXPECT_EQ(rig.fake.Frames().size(), 20u);
    }
    {
        SearchRig rig;
        ASSERT_TRUE(rig.pty.Ok());
        rig.fake.Start(); // would answer the first row
        CommFormatSearch search(rig.link, rig.pty.SlavePath(), false, 1);
        CCommFormatSearchDlg dialog(search);
        // The cancel is queued before exec and comes in as soon as the event loop runs. The
        // controller could have answered, so the rejected result is due to the cancel and not to
        // silence.
        QTimer::singleShot(0, [&] { dialog.reject(); });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        EXPECT_FALSE(dialog.Found());
        EXPECT_TRUE(search.Cancelled());
    }
}

} // namespace
} // namespace qv::test

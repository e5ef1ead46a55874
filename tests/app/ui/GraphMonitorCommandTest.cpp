// Command 32978 of the main window: enabled with a controller connected or
// the simulator on; it opens the graph monitor modally on the channels and
// settings the frame keeps, which the window's OK hands back and Cancel
// leaves as they were.
#include "MainWindowFixture.h"
#include "app/ui/MainFrameDeviceMonitor.h"
#include "controls/ui/CPaintListCtrl.h"
#include "link/OnlineState.h"
#include "monitor/ui/CGraphChannelDlg.h"
#include "monitor/ui/CGraphMonitorDlg.h"
#include "monitor/ui/CScopeCtrl.h"
#include "monitor/ui/CWordChannelPage.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/UserInput.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace qv::test {
namespace {

using GraphMonitorCommand = MainWindowTest<NewProjectFrame<1>>;

TEST_F(GraphMonitorCommand, OpensOnTheKeptSettingsWhichOkKeeps) {
    OnlineState& online = window.Frame().Online();
    EXPECT_FALSE(window.Router().Query(kGraphMonitorCommand).enabled);
    online.simulating = true;
    EXPECT_TRUE(window.Router().Query(kGraphMonitorCommand).enabled);

    // A channel added and the time scale stepped up, then OK.
    WhenModal<CGraphMonitorDlg>([](CGraphMonitorDlg* graph) {
        EXPECT_TRUE(graph->m_settings.channels.empty());
        WhenModal<CGraphChannelDlg>([](CGraphChannelDlg* channel) {
            auto* device = FindControl<QLineEdit>(*channel->WordPage(), 1022);
            device->setFocus();
            device->selectAll();
            QTest::keyClicks(device, QStringLiteral("D100"));
            QTest::keyClick(device, Qt::Key_Return);
        });
        graph->OnAddChannel();
        const Region& right = graph->Chart()->Geometry().rightArrow;
        QTest::mouseClick(graph->Chart(), Qt::LeftButton, {},
                          QPoint(right.Bounds().left + 3, (right.Bounds().top + right.Bounds().bottom) / 2));
        QTest::mouseClick(FindControl<QPushButton>(*graph, kIdOk), Qt::LeftButton);
    });
    ASSERT_TRUE(window.RunCommand(kGraphMonitorCommand));
    const GraphMonitorSettings& kept = window.DeviceMonitors().GraphMonitor().Stored();
    ASSERT_EQ(kept.channels.size(), 1u);
    EXPECT_EQ(kept.channels[0].device, "D100");
    EXPECT_NEAR(kept.secondsPerDiv, 5.1, 1e-9);

    // Opened again it shows them; what Escape leaves behind, asked and
    // answered No, is not kept.
    ui.answers = {MsgBox::IdNo};
    WhenModal<CGraphMonitorDlg>([](CGraphMonitorDlg* graph) {
        EXPECT_EQ(graph->List()->GetItemText(0, 3), "D100");
        EXPECT_NEAR(graph->Chart()->Chart().m_dSecondsPerDiv, 5.1, 1e-9);
        EXPECT_EQ(graph->Chart()->Chart().TraceCount(), 1);
        graph->OnDeleteChannel();
        EXPECT_TRUE(graph->m_settings.channels.empty());
        QTest::keyClick(graph, Qt::Key_Escape);
    });
    ASSERT_TRUE(window.RunCommand(kGraphMonitorCommand));
    EXPECT_EQ(window.DeviceMonitors().GraphMonitor().Stored().channels.size(), 1u);
    online.simulating = false;
}

} // namespace
} // namespace qv::test

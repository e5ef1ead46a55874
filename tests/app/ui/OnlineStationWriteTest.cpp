// A controller given a new ID by a Write, through the real main window
// against the fake controller, as a new user does it in each interface
// language: connected through the connect dialog, the parameter dialog's ID
// page shows the four IDs that controller takes, the ID typed there goes out
// with the program, the write finishes, and the project is read and
// compared under the new ID; connected afresh, the ID page shows the ID the
// controller answers on. Every dialog is answered by its controls while the
// window's event loop goes on.
#include "CommandSteps.h"
#include "app/MainFrame.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/OnlineCommands.h"
#include "compile/InstallCompileHooks.h"
#include "core/services/PzSettings.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "document/ui/CProgramCompareDlg.h"
#include "link/NetModuleSearch.h"
#include "link/TestProjects.h"
#include "link/WriteRoad.h"
#include "link/ui/CConnectDlg.h"
#include "params/ui/CParamPasswordPage.h"
#include "params/ui/CPlcParamDlg.h"
#include "platform/UiThreadCall.h"
#include "platform/qt/QtCommandActions.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtText.h"
#include "support/FakeController.h"
#include "support/FakeModuleResponder.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/TestTransport.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/Screenshot.h"
#include "support/ui/WaitFor.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

namespace qv::test {
namespace {

enum : uint32_t {
    kStationConnect = 32763,
    kStationParameters = 32759,
    kStationWrite = 32807,
    kStationRead = 32760,
    kStationCompare = 32990,
};
constexpr int32_t kIdChangesText = 62776;    // the ID changes when the program is written
constexpr int32_t kProgramsSameText = 62840; // the two programs are the same
constexpr uint16_t kMV200Model = 4353;       // MV200-24MR, family 4

// The new-project dialog answered with an MV200 and an IL main program.
class MV200Frame : public CMainFrame {
public:
    using CMainFrame::CMainFrame;
    bool RunNewProjectDialog(NewProjectChoice& choice) override {
        choice = {"MV200-24MR", 0};
        return true;
    }
};

CommandStep::WindowTest Named(const char* name) {
    return [name](QWidget& w) { return w.objectName() == QLatin1String(name); };
}

struct StationCase {
    InterfaceLanguage language;
    uint8_t newId;
};

void PrintTo(const StationCase& c, std::ostream* out) {
    *out << c.language.name << " ID " << int(c.newId);
}

class OnlineStationWrite : public ::testing::TestWithParam<StationCase> {
protected:
    void SetUp() override {
        UseResourceLibrary();
        InstallCompileHooks();
        MarkUiThread();
        // The connect dialog starts from the saved port settings: the
        // defaults, whatever an earlier connection in this process kept.
        savedPz = Pz();
        Pz() = PzSettings{};
        language = std::make_unique<InterfaceLanguageScope>(GetParam().language.language);
        window = std::make_unique<MV200Frame>(dir.Path());
        window->resize(1100, 750);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(window->RunCommand(FrameCommand::FileNew));
        ASSERT_NE(Doc(), nullptr);
        AddTestProgram(*Doc(), ProgramKind::IL, "main", {"LD X000", "OUT Y000", "MOV K10 D0"});
        window->Frame().BuildProjectTree();
        window->Frame().Records().projectPassword.readAllowed = 1;

        ASSERT_TRUE(peer.Open(Transport::Pty));
        fake = std::make_unique<FakeController>(peer.Channel());
        fake->SetFamily(4);
        fake->SetModelCode(kMV200Model);
        fake->SetVersion(25);
        fake->SetFirmware(1401); // one ID per port
        // The line is on port 1, station 1; ports 2 to 4 have IDs 2, 3, 4.
        // The communication format byte is no port's ID.
        fake->SetPortStations({1, 2, 3, 4});
        fake->SetWord(FakeController::Area::Register, 0x63B9, 0x89);
        fake->Start();
        const std::string device = peer.Pty()->SlavePath();
        window->Online().SetPortSource([device] {
            return std::vector<SerialPortInfo>{{"pty", device, "Test line (" + device + ")", 0, 0}};
        });
        // A dialog that opens on the TCPIP entry (the settings an earlier
        // connection kept) searches 127.0.0.1 only, where no module answers.
        ModuleSearchTargets targets;
        targets.broadcast = "127.0.0.1";
        targets.lantronixPort = FakeModuleResponder::FreePort();
        targets.asixPort = FakeModuleResponder::FreePort();
        targets.wifiPort = FakeModuleResponder::FreePort();
        targets.lantronixLocalPort = FakeModuleResponder::FreePort();
        targets.asixLocalPort = FakeModuleResponder::FreePort();
        targets.wifiLocalPort = FakeModuleResponder::FreePort();
        targets.receiveTimeoutMs = 100;
        targets.asixPauseMs = 0;
        window->Online().SetModuleTargets(targets);
    }
    void TearDown() override {
        if (window) {
            window->Online().Runner().Wait();
            QApplication::processEvents();
        }
        if (fake) fake->Stop();
        if (window) window->Frame().Online().DropLink();
        window.reset();
        language.reset();
        Pz() = savedPz;
    }

    ProjectDocument* Doc() { return window->Frame().GetProjectDoc(); }
    OnlineState& Online() { return window->Frame().Online(); }
    bool Shown(int32_t textId) const {
        return std::count(ui.shown.begin(), ui.shown.end(), ResourceString(textId)) > 0;
    }
    std::string ShownTexts() const {
        std::string all;
        for (const std::string& text : ui.shown)
            all += '[' + ToQString(text).toStdString() + "] ";
        return all;
    }

    void Run(uint32_t id, std::vector<CommandStep> steps = {}) {
        RunCommandAnswering(*window, id, std::move(steps));
    }

    // The four values of the parameter dialog's ID page, its tab open;
    // then type (when given), and OK.
    std::vector<CommandStep> IdPageSteps(std::array<std::string, 4>& shown, bool& fourIds,
                                         std::function<void(CParamPasswordPage&)> type = {}) {
        return {{IsA<CPlcParamDlg>(),
                 [&shown, &fourIds, type](QWidget& dialog) {
                     auto* page = dialog.findChild<CParamPasswordPage*>();
                     EXPECT_NE(page, nullptr);
                     if (!page) return true;
                     QTabWidget& tabs = static_cast<CPlcParamDlg&>(dialog).Tabs();
                     for (int t = 0; t < tabs.count(); ++t)
                         if (tabs.widget(t)->isAncestorOf(page) || tabs.widget(t) == page)
                             tabs.setCurrentIndex(t);
                     fourIds = page->FourValues();
                     for (size_t i = 0; i < shown.size(); ++i)
                         shown[i] = FindControl<QLineEdit>(*page, CParamPasswordPage::kIdValues[i])
                                        ->text()
                                        .toStdString();
                     if (type) type(*page);
                     ClickControl(dialog, kIdOk);
                     return true;
                 },
                 "parameter dialog"}};
    }

    std::vector<CommandStep> ConnectSteps() {
        return {{IsA<CConnectDlg>(),
                 [this](QWidget& w) {
                     auto& dialog = static_cast<CConnectDlg&>(w);
                     if (dialog.WorkerRunning()) return false;
                     auto* ports = FindControl<QComboBox>(dialog, CConnectDlg::kIdPortList);
                     const int index =
                         ports->findText(ToQString(peer.Pty()->SlavePath()), Qt::MatchStartsWith);
                     EXPECT_GE(index, 0);
                     if (ports->currentIndex() != index) {
                         ports->setCurrentIndex(index);
                         return false;
                     }
                     ClickControl(dialog, kIdOk);
                     return true;
                 },
                 "connect dialog"}};
    }

    PzSettings savedPz;
    std::unique_ptr<InterfaceLanguageScope> language;
    QueuedUiServices ui;
    TempDir dir;
    std::unique_ptr<MV200Frame> window;
    TransportPeer peer;
    std::unique_ptr<FakeController> fake;
};

TEST_P(OnlineStationWrite, TheProgramFollowsTheIdItWrote) {
    const uint8_t newId = GetParam().newId;
    Run(kStationConnect, ConnectSteps());
    ASSERT_TRUE(Online().IsConnected()) << ShownTexts();
    ASSERT_EQ(Online().station, 1);

    // The ID page of the connected controller: the four IDs its ports
    // answer on, those of its three ports editable; the first typed.
    ui.shown.clear();
    bool fourIds = false;
    std::array<std::string, 4> shown;
    Run(kStationParameters, IdPageSteps(shown, fourIds, [&](CParamPasswordPage& page) {
            for (int id : CParamPasswordPage::kIdValues)
                EXPECT_EQ(FindControl<QLineEdit>(page, id)->isEnabled(),
                          id != CParamPasswordPage::kIdValues[3])
                    << id;
            auto* first = FindControl<QLineEdit>(page, CParamPasswordPage::kIdValues[0]);
            // Typed over the selected value, as the page takes only whole
            // IDs as they are typed.
            first->setFocus();
            first->selectAll();
            QTest::keyClicks(first, QString::number(newId));
            EXPECT_EQ(first->text(), QString::number(newId));
            SaveScreenshot(*page.window(),
                           QStringLiteral("station_id_page_") + QLatin1String(GetParam().language.name));
        }));
    EXPECT_EQ(shown, (std::array<std::string, 4>{"1", "2", "3", "4"}));
    EXPECT_TRUE(fourIds) << "the page of a controller whose firmware takes an ID per port";
    EXPECT_EQ(ui.shown, std::vector<std::string>{ResourceString(kIdChangesText)}) << ShownTexts();

    // Write with the programs: the ID goes out, the rest follows to it.
    const size_t programs = Doc()->programs.size();
    ui.shown.clear();
    Run(kStationWrite, {{Named("169"),
                         [](QWidget& dialog) {
                             ClickControl(dialog, kIdOk);
                             return true;
                         },
                         "write selection dialog"}});
    EXPECT_TRUE(Shown(kWriteSucceededText)) << ShownTexts();
    EXPECT_EQ(fake->Station(), newId);
    EXPECT_EQ(Online().station, newId);
    EXPECT_FALSE(fake->ProgramMemory().empty());

    // Read and compare under the new ID.
    const size_t firstFrame = fake->Frames().size();
    ui.shown.clear();
    window->Frame().SetModified(false);
    Run(kStationRead, {{Named("172"),
                        [](QWidget& dialog) {
                            ClickControl(dialog, kIdOk);
                            return true;
                        },
                        "read selection dialog"}});
    EXPECT_TRUE(ui.shown.empty()) << ShownTexts();
    ASSERT_NE(Doc(), nullptr);
    ASSERT_EQ(Doc()->programs.size(), programs);
    QString verdict;
    Run(kStationCompare, {{IsA<CProgramCompareDlg>(),
                           [&verdict](QWidget& dialog) {
                               verdict = FindControl<QLabel>(dialog, CProgramCompareDlg::kIdVerdict)->text();
                               ClickControl(dialog, kIdOk);
                               return true;
                           },
                           "compare dialog"}});
    EXPECT_EQ(verdict, ToQString(ResourceString(kProgramsSameText)));
    const std::vector<FakeController::Frame> frames = fake->Frames();
    ASSERT_GT(frames.size(), firstFrame);
    for (size_t i = firstFrame; i < frames.size(); ++i)
        EXPECT_EQ(frames[i].bytes[0], newId) << "frame " << i;

    // Disconnected and connected afresh: the controller answers on the new
    // ID, and the ID page shows it for port 1, so a later Write keeps it.
    Run(kStationConnect, DisconnectSteps());
    ASSERT_FALSE(Online().IsConnected());
    ui.shown.clear();
    Run(kStationConnect, ConnectSteps());
    ASSERT_TRUE(Online().IsConnected()) << ShownTexts();
    EXPECT_EQ(Online().station, newId);
    ui.shown.clear();
    shown = {};
    Run(kStationParameters, IdPageSteps(shown, fourIds));
    EXPECT_TRUE(fourIds);
    EXPECT_EQ(shown, (std::array<std::string, 4>{std::to_string(newId), "2", "3", "4"}));
    EXPECT_TRUE(ui.shown.empty()) << ShownTexts();
}

INSTANTIATE_TEST_SUITE_P(Languages, OnlineStationWrite,
                         ::testing::Values(StationCase{kInterfaceLanguages[1], 7},
                                           StationCase{kInterfaceLanguages[2], 5}),
                         [](const auto& info) { return std::string(info.param.language.name); });

} // namespace
} // namespace qv::test

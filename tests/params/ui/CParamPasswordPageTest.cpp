// The ID and password page: one or four values by family and versions, the
// first value taken at once within 0-255, OK keeping the values only while
// connected, and the password commands handed to the main frame; its
// buttons set, change, give and clear the password of the fake controller
// over a pseudo-terminal, as the main frame runs the commands.
#include "params/ui/CParamPasswordPage.h"
#include "ParamsUiSupport.h"

#include "core/services/ResourceStrings.h"
#include "link/PlcPasswordCommands.h"
#include "link/ui/CPasswordInputDlg.h"
#include "link/ui/RoadPrompts.h"
#include "platform/DialogData.h"
#include "platform/UiThreadCall.h"
#include "support/AsciiFrame.h"
#include "support/FakeLinkRig.h"
#include "support/ui/WaitFor.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>

#include <atomic>
#include <map>
#include <thread>

namespace qv::test {
namespace {

class ParamPasswordPage : public ParamsUiTest {
protected:
    void SetUp() override {
        ParamsUiTest::SetUp();
        UseModel(4099); // family 3
        context.connected = true;
        context.runPasswordCommand = [this](uint32_t id) { commands.push_back(id); };
        ids.controller = {1, 2, 3, 4};
        ids.pendingPorts = {1, 2, 3, 4};
        ids.pendingStation = 1;
    }
    QLineEdit* Edit(QWidget& page, int i) {
        return FindControl<QLineEdit>(page, CParamPasswordPage::kIdValues[size_t(i)]);
    }

    std::vector<uint32_t> commands;
};

TEST_F(ParamPasswordPage, ShowsFourValuesAfterFirmware1500OnFamily3) {
    for (int32_t firmware : {1500, 1501}) {
        context.firmwareVersion = firmware;
        CParamPasswordPage page(context);
        ASSERT_TRUE(ShowActive(page));
        const bool four = firmware == 1501;
        EXPECT_EQ(page.FourValues(), four);
        EXPECT_EQ(FindControl<QLabel>(page, 1084)->isVisible(), four);
        EXPECT_EQ(Edit(page, 1)->isEnabled(), four);
        if (four) {
            EXPECT_FALSE(SaveScreenshot(page, QStringLiteral("page_204_id_password_four")).isEmpty());
        }
    }
}

// The VA100 and MV200 have three ports: their fourth value is greyed, as
// in the four-value ID dialog, so the page never keeps a value the write
// does not send.
TEST_F(ParamPasswordPage, TheFourthValueIsEditableOnlyWithAFourthPort) {
    const struct {
        int32_t model, hardware, firmware;
        bool fourth;
    } cases[] = {{4099, 25, 1501, false}, {0x1101, 25, 1401, false}, {0x1201, 12, 1302, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        UseModel(c.model);
        context.hardwareVersion = c.hardware;
        context.firmwareVersion = c.firmware;
        CParamPasswordPage page(context);
        ASSERT_TRUE(page.FourValues());
        EXPECT_TRUE(Edit(page, 2)->isEnabled());
        EXPECT_EQ(Edit(page, 3)->isEnabled(), c.fourth);
    }
}

TEST_F(ParamPasswordPage, TheFirstValueIsTakenAtOnceWithin0To255) {
    CParamPasswordPage page(context);
    ASSERT_TRUE(ShowActive(page));
    // Typed over the selection: an emptied field would be refused at once.
    Edit(page, 0)->setFocus();
    Edit(page, 0)->selectAll();
    TypeText(Edit(page, 0), QStringLiteral("25"));
    EXPECT_EQ(ids.pendingStation, 25);
    TypeText(Edit(page, 0), QStringLiteral("6")); // 256
    EXPECT_EQ(Edit(page, 0)->text(), QStringLiteral("25"));
    EXPECT_EQ(ids.pendingStation, 25);
}

TEST_F(ParamPasswordPage, OkKeepsTheValuesAndWarnsOnlyWhenTheyDiffer) {
    context.firmwareVersion = 1501;
    CParamPasswordPage page(context);
    ASSERT_TRUE(ShowActive(page));
    page.OnOK();
    EXPECT_TRUE(ui.shown.empty());
    Retype(page, CParamPasswordPage::kIdValues[2], QStringLiteral("30"));
    page.OnOK();
    EXPECT_EQ(ids.pendingPorts, (std::array<int32_t, 4>{1, 2, 30, 4}));
    EXPECT_EQ(ui.shown, std::vector<std::string>{"程序写入后ID将改变!"});

    context.connected = false;
    CParamPasswordPage offline(context);
    ASSERT_TRUE(ShowActive(offline));
    Retype(offline, CParamPasswordPage::kIdValues[1], QStringLiteral("99"));
    offline.OnOK();
    EXPECT_EQ(ids.pendingPorts[1], 2);
}

// Each of the four values is one byte of the controller: a value outside
// 0-255, or no number, is refused with the data exchange's message and
// none of the values is kept.
TEST_F(ParamPasswordPage, OkRefusesAValueOutside0To255) {
    context.firmwareVersion = 1501;
    const struct {
        int field;
        const char* text;
        std::string message;
    } cases[] = {
        {CParamPasswordPage::kIdValues[2], "256", IntegerRangeMessage(0, 255)},
        {CParamPasswordPage::kIdValues[1], "-1", IntegerRangeMessage(0, 255)},
        {CParamPasswordPage::kIdValues[2], "x", IntegerMessage()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CParamPasswordPage page(context);
        ASSERT_TRUE(ShowActive(page));
        Retype(page, c.field, QString::fromLatin1(c.text));
        ui.shown.clear();
        page.OnOK();
        EXPECT_EQ(ui.shown, std::vector<std::string>{c.message});
        EXPECT_EQ(ids.pendingPorts, (std::array<int32_t, 4>{1, 2, 3, 4}));
    }
}

TEST_F(ParamPasswordPage, PasswordButtonsRunTheControllerPasswordCommands) {
    CParamPasswordPage page(context);
    ASSERT_TRUE(ShowActive(page));
    Click(page, CParamPasswordPage::kIdSetPassword);
    Click(page, CParamPasswordPage::kIdEnterPassword);
    Click(page, CParamPasswordPage::kIdDeletePassword);
    EXPECT_EQ(commands, (std::vector<uint32_t>{32962, 32963, 32964}));
    context.connected = false;
    CParamPasswordPage offline(context);
    ASSERT_TRUE(ShowActive(offline));
    Click(offline, CParamPasswordPage::kIdSetPassword);
    EXPECT_EQ(commands.size(), 3u);
    EXPECT_EQ(ui.shown, std::vector<std::string>{"未连接!"});
}

// Posted work waits for the UI thread's event loop, as in the application:
// the password dialogs of a command on a worker open on the UI thread.
class QueuedUiServices : public ScriptedUiServices {
public:
    void PostToUiThread(std::function<void()> fn) override {
        QMetaObject::invokeMethod(qApp, std::move(fn), Qt::QueuedConnection);
    }
};

// The page's buttons against the fake controller of family 3: each command
// runs on a worker with the password dialogs on the UI thread and the
// deferred password the main frame keeps, as the main frame runs them.
class ParamPasswordButtons : public ParamsUiTest {
protected:
    void SetUp() override {
        ParamsUiTest::SetUp();
        MarkUiThread();
        UseModel(4099);
        ASSERT_TRUE(rig.Connect(Transport::Pty, false, context.family));
        context.connected = true;
        context.runPasswordCommand = [this](uint32_t id) {
            worker = std::thread([this, id] {
                QtPlcPasswordHost host(nullptr, true, context.family);
                if (id == 32962)
                    SetPlcPassword(*doc, rig.state, context.family, host, deferred);
                else if (id == 32963)
                    UnlockPlcPassword(*doc, rig.state, host);
                else
                    DeletePlcPassword(*doc, rig.state, context.family, host, deferred);
                done = true;
            });
        };
    }
    void TearDown() override {
        if (worker.joinable()) worker.join();
    }

    // Presses the button and answers each dialog the command opens with
    // texts typed into its fields (by control) and OK; the names of the
    // dialogs that opened, once the command has ended and its messages
    // have been shown.
    std::vector<QString> Press(int button, const std::map<int, QString>& texts) {
        CParamPasswordPage page(context);
        EXPECT_TRUE(ShowActive(page));
        std::vector<QString> opened;
        QWidget* answered = nullptr;
        QTimer driver;
        driver.setInterval(10);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == answered) return;
            answered = modal;
            opened.push_back(modal->objectName());
            for (const auto& [id, text] : texts)
                Retype(*modal, id, text);
            QTest::mouseClick(FindControl<QPushButton>(*modal, kIdOk), Qt::LeftButton);
        });
        driver.start();
        done = false;
        Click(page, button);
        EXPECT_TRUE(WaitFor([this] { return done.load(); })) << "the command did not end";
        worker.join();
        DeliverPostedEvents();
        return opened;
    }
    std::vector<std::vector<uint8_t>> Sent() const {
        std::vector<std::vector<uint8_t>> frames;
        for (const auto& frame : rig.fake->Frames())
            frames.push_back(frame.bytes);
        return frames;
    }

    QueuedUiServices queued;
    FakeLinkRig rig;
    DeferredPlcPassword deferred{"A1B2C3D4", 3};
    std::thread worker;
    std::atomic<bool> done{false};
};

const std::vector<uint8_t> kPasswordLevelRequest = WithCrc({0x01, 0x6B, 0xF0, 0xEA, 0x00, 0x01});
const std::vector<uint8_t> kGive11223344 =
    WithCrc({0x01, 0x6C, 'P', 'S', 0x00, 0x04, 0x11, 0x22, 0x33, 0x44});

// Set without a password only keeps the new one; set with one proves the
// old one first and keeps the new one; clear proves it and keeps the
// no-password text; give proves it. Nothing but the proof goes to the
// controller, whose password stays as it was until the next program write.
TEST_F(ParamPasswordButtons, SetChangeGiveAndClearThePassword) {
    const std::map<int, QString> none;
    const std::map<int, QString> typedNew{{1171, QStringLiteral("1A2B3C4D")},
                                          {1172, QStringLiteral("1A2B3C4D")}};
    const auto change = [](const char* old) {
        return std::map<int, QString>{{1168, QString::fromLatin1(old)},
                                      {1024, QStringLiteral("55667788")},
                                      {1169, QStringLiteral("55667788")}};
    };
    const auto give = [](const char* password) {
        return std::map<int, QString>{{CPasswordInputDlg::kIdPassword, QString::fromLatin1(password)}};
    };
    const DeferredPlcPassword kept{"A1B2C3D4", 3};
    const DeferredPlcPassword cleared{kNoProgramPassword, 0};
    struct Case {
        const char* name;
        uint16_t level; // the controller's, with the password 11223344 unless 0
        int button;
        std::map<int, QString> texts;
        std::vector<QString> dialogs;
        std::vector<int32_t> messages;
        DeferredPlcPassword deferred;
        int32_t unlocked;
        bool proved; // the password frame of 11223344 went out
    };
    const Case cases[] = {
        {"set without a password",
         0,
         CParamPasswordPage::kIdSetPassword,
         typedNew,
         {QStringLiteral("199")},
         {62777},
         {"1A2B3C4D", 2},
         0,
         false},
        {"change",
         1,
         CParamPasswordPage::kIdSetPassword,
         change("11223344"),
         {QStringLiteral("200")},
         {62778},
         {"55667788", 2},
         1,
         true},
        {"change with a wrong password",
         1,
         CParamPasswordPage::kIdSetPassword,
         change("99999999"),
         {QStringLiteral("200")},
         {62778, 62727},
         kept,
         0,
         false},
        {"give",
         2,
         CParamPasswordPage::kIdEnterPassword,
         give("11223344"),
         {QStringLiteral("201")},
         {},
         kept,
         1,
         true},
        {"give without a password", 0, CParamPasswordPage::kIdEnterPassword, none, {}, {}, kept, 0, false},
        {"clear",
         3,
         CParamPasswordPage::kIdDeletePassword,
         give("11223344"),
         {QStringLiteral("201")},
         {62779},
         cleared,
         1,
         true},
        {"clear with a wrong password",
         3,
         CParamPasswordPage::kIdDeletePassword,
         give("99999999"),
         {QStringLiteral("201")},
         {62728},
         kept,
         0,
         false},
        {"clear without a password", 0, CParamPasswordPage::kIdDeletePassword, none, {}, {}, kept, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.Fake().SetPassword(c.level ? "11223344" : "", c.level);
        rig.Fake().ClearFrames();
        deferred = kept;
        doc->passwordUnlocked = 0;
        queued.shown.clear();
        EXPECT_EQ(Press(c.button, c.texts), c.dialogs);
        std::vector<std::string> messages;
        for (int32_t id : c.messages)
            messages.push_back(ResourceString(id));
        EXPECT_EQ(queued.shown, messages);
        EXPECT_EQ(deferred, c.deferred);
        EXPECT_EQ(doc->passwordUnlocked, c.unlocked);
        const std::vector<std::vector<uint8_t>> sent = Sent();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front(), kPasswordLevelRequest);
        EXPECT_EQ(sent.size(), c.dialogs.size() && c.level ? 2u : 1u);
        EXPECT_EQ(sent.back() == kGive11223344, c.proved);
        EXPECT_EQ(rig.Fake().Password(), c.level ? "11223344" : "");
    }
}

// A failed read of the protection level ends each button with 62722 and
// changes nothing.
TEST_F(ParamPasswordButtons, AFailedLevelReadShows62722) {
    size_t occurrence = 0;
    for (int button : {CParamPasswordPage::kIdSetPassword, CParamPasswordPage::kIdEnterPassword,
                       CParamPasswordPage::kIdDeletePassword}) {
        SCOPED_TRACE(button);
        rig.Fake().FailFunction(0x6B, occurrence++, FakeController::Fault::WrongFunction);
        queued.shown.clear();
        EXPECT_TRUE(Press(button, {}).empty());
        EXPECT_EQ(queued.shown, std::vector<std::string>{ResourceString(62722)});
        EXPECT_EQ(deferred, (DeferredPlcPassword{"A1B2C3D4", 3}));
        EXPECT_EQ(doc->passwordUnlocked, 0);
    }
}

} // namespace
} // namespace qv::test

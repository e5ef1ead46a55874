// The ID and password page: one or four values by family and versions, the
// first value taken at once within 0-255, OK keeping the values only while
// connected, and the password commands handed to the main frame.
#include "params/ui/CParamPasswordPage.h"
#include "ParamsUiSupport.h"

#include <QtWidgets/QLabel>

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
    EXPECT_EQ(ui.shown, std::vector<std::string>{Gbk("程序写入后ID将改变!")});

    context.connected = false;
    CParamPasswordPage offline(context);
    ASSERT_TRUE(ShowActive(offline));
    Retype(offline, CParamPasswordPage::kIdValues[1], QStringLiteral("99"));
    offline.OnOK();
    EXPECT_EQ(ids.pendingPorts[1], 2);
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
    EXPECT_EQ(ui.shown, std::vector<std::string>{Gbk("未连接!")});
}

} // namespace
} // namespace qv::test

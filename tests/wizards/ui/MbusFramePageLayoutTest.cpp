// The MBUS wizard's frame page keeps its fields together: a read function
// hides the values list, and the fields below it close up instead of
// leaving its room as gaps between the rows; the same settings show the
// same page, whatever was clicked before.
#include "WizardUiSupport.h"
#include "controls/ui/CGridListCtrl.h"
#include "support/ui/InterfaceLanguage.h"
#include "wizards/MbusRequestFrame.h"
#include "wizards/ui/CMbusDataPage.h"
#include "wizards/ui/CMbusFramePage.h"
#include "wizards/ui/CMbusWizardDlg.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace qv::test {
namespace {

class MbusFramePageLayout : public WizardUiTest {
protected:
    // Shows the wizard and goes on to its frame page with areas that the
    // data page takes; false when it does not get there.
    static bool ReachFramePage(CMbusWizardDlg& dialog) {
        if (!ShowActive(dialog)) return false;
        Click(dialog, CWizardHostDlg::kIdNext);
        Retype(dialog.DataPage(), CMbusDataPage::kIdSendArea, QStringLiteral("100"));
        Retype(dialog.DataPage(), CMbusDataPage::kIdReceiveArea, QStringLiteral("200"));
        Click(dialog, CWizardHostDlg::kIdNext);
        return dialog.Step() == 2;
    }
};

// The visible fields of the page's middle column, top to bottom.
std::vector<QRect> FieldColumn(CMbusFramePage& page) {
    std::vector<QRect> fields;
    for (int id : {CMbusFramePage::kIdSlave, CMbusFramePage::kIdFunction, CMbusFramePage::kIdStartAddress,
                   CMbusFramePage::kIdQuantity, CMbusFramePage::kIdValues, CMbusFramePage::kIdStore,
                   CMbusFramePage::kIdStoreRegister}) {
        QWidget* field = FindControl(page, id);
        if (field->isVisible()) fields.push_back(QRect(field->mapTo(&page, QPoint()), field->size()));
    }
    return fields;
}

TEST_F(MbusFramePageLayout, AReadClosesUpTheFieldsTheValuesListLeaves) {
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        SCOPED_TRACE(language.name);
        InterfaceLanguageScope scope(language.language);
        CMbusWizardDlg dialog(0);
        ASSERT_TRUE(ReachFramePage(dialog));
        CMbusFramePage& page = dialog.FramePage();
        ClickBox(page, CMbusFramePage::kIdFrameMode);
        const int spacing = static_cast<QGridLayout*>(page.layout())->verticalSpacing();

        // A write lists its values: the list takes the room.
        Choose(page, CMbusFramePage::kIdFunction, wizards::WriteRegisters);
        ASSERT_TRUE(page.ValueList().isVisible());
        QApplication::processEvents(); // the layout request the list's showing posted
        std::vector<QRect> fields = FieldColumn(page);
        for (size_t i = 1; i < fields.size(); ++i)
            EXPECT_LE(fields[i].top() - fields[i - 1].bottom() - 1, spacing) << "write, field " << i;

        // A read lists none: the fields below come up to those above.
        Choose(page, CMbusFramePage::kIdFunction, wizards::ReadRegisters);
        ASSERT_FALSE(page.ValueList().isVisible());
        QApplication::processEvents();
        fields = FieldColumn(page);
        ASSERT_EQ(fields.size(), 6u);
        for (size_t i = 1; i < fields.size(); ++i)
            EXPECT_LE(fields[i].top() - fields[i - 1].bottom() - 1, spacing) << "read, field " << i;
        Shot(dialog, (std::string("wizard_213_page_30735_mbus_frame_read_") + language.name).c_str());
        dialog.reject();
    }
}

// What the page shows: for each control whether it shows and is enabled,
// then the rows of the values list.
std::string Look(CMbusFramePage& page) {
    std::string look;
    for (int id :
         {CMbusFramePage::kIdFrameMode, CMbusFramePage::kIdSlaveLabel, CMbusFramePage::kIdSlave,
          CMbusFramePage::kIdFunctionLabel, CMbusFramePage::kIdFunction, CMbusFramePage::kIdStartAddress,
          CMbusFramePage::kIdReadQuantityLabel, CMbusFramePage::kIdWriteQuantityLabel,
          CMbusFramePage::kIdQuantity, CMbusFramePage::kIdValues, CMbusFramePage::kIdStore,
          CMbusFramePage::kIdStoreLabel, CMbusFramePage::kIdStoreRegister, CMbusFramePage::kIdStoreIndex}) {
        const QWidget* control = FindControl(page, id);
        look += std::to_string(id) + (control->isVisible() ? (control->isEnabled() ? "E " : "D ") : "- ");
    }
    const CGridListCtrl& list = page.ValueList();
    look += "rows";
    for (int32_t row = 0; row < list.Content().ItemCount(); ++row)
        look += " " + list.GetItemText(row, 1) + "=" + list.GetItemText(row, 2);
    return look;
}

// The page shows the same for the same settings, whatever clicks led there.
TEST_F(MbusFramePageLayout, TheSameSettingsShowTheSamePageWhateverWasClickedBefore) {
    struct Step {
        enum { Box, Function, Quantity } what;
        int value = 0;
    };
    const Step box{Step::Box};
    const auto function = [](int f) { return Step{Step::Function, f}; };
    const auto quantity = [](int q) { return Step{Step::Quantity, q}; };
    using wizards::ReadCoils, wizards::WriteCoil, wizards::WriteRegisters;
    struct Group {
        const char* settings;
        bool valuesShown;
        std::vector<std::vector<Step>> sequences;
    };
    const Group groups[] = {
        {"box clear, read coils",
         false,
         {{},
          {box, box},
          {box, function(WriteRegisters), function(ReadCoils), box},
          {box, function(WriteCoil), function(ReadCoils), box, box, box}}},
        {"box ticked, read coils",
         false,
         {{box}, {box, box, box}, {box, function(WriteRegisters), function(ReadCoils)}}},
        {"box clear, write 3 registers",
         true,
         {{box, function(WriteRegisters), quantity(3), box},
          {box, quantity(3), function(WriteRegisters), box},
          {box, function(WriteRegisters), quantity(3), box, box, box},
          {box, quantity(3), function(WriteRegisters), function(ReadCoils), function(WriteRegisters), box}}},
        {"box ticked, write 3 registers",
         true,
         {{box, function(WriteRegisters), quantity(3)},
          {box, quantity(3), function(WriteRegisters)},
          {box, function(WriteRegisters), quantity(3), box, box}}},
        {"box clear, write one coil",
         true,
         {{box, function(WriteCoil), box}, {box, function(WriteRegisters), function(WriteCoil), box}}},
    };
    for (const Group& group : groups) {
        SCOPED_TRACE(group.settings);
        std::string first;
        for (size_t k = 0; k < group.sequences.size(); ++k) {
            SCOPED_TRACE("sequence " + std::to_string(k));
            CMbusWizardDlg dialog(0);
            ASSERT_TRUE(ReachFramePage(dialog));
            CMbusFramePage& page = dialog.FramePage();
            for (const Step& step : group.sequences[k]) {
                if (step.what == Step::Box)
                    ClickBox(page, CMbusFramePage::kIdFrameMode);
                else if (step.what == Step::Function)
                    Choose(page, CMbusFramePage::kIdFunction, step.value);
                else
                    Retype(page, CMbusFramePage::kIdQuantity, QString::number(step.value));
            }
            EXPECT_EQ(page.ValueList().isVisible(), group.valuesShown);
            const std::string look = Look(page);
            if (k == 0) {
                first = look;
                if (group.sequences[k].empty()) Shot(dialog, "wizard_213_page_30735_mbus_frame_box_clear");
            } else {
                EXPECT_EQ(look, first);
            }
            dialog.reject();
        }
    }
}

// The values typed in the list stay while the function does: the frame box
// cleared and ticked again, the same function chosen again, the quantity
// raised. Another function's rows start at "0".
TEST_F(MbusFramePageLayout, TypedValuesStayWhileTheFunctionDoes) {
    CMbusWizardDlg dialog(0);
    ASSERT_TRUE(ReachFramePage(dialog));
    CMbusFramePage& page = dialog.FramePage();
    CGridListCtrl& list = page.ValueList();
    auto* functions = FindControl<QComboBox>(page, CMbusFramePage::kIdFunction);
    ClickBox(page, CMbusFramePage::kIdFrameMode);
    Choose(page, CMbusFramePage::kIdFunction, wizards::WriteRegisters);
    Retype(page, CMbusFramePage::kIdQuantity, QStringLiteral("3"));
    list.SetItemText(0, 2, "100");
    list.SetItemText(2, 2, "300");
    using Values = std::vector<std::string>;
    const std::pair<const char*, std::function<void()>> keeping[] = {
        {"the box cleared", [&] { ClickBox(page, CMbusFramePage::kIdFrameMode); }},
        {"the box ticked again", [&] { ClickBox(page, CMbusFramePage::kIdFrameMode); }},
        {"the same function chosen again", [&] { emit functions->activated(wizards::WriteRegisters); }},
    };
    for (const auto& [what, step] : keeping) {
        SCOPED_TRACE(what);
        step();
        EXPECT_EQ(page.Values(), (Values{"100", "0", "300"}));
    }
    TypeOver(page, CMbusFramePage::kIdQuantity, QStringLiteral("4"));
    EXPECT_EQ(page.Values(), (Values{"100", "0", "300", "0"}));
    Choose(page, CMbusFramePage::kIdFunction, wizards::WriteCoils);
    EXPECT_EQ(page.Values(), (Values{"0", "0", "0", "0"}));
    Choose(page, CMbusFramePage::kIdFunction, wizards::WriteRegister);
    list.SetItemText(0, 2, "7");
    ClickBox(page, CMbusFramePage::kIdFrameMode);
    EXPECT_EQ(page.Values(), (Values{"7"}));
    ClickBox(page, CMbusFramePage::kIdFrameMode);
    EXPECT_EQ(page.Values(), (Values{"7"}));
    Choose(page, CMbusFramePage::kIdFunction, wizards::WriteCoil);
    EXPECT_EQ(page.Values(), (Values{"0"}));
    dialog.reject();
}

} // namespace
} // namespace qv::test

// The MBUS wizard's frame page keeps its fields together: a read function
// hides the values list, and the fields below it close up instead of
// leaving its room as gaps between the rows.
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

namespace qv::test {
namespace {

using MbusFramePageLayout = WizardUiTest;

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
        ASSERT_TRUE(ShowActive(dialog));
        Click(dialog, CWizardHostDlg::kIdNext);
        ASSERT_EQ(dialog.Step(), 1);
        Retype(dialog.DataPage(), CMbusDataPage::kIdSendArea, QStringLiteral("100"));
        Retype(dialog.DataPage(), CMbusDataPage::kIdReceiveArea, QStringLiteral("200"));
        Click(dialog, CWizardHostDlg::kIdNext);
        ASSERT_EQ(dialog.Step(), 2);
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

} // namespace
} // namespace qv::test

// Every label of every wizard page shows the state of the field it names:
// each page is opened and every box, radio button and list on it is worked
// through, and after each step a label beside a field is enabled exactly
// when its field is.
#include "WizardUiSupport.h"
#include "wizards/ui/CHscWizardDlg.h"
#include "wizards/ui/CLinkWizardDlg.h"
#include "wizards/ui/CMbusFramePage.h"
#include "wizards/ui/CMbusWizardDlg.h"
#include "wizards/ui/CPidWizardDlg.h"
#include "wizards/ui/CRsWizardDlg.h"

#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

#include <functional>
#include <memory>
#include <string>

namespace qv::test {
namespace {

using WizardLabelStates = WizardUiTest;

struct WizardUnderTest {
    const char* name;
    std::function<std::unique_ptr<QtDialog>()> make;
};

// The pages of a wizard: a host's steps, or the dialog itself.
std::vector<QWidget*> PagesOf(QtDialog& dialog) {
    std::vector<QWidget*> pages;
    if (auto* host = dynamic_cast<CWizardHostDlg*>(&dialog))
        for (int32_t step = 0; step < host->StepCount(); ++step)
            pages.push_back(&host->PageAt(step));
    else
        pages.push_back(&dialog);
    return pages;
}

// Labels that disagree with their fields, by id.
std::string LabelsAgainstTheirFields(QWidget& page) {
    std::string wrong;
    for (QLabel* label : page.findChildren<QLabel*>())
        if (QWidget* field = label->buddy(); field && label->isEnabled() != field->isEnabled())
            wrong += label->objectName().toStdString() + (label->isEnabled() ? " enabled" : " disabled") +
                     " beside " + field->objectName().toStdString() + "; ";
    return wrong;
}

const WizardUnderTest kWizards[] = {
    {"RS", [] { return std::make_unique<CRsWizardDlg>(0); }},
    {"MBUS", [] { return std::make_unique<CMbusWizardDlg>(0); }},
    {"DTLK",
     [] { return std::make_unique<wizards::CDtlkWizardDlg>(wizards::DataLinkForm::Dtlk, CurrentModel()); }},
    {"DTLK2",
     [] { return std::make_unique<wizards::CDtlkWizardDlg>(wizards::DataLinkForm::Dtlk2, CurrentModel()); }},
    {"RMIO", [] { return std::make_unique<wizards::CRmioWizardDlg>(0); }},
    {"HSC", [] { return std::make_unique<wizards::CHscWizardDlg>(0, CurrentModel().Ranges()); }},
    {"PID", [] { return std::make_unique<wizards::CPidWizardDlg>(nullptr, CurrentModel().Ranges()); }},
};

TEST_F(WizardLabelStates, EveryLabelFollowsItsFieldOnEveryPage) {
    for (const WizardUnderTest& wizard : kWizards) {
        SCOPED_TRACE(wizard.name);
        std::unique_ptr<QtDialog> dialog = wizard.make();
        ASSERT_TRUE(ShowActive(*dialog));
        int followed = 0;
        for (QWidget* page : PagesOf(*dialog)) {
            SCOPED_TRACE(page->objectName().toStdString());
            page->show(); // the page loads its fields as it first shows
            for (QLabel* label : page->findChildren<QLabel*>())
                followed += label->buddy() != nullptr;
            EXPECT_EQ(LabelsAgainstTheirFields(*page), "") << "as the page opens";
            // Every box and radio button clicked twice, every list through
            // its entries and back.
            for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
                if (!qobject_cast<QCheckBox*>(button) && !qobject_cast<QRadioButton*>(button)) continue;
                if (!button->isEnabled()) continue;
                for (int click = 0; click < 2; ++click) {
                    button->click();
                    EXPECT_EQ(LabelsAgainstTheirFields(*page), "")
                        << "after a click on " << button->objectName().toStdString();
                }
            }
            for (QComboBox* list : page->findChildren<QComboBox*>()) {
                if (!list->isEnabled()) continue;
                const int first = list->currentIndex();
                for (int index : [&] {
                         std::vector<int> order;
                         for (int i = 0; i < list->count(); ++i)
                             order.push_back(i);
                         order.push_back(first);
                         return order;
                     }()) {
                    list->setCurrentIndex(index);
                    emit list->activated(index);
                    EXPECT_EQ(LabelsAgainstTheirFields(*page), "")
                        << "with entry " << index << " of " << list->objectName().toStdString();
                }
            }
        }
        EXPECT_GT(followed, 0) << "the wizard's labels have their fields";
        dialog->reject();
    }
}

// The frame page of the MBUS wizard: the start-address label is disabled
// with its field while the frame box is clear, and enabled with it.
TEST_F(WizardLabelStates, TheMbusStartAddressLabelFollowsItsField) {
    CMbusWizardDlg dialog(0);
    ASSERT_TRUE(ShowActive(dialog));
    CMbusFramePage& page = dialog.FramePage();
    page.show();
    auto* field = FindControl(page, CMbusFramePage::kIdStartAddress);
    // The label stands before the field in the page's grid.
    auto* grid = qobject_cast<QGridLayout*>(page.layout());
    ASSERT_NE(grid, nullptr);
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(field), &row, &column, &rows, &columns);
    auto* label = qobject_cast<QLabel*>(grid->itemAtPosition(row, column - 1)->widget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), DialogText(CMbusFramePage::kIdd, 0xE000)) << "the start-address label";
    EXPECT_EQ(label->buddy(), field);
    auto* frameBox = FindControl<QCheckBox>(page, CMbusFramePage::kIdFrameMode);
    for (bool on : {frameBox->isChecked(), !frameBox->isChecked(), frameBox->isChecked()}) {
        if (frameBox->isChecked() != on) frameBox->click();
        EXPECT_EQ(field->isEnabled(), on);
        EXPECT_EQ(label->isEnabled(), on) << (on ? "box ticked" : "box clear");
        // The two quantity labels share a row: one shows at a time.
        EXPECT_NE(FindControl(page, CMbusFramePage::kIdReadQuantityLabel)->isVisible(),
                  FindControl(page, CMbusFramePage::kIdWriteQuantityLabel)->isVisible());
        if (!on) Shot(page, "wizard_213_page_30735_mbus_frame_clear");
    }
    dialog.reject();
}

} // namespace
} // namespace qv::test

// Every page and dialog of the PLC parameters in each interface language:
// its texts come from the resource library and fit without overlapping.
// The screenshots <dialog>_<language> are saved to look at.
#include "ParamsUiSupport.h"
#include "controls/ui/CCJTreeCtrl.h"
#include "params/ui/CAdChannelDlg.h"
#include "params/ui/CDaChannelDlg.h"
#include "params/ui/CDigitalModuleDlg.h"
#include "params/ui/CParamIoPage.h"
#include "params/ui/CPlcParamDlg.h"
#include "support/ui/InterfaceLanguage.h"

#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

namespace qv::test {
namespace {

using ParamDialogLanguages = ParamsUiTest;

// The language name goes into the file name, so the shots of one language do not overwrite those
// of another.
QString ShotName(const char* dialog, const InterfaceLanguage& language) {
    return QString::fromLatin1(dialog) + QLatin1Char('_') + QLatin1String(language.name);
}

TEST_F(ParamDialogLanguages, EveryPageAndDialogFitsItsTexts) {
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        // Set before the dialogs are built and, as the first local of the pass, destroyed after
        // them, so each dialog lives wholly within one language.
        InterfaceLanguageScope scope(language.language);
        // UseModel makes a new document and points the context at it, so it has to come before
        // AddModules, which appends: on a kept document the four modules would pile up with each
        // language.
        UseModel(4099);
        AddModules({3, 30, 240, 201});
        context.connected = true;
        context.firmwareVersion = 1501;
        {
            CPlcParamDlg dialog(context);
            ASSERT_TRUE(ShowActive(dialog));
            // Indexed by tab position, so the names must follow the dialog's tab order, and a
            // fifth tab would read past the end.
            const char* names[] = {"page_164_capacity", "page_165_latch", "page_170_io",
                                   "page_204_id_password"};
            for (int tab = 0; tab < dialog.Tabs().count(); ++tab) {
                QTabBar* bar = dialog.Tabs().tabBar();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
                // The page at index 2 is measured with a tree item selected. The click goes to the
                // viewport because visualItemRect gives viewport coordinates.
                if (tab == 2) {
                    CCJTreeCtrl& tree = dialog.IoPage().Tree();
                    QTreeWidgetItem* item = tree.FindItemByData(103);
                    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                                      tree.visualItemRect(item).center());
                }
                ExpectTextsFitWithoutOverlap(dialog);
                EXPECT_FALSE(SaveScreenshot(dialog, ShotName(names[tab], language)).isEmpty());
            }
        }
        // Kind 30 has eight inputs, so channel 9 is one that this module does not supply.
        CAdChannelDlg ad(*doc, 9);
        ASSERT_TRUE(ShowActive(ad));
        ExpectTextsFitWithoutOverlap(ad);
        EXPECT_FALSE(SaveScreenshot(ad, ShotName("dialog_197_ad_channel", language)).isEmpty());
        CDaChannelDlg da(*doc, 1);
        ASSERT_TRUE(ShowActive(da));
        ExpectTextsFitWithoutOverlap(da);
        EXPECT_FALSE(SaveScreenshot(da, ShotName("dialog_198_da_channel", language)).isEmpty());
        // Family 2 is the one for which the ChannelDialogs test expects buttons 1030 and 1044 to
        // be enabled.
        CDigitalModuleDlg digital(*doc, 2);
        ASSERT_TRUE(ShowActive(digital));
        ExpectTextsFitWithoutOverlap(digital);
        EXPECT_FALSE(SaveScreenshot(digital, ShotName("dialog_227_digital_module", language)).isEmpty());
    }
}

} // namespace
} // namespace qv::test

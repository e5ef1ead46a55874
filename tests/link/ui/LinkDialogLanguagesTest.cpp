// Every link dialog shown in each interface language as the program shows
// it: its caption and control texts come from the resource library, nothing
// is cut off or overlaps, and the English window shows no Chinese text of
// its own. The screenshots <dialog>_<language> are saved to look at.
#include "ConnectDialogSupport.h"
#include "core/controller/ModelFamilies.h"
#include "document/ProjectDocument.h"
#include "link/ClockSettingSession.h"
#include "link/CommFormatSearch.h"
#include "link/OnlineState.h"
#include "link/ReadSelection.h"
#include "link/StationIdentifications.h"
#include "link/WriteSelection.h"
#include "link/ui/CCartridgeDlg.h"
#include "link/ui/CCommFormatSearchDlg.h"
#include "link/ui/CConnectDlg.h"
#include "link/ui/CFirmwareUpdateDlg.h"
#include "link/ui/CIdSetting4Dlg.h"
#include "link/ui/CIdSettingDlg.h"
#include "link/ui/CModemDlg.h"
#include "link/ui/CModemHelpDlg.h"
#include "link/ui/CModuleAddressDlg.h"
#include "link/ui/CModuleIpDlg.h"
#include "link/ui/CPasswordInputDlg.h"
#include "link/ui/CPasswordLevelDlg.h"
#include "link/ui/CPasswordModifyDlg.h"
#include "link/ui/CPasswordOptionDlg.h"
#include "link/ui/CPasswordSetDlg.h"
#include "link/ui/CPasswordWizardDlg.h"
#include "link/ui/CPlcDocumentDlg.h"
#include "link/ui/CPlcIdDlg.h"
#include "link/ui/CProgIdInputDlg.h"
#include "link/ui/CProgIdModifyDlg.h"
#include "link/ui/CProgIdSetDlg.h"
#include "link/ui/CProjectPasswordDlg.h"
#include "link/ui/CReadSelectDlg.h"
#include "link/ui/CRtcDlg.h"
#include "link/ui/CWriteProgramDlg.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "support/PtyPair.h"
#include "support/ScriptedPasswordHost.h"
#include "support/TempDir.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/Screenshot.h"

#include <QtCore/QAbstractItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qv::test {
namespace {

// What the dialogs are opened on: no controller answers, nothing is sent
// anywhere but a pseudo-terminal nobody reads.
struct LinkDialogWorld {
    // Declared first, so it is built before the other members and marks the UI thread before any
    // of them exists; it is also destroyed last.
    QueuedUiServices ui;
    TempDir dir;
    // Its slave path stands in for a serial port in the dialogs that need one. The test checks
    // that the pair opened before it builds a dialog.
    PtyPair pty;
    CPlcLink link;
    OnlineState online;
    PzSettings saved;
    ConnectionFacts facts;
    StationIdentifications ids;
    ReadSelection readSelection;
    WriteSelection writeSelection;
    ProjectDocument document;
    ProjectPassword projectPassword;
    ScriptedPasswordHost passwordHost;
    CPlcDocumentDlg::Texts documentTexts;
    // Filled only by the case for CCommFormatSearchDlg. As the last member it is destroyed first,
    // before the link and the pseudo-terminal it was created with.
    std::unique_ptr<CommFormatSearch> search;

    // The body runs while all members still exist, so the link is closed and the online state let
    // go before anything they may use is torn down.
    ~LinkDialogWorld() {
        link.Close();
        online.DropLink();
    }
};

using DialogFactory = std::function<std::unique_ptr<QDialog>(LinkDialogWorld&)>;

// The name labels failures and begins the screenshot's file name, so it has to be unique in the
// table.
struct LinkDialogCase {
    const char* name;
    DialogFactory make;
};

// Fixed answers in place of the machine's own: one port, one model family and the temporary
// directory as program directory. The dialog then lists the same entries wherever the tests run.
ConnectDialogServices QuietConnectServices(LinkDialogWorld& world) {
    ConnectDialogServices services;
    services.programDir = world.dir.Path();
    services.ports = [] {
        // The port has a device name and a bracketed name but no description, which is the case
        // the port word test at the end relies on.
        return std::vector<SerialPortInfo>{{"ttyS0", "/dev/ttyS0", "(/dev/ttyS0, COM1)"}};
    };
    services.modelFamily = [] { return 5; };
    return services;
}

// One case for each dialog. The world is passed in and not captured, so each run gets fresh state,
// and whatever a dialog is given by reference belongs to the world, which outlives it.
const LinkDialogCase kLinkDialogCases[] = {
    {"CConnectDlg",
     [](LinkDialogWorld& w) {
         return std::make_unique<CConnectDlg>(w.online, w.saved, w.facts, QuietConnectServices(w));
     }},
    {"CCartridgeDlg", [](LinkDialogWorld&) { return std::make_unique<CCartridgeDlg>(); }},
    {"CCommFormatSearchDlg",
     [](LinkDialogWorld& w) {
         // The search is kept in the world because the dialog is given a reference to it; a local
         // one would be gone as soon as this function returned.
         w.search = std::make_unique<CommFormatSearch>(w.link, w.pty.SlavePath(), false, 1);
         return std::make_unique<CCommFormatSearchDlg>(*w.search, QPoint(40, 60));
     }},
    {"CFirmwareUpdateDlg",
     [](LinkDialogWorld& w) {
         return std::make_unique<CFirmwareUpdateDlg>(0x1000, w.dir.Path(), nullptr,
                                                     std::vector<std::string>{w.pty.SlavePath()});
     }},
    {"CIdSettingDlg", [](LinkDialogWorld& w) { return std::make_unique<CIdSettingDlg>(w.ids, false, 3, 1); }},
    {"CIdSetting4Dlg", [](LinkDialogWorld& w) { return std::make_unique<CIdSetting4Dlg>(w.ids, false, 5); }},
    {"CModemDlg",
     [](LinkDialogWorld& w) {
         return std::make_unique<CModemDlg>(w.online, ModemPortSettings{w.pty.SlavePath(), 9600, 8, 0, 1});
     }},
    {"CModemHelpDlg", [](LinkDialogWorld&) { return std::make_unique<CModemHelpDlg>(); }},
    {"CModuleAddressDlg", [](LinkDialogWorld&) { return std::make_unique<CModuleAddressDlg>(); }},
    {"CModuleIpDlg", [](LinkDialogWorld&) { return std::make_unique<CModuleIpDlg>(); }},
    {"CPasswordInputDlg", [](LinkDialogWorld&) { return std::make_unique<CPasswordInputDlg>(); }},
    {"CPasswordOptionDlg", [](LinkDialogWorld&) { return std::make_unique<CPasswordOptionDlg>(false, 5); }},
    {"CPasswordSetDlg", [](LinkDialogWorld&) { return std::make_unique<CPasswordSetDlg>(false, 5); }},
    {"CPasswordLevelDlg", [](LinkDialogWorld&) { return std::make_unique<CPasswordLevelDlg>(false, 5); }},
    {"CPasswordModifyDlg", [](LinkDialogWorld&) { return std::make_unique<CPasswordModifyDlg>(false, 5); }},
    {"CProjectPasswordDlg", [](LinkDialogWorld&) { return std::make_unique<CProjectPasswordDlg>(false, 5); }},
    {"CPasswordWizardDlg",
     [](LinkDialogWorld& w) {
         return std::make_unique<CPasswordWizardDlg>(w.document, w.projectPassword, w.passwordHost,
                                                     std::function<void()>(), std::function<void()>());
     }},
    {"CProgIdSetDlg", [](LinkDialogWorld&) { return std::make_unique<CProgIdSetDlg>(); }},
    {"CProgIdInputDlg", [](LinkDialogWorld&) { return std::make_unique<CProgIdInputDlg>(); }},
    {"CProgIdModifyDlg", [](LinkDialogWorld&) { return std::make_unique<CProgIdModifyDlg>(); }},
    {"CPlcIdDlg", [](LinkDialogWorld&) { return std::make_unique<CPlcIdDlg>(); }},
    {"CPlcDocumentDlg",
     [](LinkDialogWorld& w) {
         return std::make_unique<CPlcDocumentDlg>(w.documentTexts, CPlcDocumentDlg::Transfer());
     }},
    {"CReadSelectDlg",
     [](LinkDialogWorld& w) { return std::make_unique<CReadSelectDlg>(ModelMode::Base, w.readSelection); }},
    {"CWriteProgramDlg",
     [](LinkDialogWorld& w) {
         return std::make_unique<CWriteProgramDlg>(ModelMode::Base, std::vector<std::string>{"MAIN"},
                                                   std::vector<DeviceValueTable>{}, w.writeSelection);
     }},
    {"CRtcDlg",
     [](LinkDialogWorld& w) {
         // The clock is never read: the worker takes no job.
         return std::make_unique<CRtcDlg>(std::make_shared<ClockSettingSession>(w.online),
                                          [](CRtcDlg::Job, std::function<void(int32_t)>) { return false; });
     }},
};

// Looks at single UTF-16 units from 0x3400 to 0x9FFF, the range of the common Chinese characters.
// 密 (0x5BC6) counts, but a full-width colon (0xFF1A) lies outside, as do characters stored as
// surrogate pairs, so punctuation alone does not make a text Chinese.
bool HasChinese(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x3400 && c.unicode() <= 0x9FFF) return true;
    return false;
}

// The texts the dialog shows of its own: the caption, buttons, group frames
// and the labels without a value (those numbered 0xE000 up).
void ExpectNoChineseText(const QWidget& dialog) {
    EXPECT_FALSE(HasChinese(dialog.windowTitle())) << dialog.windowTitle().toStdString();
    // The search goes through children at all depths. A widget that is none of the three kinds
    // leaves text empty, which passes.
    for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
        QString text;
        // The order of the casts does not matter, as no widget is two of these kinds. A label with
        // a lower id is left out because it may show a value, such as a name from the project,
        // that is not translated.
        if (auto* button = qobject_cast<const QAbstractButton*>(widget))
            text = button->text();
        else if (auto* group = qobject_cast<const QGroupBox*>(widget))
            text = group->title();
        else if (auto* label = qobject_cast<const QLabel*>(widget); label && ControlId(label) >= 0xE000)
            text = label->text();
        EXPECT_FALSE(HasChinese(text))
            << widget->objectName().toStdString() << " \"" << text.toStdString() << "\"";
    }
}

// Drop-down lists show each entry whole, and list headings fit their
// columns: the texts filled in on opening are longer in English too.
void ExpectListTextsFit(const QWidget& dialog) {
    // Checks combo boxes and list headings by measuring their texts in the widget's own font. It
    // needs a dialog already shown and laid out: what is not visible is skipped, and sizes before
    // that are not final.
    for (const QComboBox* combo : dialog.findChildren<QComboBox*>()) {
        if (!combo->isVisible()) continue;
        // The option is filled by hand because the combo box's own function for it is protected.
        // Whether the box is editable has to be set as well, since the style may place the text
        // field differently then.
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        // Only the widest entry is compared, for if it fits the others do too. An empty list
        // leaves this text empty with a width of 0, which fits.
        QString widest;
        for (int i = 0; i < combo->count(); ++i)
            if (combo->fontMetrics().horizontalAdvance(combo->itemText(i)) >
                combo->fontMetrics().horizontalAdvance(widest))
                widest = combo->itemText(i);
        // The width is that of the text field alone, without the frame and the arrow, so a text
        // that fits the whole box can still fail here.
        EXPECT_LE(combo->fontMetrics().horizontalAdvance(widest), field.width())
            << combo->objectName().toStdString() << " \"" << widest.toStdString() << "\"";
    }
    for (const QHeaderView* header : dialog.findChildren<QHeaderView*>()) {
        // A header without a model has no texts to ask for.
        if (!header->isVisible() || !header->model()) continue;
        for (int i = 0; i < header->count(); ++i) {
            // A column that is hidden or has no width shows no heading, so its text cannot be cut
            // off.
            if (header->isSectionHidden(i) || header->sectionSize(i) == 0) continue;
            const QString text = header->model()->headerData(i, header->orientation()).toString();
            // The bare text width is compared, with no margin added: a heading 60 pixels wide
            // passes in a section of 60 and fails in one of 59.
            EXPECT_LE(header->fontMetrics().horizontalAdvance(text), header->sectionSize(i))
                << "heading \"" << text.toStdString() << "\"";
        }
    }
}

TEST(LinkDialogLanguages, EveryDialogShowsItsTextsInEachLanguageWithoutCutsOrOverlaps) {
    for (const LinkDialogCase& each : kLinkDialogCases) {
        for (const InterfaceLanguage& language : kInterfaceLanguages) {
            // The checks sit in shared helpers, so without this trace a failure would not tell
            // which dialog and language it came from.
            SCOPED_TRACE(std::string(each.name) + " " + language.name);
            // The order of these locals matters. The language is set before the world and the
            // dialog are created, so their texts are read in it. On leaving the loop body they go
            // in reverse: first the dialog, then the world it refers to, and last the language
            // setting.
            InterfaceLanguageScope scope(language.language);
            LinkDialogWorld world;
            ASSERT_TRUE(world.pty.Ok());
            std::unique_ptr<QDialog> dialog = each.make(world);
            dialog->show();
            // Measuring waits until the window is really on screen. A failure here ends the whole
            // test, so the remaining dialogs and languages are not tried.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
            EXPECT_FALSE(dialog->windowTitle().isEmpty());
            // Saved before the fit checks, so there is a picture to look at when one of them
            // fails.
            EXPECT_FALSE(
                SaveScreenshot(*dialog, QStringLiteral("%1_%2").arg(each.name, language.name)).isEmpty());
            ExpectTextsFitWithoutOverlap(*dialog);
            ExpectListTextsFit(*dialog);
            // Only English can be checked this way, since in the other languages Chinese
            // characters are expected.
            if (language.language == GlossiaEnglish) ExpectNoChineseText(*dialog);
            dialog->hide();
        }
    }
}

// A port that gives no description of its own (a standard port) is listed
// with the program's word for a port, in the interface language.
TEST(LinkDialogLanguages, APortWithoutADescriptionIsListedWithThePortWordOfTheLanguage) {
    struct Case {
        int32_t language;
        const char* entry; // UTF-8
    };
    // The part before the colon is the same in all three rows; only the word for a port changes.
    // The texts are UTF-8 and have to be converted with fromUtf8 before they are compared.
    const Case cases[] = {
        {GlossiaSimplifiedChinese, "COM1 : 通信端口"},
        {GlossiaEnglish, "COM1 : Communication Port"},
        {GlossiaTraditionalChinese, "COM1 : 通訊埠"},
    };
    for (const Case& c : cases) {
        // Set before the dialog is created, as the list is filled with the port word on opening.
        InterfaceLanguageScope scope(c.language);
        LinkDialogWorld world;
        CConnectDlg dialog(world.online, world.saved, world.facts, QuietConnectServices(world));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The controls carry their id in decimal as object name, which is how the list is found
        // here. The pointer is checked before use, as a changed id would give null.
        auto* ports = dialog.findChild<QComboBox*>(QString::number(CConnectDlg::kIdPortList));
        ASSERT_TRUE(ports);
        // Entry 0 is the single port from QuietConnectServices. The COM1 in its bracketed name
        // becomes the start of the entry, and the program's word fills the place of the missing
        // description.
        EXPECT_EQ(ports->itemText(0), QString::fromUtf8(c.entry)) << c.language;
    }
}

} // namespace
} // namespace qv::test

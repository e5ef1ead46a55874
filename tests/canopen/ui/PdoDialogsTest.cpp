// The PDO properties and PDO mapping dialogs through real typing and
// clicking, offscreen: transmission types and their entries, the timers of
// receive PDOs, the COB-ID range, the 8 bytes of a PDO and the entries that
// match no mappable object.
#include "NodeDialogInput.h"
#include "canopen/TransmissionTypes.h"
#include "canopen/ui/CPdoMapEditDlg.h"
#include "canopen/ui/CPdoPropDlg.h"
#include "core/services/ResourceStrings.h"
#include "platform/qt/QtText.h"
#include "support/ScriptedUiServices.h"

#include <QComboBox>
#include <QLabel>

namespace qv::test {
namespace {

QComboBox* TypeCombo(const QWidget& dialog) {
    return FindControl<QComboBox>(dialog, CPdoPropDlg::kTypeComboId);
}

// Chooses the combo entry with the keyboard, as a user does.
void ChooseEntry(QComboBox* combo, int entry) {
    combo->setFocus();
    const int steps = entry - combo->currentIndex();
    for (int i = 0; i < std::abs(steps); ++i)
        QTest::keyClick(combo, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
}

TEST(PdoPropDialog, TypeSelectsItsEntry) {
    struct Case {
        int32_t type;
        int entry;
        int32_t storedOnOk;
    };
    // 241 to 253 have no entry: they land 13 lower, and OK stores that type.
    const Case cases[] = {{0, 0, 0}, {240, 240, 240}, {245, 232, 232}, {254, 241, 254}, {255, 242, 255}};
    for (const Case& c : cases) {
        CPdoPropDlg dialog;
        dialog.transmissionType = c.type;
        ShowDialog(dialog);
        EXPECT_EQ(TypeCombo(dialog)->count(), 243);
        EXPECT_EQ(TypeCombo(dialog)->currentIndex(), c.entry) << c.type;
        ClickOk(dialog);
        EXPECT_EQ(dialog.transmissionType, c.storedOnOk) << c.type;
    }
    CPdoPropDlg last;
    last.transmissionType = 255;
    ShowDialog(last);
    EXPECT_EQ(ToCodePage(TypeCombo(last)->itemText(242)), TransmissionTypeEntryText(242));
}

TEST(PdoPropDialog, ChoosingATypeShowsItsMeaningAndOkStoresIt) {
    CPdoPropDlg dialog;
    dialog.name = "TxPDO 1";
    dialog.transmissionType = 255;
    dialog.cobIdText = "181";
    ShowDialog(dialog);
    auto* description = FindControl<QLabel>(dialog, CPdoPropDlg::kDescriptionId);
    EXPECT_EQ(description->text(), ToQString(TransmissionTypeDescription(255)));
    ChooseEntry(TypeCombo(dialog), 1);
    EXPECT_EQ(description->text(), ToQString(TransmissionTypeDescription(1)));
    EXPECT_EQ(dialog.transmissionType, 255); // taken on OK only
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.transmissionType, 1);
    EXPECT_EQ(dialog.cobIdText, "181");
}

TEST(PdoPropDialog, TimersAreForTransmitPdosOnly) {
    for (int32_t receive : {1, 0}) {
        CPdoPropDlg dialog;
        dialog.receive = receive;
        ShowDialog(dialog);
        EXPECT_EQ(FindControl<QLineEdit>(dialog, CPdoPropDlg::kEventTimerId)->isEnabled(), !receive);
        EXPECT_EQ(FindControl<QLineEdit>(dialog, CPdoPropDlg::kInhibitTimeId)->isEnabled(), !receive);
    }
}

// The inhibit time travels as the device counts it, in steps of 100 us:
// the field shows and takes it in that unit, and OK keeps the number typed.
TEST(PdoPropDialog, TheInhibitTimeIsShownAndTakenIn100UsSteps) {
    CPdoPropDlg dialog;
    dialog.cobIdText = "181";
    dialog.inhibitTime = 1000;
    ShowDialog(dialog);
    auto* inhibit = FindControl<QLineEdit>(dialog, CPdoPropDlg::kInhibitTimeId);
    EXPECT_EQ(inhibit->text(), "1000");
    // The unit stands right of the field, on its row.
    QLabel* unit = nullptr;
    for (auto* label : inhibit->parentWidget()->findChildren<QLabel*>())
        if (label->geometry().left() > inhibit->geometry().right() &&
            label->geometry().contains(label->geometry().center().x(), inhibit->geometry().center().y()))
            unit = label;
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->text(), "x100us");
    Retype(inhibit, "25");
    ClickOk(dialog);
    EXPECT_EQ(dialog.inhibitTime, 25);
}

// A COB-ID is taken from 1 to 7FE: 0 names no identifier (it is NMT's),
// and 7FF is none either, as an offered PDO's COB-ID of 7FF gives none.
TEST(PdoPropDialog, OkRefusesBadTimersAndCobIdsOutside1To7FE) {
    struct Case {
        const char* cobId;
        const char* eventTimer;
        bool accepted;
        int focus;
    };
    const Case cases[] = {{"7FE", "10", true, 0},
                          {"1", "10", true, 0},
                          {"7FF", "10", false, CPdoPropDlg::kCobIdId},
                          {"800", "10", false, CPdoPropDlg::kCobIdId},
                          {"0", "10", false, CPdoPropDlg::kCobIdId},
                          {"", "10", false, CPdoPropDlg::kCobIdId}, // an empty text is COB-ID 0
                          {"181", "1x", false, CPdoPropDlg::kEventTimerId}};
    for (const Case& c : cases) {
        ScriptedUiServices ui;
        CPdoPropDlg dialog;
        ShowDialog(dialog);
        Retype(FindControl<QLineEdit>(dialog, CPdoPropDlg::kCobIdId), c.cobId);
        Retype(FindControl<QLineEdit>(dialog, CPdoPropDlg::kEventTimerId), c.eventTimer);
        ClickOk(dialog);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.cobId << c.eventTimer;
        ASSERT_EQ(ui.shown.size(), c.accepted ? 0u : 1u) << c.cobId << c.eventTimer;
        if (c.focus) {
            EXPECT_TRUE(FindControl<QLineEdit>(dialog, c.focus)->hasFocus()) << c.cobId;
        }
        if (c.focus == CPdoPropDlg::kCobIdId) {
            EXPECT_EQ(ui.shown[0], "COB-ID必须为1到7FE!");
        }
    }
    // The COB-ID edit takes hexadecimal digits only, upper-cased.
    CPdoPropDlg dialog;
    ShowDialog(dialog);
    auto* cobId = FindControl<QLineEdit>(dialog, CPdoPropDlg::kCobIdId);
    Retype(cobId, "1a-g");
    EXPECT_EQ(cobId->text(), "1A");
}

EdsMappableObject Mappable(int32_t index, int32_t subIndex, int32_t size, const char* name,
                           const char* access = "rw") {
    return {index, subIndex, access, name, size};
}

// Eight one-byte objects, a four-byte, a three-byte and a read-only one.
std::vector<EdsMappableObject> TestMappable() {
    std::vector<EdsMappableObject> objects;
    for (int32_t sub = 1; sub <= 8; ++sub)
        objects.push_back(Mappable(0x6000, sub, 1, "Read input"));
    objects.push_back(Mappable(0x6401, 1, 4, "Long value"));
    objects.push_back(Mappable(0x6402, 1, 3, "Three bytes"));
    objects.push_back(Mappable(0x6403, 1, 2, "Status", "ro"));
    return objects;
}

NodeDialogList* Objects(const QWidget& dialog) {
    return FindControl<NodeDialogList>(dialog, CPdoMapEditDlg::kObjectListId);
}

NodeDialogList* Entries(const QWidget& dialog) {
    return FindControl<NodeDialogList>(dialog, CPdoMapEditDlg::kEntryListId);
}

TEST(PdoMapEditDialog, ShowsTheObjectsAndTheEntries) {
    const auto mappable = TestMappable();
    CPdoMapEditDlg dialog(mappable, "Tx");
    dialog.indexText = "1600h";
    dialog.name = "RxPDO 1";
    dialog.entries = {{0x6401, 1, "Long value", 0, 4}};
    dialog.mappedLength = 4;
    ShowDialog(dialog);
    EXPECT_EQ(FindControl<QLabel>(dialog, CPdoMapEditDlg::kIndexTextId)->text(), "1600h");
    ASSERT_EQ(Objects(dialog)->rowCount(), 11);
    // Lengths in bits, as the mapping carries them.
    EXPECT_EQ(RowTexts(*Objects(dialog), 10), (std::vector<std::string>{"6403", "1", "ro", "16", "Status"}));
    // The entries have no transmission type: no column stands empty.
    EXPECT_EQ(RowTexts(*Entries(dialog), 0), (std::vector<std::string>{"6401", "1", "32", "Long value"}));
    EXPECT_FALSE(FindControl<QPushButton>(dialog, CPdoMapEditDlg::kAddId)->isEnabled());
    EXPECT_FALSE(FindControl<QPushButton>(dialog, CPdoMapEditDlg::kDeleteId)->isEnabled());
}

// An object that would take the PDO past its 8 bytes is refused, and the
// message says the limit and what the object would make of it.
TEST(PdoMapEditDialog, APdoCarriesAtMostEightBytes) {
    const auto mappable = TestMappable();
    struct Case {
        const char* direction;
        int32_t mappedBefore;
        int objectRow;
        const char* refusal; // empty: accepted
    };
    // Eight bytes and any further object; five bytes and a four- or a
    // three-byte object; seven bytes and a 16-bit object.
    const Case cases[] = {
        {"Rx", 8, 0, "一个PDO最多8字节：已映射8字节，加上该对象将达9字节!"},
        {"Rx", 5, 8, "一个PDO最多8字节：已映射5字节，加上该对象将达9字节!"},
        {"Rx", 5, 9, ""},
        {"Tx", 7, 10, "一个PDO最多8字节：已映射7字节，加上该对象将达9字节!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objectRow);
        const bool accepted = *c.refusal == 0;
        ScriptedUiServices ui;
        CPdoMapEditDlg dialog(mappable, c.direction);
        for (int32_t i = 0; i < c.mappedBefore; ++i)
            dialog.entries.push_back({0x6000, i % 8 + 1, "Read input", 0, 1});
        dialog.mappedLength = c.mappedBefore;
        ShowDialog(dialog);
        DoubleClickRow(Objects(dialog), c.objectRow);
        const size_t count = size_t(c.mappedBefore) + (accepted ? 1 : 0);
        EXPECT_EQ(dialog.entries.size(), count);
        EXPECT_EQ(Entries(dialog)->rowCount(), int(count));
        ASSERT_EQ(ui.shown.size(), accepted ? 0u : 1u);
        if (!accepted) {
            EXPECT_EQ(ui.shown[0], c.refusal);
        }
        const int32_t added = accepted ? mappable[size_t(c.objectRow)].size : 0;
        EXPECT_EQ(dialog.mappedLength, c.mappedBefore + added);
    }
}

// A string or domain object that a file marks mappable has no length a PDO
// could carry: it is refused, not mapped as an entry of 0 bits.
TEST(PdoMapEditDialog, AnObjectWithoutFixedLengthIsRefused) {
    const std::vector<EdsMappableObject> mappable = {Mappable(0x2000, 0, 0, "Device name"),
                                                     Mappable(0x6000, 1, 1, "Read input")};
    ScriptedUiServices ui;
    CPdoMapEditDlg dialog(mappable, "Rx");
    ShowDialog(dialog);
    DoubleClickRow(Objects(dialog), 0);
    EXPECT_TRUE(dialog.entries.empty());
    EXPECT_EQ(dialog.mappedLength, 0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], ResourceString(CPdoMapEditDlg::kNoFixedLengthMessage));
    DoubleClickRow(Objects(dialog), 1);
    EXPECT_EQ(dialog.entries.size(), 1u);
    EXPECT_EQ(dialog.mappedLength, 1);
}

TEST(PdoMapEditDialog, DeleteSubtractsTheEntrysOwnLength) {
    const auto mappable = TestMappable();
    ScriptedUiServices ui;
    CPdoMapEditDlg dialog(mappable, "Rx");
    ShowDialog(dialog);
    // The same object twice, then a three-byte one: 1 + 1 + 3.
    ClickRow(Objects(dialog), 0);
    EXPECT_TRUE(FindControl<QPushButton>(dialog, CPdoMapEditDlg::kAddId)->isEnabled());
    ClickButton(dialog, CPdoMapEditDlg::kAddId);
    ClickButton(dialog, CPdoMapEditDlg::kAddId);
    DoubleClickRow(Objects(dialog), 9);
    EXPECT_EQ(dialog.mappedLength, 5);
    // Deleting one of the two equal entries takes one byte, not two.
    ClickRow(Entries(dialog), 1);
    ClickButton(dialog, CPdoMapEditDlg::kDeleteId);
    EXPECT_EQ(dialog.mappedLength, 4);
    EXPECT_FALSE(FindControl<QPushButton>(dialog, CPdoMapEditDlg::kDeleteId)->isEnabled());
    for (int row : {1, 0}) {
        ClickRow(Entries(dialog), row);
        ClickButton(dialog, CPdoMapEditDlg::kDeleteId);
    }
    EXPECT_EQ(dialog.mappedLength, 0);
    EXPECT_TRUE(dialog.entries.empty());
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Whatever the file lists, deleting an entry takes its own length: an
// object listed twice, or a default entry whose length differs from its
// object's, leave the mapped length the sum of the entries left.
TEST(PdoMapEditDialog, DeleteTakesTheEntrysLengthWhateverTheObjectsSay) {
    struct Case {
        const char* what;
        std::vector<EdsMappableObject> mappable;
        PdoMapEntry entry;
    };
    const Case cases[] = {
        {"object listed twice",
         {Mappable(0x6000, 1, 1, "Read input"), Mappable(0x6000, 1, 1, "Read input")},
         {0x6000, 1, "Read input", 0, 1}},
        {"entry longer than its object",
         {Mappable(0x6000, 1, 1, "Read input")},
         {0x6000, 1, "Read input", 0, 2}},
    };
    for (const Case& c : cases) {
        ScriptedUiServices ui;
        CPdoMapEditDlg dialog(c.mappable, "Tx");
        dialog.entries = {c.entry, {0x6401, 1, "Long value", 0, 4}};
        dialog.mappedLength = c.entry.size + 4;
        ShowDialog(dialog);
        ClickRow(Entries(dialog), 0);
        ClickButton(dialog, CPdoMapEditDlg::kDeleteId);
        EXPECT_EQ(dialog.mappedLength, 4) << c.what;
        EXPECT_EQ(dialog.entries.size(), 1u) << c.what;
    }
}

// Each length is shown as the entry or object is mapped: single bits as 1,
// a BOOLEAN its EDS file maps as a byte as 8, dummy entries with their bits;
// a BOOLEAN object added goes in with its one bit.
TEST(PdoMapEditDialog, LengthsAreTheBitsEachIsMappedWith) {
    std::vector<EdsMappableObject> mappable = {Mappable(0x2000, 1, 0, "Input 1", "ro"),
                                               Mappable(0x2010, 0, 0, "Ready", "ro"),
                                               Mappable(0x2012, 0, 2, "Speed", "ro")};
    mappable[0].bitLength = 1;
    mappable[1].bitLength = 8;
    ScriptedUiServices ui;
    CPdoMapEditDlg dialog(mappable, "Tx");
    dialog.entries = {{0x2000, 1, "Input 1", 1, 0}, {0x0001, 0, "", 7, 0}, {0x2010, 0, "Ready", 8, 0}};
    dialog.mappedLength = 2;
    ShowDialog(dialog);
    std::vector<std::string> objectLengths, entryLengths;
    for (int row = 0; row < Objects(dialog)->rowCount(); ++row)
        objectLengths.push_back(RowTexts(*Objects(dialog), row)[3]);
    for (int row = 0; row < Entries(dialog)->rowCount(); ++row)
        entryLengths.push_back(RowTexts(*Entries(dialog), row)[2]);
    EXPECT_EQ(objectLengths, (std::vector<std::string>{"1", "8", "16"}));
    EXPECT_EQ(entryLengths, (std::vector<std::string>{"1", "7", "8"}));

    DoubleClickRow(Objects(dialog), 0);
    EXPECT_EQ(RowTexts(*Entries(dialog), 3), (std::vector<std::string>{"2000", "1", "1", "Input 1"}));
    EXPECT_EQ(dialog.mappedLength, 3);
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.entries.back(), (PdoMapEntry{0x2000, 1, "Input 1", 1, 0}));
}

TEST(PdoMapEditDialog, AnEntryMatchingNoObjectBlocksOkUntilDeleted) {
    const auto mappable = TestMappable();
    ScriptedUiServices ui;
    CPdoMapEditDlg dialog(mappable, "Rx");
    // A default mapping with an object the file does not offer: empty name,
    // length 0; its mapped length came from the file.
    dialog.entries = {{0x6000, 1, "Read input", 0, 1}, {0x7000, 1, "", 0, 0}};
    dialog.mappedLength = 3;
    ShowDialog(dialog);
    ClickOk(dialog);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], ResourceString(CPdoMapEditDlg::kUnmatchedMessage));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Entries(dialog)->FirstSelectedRow(), 1);
    EXPECT_TRUE(Entries(dialog)->hasFocus());
    ClickButton(dialog, CPdoMapEditDlg::kDeleteId);
    EXPECT_EQ(dialog.mappedLength, 3);
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.entries.size(), 1u);
}

// A receive PDO writes its objects and a transmit PDO reads them: each
// offers, and takes on OK, only the objects its direction can carry.
TEST(PdoMapEditDialog, OffersAndAcceptsOnlyTheObjectsOfThePdosDirection) {
    const std::vector<EdsMappableObject> mappable = {
        Mappable(0x6000, 1, 1, "Input", "ro"), Mappable(0x6200, 1, 1, "Output", "wo"),
        Mappable(0x6401, 1, 2, "Setting", "rw"), Mappable(0x1000, 0, 4, "Device type", "const")};
    struct Case {
        const char* direction;
        std::vector<std::string> offered; // the object indexes listed
        PdoMapEntry carried;              // an entry of the first object listed
        PdoMapEntry refused;              // one the direction cannot carry
    };
    const Case cases[] = {
        {"Rx", {"6200", "6401"}, {0x6200, 1, "Output", 8, 1}, {0x6000, 1, "Input", 0, 1}},
        {"Tx", {"6000", "6401", "1000"}, {0x6000, 1, "Input", 8, 1}, {0x6200, 1, "Output", 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        ScriptedUiServices ui;
        CPdoMapEditDlg dialog(mappable, c.direction);
        dialog.entries = {c.refused};
        dialog.mappedLength = 1;
        ShowDialog(dialog);
        std::vector<std::string> offered;
        for (int row = 0; row < Objects(dialog)->rowCount(); ++row)
            offered.push_back(RowTexts(*Objects(dialog), row)[0]);
        EXPECT_EQ(offered, c.offered);
        ClickOk(dialog);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0], ResourceString(CPdoMapEditDlg::kUnmatchedMessage));
        EXPECT_TRUE(dialog.isVisible());
        ClickRow(Entries(dialog), 0);
        ClickButton(dialog, CPdoMapEditDlg::kDeleteId);
        DoubleClickRow(Objects(dialog), 0);
        ClickOk(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.entries, std::vector<PdoMapEntry>{c.carried});
    }
}

} // namespace
} // namespace qv::test

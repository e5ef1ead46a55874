// The pin dialog through real input: the parts of the current operand, the
// device-dependent controls, spinning, OK composing and checking.
#include "core/controller/ControllerModel.h"
#include "core/controller/ModelFamilies.h"
#include "core/services/ResourceStrings.h"
#include "editors/fbd/ui/CFBDPinDlg.h"
#include "instructions/CreateElementByMnemonic.h"
#include "platform/qt/QtControls.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/Screenshot.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// The catalogue lookup in Open gives this number for MOV, and the first test checks that. The look
// test does no lookup and sets it directly.
constexpr int32_t kMovClass = 96;

// Open has to run first in a test, since until then the dialog has no element. The other helpers
// drive the controls the way a user would, and the results are read back from the dialog's own
// fields.
class FbdPinDialog : public ::testing::Test {
protected:
    void Open(const std::string& mnemonic, int32_t role, const std::string& operand, int32_t family = 0) {
        element = CreateElementByMnemonic(mnemonic, 0, 0);
        ASSERT_NE(element, nullptr);
        int32_t code = 0;
        int32_t position = 0;
        // The lookup fills the class number and the operand position from the role, so the test
        // names an instruction and a pin rather than catalogue numbers.
        element->GetCatalogueIndex(code, position, role);
        dialog.role = role;
        dialog.element = element.get();
        dialog.classNumber = code;
        dialog.operandPosition = position;
        dialog.operandText = operand;
        dialog.family = family;
        CControllerModel model;
        // Family and ranges are set from the same value, so the numbers a spin may reach fit the
        // family the dialog is told about.
        model.SetDeviceRanges(family);
        dialog.ranges = model.Ranges();
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    QComboBox* Combo(int id) { return FindControl<QComboBox>(dialog, id); }
    QLineEdit* Number() { return FindControl<QLineEdit>(dialog, CFBDPinDlg::kNumberEditId); }
    void ChooseDevice(const QString& letter) {
        QComboBox* device = Combo(CFBDPinDlg::kDeviceComboId);
        const int i = device->findText(letter);
        ASSERT_GE(i, 0) << letter.toStdString();
        device->setCurrentIndex(i);
        // Qt sends activated for a choice by the user and not for setCurrentIndex, so the helper
        // emits it itself.
        emit device->activated(i);
    }
    void Spin(int delta) { FindControl<QAbstractSpinBox>(dialog, CFBDPinDlg::kSpinId)->stepBy(delta); }
    void ClickOk() { QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton); }

    ScriptedUiServices ui;
    // The dialog keeps a plain pointer to this element. Members are destroyed in reverse order, so
    // the dialog declared below goes first.
    std::unique_ptr<CElement> element;
    CFBDPinDlg dialog;
};

TEST_F(FbdPinDialog, OpensOnTheOperandsParts) {
    Open("MOV", 0, "K4M0V1");
    EXPECT_EQ(dialog.classNumber, kMovClass);
    EXPECT_EQ(Combo(CFBDPinDlg::kDeviceComboId)->currentText(), "M");
    EXPECT_EQ(Number()->text(), "0");
    // The operand splits into K4, M, 0 and V1, each shown in its own control.
    EXPECT_EQ(Combo(CFBDPinDlg::kIndexComboId)->currentIndex(), 3);
    EXPECT_EQ(Combo(CFBDPinDlg::kIndexComboId)->currentText(), "V1");
    EXPECT_TRUE(Combo(CFBDPinDlg::kBitsComboId)->isVisible());
    // K4 stands for four groups of four bits, so the combo reads 4 * 4 = 16.
    EXPECT_EQ(Combo(CFBDPinDlg::kBitsComboId)->currentText(), "16");
    EXPECT_EQ(Combo(CFBDPinDlg::kBitsComboId)->count(), 4);
    // OK with nothing changed has to put the parts together into the text the dialog was opened
    // with.
    ClickOk();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.operandText, "K4M0V1");
}

TEST_F(FbdPinDialog, LeadingZerosAndDefaultNumbers) {
    Open("MOV", 0, "D0100");
    EXPECT_EQ(Number()->text(), "100");
    // D is a word device and takes no bit count, unlike M in the test above.
    EXPECT_FALSE(Combo(CFBDPinDlg::kBitsComboId)->isVisible());
}

TEST_F(FbdPinDialog, EmptyPinStartsFromTheInstructionsDefault) {
    Open("SMOV", 1, "");
    EXPECT_EQ(Number()->text(), "1");
    EXPECT_EQ(Combo(CFBDPinDlg::kDeviceComboId)->currentIndex(), 0);
}

TEST_F(FbdPinDialog, DeviceChoiceDecidesTheControlsAndTheSpin) {
    Open("MOV", 0, "D0");
    ChooseDevice("V");
    EXPECT_FALSE(Combo(CFBDPinDlg::kIndexComboId)->isVisible());
    ChooseDevice("X");
    EXPECT_TRUE(Combo(CFBDPinDlg::kIndexComboId)->isVisible());
    EXPECT_TRUE(Combo(CFBDPinDlg::kBitsComboId)->isVisible());
    // X is numbered in octal, so the step after 7 is 10. The top, 377, is 255 in decimal; from
    // there the spin wraps to 0, and a step down from 0 wraps back.
    Number()->setText("7");
    Spin(1);
    EXPECT_EQ(Number()->text(), "10");
    Number()->setText("377");
    Spin(1);
    EXPECT_EQ(Number()->text(), "0");
    Spin(-1);
    EXPECT_EQ(Number()->text(), "377");
    ChooseDevice("K");
    // A K constant steps as a signed 16-bit number, so one above 32767 wraps to -32768.
    Number()->setText("32767");
    Spin(1);
    EXPECT_EQ(Number()->text(), "-32768");
}

TEST_F(FbdPinDialog, FloatingPointConstantHasNoSpin) {
    Open("DEMOV", 0, "E1.5");
    EXPECT_EQ(Combo(CFBDPinDlg::kDeviceComboId)->currentText(), "E");
    EXPECT_FALSE(FindControl(dialog, CFBDPinDlg::kSpinId)->isVisible());
    EXPECT_FALSE(Combo(CFBDPinDlg::kIndexComboId)->isVisible());
    // Leaving E for a device with whole numbers brings the spin back.
    ChooseDevice("D");
    EXPECT_TRUE(FindControl(dialog, CFBDPinDlg::kSpinId)->isVisible());
}

TEST_F(FbdPinDialog, FamilyStepsJumpTheGaps) {
    Open("MOV", 0, "M1535", ModelMode::QH);
    // In this family the M numbers jump from 1535 to 8000, and D from 511 to 8000. A plain +1
    // would land in the gap.
    Spin(1);
    EXPECT_EQ(Number()->text(), "8000");
    ChooseDevice("D");
    Number()->setText("511");
    Spin(1);
    EXPECT_EQ(Number()->text(), "8000");
}

TEST_F(FbdPinDialog, InvalidOperandKeepsTheDialogOpen) {
    Open("MOV", 100, "D10");
    ChooseDevice("D");
    Number()->setText("X1");
    ClickOk();
    // A fatal check, because the next line reads the first message.
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], ResourceString(CFBDPinDlg::kInvalidOperandMessage));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(Number()->hasSelectedText());
    // The same dialog accepts a corrected number after the refusal, and the zeros are dropped:
    // 0020 gives D20.
    Number()->setText("0020");
    ClickOk();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.operandText, "D20");
}

TEST(FbdPinDialogLook, InEveryLanguage) {
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        InterfaceLanguageScope scope(language.language);
        auto element = CreateElementByMnemonic("MOV", 0, 0);
        // The dialog is built inside the language scope, anew for each language, so its texts are
        // loaded in that language.
        CFBDPinDlg dialog;
        dialog.element = element.get();
        dialog.classNumber = kMovClass;
        dialog.operandPosition = 1;
        dialog.operandText = "K4M0V1";
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        ExpectTextsFitWithoutOverlap(dialog);
        SaveScreenshot(dialog, QStringLiteral("fbd_pin_%1").arg(QLatin1String(language.name)));
    }
}

} // namespace
} // namespace qv::test

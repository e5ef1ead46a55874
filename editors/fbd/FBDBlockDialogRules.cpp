/*
 * Turns an element and its code into what the block dialog shows and allows. The functions keep no
 * state between calls; they share the code constants below, so a change to one range can alter
 * several answers. The same basic block range, less kInvCode, decides both whether the dialog
 * opens and which form controls are off.
 */
#include "editors/fbd/FBDBlockDialogRules.h"

#include "core/catalogue/InstrCatalogue.h"
#include "core/element/CElement.h"

namespace qv {

namespace {

constexpr int32_t kAscCode = 76;
constexpr int32_t kFirstComparison = 224;
constexpr int32_t kLastComparison = 230;
constexpr int32_t kFirstBasicBlock = 70008; // MC
constexpr int32_t kLastBasicBlock = 70020;  // JCR
constexpr int32_t kInvCode = 70010;

} // namespace

std::vector<FBDBlockPinRow> BlockPinRows(CElement& element, const std::vector<std::string>& tipWords) {
    const InstrShapeRow& shape = ShapeRowOf(element.m_typeCode);
    std::vector<FBDBlockPinRow> rows;
    auto addOperand = [&](int32_t role) {
        int32_t code = 0;
        int32_t position = 0;
        element.GetCatalogueIndex(code, position, role);
        // A position outside the tip's words gives an empty name, so a short tip still yields its
        // row.
        const std::string name =
            position >= 0 && size_t(position) < tipWords.size() ? tipWords[size_t(position)] : std::string();
        rows.push_back({name, role, element.GetRoleOperand(role)});
    };
    if (shape.hasEnableInput) rows.push_back({"EN", kFBDEnableRow, {}});
    // The index in this array is the operand role itself, so the order must stay 0 to 3. The
    // outputs below add 100 to theirs: k = 2 asks for role 102.
    const int32_t inputs[] = {shape.hasInput0, shape.hasInput1, shape.hasInput2, shape.hasInput3};
    for (int32_t role = 0; role < 4; ++role)
        if (inputs[role]) addOperand(role);
    if (shape.hasOutputPin) rows.push_back({"OUT", kFBDOutRow, {}});
    const int32_t outputs[] = {shape.hasOutput100, shape.hasOutput101, shape.hasOutput102};
    for (int32_t k = 0; k < 3; ++k)
        if (outputs[k]) addOperand(100 + k);
    return rows;
}

FBDBlockForms BlockFormControls(int32_t code, int32_t doubleWordMode, int32_t pulseMode,
                                bool mainInputLinked) {
    FBDBlockForms forms;
    if (code < kBasicElementBase) {
        if (doubleWordMode == 0) forms.thirtyTwoBitEnabled = false;
        if (doubleWordMode == 2) {
            forms.sixteenBitEnabled = false;
            forms.forceDoubleWord = true;
        }
        if (pulseMode == 0) forms.pulseEnabled = false;
        // The pulse control is disabled for mode 2 as for mode 0; only forcePulse tells the two
        // apart.
        if (pulseMode == 2) {
            forms.pulseEnabled = false;
            forms.forcePulse = true;
        }
    }
    if ((code >= kFirstComparison && code <= kLastComparison) || !mainInputLinked)
        forms.commentEnabled = false;
    // kInvCode lies inside the range, so it has to be excluded by name: 70009 loses both controls,
    // 70010 keeps them.
    if (code >= kFirstBasicBlock && code <= kLastBasicBlock && code != kInvCode) {
        forms.thirtyTwoBitEnabled = false;
        forms.pulseEnabled = false;
    }
    return forms;
}

bool OpensBlockDialog(int32_t code) {
    return code < kBasicElementBase ||
           (code >= kFirstBasicBlock && code <= kLastBasicBlock && code != kInvCode);
}

bool IsFreeTextOperand(int32_t code, int32_t role) {
    return code == kAscCode && role == 0;
}

bool ClickOpensPinDialog(int32_t x, int32_t column1Width, int32_t column2Width, int32_t code, int32_t role) {
    // With columns of 60 and 80 the limit is 140 - 18 = 122: x = 123 opens the pin dialog, x = 122
    // does not.
    return x > column1Width + column2Width - kFBDPinButtonWidth && !IsFreeTextOperand(code, role);
}

} // namespace qv

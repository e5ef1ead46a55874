// Operand tips from the operand catalogue, and the list-find preset.
#include "editors/fbd/FBDOperandTip.h"
#include "core/catalogue/InstrCatalogue.h"
#include "core/element/CElement.h"
#include "core/fbd/CFBDProgram.h"
#include "core/services/ResourceStrings.h"
#include "editors/fbd/FBDTextFill.h"

namespace qv {
namespace {

// The instruction class whose 16-bit operands also take bit devices.
constexpr int32_t kTipBitOrWordClass = 21;

// Only the low 16 bits of the kind count. Kinds outside the listed values give an empty text,
// which leaves that place in the tip blank.
std::string TipDataBits(int32_t kind, int32_t instructionClass) {
    kind &= 0xFFFF;
    if (kind >= 0 && kind <= 4) return "1";
    if (kind == 16 || kind == 17) return instructionClass == kTipBitOrWordClass ? "1/16" : "16";
    if (kind == 18) return "1/16";
    if (kind == 32 || kind == 33) return "32";
    return "";
}

} // namespace

std::string GetOperandTipText(int32_t instructionClass, int32_t position) {
    int32_t seen = 0;
    for (int32_t row = 0; row < kInstrOperandCount; ++row) {
        const InstrOperandRow& record = InstrOperandTable[row];
        // The position is counted from 1 over the rows of the class, in table order. The counter
        // rises only on a matching class because the || stops before it otherwise, so a position
        // of 0 or less finds nothing.
        if (record.code != instructionClass || ++seen != position) continue;
        std::string text =
            FillTextPlaces(ResourceString(61660), {std::to_string(record.position), OperandDescription(row)});
        text += FillTextPlaces(ResourceString(61661), {TipDataBits(record.operandKind, instructionClass)});
        // A row without a device list holds null, which must not reach a string.
        text += FillTextPlaces(ResourceString(61662), {record.devices ? record.devices : ""});
        // The size test keeps the subtraction from wrapping round on a text shorter than two
        // characters.
        if (text.size() >= 2) text.resize(text.size() - 2);
        return text;
    }
    return {};
}

// The first selected element in list order settles the result. When it has no usable operand the
// answer is empty, and later selected elements are not tried.
std::string ListFindText(const CFBDProgram& program) {
    for (const CFBDNetwork& network : program.m_networks)
        for (const auto& e : network.m_elements) {
            if (!e->m_selected) continue;
            if (e->IsDeviceBlock()) return e->m_mnemonic;
            for (int32_t role : kAllRoles) {
                std::string* operand = e->RoleOperand(role);
                const int32_t* invalid = e->RoleInvalidFlag(role);
                if (!operand) continue;
                // Output 3 is answered before the test for empty or invalid text, so its invalid
                // flag has no say. The other roles are passed over until one gives a device.
                if (role == OperandRole::Out3) return CFBDProgram::GetOperandDevice(*operand);
                // A missing flag counts as valid; only a flag that is set rules the operand out.
                if (operand->empty() || (invalid && *invalid)) continue;
                std::string device = CFBDProgram::GetOperandDevice(*operand);
                if (!device.empty()) return device;
            }
            return {};
        }
    return {};
}

} // namespace qv

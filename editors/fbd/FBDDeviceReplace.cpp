/*
 * Puts one device in place of another, both as a block's own device and inside its operands.
 * ReplaceDeviceInFbdProgram walks all networks and tries each element's own device through
 * ReplaceBlockDevice, then its operands through ReplaceDeviceInRole. ReplaceDeviceInFirstRole
 * takes the same two steps for one element but ends at the first result other than NotUsed. A
 * refused replacement leaves the text and the usage counters as they were.
 */
#include "editors/fbd/FBDDeviceReplace.h"

#include "core/controller/ControllerModel.h"
#include "core/element/CElement.h"
#include "core/fbd/CFBDProgram.h"
#include "editors/fbd/FBDDeviceDialogRules.h"
#include "editors/fbd/FBDDeviceNumbering.h"
#include "platform/ByteString.h"

namespace qv {

namespace {
// Roles 0 to 3 are the inputs and 100 to 102 the outputs, as in ApplyBlockEdit. The order decides
// which operand ReplaceDeviceInFirstRole reaches first.
constexpr int32_t kReplaceRoles[] = {0, 1, 2, 3, 100, 101, 102};
}

void ApplyReplaceCommentRule(FBDReplaceComments* comments, const std::string& oldDevice,
                             const std::string& newDevice, FBDCommentRule rule) {
    if (!comments || rule == FBDCommentRule::Leave) return;
    // Read anew on each call, because the rule runs once per replaced text. After a move the old
    // comment is gone, so later calls find it empty and leave the new device's comment alone.
    const std::string comment = comments->Get(oldDevice);
    switch (rule) {
    case FBDCommentRule::CopyAlways:
        comments->Set(newDevice, comment);
        break;
    case FBDCommentRule::CopyNonEmpty:
        if (!comment.empty()) comments->Set(newDevice, comment);
        break;
    case FBDCommentRule::MoveNonEmpty:
        if (!comment.empty()) {
            comments->Set(newDevice, comment);
            comments->Remove(oldDevice);
        }
        break;
    case FBDCommentRule::Leave:
        break;
    }
}

bool IsReplaceablePair(const std::string& oldDevice, const std::string& newDevice) {
    // Only the tested copies are upper-cased. ReplaceBlockDevice compares texts exactly, so
    // callers have to pass the replace functions texts in the stored case.
    return CFBDProgram::IsDeviceText(ToUpper(oldDevice)) && CFBDProgram::IsDeviceText(ToUpper(newDevice));
}

FBDRoleReplace ReplaceDeviceInRole(CElement& element, int32_t role, const std::string& oldDevice,
                                   const std::string& newDevice) {
    std::string* operand = element.RoleOperand(role);
    // A null operand means the element has no such role, which counts as not used rather than
    // refused.
    if (!operand || !element.MatchDeviceText(oldDevice, role, 0)) return FBDRoleReplace::NotUsed;
    // Kept so that the refused path can restore the operand whatever the calls below did to it.
    const std::string saved = *operand;
    const std::string replaced = element.ReplaceDeviceText(role, newDevice, oldDevice);
    if (!replaced.empty() && element.CheckOperandText(replaced, role)) {
        *operand = replaced;
        // The new text has just passed CheckOperandText, so an error noted for the old one no
        // longer applies.
        if (int32_t* flag = element.RoleInvalidFlag(role)) *flag = 0;
        return FBDRoleReplace::Replaced;
    }
    *operand = saved;
    return FBDRoleReplace::Refused;
}

FBDRoleReplace ReplaceBlockDevice(CFBDProgram& program, CElement& element, const std::string& oldDevice,
                                  const std::string& newDevice) {
    if (!element.IsDeviceBlock()) return FBDRoleReplace::NotUsed;
    const std::string device = element.GetPlainMnemonic();
    if (device != oldDevice) return FBDRoleReplace::NotUsed;
    const FBDDeviceKind kind = DeviceKindOfCode(element.m_typeCode);
    // The empty test has to come first, since it guards the access to the first character. A
    // device with another letter is refused because the block's type code stays the same.
    if (newDevice.empty() || newDevice[0] != DeviceKindLetter(kind)) return FBDRoleReplace::Refused;
    const FBDDeviceAnswer answer =
        ComposeDeviceText(kind, CurrentModel().ModelMode(), CurrentModel().Ranges(), newDevice);
    if (!answer.accepted) return FBDRoleReplace::Refused;
    // CountElementDevice reads the number from the element's text, so the old device is counted
    // out before the text changes and the new one counted in after.
    CountElementDevice(program, element, -1);
    // The edge suffix stays behind the device.
    element.m_mnemonic = answer.deviceText + Trim(element.m_mnemonic).substr(device.size());
    CountElementDevice(program, element, +1);
    return FBDRoleReplace::Replaced;
}

FBDRoleReplace ReplaceDeviceInFirstRole(CFBDProgram& program, CElement& element, const std::string& oldDevice,
                                        const std::string& newDevice) {
    const FBDRoleReplace own = ReplaceBlockDevice(program, element, oldDevice, newDevice);
    // Refused ends the search too: a block whose own device matched never has its roles tried.
    if (own != FBDRoleReplace::NotUsed) return own;
    for (int32_t role : kReplaceRoles) {
        const FBDRoleReplace result = ReplaceDeviceInRole(element, role, oldDevice, newDevice);
        if (result != FBDRoleReplace::NotUsed) return result;
    }
    return FBDRoleReplace::NotUsed;
}

int32_t ReplaceDeviceInFbdProgram(CFBDProgram& program, const std::string& oldDevice,
                                  const std::string& newDevice, FBDCommentRule rule,
                                  FBDReplaceComments* comments, const FBDReplaceNote& note) {
    int32_t total = 0;
    for (size_t n = 0; n < program.m_networks.size(); ++n) {
        CFBDNetwork& network = program.m_networks[n];
        int32_t inNetwork = 0;
        auto replaced = [&](CElement& element, int32_t role, const std::string& before,
                            const std::string& after) {
            ApplyReplaceCommentRule(comments, oldDevice, newDevice, rule);
            if (note) note(int32_t(n), element, role, before, after);
            ++inNetwork;
        };
        for (const auto& owned : network.m_elements) {
            CElement& element = *owned;
            // Copied, because the note needs the old text after the element has been overwritten.
            const std::string device = element.m_mnemonic;
            if (ReplaceBlockDevice(program, element, oldDevice, newDevice) == FBDRoleReplace::Replaced)
                replaced(element, kFbdBlockDeviceRole, device, element.m_mnemonic);
            // All roles are tried, even after a replacement or a refusal. A block using the old
            // device in roles 0 and 100 can add 2 to the total and cause two notes.
            for (int32_t role : kReplaceRoles) {
                const std::string* operand = element.RoleOperand(role);
                const std::string before = operand ? *operand : std::string();
                if (ReplaceDeviceInRole(element, role, oldDevice, newDevice) == FBDRoleReplace::Replaced)
                    replaced(element, role, before, *element.RoleOperand(role));
            }
        }
        if (inNetwork > 0) network.MarkChanged();
        total += inNetwork;
    }
    return total;
}

} // namespace qv

#include "editors/fbd/FBDDeviceReplace.h"

#include "core/element/CElement.h"
#include "core/fbd/CFBDProgram.h"
#include "platform/ByteString.h"

namespace qv {

namespace {
constexpr int32_t kReplaceRoles[] = {0, 1, 2, 3, 100, 101, 102};
}

void ApplyReplaceCommentRule(FBDReplaceComments* comments, const std::string& oldDevice,
                             const std::string& newDevice, FBDCommentRule rule) {
    if (!comments || rule == FBDCommentRule::Leave) return;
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
    return CFBDProgram::IsDeviceText(ToUpper(oldDevice)) && CFBDProgram::IsDeviceText(ToUpper(newDevice));
}

FBDRoleReplace ReplaceDeviceInRole(CElement& element, int32_t role, const std::string& oldDevice,
                                   const std::string& newDevice) {
    std::string* operand = element.RoleOperand(role);
    if (!operand || !element.MatchDeviceText(oldDevice, role, 0)) return FBDRoleReplace::NotUsed;
    const std::string saved = *operand;
    const std::string replaced = element.ReplaceDeviceText(role, newDevice, oldDevice);
    if (!replaced.empty() && element.CheckOperandText(replaced, role)) {
        *operand = replaced;
        if (int32_t* flag = element.RoleInvalidFlag(role)) *flag = 0;
        return FBDRoleReplace::Replaced;
    }
    *operand = saved;
    return FBDRoleReplace::Refused;
}

FBDRoleReplace ReplaceDeviceInFirstRole(CElement& element, const std::string& oldDevice,
                                        const std::string& newDevice) {
    for (int32_t role : kReplaceRoles) {
        const FBDRoleReplace result = ReplaceDeviceInRole(element, role, oldDevice, newDevice);
        if (result != FBDRoleReplace::NotUsed) return result;
    }
    return FBDRoleReplace::NotUsed;
}

int32_t ReplaceDeviceInAllRoles(CElement& element, const std::string& oldDevice,
                                const std::string& newDevice) {
    int32_t count = 0;
    for (int32_t role : kReplaceRoles)
        if (ReplaceDeviceInRole(element, role, oldDevice, newDevice) == FBDRoleReplace::Replaced) ++count;
    return count;
}

int32_t ReplaceDeviceInFbdProgram(CFBDProgram& program, const std::string& oldDevice,
                                  const std::string& newDevice, FBDCommentRule rule,
                                  FBDReplaceComments* comments) {
    int32_t total = 0;
    for (CFBDNetwork& network : program.m_networks) {
        int32_t inNetwork = 0;
        for (const auto& element : network.m_elements)
            for (int32_t role : kReplaceRoles)
                if (ReplaceDeviceInRole(*element, role, oldDevice, newDevice) == FBDRoleReplace::Replaced) {
                    ApplyReplaceCommentRule(comments, oldDevice, newDevice, rule);
                    ++inNetwork;
                }
        if (inNetwork > 0) network.MarkChanged();
        total += inNetwork;
    }
    return total;
}

} // namespace qv

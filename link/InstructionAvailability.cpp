#include "link/InstructionAvailability.h"

#include "core/controller/ModelFamilies.h"

#include <algorithm>
#include <array>

namespace qv {

namespace {

constexpr std::array<std::string_view, 38> kCompareGroup = {
    "LDP=",   "LDP<>",   "LDP>",   "LDP<=",   "LDP<",  "LDP>=",  "DLDP=", "DLDP<>", "DLDP>",  "DLDP<=",
    "DLDP<",  "DLDP>=",  "ANDP=",  "ANDP<>",  "ANDP>", "ANDP<=", "ANDP<", "ANDP>=", "DANDP=", "DANDP<>",
    "DANDP>", "DANDP<=", "DANDP<", "DANDP>=", "ORP=",  "ORP<>",  "ORP>",  "ORP<=",  "ORP<",   "ORP>=",
    "DORP=",  "DORP<>",  "DORP>",  "DORP<=",  "DORP<", "DORP>=", "ICIR",  "IRGR"};

constexpr std::array<std::string_view, 10> kFloatGroup = {"DEMOV",  "DEMOVP", "DEXP",    "DEXPP", "DLOGE",
                                                          "DLOGEP", "DLOG10", "DLOG10P", "DENEG", "DENEGP"};

// The text up to the first blank, compared exactly (case included).
std::string_view Mnemonic(std::string_view statement) {
    return statement.substr(0, statement.find(' '));
}

template <size_t N> bool InGroup(const std::array<std::string_view, N>& group, std::string_view statement) {
    return std::find(group.begin(), group.end(), Mnemonic(statement)) != group.end();
}

bool ExecutesCompareGroup(const ControllerVersions& controller) {
    switch (controller.family) {
    case ModelMode::MV200:
        return controller.version >= 19 || (controller.version == 18 && controller.firmware >= 1830);
    case ModelMode::MV300:
        return controller.version >= 20 || (controller.version == 19 && controller.firmware >= 1930);
    default:
        return false;
    }
}

} // namespace

int32_t IsCompareInstrRefused(std::string_view statement, const ControllerVersions& controller) {
    return InGroup(kCompareGroup, statement) && !ExecutesCompareGroup(controller) ? 1 : 0;
}

int32_t IsFloatInstrRefused(std::string_view statement) {
    return InGroup(kFloatGroup, statement) ? 1 : 0;
}

bool NeedsFloatCheck(const ControllerVersions& controller) {
    switch (controller.family) {
    case ModelMode::QH:
        return controller.version < 15;
    case ModelMode::Base:
    case ModelMode::M7319:
        return controller.version < 20;
    default:
        return false;
    }
}

bool UsesCompareContacts(const std::vector<TextEntry>& steps, const ControllerVersions& controller) {
    return std::any_of(steps.begin(), steps.end(), [&](const TextEntry& step) {
        return IsCompareInstrRefused(step.text, controller) == 1;
    });
}

bool UsesFloatInstructions(const std::vector<TextEntry>& steps) {
    return std::any_of(steps.begin(), steps.end(),
                       [](const TextEntry& step) { return IsFloatInstrRefused(step.text) == 1; });
}

} // namespace qv

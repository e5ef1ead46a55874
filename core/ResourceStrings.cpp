/*
 * Answers text requests through two replaceable callbacks, one for messages and one for tips, each
 * held in a function-local static.
 */
#include "core/ResourceStrings.h"

#include "platform/CodePage.h"

namespace qv {
namespace {

// Created on first call, so a provider can be installed even during static initialization.
ResourceStringProvider& StringProvider() {
    static ResourceStringProvider provider;
    return provider;
}

ResourceStringProvider& TipProvider() {
    static ResourceStringProvider provider;
    return provider;
}

// Texts shown before the resource library can answer.
std::string BuiltInString(int32_t id) {
    switch (id) {
    case 61674:
        return FromUtf8("无法读Vorbix.dll!");
    default:
        return {};
    }
}

} // namespace

std::string ResourceString(int32_t id) {
    // An installed provider answers alone: its empty result does not fall back to the built-in
    // text.
    if (StringProvider()) return StringProvider()(id);
    return BuiltInString(id);
}

std::string InstructionTipText(int32_t code) {
    if (TipProvider()) return TipProvider()(code);
    return {};
}

void SetResourceStringProvider(ResourceStringProvider provider) {
    StringProvider() = std::move(provider);
}
void SetInstructionTipProvider(ResourceStringProvider provider) {
    TipProvider() = std::move(provider);
}

} // namespace qv

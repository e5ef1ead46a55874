#include "core/services/ResourceStrings.h"

#include "core/services/CResTextService.h"
#include "glossia/Glossia.h"
#include "platform/CodePage.h"
#include "platform/ResourceModule.h"

namespace qv {
namespace {

ResourceStringProvider& StringProvider() {
    static ResourceStringProvider provider;
    return provider;
}

ResourceStringProvider& TipProvider() {
    static ResourceStringProvider provider;
    return provider;
}

// Texts shown when the resource library cannot answer (it may be the very
// library whose absence the message reports).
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
    if (StringProvider()) return StringProvider()(id);
    std::string text = LoadString(id);
    return text.empty() ? BuiltInString(id) : text;
}

bool IsResourceStringOfAnyLanguage(std::string_view text, int32_t id) {
    if (text.empty()) return false;
    if (text == ResourceString(id)) return true;
    for (int32_t language : {GlossiaSimplifiedChinese, GlossiaEnglish, GlossiaTraditionalChinese})
        if (text == LoadStringIn(language, id)) return true;
    return false;
}

std::string InstructionTipText(int32_t code) {
    if (TipProvider()) return TipProvider()(code);
    CResTextService* texts = CResTextService::Instance();
    return texts ? texts->FindInstructionTip(code) : std::string();
}

void SetResourceStringProvider(ResourceStringProvider provider) {
    StringProvider() = std::move(provider);
}
void SetInstructionTipProvider(ResourceStringProvider provider) {
    TipProvider() = std::move(provider);
}

} // namespace qv

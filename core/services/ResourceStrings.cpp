/*
 * Answers text requests from an installed provider first, then from the resource module or the
 * text service, and for messages last from a small built-in table. The providers live in
 * function-local statics and are consulted on each call, so installing one takes effect at once.
 * Placeholder filling is independent of where the text came from.
 */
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
        return "无法读Vorbix.dll!";
    default:
        return {};
    }
}

} // namespace

std::string ResourceString(int32_t id) {
    // An installed provider has the final word: even an empty answer from it is returned, without
    // trying the module or the built-in table.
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

// Copies the format once from left to right, so a "%s" inside an inserted value is not expanded
// again. "%d of %s, 5%%" with "3" and "x" gives "3 of x, 5%". A lone "%" at the end, or one before
// another character, is copied as it stands.
std::string FillPlaceholders(const std::string& format, const std::vector<std::string>& values) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            const char kind = format[i + 1];
            if (kind == 'd' || kind == 's') {
                if (next < values.size()) out += values[next];
                ++next;
                ++i;
                continue;
            }
            if (kind == '%') {
                out += '%';
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

} // namespace qv

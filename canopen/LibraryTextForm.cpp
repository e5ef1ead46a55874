/*
 * Chooses one text form for all of a file's texts and converts single texts with it, an empty form
 * meaning that bytes pass through unchanged.
 */
#include "canopen/LibraryTextForm.h"

#include "platform/ScriptSwitchPlan.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace qv {

namespace {

bool HoldsOnlyAsciiBytes(std::string_view bytes) {
    // char may be signed, and bytes from 0x80 up would then compare as negative.
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

LibraryTextForm LibraryTextFormOf(const std::vector<std::string>& texts) {
    // Pure ASCII texts are left out because they say nothing about the form.
    std::vector<std::string> beyondAscii;
    for (const std::string& text : texts)
        if (!HoldsOnlyAsciiBytes(text)) beyondAscii.push_back(text);
    if (beyondAscii.empty()) return SystemCodePage();
    // One text that is not UTF-8 is enough to send the whole file to the code page choice.
    if (std::all_of(beyondAscii.begin(), beyondAscii.end(),
                    [](const std::string& text) { return IsMultiByteUtf8(text); }))
        return std::nullopt;
    if (const std::optional<TextForm> form = DetectTextForm(beyondAscii, SystemCodePage()))
        return form->codePage;
    return SystemCodePage();
}

std::string DecodeLibraryText(std::string_view bytes, const LibraryTextForm& form) {
    if (!form) return std::string(bytes);
    return DecodeText(bytes, *form);
}

std::optional<std::string> EncodeLibraryText(std::string_view text, const LibraryTextForm& form) {
    if (!form) return std::string(text);
    return EncodeText(text, *form);
}

} // namespace qv

#pragma once
// How the device library's files (EDS files, the catalogue eds/EDSpz.txt)
// hold their texts. They come from anywhere: a device maker's EDS file in
// UTF-8 or in either Chinese code page, a catalogue written by another
// build. A file's texts are decoded once, all in one form: UTF-8 when their
// bytes are UTF-8 with some character beyond ASCII, else the code page
// their characters together decide, else the open project's code page
// (SystemCodePage()).
#include "platform/CodePage.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The code page of a file's texts; nothing when they are UTF-8.
using LibraryTextForm = std::optional<CodePage>;

// The form of a file's texts (their bytes, as the file holds them).
LibraryTextForm LibraryTextFormOf(const std::vector<std::string>& texts);

// The characters of a text of such a file.
std::string DecodeLibraryText(std::string_view bytes, const LibraryTextForm& form);

// The text as a file of that form holds it; nothing when the code page
// lacks some character of it.
std::optional<std::string> EncodeLibraryText(std::string_view text, const LibraryTextForm& form);

} // namespace qv

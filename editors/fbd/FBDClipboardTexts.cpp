/*
 * Wraps the plain clipboard reader and writer with a table that stands in for the comment texts.
 * Writing fills the table while the networks go out and appends it as a framed trailer. Reading
 * splits the trailer off first, then chooses by its state between code page decoding and table
 * lookup.
 */
#include "editors/fbd/FBDClipboardTexts.h"

#include "core/fbd/FBDClipboardFile.h"
#include "document/ProjectFileTrailer.h"
#include "platform/File.h"
#include "platform/TextCodec.h"
#include "platform/TextTokens.h"

#include <optional>
#include <string_view>

namespace qv {

bool WriteFBDClipboardWithTexts(const std::string& path, const std::vector<CFBDClipNetwork>& clip) {
    TextTokenTable table;
    // The trailer is passed as a callback, not a finished string, because the table is complete
    // only once the texts have gone through Written.
    return WriteFBDClipboardFile(
        path, clip, [&table](const std::string& text) { return table.Written(text); },
        [&table] { return FramedTrailer(table.Serialized()); });
}

bool ReadFBDClipboardWithTexts(const std::string& path, std::vector<CFBDNetwork>& networks, CodePage untold,
                               std::string* error) {
    networks.clear();
    std::string bytes;
    if (path.empty() || !ReadWholeFile(path, bytes, error)) {
        // The general message is set only where the file read left none, as with an empty path,
        // which is never opened.
        if (error && error->empty()) *error = "no clipboard file";
        return false;
    }
    const FileTrailer trailer = TrailerOf(bytes);
    // This is a view into bytes, not a copy, so bytes must stay unchanged while own is in use.
    const std::string_view own = std::string_view(bytes).substr(0, trailer.from);
    const auto decoded = [untold](const std::string& text) { return DecodeText(text, untold); };
    if (trailer.state == FileTrailer::State::None)
        return ReadFBDClipboardBytes(own, networks, decoded, error);
    if (trailer.state == FileTrailer::State::Damaged) {
        // An older build's file that happens to hold the byte a project
        // header announces a trailer with reads whole as it is.
        if (ReadFBDClipboardBytes(bytes, networks, decoded)) return true;
        if (error) *error = "the clipboard file's table of texts is damaged";
        return false;
    }
    const std::optional<TextTokenTable> table = TextTokenTable::FromSerialized(trailer.bytes);
    if (!table) {
        if (error) *error = "the clipboard file's table of texts is damaged";
        return false;
    }
    // The callback can only hand back a string, so a missing token yields an empty text and is
    // remembered here. The verdict falls after the read; if the read itself failed, its own error
    // is kept.
    bool unknown = false;
    const bool read = ReadFBDClipboardBytes(
        own, networks,
        [&](const std::string& text) {
            std::optional<std::string> held = table->Read(text);
            unknown = unknown || !held;
            return held.value_or(std::string());
        },
        error);
    if (read && unknown) {
        networks.clear();
        if (error) *error = "the clipboard file names a text its table does not hold";
        return false;
    }
    return read;
}

} // namespace qv

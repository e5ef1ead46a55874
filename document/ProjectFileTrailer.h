#pragma once
// Bytes a project file of this program may carry after its last section,
// where no reader of the format looks: the autosave's copy carries there
// what makes the project again as it was, so that the copy and what it
// needs are written together, in one file, or not at all. The bytes are
// framed (their length, their CRC-16 and a mark, at the very end), so that
// a file cut short or changed is told from one that carries nothing.
#include "platform/CodePage.h"
#include "platform/TextTokens.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The bytes as they follow the last section.
std::string FramedTrailer(std::string_view bytes);

struct FileTrailer {
    enum class State { None, Damaged, Read };
    State state = State::None;
    std::string bytes;
    // Where the trailer and its frame begin in the file (its size when it
    // carries none): the file's own bytes end there.
    size_t from = 0;
};
// The trailer of a file's bytes: None when the file carries none, Damaged
// when its header announces one that is not there or its frame does not
// hold. Files other than project files (clipboard files that carry their
// texts' table) frame their trailer the same way.
FileTrailer TrailerOf(std::string_view file);
// The same for the file at path (None when it cannot be read).
FileTrailer ReadFileTrailer(const std::string& path);

// What a copy that holds its texts as tokens carries in its trailer: the
// code page of the project's texts and the tokens' table.
struct TextTokensCopy {
    CodePage codePage = CodePage::Gbk936;
    TextTokenTable table;
};
std::string TextTokensTrailer(CodePage cp, const TextTokenTable& table);
// Nothing for bytes that are no such trailer.
std::optional<TextTokensCopy> ReadTextTokensTrailer(std::string_view bytes);

} // namespace qv

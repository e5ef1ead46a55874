/*
 * Breaks the mark-up into pieces in three steps, each working on the result of the one before:
 * text into runs and tag bodies, a tag body into name and attribute text, and that text into name
 * and value pairs. The caller passes the same position to ReadMarkup until it reaches the end of
 * the text, and each call moves it on. Results are copies, so they do not depend on the text
 * staying alive. Malformed input raises no error: it is read as text or cut off at the end.
 */
#include "controls/markup/MarkupScanner.h"

#include "platform/ByteString.h"

namespace qv {

MarkupRead ReadMarkup(std::string_view text, size_t& pos) {
    MarkupRead read;
    const size_t lt = text.find('<', pos);
    if (lt == std::string_view::npos) {
        read.run.assign(text.substr(pos));
        pos = text.size();
        return read;
    }
    read.run.assign(text.substr(pos, lt - pos));
    if (lt + 1 == text.size() || text[lt + 1] == '<') {
        read.run += '<';
        // Skips both characters of the pair; for a single "<" at the end, min keeps the position
        // within the text.
        pos = std::min(text.size(), lt + 2);
        return read;
    }
    const size_t gt = text.find('>', lt + 1);
    if (gt == std::string_view::npos || gt == lt + 1) {
        pos = lt + 1;
        return read;
    }
    read.tagBody.assign(text.substr(lt + 1, gt - lt - 1));
    read.hasTag = true;
    pos = gt + 1;
    return read;
}

bool SplitTagBody(std::string_view body, MarkupTagText& tag) {
    tag = MarkupTagText{};
    // A name also ends at "=", so "br=3" gives the name "br" and the attributes "=3", with the
    // sign kept for the caller.
    const size_t cut = body.find_first_of(" =");
    std::string_view name = body.substr(0, cut);
    if (cut != std::string_view::npos) {
        std::string_view rest = body.substr(cut);
        while (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
        tag.attributes.assign(rest);
    }
    if (!name.empty() && name.front() == '/') {
        tag.closing = true;
        name.remove_prefix(1);
    }
    tag.name.assign(name);
    return !body.empty() && body.front() != ' ' && !tag.name.empty();
}

std::vector<MarkupAttribute> ParseMarkupAttributes(std::string_view text) {
    std::vector<MarkupAttribute> out;
    const size_t n = text.size();
    size_t pos = 0;
    for (;;) {
        // Stops only at a character that can start a name, so each round takes at least one
        // character and the loop ends.
        while (pos < n && !IsAsciiAlnum(text[pos]) && text[pos] != '.')
            ++pos;
        if (pos >= n) break;
        MarkupAttribute attr;
        const size_t nameStart = pos;
        while (pos < n && text[pos] != ' ' && text[pos] != '=')
            ++pos;
        attr.name.assign(text.substr(nameStart, pos - nameStart));
        size_t next = pos;
        while (next < n && text[next] == ' ')
            ++next;
        if (next < n && text[next] == '=') {
            while (next < n && (text[next] == ' ' || text[next] == '='))
                ++next;
            size_t end;
            if (next < n && (text[next] == '\'' || text[next] == '"')) {
                const char quote = text[next++];
                end = text.find(quote, next);
            } else {
                end = text.find(' ', next);
            }
            // A value without its closing quote or following space runs to the end. The position
            // may then become n + 1, which the tests against n allow for.
            if (end == std::string_view::npos) end = n;
            attr.value.assign(text.substr(next, end - next));
            pos = end + 1;
        }
        out.push_back(std::move(attr));
    }
    return out;
}

size_t FindMarkupTag(std::string_view text, std::string_view what, size_t from) {
    // Goes on one character after a rejected match: in "<<br><br>" the "<br" at 1 is passed over
    // and the one at 5 is found.
    for (size_t at = text.find(what, from); at != std::string_view::npos; at = text.find(what, at + 1))
        if (at == 0 || text[at - 1] != '<') return at;
    return std::string_view::npos;
}

} // namespace qv

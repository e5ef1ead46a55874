/*
 * Converts UTF-8 text between the Chinese scripts with OpenCC and remembers the results. A single
 * text is looked up, converted if unknown, and then kept. The batch form joins its unknown texts
 * into one input, a line each, and deals the converted lines back to their places; if the lines do
 * not match up, it converts each text singly. The converters and the store are shared by the whole
 * process, each behind its own mutex, and failed conversions are not kept.
 */
#include "platform/ChineseScriptConversion.h"

#include <opencc/opencc.h>

#include <mutex>
#include <unordered_map>

namespace qv {
namespace {

// One converter per direction, opened at first use and kept for the
// process's life; OpenCC finds its configuration files in its data folder.
class OpenCcConverter {
public:
    explicit OpenCcConverter(const char* config) : m_handle(opencc_open(config)) {}
    ~OpenCcConverter() {
        if (Loaded()) opencc_close(m_handle);
    }
    OpenCcConverter(const OpenCcConverter&) = delete;
    OpenCcConverter& operator=(const OpenCcConverter&) = delete;

    std::optional<std::string> Convert(std::string_view utf8) {
        if (!Loaded()) return std::nullopt;
        const std::lock_guard lock(m_mutex);
        char* converted = opencc_convert_utf8(m_handle, utf8.data(), utf8.size());
        if (!converted) return std::nullopt;
        // OpenCC owns the returned buffer, so it is copied before being freed. The copy stops at
        // the first zero byte, which is why texts holding one are kept away from here.
        std::string result(converted);
        opencc_convert_utf8_free(converted);
        return result;
    }

private:
    // opencc_open reports failure as -1, not as null.
    bool Loaded() const { return m_handle != reinterpret_cast<opencc_t>(-1); }

    opencc_t m_handle;
    std::mutex m_mutex;
};

// Each static is built when its direction is first asked for, so the other direction's tables load
// only if needed. A failed opening is not tried again.
OpenCcConverter& ConverterInto(ChineseScript to) {
    if (to == ChineseScript::Traditional) {
        static OpenCcConverter toTraditional("s2tw.json");
        return toTraditional;
    }
    static OpenCcConverter toSimplified("tw2s.json");
    return toSimplified;
}

// The conversions made so far, by the script converted into; emptied when
// they grow past their bound.
class ConvertedTexts {
public:
    std::optional<std::string> Find(std::string_view utf8, ChineseScript to) {
        const std::lock_guard lock(m_mutex);
        // The script serves as index into two maps, so its values must be 0 and 1.
        const auto& done = m_done[int(to)];
        const auto found = done.find(std::string(utf8));
        if (found == done.end()) return std::nullopt;
        // Returned as a copy, because another thread's Keep may empty the maps once the lock is
        // released.
        return found->second;
    }
    void Keep(std::string_view utf8, ChineseScript to, const std::string& converted) {
        const std::lock_guard lock(m_mutex);
        // Tested before adding, so the total can pass the bound by the last text; the next Keep
        // then empties both directions.
        if (m_bytes > kBoundBytes) {
            for (auto& done : m_done)
                done.clear();
            m_bytes = 0;
        }
        // Two threads may convert the same text at once; the second emplace adds nothing, and its
        // bytes are not counted again.
        if (m_done[int(to)].emplace(std::string(utf8), converted).second)
            m_bytes += utf8.size() + converted.size();
    }

private:
    // 32 MiB of source and converted text together, without the maps' own overhead.
    static constexpr size_t kBoundBytes = size_t(32) << 20;
    std::mutex m_mutex;
    std::unordered_map<std::string, std::string> m_done[2];
    size_t m_bytes = 0;
};

ConvertedTexts& Converted() {
    static ConvertedTexts converted;
    return converted;
}

} // namespace

std::optional<std::string> ConvertChineseScript(std::string_view utf8, ChineseScript to) {
    if (utf8.find('\0') != std::string_view::npos) return std::nullopt;
    if (std::optional<std::string> known = Converted().Find(utf8, to)) return known;
    std::optional<std::string> converted = ConverterInto(to).Convert(utf8);
    if (converted) Converted().Keep(utf8, to, *converted);
    return converted;
}

// Results keep the order of the input. For "a", "b\nc" and "d", none known yet, pending is {0, 2}
// and joined is "a\nd\n", while the second text is converted on its own.
std::vector<std::optional<std::string>> ConvertChineseScript(const std::vector<std::string_view>& utf8,
                                                             ChineseScript to) {
    std::vector<std::optional<std::string>> converted(utf8.size());
    // The texts not converted before, one to a line.
    std::vector<size_t> pending;
    std::string joined;
    for (size_t i = 0; i < utf8.size(); ++i) {
        // The explicit length 2 makes the zero byte part of the search set; a plain literal would
        // end before it.
        if (utf8[i].find_first_of(std::string_view("\n\0", 2)) != std::string_view::npos) {
            converted[i] = ConvertChineseScript(utf8[i], to);
        } else if (!(converted[i] = Converted().Find(utf8[i], to))) {
            pending.push_back(i);
            joined.append(utf8[i]).push_back('\n');
        }
    }
    if (pending.empty()) return converted;
    const std::optional<std::string> all = ConverterInto(to).Convert(joined);
    std::vector<std::string_view> lines;
    // A failed conversion leaves no lines, so the count check below fails. An empty text still
    // yields its own empty line, because each text was followed by a line break.
    for (std::string_view rest = all ? std::string_view(*all) : std::string_view(); !rest.empty();) {
        const size_t end = rest.find('\n');
        lines.push_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    // Lines are matched to texts by position alone, so a differing count makes all of them
    // unusable.
    const bool whole = lines.size() == pending.size();
    for (size_t k = 0; k < pending.size(); ++k) {
        const size_t i = pending[k];
        if (!whole) {
            converted[i] = ConvertChineseScript(utf8[i], to);
            continue;
        }
        converted[i] = std::string(lines[k]);
        Converted().Keep(utf8[i], to, *converted[i]);
    }
    return converted;
}

} // namespace qv

#include "platform/ChineseScriptConversion.h"

#include <opencc/opencc.h>

#include <mutex>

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
        std::string result(converted);
        opencc_convert_utf8_free(converted);
        return result;
    }

private:
    bool Loaded() const { return m_handle != reinterpret_cast<opencc_t>(-1); }

    opencc_t m_handle;
    std::mutex m_mutex;
};

} // namespace

std::optional<std::string> ConvertChineseScript(std::string_view utf8, ChineseScript to) {
    if (utf8.find('\0') != std::string_view::npos) return std::nullopt;
    if (to == ChineseScript::Traditional) {
        static OpenCcConverter toTraditional("s2tw.json");
        return toTraditional.Convert(utf8);
    }
    static OpenCcConverter toSimplified("tw2s.json");
    return toSimplified.Convert(utf8);
}

} // namespace qv

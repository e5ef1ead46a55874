/*
 * Loads and saves a small text file that pairs module MACs with user-given names. Reading takes
 * the whole file into memory, parses it line by line into pairs, decodes the names, and then
 * copies them onto the modules the caller already listed. Writing builds the full text first and
 * then tries the given path and the temporary one in turn. The two directions must agree on line
 * order, on the extra line after "TCPIP" and on the blank that stands for an empty name.
 */
#include "link/ComFile.h"

#include "link/ControllerTextBytes.h"
#include "platform/TextCodec.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qv {
namespace {

constexpr size_t kMinimumFileSize = 4;

// Binary mode keeps the bytes as they are, so a carriage return would stay part of its line. An
// empty file still gives true with an empty text; text is untouched when the open fails.
bool ReadWhole(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    text = out.str();
    return true;
}

// Count lines: a leading decimal number, 0 for an empty or non-numeric line.
int32_t CountOf(const std::string& line) {
    int64_t value = 0;
    for (char c : line) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        // Stopping here bounds the result: from at most 100000, one more digit gives at most
        // 1000009, which fits the 32-bit return value.
        if (value > 100000) break;
    }
    return int32_t(value);
}

// A name this program wrote is its characters (UTF-8); one of an older
// file, bytes of a code page.
bool IsComFileUtf8(std::string_view text) {
    while (!text.empty()) {
        const TextCharacter c = ReadTextCharacter(text);
        if (c.codePoint >= kFirstByteEscape && c.codePoint <= kLastByteEscape) return false;
        text.remove_prefix(c.length);
    }
    return true;
}

// The names of an older file are decoded once, in the code page they
// decide together, else the project's.
void DecodeComFileNames(std::vector<std::pair<std::string, std::string>>& pairs) {
    std::vector<std::string> bytes;
    for (const auto& [mac, name] : pairs)
        if (!IsComFileUtf8(name)) bytes.push_back(name);
    if (bytes.empty()) return;
    const CodePage cp = ControllerReadCodePage(bytes, SystemCodePage());
    // The test is repeated so that a name already in UTF-8 keeps its characters when it shares the
    // file with code page names.
    for (auto& [mac, name] : pairs)
        if (!IsComFileUtf8(name)) name = DecodeText(name, cp);
}

} // namespace

std::string ComFilePath(const std::string& programDir) {
    return programDir + "/" + kComFileName;
}

std::string TemporaryComFilePath() {
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset, so dir has at least one character when back() is called.
    std::string dir = tmp && *tmp ? tmp : "/tmp";
    if (dir.back() == '/') dir.pop_back();
    return dir + "/" + kComFileName;
}

bool ReadComFile(const std::string& path, NetModuleList& modules, std::string& rememberedMac) {
    std::string text;
    if (!ReadWhole(path, text) && !ReadWhole(TemporaryComFilePath(), text)) return false;
    if (text.size() < kMinimumFileSize) return false;
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    if (line == "TCPIP") {
        std::getline(in, line);
        rememberedMac = line;
    }
    // At the end of the file getline leaves its string unchanged. Without the clear, a MAC such as
    // "12-34" would then be read as a count of 12.
    line.clear();
    std::getline(in, line);
    const int32_t count = CountOf(line);
    std::vector<std::pair<std::string, std::string>> pairs;
    // The count is only an upper limit: the loop also ends at the first incomplete pair, and the
    // pairs before it are kept.
    for (int32_t i = 0; i < count; ++i) {
        std::string mac, name;
        if (!std::getline(in, mac) || !std::getline(in, name)) break;
        // The writer puts a single blank for a module without a name.
        if (name == " ") name.clear();
        pairs.emplace_back(std::move(mac), std::move(name));
    }
    DecodeComFileNames(pairs);
    // No module is added: a pair without a matching module is dropped. If a MAC occurs in several
    // pairs, the last name wins.
    for (const auto& [mac, name] : pairs)
        for (NetModuleRecord& module : modules)
            if (module.mac == mac) module.name = name;
    return true;
}

bool WriteComFile(const std::string& path, const std::string& portEntry, const std::string& listedMac,
                  const NetModuleList& modules) {
    std::string text = portEntry + "\n";
    if (portEntry == "TCPIP") text += listedMac + "\n";
    if (!modules.empty()) {
        text += std::to_string(modules.size()) + "\n";
        for (const NetModuleRecord& module : modules)
            text += module.mac + "\n" + (module.name.empty() ? std::string(" ") : module.name) + "\n";
    }
    for (const std::string& target : {path, TemporaryComFilePath()}) {
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (!out) continue;
        // Buffered bytes may fail only when they are flushed, so the stream is tested after close.
        // A failed write moves on to the next target just as a failed open does.
        out << text;
        out.close();
        if (out) return true;
    }
    return false;
}

} // namespace qv

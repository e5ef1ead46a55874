#include "link/ComFile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qv {
namespace {

constexpr size_t kMinimumFileSize = 4;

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
        if (value > 100000) break;
    }
    return int32_t(value);
}

} // namespace

std::string ComFilePath(const std::string& programDir) {
    return programDir + "/" + kComFileName;
}

std::string TemporaryComFilePath() {
    const char* tmp = std::getenv("TMPDIR");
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
    line.clear();
    std::getline(in, line);
    const int32_t count = CountOf(line);
    for (int32_t i = 0; i < count; ++i) {
        std::string mac, name;
        if (!std::getline(in, mac) || !std::getline(in, name)) break;
        // The writer puts a single blank for a module without a name.
        if (name == " ") name.clear();
        for (NetModuleRecord& module : modules)
            if (module.mac == mac) module.name = name;
    }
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
        out << text;
        out.close();
        if (out) return true;
    }
    return false;
}

} // namespace qv

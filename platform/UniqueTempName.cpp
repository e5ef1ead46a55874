#include "platform/UniqueTempName.h"

#include "platform/Paths.h"

#include <dirent.h>

#include <chrono>
#include <thread>

namespace qv {

namespace {

// Whether any entry of the folder is named name; false when the folder
// cannot be listed.
bool TempFolderHolds(const std::string& folder, const std::string& name) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return false;
    bool found = false;
    while (const dirent* entry = readdir(dir)) {
        if (name == entry->d_name) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

std::string TempNameOfTenths(int64_t tenths) {
    std::string digits = std::to_string(tenths);
    constexpr size_t kTempNameDigits = 7;
    if (digits.size() > kTempNameDigits) digits.erase(0, digits.size() - kTempNameDigits);
    return digits;
}

} // namespace

int64_t SteadyClockTenths() {
    using Tenths = std::chrono::duration<int64_t, std::deci>;
    return std::chrono::duration_cast<Tenths>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string MakeUniqueTempName(const std::string& dataFolder, const std::function<int64_t()>& tenths) {
    const std::string folder = JoinPath(dataFolder, "temp");
    for (;;) {
        const std::string name = TempNameOfTenths(tenths());
        if (!TempFolderHolds(folder, name)) return name;
        // The name is taken until the clock moves on to the next tenth.
        std::this_thread::yield();
    }
}

} // namespace qv

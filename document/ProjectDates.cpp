/*
 * Turns file times into the date texts of the project information: ReadProjectFileDates asks the
 * system for both times and passes each through ProjectDateText.
 */
#include "document/ProjectDates.h"

#include "platform/ByteString.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace qv {

std::string ProjectDateText(std::time_t time) {
    std::tm local{};
    if (!localtime_r(&time, &local)) return {};
    // tm counts months from 0 and years from 1900: tm_mon 2, tm_mday 5, tm_year 124 gives
    // 3/5/2024.
    return Format("%d/%d/%d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
}

ProjectFileDates ReadProjectFileDates(const std::string& path) {
    ProjectFileDates dates;
    if (path.empty()) return dates;
    struct statx status {};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &status) != 0) return dates;
    const std::time_t modified = std::time_t(status.stx_mtime.tv_sec);
    // A successful statx can still lack the birth time, so its mask bit decides.
    const std::time_t created =
        (status.stx_mask & STATX_BTIME) ? std::time_t(status.stx_btime.tv_sec) : modified;
    dates.created = ProjectDateText(created);
    dates.modified = ProjectDateText(modified);
    return dates;
}

} // namespace qv

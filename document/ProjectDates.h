#pragma once
// The creation and modification dates of a project file as the project
// information shows them: month/day/year in local time, without leading
// zeros (3/5/2024).
#include <ctime>
#include <string>

namespace qv {

std::string ProjectDateText(std::time_t time);

struct ProjectFileDates {
    std::string created;
    std::string modified;
};

// The dates of the file at path. The creation date is the file's birth time
// where the file system keeps one, else its modification time. Both are
// empty for an empty path and for a file whose status cannot be read (moved
// or deleted since it was opened).
ProjectFileDates ReadProjectFileDates(const std::string& path);

} // namespace qv

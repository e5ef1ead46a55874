#pragma once
// The shared list file held open by one instance at a time. Opening takes an
// exclusive lock on the file without waiting; an instance that finds it
// locked tries again a little later, as it would on a file another program
// has open for itself.
#include "app/AutosaveList.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

inline constexpr int32_t kListOpenRetries = 10;
inline constexpr int32_t kListRetryDelayMs = 100;

// Sleeps for the milliseconds given; tests pass one that does not wait.
using SleepFunction = std::function<void(int32_t ms)>;

enum class ListOpenResult {
    Opened,
    Locked,        // another instance holds the lock
    FolderMissing, // the folder of the file does not exist
    FileMissing,   // the folder exists, the file does not
    Failed,        // any other reason
};

enum class ListCreateResult { Created, Exists, Failed };

class AutosaveListFile {
public:
    AutosaveListFile() = default;
    ~AutosaveListFile() { Close(); }
    AutosaveListFile(const AutosaveListFile&) = delete;
    AutosaveListFile& operator=(const AutosaveListFile&) = delete;

    // Opens an existing file for reading and writing and locks it; never
    // creates it.
    ListOpenResult Open(const std::string& path);
    // Open, and while the file is locked up to kListOpenRetries more times
    // after sleeping kListRetryDelayMs each time.
    ListOpenResult OpenWithRetry(const std::string& path, const SleepFunction& sleep);
    bool IsOpen() const { return m_fd >= 0; }

    // The entries of the open file. Reads no more than the count promises
    // and the file holds. False on a read error.
    bool Read(std::vector<AutosaveEntry>& entries) const;
    // Writes the count and the entries from the start of the file, leaving
    // whatever follows them. False when not everything was written.
    bool Rewrite(const std::vector<AutosaveEntry>& entries) const;
    // Unlocks and closes.
    void Close();

    // Makes a new list file holding the entries. The file appears whole or
    // not at all, so that an instance starting at the same moment never
    // reads a half-written list; Exists when another instance made it first.
    static ListCreateResult Create(const std::string& path, const std::vector<AutosaveEntry>& entries);

private:
    int m_fd = -1;
};

} // namespace qv

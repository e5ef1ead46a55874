/*
 * Derives the program's folders from environment variables, the user's account and the place of
 * the running executable. Nothing is cached, so a changed variable takes effect at the next call.
 * Only EnsureDataFolder and PrivateTempFolder create anything; the rest just build paths. The path
 * from InstalledDataDir suits EnsureDataFolder as its seedDir.
 */
#include "platform/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace qv {

std::string JoinPath(const std::string& a, const std::string& b) {
    // An empty piece adds no slash; the other piece comes back as it is.
    if (a.empty()) return b;
    if (b.empty()) return a;
    bool as = a.back() == '/', bs = b.front() == '/';
    if (as && bs) return a + b.substr(1);
    if (as || bs) return a + b;
    return a + "/" + b;
}

std::string ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return ".";
    return exe.parent_path().string();
}

std::string DataFolder() {
    // A variable set to an empty string counts as unset. The override is taken as it stands, while
    // the other choices get "qorven" appended.
    if (const char* dir = std::getenv("QORVEN_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return JoinPath(xdg, "qorven");
    const char* home = std::getenv("HOME");
    return JoinPath(JoinPath(home && *home ? home : "/tmp", ".local/share"), "qorven");
}

std::string ConfigFolder() {
    if (const char* dir = std::getenv("QORVEN_CONFIG_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return JoinPath(xdg, "qorven");
    const char* home = std::getenv("HOME");
    return JoinPath(JoinPath(home && *home ? home : "/tmp", ".config"), "qorven");
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // The record belongs to the C library and a later call may overwrite it, so the folder is
    // copied into the returned string at once.
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir) return account->pw_dir;
    return "/";
}

std::string InstalledDataDir() {
    std::string exe = ExecutableDir();
    std::error_code ec;
    if (fs::is_directory(JoinPath(exe, "data"), ec)) return JoinPath(exe, "data");
    return JoinPath(exe, "../share/qorven/data");
}

std::string ProgramLibraryPath(const std::string& fileName) {
    const std::string beside = JoinPath(ExecutableDir(), fileName);
    std::error_code ec;
    if (fs::exists(beside, ec)) return beside;
    const std::string installed = JoinPath(ExecutableDir(), "../lib/" + fileName);
    // When neither file exists the path beside the executable is returned, so the result is never
    // empty but may name a missing file.
    return fs::exists(installed, ec) ? installed : beside;
}

bool EnsureDataFolder(const std::string& seedDir, std::string* error) {
    std::error_code ec;
    fs::path target = DataFolder();
    fs::create_directories(target, ec);
    if (ec || !fs::is_directory(target)) {
        if (error) *error = "cannot create the data folder " + target.string() + ": " + ec.message();
        return false;
    }
    // Having nothing to seed from is no failure, so InstalledDataDir may name a folder that does
    // not exist.
    if (seedDir.empty() || !fs::is_directory(seedDir, ec)) return true;
    for (auto it = fs::recursive_directory_iterator(seedDir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        fs::path rel = fs::relative(it->path(), seedDir, ec);
        if (ec) break;
        fs::path dst = target / rel;
        // The walk reaches a folder before its contents, so the target folder exists by the time
        // its files are copied.
        if (it->is_directory()) {
            fs::create_directories(dst, ec);
        } else if (!fs::exists(dst)) {
            fs::copy_file(it->path(), dst, fs::copy_options::skip_existing, ec);
        }
        if (ec) {
            if (error) *error = "cannot seed the data folder: " + ec.message();
            return false;
        }
    }
    return true;
}

std::string PrivateTempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    const std::string base = tmp && *tmp ? tmp : "/tmp";
    const std::string folder = JoinPath(base, "qorven-" + std::to_string(geteuid()));
    // A folder left by an earlier run is accepted here and goes through the same checks below as a
    // new one.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
    struct stat st {};
    // lstat does not follow a link, so a link under this name fails the S_ISDIR test even if it
    // points to a folder.
    if (lstat(folder.c_str(), &st) != 0) return {};
    // No permission bit for group or others may be set: 0700 passes, while 0755 leaves 055 and is
    // refused.
    const bool isPrivate = S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
    return isPrivate ? folder : std::string();
}

} // namespace qv

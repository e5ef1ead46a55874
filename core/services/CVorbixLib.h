#pragma once
// The program's gateway to the conversion library for one IL statement: is it
// valid, how many program steps does it take, what are its code words, and
// which statement do the code words of one instruction read back as. The
// library is loaded by file name from the executable's folder; when it is
// missing, a message says so once and every question is answered as invalid
// (no call goes through a missing entry point).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace qv {

// The library's file name, looked up next to the executable.
inline constexpr const char* kVorbixLibraryFileName = "libvorbix.so";
// Message shown when the library cannot be loaded.
inline constexpr int32_t kVorbixMissingMessageId = 61674;

class CVorbixLib {
public:
    using ParseBooleanStatementFn = int (*)(const char* line, char* result);
    using GetInstSetNumFn = int (*)(const char* line);
    using CodeToBooleanFn = int (*)(const unsigned char* nibbles, int wordCount, char* text);

    // Loads the library from the executable's folder (or ../lib beside it).
    CVorbixLib();
    // Loads the library from the given path (tests load a stand-in this way).
    explicit CVorbixLib(std::string libraryPath);
    virtual ~CVorbixLib();
    CVorbixLib(const CVorbixLib&) = delete;
    CVorbixLib& operator=(const CVorbixLib&) = delete;

    // Frees a library loaded before, loads it again and looks the entry points
    // up; shows message 61674 when the library cannot be loaded.
    void LoadLib();
    // Both statement entry points are present.
    bool IsLoaded() const { return m_parse != nullptr && m_count != nullptr; }
    const std::string& LibraryPath() const { return m_path; }

    // 1 when the library accepts the statement (blank-separated, as the
    // editors hold it); 0 for an empty text, a rejected one, or no library.
    int32_t IsValidStatement(const std::string& statement) const;
    // The number of code words of the statement; MATH-family statements count
    // the statements they expand into. 0 or below on failure or without the
    // library.
    int32_t GetStepCount(const std::string& statement) const;
    // Writes the statement's code words at out (two bytes per word, high byte
    // first), at most capacity bytes; returns the word count, below 1 on
    // failure (a code that does not fit is a failure).
    int32_t EncodeStatement(const std::string& statement, uint8_t* out, size_t capacity) const;
    // Reads one instruction's code words from code (wordsAvailable words of
    // two bytes, high byte first) and leaves its statement in text; returns
    // the number of words it occupies, or 0 when it cannot be decoded.
    int32_t DecodeInstruction(const uint8_t* code, size_t wordsAvailable, std::string& text) const;

private:
    void FreeLib();

    std::string m_path;
    void* m_module = nullptr;
    ParseBooleanStatementFn m_parse = nullptr;
    GetInstSetNumFn m_count = nullptr;
    CodeToBooleanFn m_decode = nullptr;
};

// The process-wide binding, created (and the library loaded) on first use and
// kept for the life of the process.
CVorbixLib& GetVorbixLib();
// Replaces the process-wide binding (tests bind a stand-in library); null
// drops it so that the next GetVorbixLib() loads the library again.
void ReplaceVorbixLib(std::unique_ptr<CVorbixLib> lib);

} // namespace qv

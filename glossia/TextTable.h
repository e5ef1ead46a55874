#pragma once
// A numbered table of texts in the three display languages, written as UTF-8
// in the source. Each language's texts are gathered on first use (a missing
// form taken from the simplified one) and kept for the life of the process,
// so the pointers handed out never move or die.
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace glossia {

inline constexpr int32_t kLanguageCount = 3;

struct TextRow {
    int32_t key;
    const char* zh; // simplified Chinese, the default
    const char* en; // English; null means "as zh"
    const char* tw; // traditional Chinese; null means "as zh"
};

class TextTable {
public:
    TextTable(const TextRow* rows, size_t count);
    TextTable(const TextTable&) = delete;
    TextTable& operator=(const TextTable&) = delete;

    // The text of key in the language, in UTF-8; null
    // when the table has no such key or the language is unknown.
    const char* Find(int32_t key, int32_t language) const;
    size_t Size() const { return m_count; }

private:
    struct Converted {
        std::once_flag once;
        std::vector<std::string> texts; // by row, filled once
    };
    const std::vector<std::string>& TextsOf(int32_t language) const;

    const TextRow* m_rows;
    size_t m_count;
    std::vector<std::pair<int32_t, size_t>> m_index; // key -> row, sorted by key
    mutable std::array<Converted, kLanguageCount> m_converted;
};

// The process-wide display language (GlossiaSimplifiedChinese ...).
int32_t CurrentLanguage();
bool SetCurrentLanguage(int32_t language);
// The code page of a language's new projects: 936 or 950.
int32_t CodePageOfLanguage(int32_t language);

} // namespace glossia

/*
 * Finds a text by number and language, and holds the process-wide language setting. The
 * constructor sorts an index from key to row number. Find searches that index and takes the string
 * at the same row number from the language's list, which TextsOf fills on the first request for
 * that language.
 */
#include "glossia/TextTable.h"

#include "glossia/Glossia.h"

#include <algorithm>
#include <atomic>

namespace glossia {

namespace {
std::atomic<int32_t> g_language{GlossiaSimplifiedChinese};

bool IsLanguage(int32_t language) {
    return language >= 0 && language < kLanguageCount;
}
} // namespace

int32_t CurrentLanguage() {
    return g_language.load();
}

bool SetCurrentLanguage(int32_t language) {
    if (!IsLanguage(language)) return false;
    g_language.store(language);
    return true;
}

int32_t CodePageOfLanguage(int32_t language) {
    return language == GlossiaTraditionalChinese ? 950 : 936;
}

// Only the pointer to the rows is kept, so the array must outlive the table.
TextTable::TextTable(const TextRow* rows, size_t count) : m_rows(rows), m_count(count) {
    m_index.reserve(count);
    for (size_t i = 0; i < count; ++i)
        m_index.emplace_back(rows[i].key, i);
    // A key written twice keeps its first row.
    std::stable_sort(m_index.begin(), m_index.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The stable sort leaves equal keys in row order and unique keeps the first of them: keys 7,
    // 3, 7 in rows 0, 1, 2 become (3, 1), (7, 0).
    m_index.erase(std::unique(m_index.begin(), m_index.end(),
                              [](const auto& a, const auto& b) { return a.first == b.first; }),
                  m_index.end());
}

const std::vector<std::string>& TextTable::TextsOf(int32_t language) const {
    Converted& c = m_converted[size_t(language)];
    std::call_once(c.once, [&] {
        c.texts.reserve(m_count);
        for (size_t i = 0; i < m_count; ++i) {
            const TextRow& row = m_rows[i];
            const char* text = language == GlossiaEnglish              ? row.en
                               : language == GlossiaTraditionalChinese ? row.tw
                                                                       : row.zh;
            // The simplified form is the last resort, so it must not be null itself.
            if (text == nullptr) text = row.zh;
            c.texts.emplace_back(text);
        }
    });
    return c.texts;
}

const char* TextTable::Find(int32_t key, int32_t language) const {
    if (!IsLanguage(language)) return nullptr;
    auto it = std::lower_bound(m_index.begin(), m_index.end(), key,
                               [](const auto& e, int32_t k) { return e.first < k; });
    if (it == m_index.end() || it->first != key) return nullptr;
    // The list is not changed once filled, so the pointer stays good for as long as the table
    // lives.
    return TextsOf(language)[it->second].c_str();
}

} // namespace glossia

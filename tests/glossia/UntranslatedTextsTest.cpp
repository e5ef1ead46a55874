// No English left in the Chinese interface: a text whose simplified or
// traditional Chinese column holds no Chinese at all, and whose English
// words are those of its English column, was never translated. Acronyms,
// device and model names, units and the program kinds' names stay as they
// are, as Chinese interfaces keep them. Every row of every table is read,
// so that rows added later are checked too.
#include "glossia/GlossiaTableRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace qv {
namespace {

// Whether the UTF-8 text holds a Chinese character or full-width sign.
bool HoldsChinese(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        uint32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + size_t(k) < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + size_t(k)]) & 0x3F);
        if ((code >= 0x3000 && code <= 0x303F) || (code >= 0x3400 && code <= 0x9FFF) ||
            (code >= 0xF900 && code <= 0xFAFF) || (code >= 0xFF00 && code <= 0xFFEF))
            return true;
        i += size_t(length);
    }
    return false;
}

// The runs of letters of a text, without the mnemonic marks (&) and the
// conversions of a format (%s, %lld).
std::vector<std::string> LetterRuns(const std::string& text) {
    std::vector<std::string> runs;
    std::string run;
    const auto end = [&] {
        if (!run.empty()) runs.push_back(run);
        run.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '&') continue;
        if (c == '%') {
            end();
            while (i + 1 < text.size() && !std::isalpha(static_cast<unsigned char>(text[i + 1])))
                ++i;
            while (i + 1 < text.size() && (text[i + 1] == 'l' || text[i + 1] == 'h'))
                ++i;
            ++i; // the conversion letter
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c)))
            run += c;
        else
            end();
    }
    end();
    return runs;
}

std::string Lower(std::string word) {
    for (char& c : word)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

// A word a Chinese text would translate: letters in lower case, more than
// one of them, and neither an acronym, a unit nor a program kind's name
// (the Chinese texts themselves say "Ladder", as they say "IL" and "SFC").
bool IsEnglishWord(const std::string& word) {
    static const std::set<std::string> kept = {"ms", "us", "bps", "kbps", "mbps", "hz", "khz", "ladder"};
    return word.size() > 1 && std::any_of(word.begin(), word.end(), [](char c) { return std::islower(c); }) &&
           !kept.count(Lower(word));
}

// The English words of chinese that the English text uses too, when
// chinese holds no Chinese: none for a translated text.
std::vector<std::string> UntranslatedWords(const std::string& chinese, const std::string& english) {
    if (HoldsChinese(chinese)) return {};
    std::set<std::string> englishWords;
    for (const std::string& word : LetterRuns(english))
        englishWords.insert(Lower(word));
    std::vector<std::string> words;
    for (const std::string& word : LetterRuns(chinese))
        if (IsEnglishWord(word) && englishWords.count(Lower(word))) words.push_back(word);
    return words;
}

TEST(UntranslatedTexts, TheRuleTellsEnglishFromKeptNames) {
    const struct {
        const char* chinese;
        const char* english;
        bool untranslated;
    } cases[] = {
        {"Upload(&U)", "&Upload", true},
        {"Nodeguard COB-ID:", "Nodeguard COB-ID:", true},
        {"%s - Asynchronous", "%s - Asynchronous", true},
        {"上传(&U)", "&Upload", false},
        {"节点保护COB-ID:", "Nodeguard COB-ID:", false},
        {"COB-ID", "COB-ID", false},
        {"KVX04-16EYT", "KVX04-16EYT", false},
        {"125Kbps", "125Kbps", false},
        {"x1000us", "x1000us", false},
        {"Ladder(&A)", "L&adder", false},
        {"OK", "OK", false},
        {"ID%d:", "ID%d:", false},
        {"", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!UntranslatedWords(c.chinese, c.english).empty(), c.untranslated) << c.chinese;
}

TEST(UntranslatedTexts, EveryChineseColumnIsTranslated) {
    const std::vector<test::TableRow> rows = test::EveryTextRow();
    ASSERT_GT(rows.size(), 1000u);
    for (const test::TableRow& row : rows) {
        for (const char* chinese : {row.zh, row.tw}) {
            const std::vector<std::string> words = UntranslatedWords(chinese, row.en);
            EXPECT_TRUE(words.empty()) << row.file << " line " << row.line << ": \"" << chinese
                                       << "\" holds the English \"" << words.front() << "\"";
        }
    }
}

} // namespace
} // namespace qv

#pragma once
// The matching rules of autocompletion: which of the owner's candidate
// strings complete what the user typed. Texts are their characters; the typed
// text is upper-cased before matching, so candidates held in upper case match
// text typed in any case. The owner may refine a rule by overriding it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class AutoCompleteMatcher {
public:
    virtual ~AutoCompleteMatcher() = default;

    // Filled by the owner; compared as they are stored.
    std::vector<std::string> candidates;

    // Empties matches and fills it with the candidates that `prefix`, less its
    // leading white space, begins, in candidate order; only the first with
    // firstOnly. Returns the number found. A prefix of white space alone
    // matches nothing.
    virtual size_t CollectMatches(std::string_view prefix, std::vector<std::string>& matches, bool firstOnly);
    // Starts the walk over the candidates.
    virtual void FirstCandidate();
    // The next candidate of the walk; false after the last.
    virtual bool NextCandidate(std::string& candidate);
    // Whether the candidate begins with the prefix, byte for byte with case.
    virtual bool IsMatch(std::string_view prefix, std::string_view candidate) const;
    // Whether text is the beginning of the text of the last change (the user
    // removed characters), letters compared without case: then nothing is
    // completed.
    virtual bool SkipCompletion(std::string_view text) const;

    const std::string& PreviousText() const { return m_previousText; }
    void SetPreviousText(std::string text) { m_previousText = std::move(text); }

private:
    std::string m_previousText;
    size_t m_cursor = 0;
};

// The text with its letters a to z in upper case; other characters stay as
// they are.
std::string UpperCaseSingleBytes(std::string_view text);

} // namespace qv

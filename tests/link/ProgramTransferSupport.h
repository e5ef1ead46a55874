#pragma once
// Shared pieces of the program transfer tests: the resource library and the
// compile hooks as the program installs them, GBK texts, and a prompt that
// answers the password question from a script.
#include "compile/InstallCompileHooks.h"
#include "core/services/ResourceStrings.h"
#include "link/TransferPrompt.h"
#include "platform/CodePage.h"
#include "platform/ResourceModule.h"
#include "support/GbkText.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>

namespace qv::test {

inline void UseProgramTransferEnvironment() {
    static const bool loaded = [] {
        InstallCompileHooks();
        return LoadResourceModule(kResourceLibraryName);
    }();
    ASSERT_TRUE(loaded) << "the resource library did not load";
}

// Answers each password question with the next scripted answer (nullopt:
// Cancel); Cancel when the script has run out.
class ScriptedTransferPrompt : public TransferPrompt {
public:
    bool AskPassword(std::string& password) override {
        ++asked;
        if (answers.empty() || !answers.front()) {
            if (!answers.empty()) answers.pop_front();
            return false;
        }
        password = *answers.front();
        answers.pop_front();
        return true;
    }

    std::deque<std::optional<std::string>> answers;
    int asked = 0;
};

// The text of a string-table number.
inline std::string Text(int32_t id) {
    return ResourceString(id);
}

} // namespace qv::test

#pragma once
// A password command host for tests: answers the password dialogs from a
// script and records, in order, every dialog asked for and every call into
// the frame.
#include "link/ControllerPasswords.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace qv::test {

// What the user does in the next dialog: OK with the texts typed (the
// password, or the old and the new one), or Cancel.
struct PasswordAnswer {
    bool ok = true;
    std::string first;
    std::string second;
    int32_t levelIndex = 1;
    bool prohibitRead = true;
};

class ScriptedPasswordHost : public PasswordCommandHost {
public:
    bool RunPasswordLevelDialog(std::string& password, int32_t& levelIndex, bool& prohibitRead) override {
        const PasswordAnswer a = Next("level dialog");
        if (a.ok) {
            password = a.first;
            levelIndex = a.levelIndex;
            prohibitRead = a.prohibitRead;
        }
        return a.ok;
    }
    bool RunProjectPasswordDialog(std::string& oldPassword, std::string& newPassword, int32_t& levelIndex,
                                  bool& prohibitRead) override {
        const PasswordAnswer a = Next("project dialog");
        if (a.ok) {
            oldPassword = a.first;
            newPassword = a.second;
            levelIndex = a.levelIndex;
            prohibitRead = a.prohibitRead;
        }
        return a.ok;
    }
    bool RunPasswordModifyDialog(std::string& oldPassword, std::string& newPassword) override {
        const PasswordAnswer a = Next("modify dialog");
        if (a.ok) {
            oldPassword = a.first;
            newPassword = a.second;
        }
        return a.ok;
    }
    bool RunPasswordInputDialog(std::string& password) override {
        const PasswordAnswer a = Next("input dialog");
        if (a.ok) password = a.first;
        return a.ok;
    }
    void MarkProjectModified() override { calls.push_back("modified"); }
    void RebuildProjectTree() override { calls.push_back("tree"); }
    int32_t ProgramAccess() const override { return access; }
    void SetProgramAccess(int32_t value) override {
        access = value;
        calls.push_back("access " + std::to_string(value));
    }
    int32_t ProgramIdState() const override { return idState; }
    void ShowProgramEditor(int32_t kind) override { calls.push_back("editor " + std::to_string(kind)); }
    void RefreshIlList() override { calls.push_back("IL list"); }

    std::deque<PasswordAnswer> answers;
    std::vector<std::string> calls;
    int32_t access = 1;
    int32_t idState = 0;

private:
    PasswordAnswer Next(const char* dialog) {
        calls.push_back(dialog);
        if (answers.empty()) {
            ADD_FAILURE() << "no answer scripted for the " << dialog;
            return {false, {}, {}, 1, true};
        }
        PasswordAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
};

} // namespace qv::test

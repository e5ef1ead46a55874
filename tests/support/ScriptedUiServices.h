#pragma once
// UiServices for tests: answers message boxes from a script, records what was
// shown, and installs itself for the life of the object.
#include "platform/UiServices.h"
#include "platform/UiThreadCheck.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qv::test {

class ScriptedUiServices : public UiServices {
public:
    ScriptedUiServices() { SetUiServices(this); }
    ~ScriptedUiServices() override { SetUiServices(nullptr); }

    int MessageBox(const std::string& text, const std::string& caption, unsigned boxFlags) override {
        QV_ASSERT_UI_THREAD();
        shown.push_back(text);
        captions.push_back(caption);
        flags.push_back(boxFlags);
        // What happens elsewhere while the box is open.
        if (whileShown) std::exchange(whileShown, {})();
        if (!answers.empty()) {
            int a = answers.front();
            answers.pop_front();
            return a;
        }
        return (boxFlags & 0xF) == MsgBox::YesNo || (boxFlags & 0xF) == MsgBox::YesNoCancel ? MsgBox::IdYes
                                                                                            : MsgBox::IdOk;
    }
    using UiServices::ChooseOpenFile;
    using UiServices::ChooseSaveFile;
    std::string ChooseOpenFile(const FileDialogRequest& request) override {
        openRequests.push_back(request);
        const int filter = openFilters.empty() ? 0 : openFilters.front();
        if (!openFilters.empty()) openFilters.pop_front();
        if (request.chosenFilter) *request.chosenFilter = filter;
        return Next(openFiles);
    }
    std::string ChooseSaveFile(const FileDialogRequest& request) override {
        saveRequests.push_back(request);
        return Next(saveFiles);
    }
    std::string ChooseFolder(const std::string& title, const std::string& startFolder) override {
        folderRequests.push_back({title, startFolder});
        return Next(folders);
    }
    bool SetClipboardText(const std::string& text) override {
        if (clipboardFails) return false;
        clipboard = text;
        hasClipboard = true;
        return true;
    }
    bool GetClipboardText(std::string& text) override {
        if (!hasClipboard) return false;
        text = clipboard;
        return true;
    }
    void PostToUiThread(std::function<void()> fn) override { fn(); }

    std::deque<int> answers;                      // message box results, in order
    std::function<void()> whileShown;             // runs once, inside the next message box
    std::deque<std::string> openFiles, saveFiles; // chosen paths, in order
    // The filter entry in force with each chosen open file, in order; the
    // first (0) when none is left, as a chooser starts on it.
    std::deque<int> openFilters;
    std::vector<FileDialogRequest> openRequests, saveRequests;
    std::deque<std::string> folders;                                 // chosen folders, in order
    std::vector<std::pair<std::string, std::string>> folderRequests; // title, start folder
    std::vector<std::string> shown, captions;
    std::vector<unsigned> flags; // each message box's buttons and icon, in order
    std::string clipboard;
    bool hasClipboard = false;
    bool clipboardFails = false;

private:
    static std::string Next(std::deque<std::string>& q) {
        if (q.empty()) return {};
        std::string s = q.front();
        q.pop_front();
        return s;
    }
};

} // namespace qv::test

/*
 * Implements the view host without a window. The query calls answer straight from public fields
 * that a test fills in beforehand, and the action calls write into public fields that the test
 * reads afterwards. Calls that may come repeatedly, such as messages and searches, append to
 * vectors so that their order can be checked, while the status text keeps just the latest value.
 * Device comments work both ways: one call stores them and another looks them up. Nothing is reset
 * between calls, so a test that reuses the object clears the records itself.
 */
#pragma once
// The frame around the FBD view rules, for tests: settable frame state, and a
// record of what the rules asked the frame to do (messages, status texts,
// modified marks, the find-all preset, hits shown in other programs).
#include "editors/fbd/FBDViewHost.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qv::test {

class FakeFBDViewHost : public FBDViewHost {
public:
    bool ProgramAccess() const override { return access; }
    bool IsSimulating() const override { return simulating; }
    bool IsMonitoring() const override { return false; }
    bool OnlineEditMode() const override { return onlineEdit; }
    int32_t ModelFamily() const override { return family; }
    DeviceRanges ModelRanges() const override { return ranges; }

    void MarkProjectModified() override { ++modified; }
    void SetStatusPaneText(int32_t pane, const std::string& text) override {
        statusPane = pane;
        statusText = text;
    }
    void ShowMessage(int32_t stringId) override { messages.push_back(stringId); }
    void ShowErrorText(const std::string& text) override { errors.push_back(text); }
    void ShowAllComments(int32_t shown) override { commentsShownEverywhere = shown; }
    void OpenFindAll(const std::string& preset) override { findAllPreset.push_back(preset); }

    // Looks up without inserting, so asking for a device leaves the map unchanged; an unknown
    // device and one with an empty comment both give an empty string.
    std::string DeviceComment(const std::string& device) const override {
        const auto it = comments.find(device);
        return it == comments.end() ? std::string() : it->second;
    }
    void SetDeviceComment(const std::string& device, const std::string& text) override {
        comments[device] = text;
    }
    void RemoveDeviceComment(const std::string& device) override { comments.erase(device); }
    // Records the request as one string, for example "X0>X1 move", and reports one replacement
    // whatever the index. The comments map stays untouched even when moveComments is set.
    int32_t ReplaceInOtherProgram(int32_t index, const std::string& oldDevice, const std::string& newDevice,
                                  bool moveComments) override {
        otherReplaces.push_back({index, oldDevice + ">" + newDevice + (moveComments ? " move" : "")});
        return 1;
    }

    int32_t ProgramCount() const override { return int32_t(kinds.size()); }
    // The index is not checked: it must lie in 0 to ProgramCount() - 1, and fbdPrograms needs an
    // element at each index passed to FbdProgramAt.
    int32_t ProgramKind(int32_t index) const override { return kinds[size_t(index)]; }
    int32_t CurrentProgramIndex() const override { return current; }
    CFBDProgram* FbdProgramAt(int32_t index) override { return fbdPrograms[size_t(index)]; }
    // The hit depends on the index alone, so repeated searches of program otherHit keep hitting;
    // at -1 no program does.
    bool SearchOtherProgram(int32_t index, const std::string& text, bool instruction,
                            bool downwards) override {
        (void)text;
        (void)instruction;
        searched.push_back({index, downwards});
        return index == otherHit;
    }
    void ShowHitInProgram(int32_t index) override { shownHits.push_back(index); }

    bool access = true;
    bool simulating = false;
    bool onlineEdit = false;
    int32_t family = 0;
    DeviceRanges ranges{};
    int32_t modified = 0;
    int32_t statusPane = -1;
    std::string statusText;
    std::vector<int32_t> messages;
    std::vector<std::string> errors;
    int32_t commentsShownEverywhere = -1;
    std::vector<std::string> findAllPreset;

    // The project's programs: kinds, the FBD ones, the shown one, and which
    // IL or ladder program reports a hit.
    std::vector<int32_t> kinds;
    std::vector<CFBDProgram*> fbdPrograms;
    int32_t current = -1;
    std::map<std::string, std::string> comments;
    std::vector<std::pair<int32_t, std::string>> otherReplaces;
    int32_t otherHit = -1;
    struct Search {
        int32_t index;
        bool downwards;
        // Lets a test compare the whole searched vector with an expected list.
        bool operator==(const Search&) const = default;
    };
    std::vector<Search> searched;
    std::vector<int32_t> shownHits;
};

} // namespace qv::test

#pragma once
// A controller-command host for tests: records every call in order as a
// line of text and answers the questions from a script.
#include "link/ControllerCommandHost.h"
#include "platform/UiServices.h"

#include <deque>
#include <string>
#include <vector>

namespace qv::test {

class RecordingCommandHost : public ControllerCommandHost {
public:
    void ShowMessage(int32_t messageId) override { Note("msg " + std::to_string(messageId)); }
    int Ask(int32_t textId, int32_t captionId, unsigned flags) override {
        Note("ask " + std::to_string(textId) + " " + std::to_string(captionId) + " " + std::to_string(flags));
        if (answers.empty()) return MsgBox::IdOk;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void SetRunStatePane(int32_t textId) override { Note("pane " + std::to_string(textId)); }
    bool SetSimulatedRun(bool running) override {
        Note(running ? "sim run" : "sim stop");
        return true;
    }
    void SetWaitCursor(bool on) override { Note(on ? "wait" : "arrow"); }
    bool EditStationNumber(uint8_t& station) override {
        Note("id1 " + std::to_string(station));
        if (chosenStation < 0) return false;
        station = uint8_t(chosenStation);
        return true;
    }
    void EditPortIdentifications() override { Note("id4"); }

    std::vector<std::string> calls;
    std::deque<int> answers; // Ask results in order; OK when none is left
    int chosenStation = -1;  // the one-value dialog's value; -1: Cancel

private:
    void Note(std::string call) { calls.push_back(std::move(call)); }
};

using Calls = std::vector<std::string>;

} // namespace qv::test

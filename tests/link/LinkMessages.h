#pragma once
// Message capture for the link tests: message boxes and the message window
// record the string-table number of what they were asked to show.
#include "core/services/ResourceStrings.h"
#include "link/MessageWindow.h"
#include "support/ScriptedUiServices.h"

#include <string>
#include <vector>

namespace qv::test {

class LinkMessages : public MessageWindow {
public:
    LinkMessages() {
        SetResourceStringProvider([](int32_t id) { return std::to_string(id); });
        SetMessageWindow(this);
    }
    ~LinkMessages() override {
        SetMessageWindow(nullptr);
        SetResourceStringProvider({});
    }
    LinkMessages(const LinkMessages&) = delete;
    LinkMessages& operator=(const LinkMessages&) = delete;

    void ShowMessageWindow(const std::string& text) override { window.push_back(std::stoi(text)); }

    std::vector<int32_t> Boxes() const {
        std::vector<int32_t> ids;
        for (const std::string& text : ui.shown)
            ids.push_back(std::stoi(text));
        return ids;
    }

    ScriptedUiServices ui;
    std::vector<int32_t> window;
};

} // namespace qv::test

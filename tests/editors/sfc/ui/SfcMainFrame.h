#pragma once
// The main window for the SFC tests that run the real frame: a new project
// of a KVX03-20MR, and a program inserted after the current one as SFC (or
// in the language set).
#include "app/ui/CMainFrame.h"

#include <string>

namespace qv::test {

class SfcMainFrame : public CMainFrame {
public:
    using CMainFrame::CMainFrame;
    bool RunNewProjectDialog(NewProjectChoice& choice) override {
        choice = {"KVX03-20MR", 1};
        return true;
    }
    bool RunInsertProgramDialog(std::string& name, int32_t& language) override {
        name = insertName;
        language = insertLanguage;
        return true;
    }
    std::string insertName = "sfc";
    int32_t insertLanguage = 0;
};

} // namespace qv::test

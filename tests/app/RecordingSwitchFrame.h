#pragma once
// A frame for the display switch's tests: it records what the switch asks
// of it, and, given a file, saves the project there as the main frame does
// (the check of the texts' code page first, then the writer).
#include "app/display/DisplaySwitchHost.h"
#include "app/display/SaveInOneCodePage.h"
#include "document/CNetworkNode.h"
#include "document/DeviceValueTable.h"
#include "document/PrintSettings.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "document/ProjectTexts.h"

#include <string>
#include <vector>

namespace qv::test {

struct RecordingFrame : DisplaySwitchHost {
    bool SaveProject() override {
        calls.push_back("save");
        if (path.empty() || !doc) return saves;
        return SettleCodePageForSave(*this) && doc->WriteProjectFile(path, Records()) == 1;
    }
    ProjectDocument* GetProjectDoc() override { return doc; }
    PrintSettings& GetPrintSettings() override { return print; }
    std::vector<DeviceValueTable>& GetValueTables() override { return tables; }
    std::vector<CNetworkNode>& GetCanNodes() override { return nodes; }
    int32_t ViewKind() const override { return viewKind; }
    void MarkProjectModified() override { calls.push_back("modified"); }
    void ForgetEditHistories() override { calls.push_back("forget"); }
    void ShowDeviceCommentsAnew() override { calls.push_back("comments"); }
    void InvalidateFrame() override { calls.push_back("invalidate"); }
    void RebuildActiveViewList() override { calls.push_back("rebuild"); }
    void RebuildProjectTree() override { calls.push_back("tree"); }

    // The records the project file keeps beside the document.
    ProjectRecords Records() const {
        ProjectRecords records;
        records.printSettings = print;
        records.valueTables = tables;
        records.canNodes = nodes;
        return records;
    }
    void TakeRecords(const ProjectRecords& records) {
        print = records.printSettings;
        tables = records.valueTables;
        nodes = records.canNodes;
    }

    bool saves = true;
    // Where SaveProject saves the project; without one it only answers.
    std::string path;
    ProjectDocument* doc = nullptr;
    PrintSettings print;
    std::vector<DeviceValueTable> tables;
    std::vector<CNetworkNode> nodes;
    int32_t viewKind = 1;
    std::vector<std::string> calls;
};

} // namespace qv::test

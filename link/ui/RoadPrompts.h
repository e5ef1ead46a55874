#pragma once
// The questions of the Read and Write commands and of the controller
// password commands, answered on the UI thread: the commands run on a
// worker, so each question is carried to the UI thread, shown there modally
// and its answer handed back (CallOnUiThread).
#include "document/DeviceValueTable.h"
#include "link/PlcPasswordCommands.h"
#include "link/RoadPrompt.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class QtRoadPrompt : public RoadPrompt {
public:
    // programNames and tables: the project's programs and element-memory
    // tables as the command found them when it started (the write
    // selection offers and copies these).
    QtRoadPrompt(QWidget* parent, std::vector<std::string> programNames,
                 std::vector<DeviceValueTable> tables);

    int Ask(int32_t textId, int32_t captionId, unsigned flags) override;
    bool ChooseReadParts(int32_t family, ReadSelection& selection) override;
    bool ChooseWriteParts(int32_t family, WriteSelection& selection) override;
    bool AskPassword(std::string& password) override;

private:
    QPointer<QWidget> m_parent;
    std::vector<std::string> m_programNames;
    std::vector<DeviceValueTable> m_tables;
};

class QtPlcPasswordHost : public PlcPasswordHost {
public:
    // connected and family: what the dialogs' notes depend on.
    QtPlcPasswordHost(QWidget* parent, bool connected, int32_t family);

    int Ask(int32_t textId, int32_t captionId, unsigned flags) override;
    bool AskPasswordChange(std::string& oldPassword, std::string& newPassword, int32_t& levelIndex) override;
    bool AskNewPassword(std::string& password, int32_t& levelIndex) override;
    bool AskPassword(std::string& password) override;

private:
    QPointer<QWidget> m_parent;
    bool m_connected;
    int32_t m_family;
};

} // namespace qv

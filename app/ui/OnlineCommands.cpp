/*
 * Ties the online commands to the main window and its frame, and enters each feature group in the
 * command map. Register passes this object to the groups, whose handlers keep a reference to it,
 * so it must outlive the map's use of them. Connection state is fetched from the frame on each
 * call, not stored here.
 */
#include "app/ui/OnlineCommands.h"

#include "app/MainFrame.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/OnlineCommandFeatures.h"
#include "app/ui/OnlineTransferState.h"

namespace qv {

// The transfer state is created here because the header only forward-declares its type.
OnlineCommands::OnlineCommands(CMainFrame& window, MainFrame& frame)
    : m_window(window), m_frame(frame), m_transferState(std::make_unique<OnlineTransferState>()) {}

// The worker may still post its result; the runner's destructor waits for
// it before the frame it reports to goes.
OnlineCommands::~OnlineCommands() = default;

OnlineState& OnlineCommands::Online() {
    return m_frame.Online();
}

QWidget* OnlineCommands::DialogParent() {
    return &m_window;
}

void OnlineCommands::Register(CommandMap& map) {
    RegisterModemCommands(*this, map);
    RegisterCartridgeCommands(*this, map);
    RegisterTransferCommands(*this, map);
    RegisterPasswordCommands(*this, map);
    RegisterSyncCommands(*this, map);
    RegisterDocumentCommands(*this, map);
    RegisterIdentificationCommands(*this, map);
    RegisterConnectCommands(*this, map);
    RegisterControllerCommands(*this, map);
    RegisterClockCommands(*this, map);
    RegisterMemoryMapCommands(*this, map);
    RegisterElementCommands(*this, map);
    RegisterErrorStepCommand(*this, map);
    RegisterParameterCommands(*this, map);
    RegisterCamCommands(*this, map);
    RegisterCanCommands(*this, map);
    RegisterSdoCommands(*this, map);
}

} // namespace qv

#pragma once
// The registration function of each group of online commands; each is
// defined in the file of its group and called once by
// OnlineCommands::Register.
#include <cstdint>

namespace qv {

class CommandMap;
class OnlineCommands;

void RegisterModemCommands(OnlineCommands& commands, CommandMap& map);
void RegisterCartridgeCommands(OnlineCommands& online, CommandMap& map);
// Opens the firmware updater (the document's command 33014 shows it).
void OpenFirmwareUpdate(OnlineCommands& online);
void RegisterTransferCommands(OnlineCommands& commands, CommandMap& map);
void RegisterPasswordCommands(OnlineCommands& commands, CommandMap& map);
// Runs the controller password command id (32962 set, 32963 unlock, 32964
// delete) on the online worker.
void RunPlcPasswordCommand(OnlineCommands& commands, uint32_t id);
void RegisterParameterCommands(OnlineCommands& commands, CommandMap& map);
void RegisterSyncCommands(OnlineCommands& commands, CommandMap& map);
void RegisterDocumentCommands(OnlineCommands& commands, CommandMap& map);
void RegisterIdentificationCommands(OnlineCommands& commands, CommandMap& map);
void RegisterConnectCommands(OnlineCommands& commands, CommandMap& map);
void RegisterControllerCommands(OnlineCommands& commands, CommandMap& map);
void RegisterClockCommands(OnlineCommands& commands, CommandMap& map);
void RegisterMemoryMapCommands(OnlineCommands& commands, CommandMap& map);
void RegisterElementCommands(OnlineCommands& commands, CommandMap& map);
void RegisterErrorStepCommand(OnlineCommands& commands, CommandMap& map);
// The cam tables command (33037).
void RegisterCamCommands(OnlineCommands& commands, CommandMap& map);
// The CANopen network's download (33018), scan (33019) and upload (33030).
void RegisterCanCommands(OnlineCommands& commands, CommandMap& map);
// The send-SDO tool (33010), and the line the SDO dialogs use.
void RegisterSdoCommands(OnlineCommands& commands, CommandMap& map);

} // namespace qv

#pragma once
// The registration function of each group of online commands; each is
// defined in the file of its group and called once by
// OnlineCommands::Register.
namespace qv {

class CommandMap;
class OnlineCommands;

void RegisterControllerCommands(OnlineCommands& commands, CommandMap& map);
void RegisterClockCommands(OnlineCommands& commands, CommandMap& map);
void RegisterMemoryMapCommands(OnlineCommands& commands, CommandMap& map);
void RegisterElementCommands(OnlineCommands& commands, CommandMap& map);

} // namespace qv

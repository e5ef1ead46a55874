#pragma once
// The registration function of each group of online commands; each is
// defined in the file of its group and called once by
// OnlineCommands::Register.
namespace qv {

class CommandMap;
class OnlineCommands;

void RegisterConnectCommands(OnlineCommands& commands, CommandMap& map);

} // namespace qv

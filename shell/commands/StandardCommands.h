#pragma once

namespace qor::shell {

class MainCommands;

// Registers the main window's menus "文件(&F)", "系统(&S)" and "窗口(&W)" and the commands
// of the library, the login and the main window itself, with their places and rules.
void registerStandardCommands(MainCommands& commands);

}  // namespace qor::shell

// What --help and --version print, from the command and field tables.
#pragma once

#include <string>

#include "calc/calc_commands.h"

// The whole help, UTF-8; with `command`, that command's fields first.
std::string HelpText(const CalcCommand* command);

// "kestrova-calc 2.3 (2.3.0.0)", and a line end.
std::string VersionText();

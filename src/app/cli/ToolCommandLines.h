#pragma once
#include <string>
#include <vector>

#include "app/cli/dstToolCommand.h"

// The usage text's lines of the commands, a row each in the table's order:
// the name and its arguments indented by two, wrapped after the name's
// width, and the help from column 37 on the same line when the arguments
// leave room, otherwise on the lines below; every line wrapped at 90 columns.
std::string ToolCommandLines(const std::vector<dstToolCommand>& commands);

#pragma once

#include <optional>

// The command line of knuexeln-maker, handled before Qt needs a display: --help and --version
// print and end the program, anything else is refused, and a desktop without any display is
// reported in German instead of Qt's abort. Returns the exit status when the program is to end.
std::optional<int> aufrufBearbeiten(int argc, char **argv);

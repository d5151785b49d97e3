#pragma once

#include <optional>

// The command line of knuexeln-maker, handled before Qt needs a display: --help and --version
// print and end the program, anything else is refused, and a desktop without a display the
// program can use is reported in German instead of Qt's abort. Returns the exit status when the
// program is to end.
std::optional<int> aufrufBearbeiten(int argc, char **argv);

// Ends the connection that found the X display answering, once Qt has its own.
void anzeigeProbeSchliessen();

#pragma once

#include <QString>

// The fixed parts of the script, each line ended by CR LF. Named after the hidden fields of the
// original main window that held them.
namespace fragmente
{
QString Text5();  // header, up to the opening of "block load"
QString Text9();  // rest of "block load", round_start and the start of player_say
QString Text4();  // roll announcement
QString Text11(); // the two branches of the disguise test
QString Text13(); // closing of the blocks
} // namespace fragmente

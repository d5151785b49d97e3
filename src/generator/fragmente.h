#pragma once

#include <QString>

// The fixed parts of the script, each line ended by CR LF. Each is named after the
// hidden main-window field it stands for (Text5, Text9, Text4, Text11, Text13).
namespace fragmente
{
QString Text5();  // header, up to the opening of "block load"
QString Text9();  // rest of "block load", round_start and the start of player_say
QString Text4();  // roll announcement
QString Text11(); // the two branches of the disguise test
QString Text13(); // closing of the blocks

// The same two fragments for the safe script: every line that shows the player's name after
// "then", where the if has expanded the line once already, becomes a do block whose command
// expands it once.
QString Text4Sicher();
QString Text11Sicher();
} // namespace fragmente

// The keys that type characters: while a screen takes text they type it
// and press none of the game's keys, so that typing "sp" in a name neither
// opens the stage select nor pauses. Enter, Backspace, Escape, Tab, the
// arrows and the function keys type nothing and keep their game keys.
#pragma once

namespace kit {

// By SDL scan code.
bool TypesText(int scanCode);

}  // namespace kit

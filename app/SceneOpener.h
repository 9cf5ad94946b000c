#pragma once
// SceneOpener: starts the game in the scene --open names, with the scenes a
// player would have passed on the way there beneath it on the Director's
// stack, so that leaving it goes where the game goes: the selection over the
// title, a garage over the selection, the track map over hero 1's garage (or
// --hero's) with the car handed over as Go does, a race over that map with
// that car. Each scene is created in the order a player meets them, so what a
// scene's set-up does (the title's music, the selection's hero names, the
// garage's saved car) has happened when the next one is built. Only the top
// scene is entered; one beneath is entered when it is uncovered, as after any
// push. The splash and the title's entrance are skipped.
#include <string>

#include "OpenTarget.h"

namespace host {

class SceneOpener {
  public:
    /// Puts the scenes on the Director's stack; nothing runs before the next
    /// frame. False, with the reason in `error`, when this build cannot open
    /// the scene (nothing is left on the stack then).
    static bool open(const OpenTarget& target, std::string& error);
};

}  // namespace host

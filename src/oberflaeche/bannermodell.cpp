/*
 * Moves the banner one step per tick and stops it at either end.
 */
#include "oberflaeche/bannermodell.h"

void Bannermodell::tick(const std::function<void()> &updatepruefung)
{
    if (bannerstatus == Bannerstatus::Herunter) {
        top += schritt;
        // From -315 in steps of 5, the 51st tick reaches -60.
        if (top >= unten) {
            bannerstatus = Bannerstatus::Ruht;
            timerAn = false;
            if (updatepruefung)
                updatepruefung();
        }
    }
    if (bannerstatus == Bannerstatus::Hinauf) {
        top -= schritt;
        if (top <= -hoehe) {
            bannerstatus = Bannerstatus::Ruht;
            timerAn = false;
        }
    }
}

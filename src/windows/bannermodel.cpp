/*
 * Moves the banner one step per call; state and timer are set before the callback, so whatever the
 * callback sets stays in force.
 */
#include "windows/bannermodel.h"

void BannerModel::tick(const std::function<void()> &updatepruefung)
{
    if (bannerstatus == 1) {
        top += schritt;
        if (top >= unten) {
            bannerstatus = 0;
            timerAn = false;
            if (updatepruefung)
                updatepruefung();
        }
    }
    if (bannerstatus == 2) {
        top -= schritt;
        if (top <= -hoehe) {
            bannerstatus = 0;
            timerAn = false;
        }
    }
}

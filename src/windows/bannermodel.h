#pragma once

#include <functional>

// The update banner's motion, one tick at a time: 0 idle, 1 slide down, 2 slide up.
class BannerModel
{
public:
    // Twips per tick, the banner's height, and where a slide down stops.
    static constexpr float schritt = 5.0f;
    static constexpr float hoehe = 315.0f;
    static constexpr float unten = -60.0f;
    // 15 ms a tick, so that the 51 ticks of a slide take most of a second.
    static constexpr int tickIntervallMs = 15;

    // The main window became active: slide down (also reverses a slide up) and let the timer run.
    void aktivieren()
    {
        bannerstatus = 1;
        timerAn = true;
    }

    // The check ended without a banner to keep: slide back up out of sight.
    void hochfahren()
    {
        bannerstatus = 2;
        timerAn = true;
    }

    // A build without the update check: the banner never moves and the timer stays off.
    void aus()
    {
        bannerstatus = 0;
        timerAn = false;
    }

    // One tick: the slide down and, in the same tick, the slide up. When the banner has come
    // down far enough, the timer is off before updatepruefung runs, so no tick starts a second
    // check; a check that sends the banner up already makes the first move up in this tick.
    void tick(const std::function<void()> &updatepruefung);

    int bannerstatus = 0;
    bool timerAn = true;
    float top = -hoehe;
};

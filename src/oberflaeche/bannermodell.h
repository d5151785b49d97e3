#pragma once

#include <functional>

// The update banner's motion, one tick at a time.
class Bannermodell
{
public:
    enum class Bannerstatus { Ruht, Herunter, Hinauf };

    // Twips per tick, the banner's height, and where a slide down stops.
    static constexpr float schritt = 5.0f;
    static constexpr float hoehe = 315.0f;
    static constexpr float unten = -60.0f;
    // 15 ms a tick, so that the 51 ticks of a slide take most of a second.
    static constexpr int tickIntervallMs = 15;

    // The main window became active: slide down (also reverses a slide up) and let the timer run.
    void aktivieren()
    {
        bannerstatus = Bannerstatus::Herunter;
        timerAn = true;
    }

    // The check ended without a banner to keep: slide back up out of sight.
    void hochfahren()
    {
        bannerstatus = Bannerstatus::Hinauf;
        timerAn = true;
    }

    // A build without the update check: the banner never moves and the timer stays off.
    void aus()
    {
        bannerstatus = Bannerstatus::Ruht;
        timerAn = false;
    }

    // One tick: the slide down and, in the same tick, the slide up. When the banner has come
    // down far enough, the timer is off before updatepruefung runs, so no tick starts a second
    // check; a check that sends the banner up already makes the first move up in this tick.
    void tick(const std::function<void()> &updatepruefung);

    Bannerstatus bannerstatus = Bannerstatus::Ruht;
    bool timerAn = true;
    float top = -hoehe;
};

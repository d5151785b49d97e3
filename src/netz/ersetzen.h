#pragma once

#include "netz/ablage.h"
#include "netz/stand.h"

#include <QStringList>
#include <functional>

namespace netz
{

// Replaces a file on the server without a gap: the new one first under a hidden name beside the
// old one, then renamed over it, so that at every moment a complete copy lies under a name that
// the Stand gives; the old file's mode goes with it. Reports each step done to schritt.
class Ersetzung
{
public:
    Ersetzung(Ablage &ablage, std::function<void(const QString &)> schritt)
        : m_ablage(ablage), m_schritt(std::move(schritt))
    {
    }

    // What an interrupted upload left beside name in ordner (listed in liste): an old file moved
    // aside comes back when its name is free, then our hidden files go. Nothing else is touched.
    // liste then holds what is there.
    void resteWegraeumen(const QString &ordner, QList<Eintrag> &liste, const QString &name);

    // Puts bytes under ordner/name, where alt lay before (nullptr for none). On failure the
    // reason; stand then tells what lies where.
    Ergebnis<void> ersetzen(const QString &ordner, const QString &name, const QByteArray &bytes,
                            const Eintrag *alt, Stand &stand);

    // The files whose mode the server did not let us keep, with that mode.
    const QStringList &modusVerloren() const { return m_modusVerloren; }

    // Our own hidden names beside a file: ".NAME.XXXXXXXX.neu" while it goes up,
    // ".NAME.XXXXXXXX.alt" for the old one while the new one takes its name.
    static QString verstecktMuster(const QString &name);

private:
    bool weg(const QString &pfad);

    Ablage &m_ablage;
    std::function<void(const QString &)> m_schritt;
    QStringList m_modusVerloren;
};

} // namespace netz

#pragma once

#include "netz/ablage.h"
#include "netz/stand.h"

#include <QStringList>
#include <functional>

namespace netz
{

// Replaces a file on the server without a gap: the new one first under a hidden name beside the
// old one, then renamed over it, so that at every moment a complete copy lies under a name that
// the Stand gives; the old file's mode goes with it, and the hidden copy is never more readable
// than the file it replaces. Uploads into one folder take turns at the renames through a claim,
// a folder made only if none of its name is there; what another upload has in flight stays
// untouched. Reports each step done to schritt.
class Ersetzung
{
public:
    // jetzt: the time in seconds since 1970, for the age of hidden copies.
    Ersetzung(Ablage &ablage, std::function<void(const QString &)> schritt,
              std::function<qint64()> jetzt = {});

    // What interrupted uploads left beside name in ordner (listed in liste): under the claim, an
    // old file moved aside comes back when its name is free, else it goes; a new copy goes once
    // it is over an hour old. Nothing else is touched. liste then holds what is there.
    void resteWegraeumen(const QString &ordner, QList<Eintrag> &liste, const QString &name);

    // Puts bytes under ordner/name, where alt lay before (nullptr for none). On failure the
    // reason; stand then tells what lies where.
    Ergebnis<void> ersetzen(const QString &ordner, const QString &name, const QByteArray &bytes,
                            const Eintrag *alt, Stand &stand);

    // The files whose mode the server did not let us keep, with that mode.
    const QStringList &modusVerloren() const { return m_modusVerloren; }

    // Our own hidden names beside a file: ".NAME.ZUFALL.ZEIT.neu" while it goes up,
    // ".NAME.ZUFALL.ZEIT.alt" for the old one while the new one takes its name (ZUFALL eight hex
    // digits, ZEIT the seconds since 1970 in hex; older uploads wrote no ZEIT).
    static QString verstecktMuster(const QString &name);
    // The claim beside name.
    static QString sperrname(const QString &name);

private:
    bool weg(const QString &pfad);
    // Takes the claim on name in ordner, waiting while another upload holds it; one that stays
    // for over a minute is left from an upload that died, and goes. False without a claim: the
    // server makes no folders there.
    Ergebnis<bool> sperren(const QString &ordner, const QString &name);
    void entsperren(const QString &ordner, const QString &name, bool gesperrt);
    // The two renames, under the claim.
    Ergebnis<void> tauschen(const QString &ordner, const QString &name, const QString &neu,
                            const QString &beiseite, const Eintrag *alt, Stand &stand);

    Ablage &m_ablage;
    std::function<void(const QString &)> m_schritt;
    std::function<qint64()> m_jetzt;
    QStringList m_modusVerloren;
};

} // namespace netz

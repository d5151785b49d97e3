#pragma once

#include "kern/ergebnis.h"
#include "netz/ordnerliste.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace netz
{

// How the server answered a command that it understood: done, or refused (no right, no such
// file, a name that is taken).
enum class Antwort { Erledigt, Abgelehnt };

// How a file went up.
struct Hochgeladen {
    // The transfer broke off in the middle: why, should the server no longer answer; one that
    // still answers simply took no more bytes.
    std::optional<QString> abgerissen;
};

// The folders on the server as the steps that replace a file see them. Every path is from the
// folder the login starts in. A failure is the connection's: its reason stands in the Ergebnis.
class Ablage
{
public:
    virtual ~Ablage() = default;

    // The folder's entries; nothing when it is not there or not ours to list.
    virtual Ergebnis<std::optional<QList<Eintrag>>> liste(const QString &ordner) = 0;
    // Writes a new file of that mode, or replaces one.
    virtual Ergebnis<Hochgeladen> schreiben(const QString &pfad, const QByteArray &bytes,
                                            int modus) = 0;
    virtual Ergebnis<Antwort> rechteSetzen(const QString &pfad, int modus) = 0;
    // Not cut off by a cancel, as the pair of renames that replaces a file is one step.
    virtual Ergebnis<Antwort> umbenennen(const QString &von, const QString &nach) = 0;
    // Also after a cancel: it clears up.
    virtual Ergebnis<Antwort> loeschen(const QString &pfad) = 0;
    // Makes a folder only if nothing of that name is there: a claim others see.
    virtual Ergebnis<Antwort> ordnerAnlegen(const QString &pfad) = 0;
    // Also after a cancel.
    virtual Ergebnis<Antwort> ordnerLoeschen(const QString &pfad) = 0;
    // Waits before asking again; false when cancelled meanwhile.
    virtual bool warten(int ms) = 0;
    // Whether a rename takes the name of a file that is there.
    virtual bool umbenennenErsetzt() const = 0;
    // Whether a new file gets its mode as it is made, not only afterwards.
    virtual bool modusBeimAnlegen() const = 0;
    // The user asked to stop.
    virtual bool abgebrochen() const = 0;
    // Why a command in ordner was refused.
    virtual QString abgelehnt(const QString &ordner) const = 0;
};

// "a/b" from a and b; b alone when a is "".
QString verbinde(const QString &a, const QString &b);
// The folder pfad lies in, "" for the login folder.
QString ordnerVon(const QString &pfad);

} // namespace netz

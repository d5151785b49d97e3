#pragma once

#include "kern/ergebnis.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// What both systems' saves share (sicherspeichern.cpp).
namespace sicher
{

// Our temporary files: a dot, the target's name (never empty), the mark and eight random
// characters.
inline constexpr char tempMarke[] = ".knuexeln-neu-";
// A new name of that form for the target name.
QByteArray tempName(const QByteArray &name);
// Whether a name has that form, for any target.
bool istTempName(const QByteArray &name);

// The first line of the copy of a file's old content that an in-place save keeps until the new
// content is complete: then the two sizes, the old content and the new content.
inline constexpr char sicherungskopf[] = "knuexeln-maker sicherung 1\n";

// A file opened for lesen(), each system its own way (in its file): only a regular file, without
// waiting on a FIFO or a device; a file whose in-place save was cut off by a crash first gets its
// old content back. The reasons name no path.
class Lesedatei
{
public:
    Lesedatei() = default;
    ~Lesedatei();
    Lesedatei(const Lesedatei &) = delete;
    Lesedatei &operator=(const Lesedatei &) = delete;

    // The file's size.
    Ergebnis<qint64> oeffnen(const QString &pfad);
    // Up to bis bytes from the start, fewer when the file is shorter; room for erwartet bytes is
    // made at once.
    Ergebnis<QByteArray> lesen(qint64 bis, qint64 erwartet);

private:
    std::intptr_t m_griff = -1; // the file descriptor or the handle
};

} // namespace sicher

// The German texts that both systems' saves give.
namespace sicher::texte
{

QString keinPlatz();
QString kontingentErschoepft();
QString einAusgabefehler();

enum class Art { Ordner, Geraet, Pipe, Socket, Anderes };
// What stands at the name instead of a regular file.
QString keineDatei(Art art);

// The start of what an in-place save says when it failed, and how it ended for the old content.
QString anOrtUndStelle();
QString alterInhaltErhalten();
QString alterInhaltVerloren();
// Where the old content lies when it could not be given back.
QString liegtIn(const QString &kopie);
// The copy of the old content could not be laid down in the folder wo.
QString sicherungGescheitert(const QString &wo);
// A copy from an earlier in-place save lies at kopie still.
QString fruehereSicherung(const QString &kopie);
// A file found half written by an earlier in-place save could not get its old content back.
QString nichtZurueckgeschrieben(const QString &grund, const QString &kopie);

} // namespace sicher::texte

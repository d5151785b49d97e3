#pragma once

#include "kern/ergebnis.h"

#include <QByteArray>
#include <QString>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

// Writing files so that an old file is replaced only by a complete new one, and reading them, so
// that neither can be turned against the user. Each system has its own file
// (sicherspeichern_linux.cpp, sicherspeichern_windows.cpp) and keeps what it can:
// - Linux: a link planted by someone else is not followed, anywhere on the path; a file planted
//   by someone else in a folder others share is not replaced; only regular files are written and
//   read; what is replaced keeps its mode, owner, ACLs and extended attributes; a file written in
//   place has its old content copied first, so that the next read restores it after a crash.
// - Windows: a link or junction at the name is never followed; device names (NUL, COM1) and
//   whatever is no file on a disk are refused; paths beyond MAX_PATH are written and read; what
//   is replaced keeps its attributes and ACL; a file written in place has its old content copied
//   first, as on Linux (sicherspeichern_sicherung_windows.cpp). Links and junctions along the
//   path are followed as Windows follows them: its functions resolve a path whole and open
//   nothing relative to a folder held open, as the Linux walk does, so a check along the way
//   would not bind; a link swapped in after it would be followed all the same.
namespace sicher
{

// One file to be written: schreiben() makes the new content complete beside the old file,
// uebernehmen() puts it in the old one's place, so that several files can be made complete
// before any replaces its old one. A file not taken over is removed again.
class Ersetzung
{
public:
    explicit Ersetzung(QString pfad);
    ~Ersetzung();
    Ersetzung(const Ersetzung &) = delete;
    Ersetzung &operator=(const Ersetzung &) = delete;

    // On failure the old file is as it was. An existing writable file in a folder that takes no
    // new file (no write access to the folder) is the one exception: it is written in place at
    // once, its old content kept as its system can (above).
    Ergebnis<void> schreiben(const QByteArray &bytes);
    Ergebnis<void> uebernehmen();

    const QString &pfad() const { return m_pfad; }

private:
    // Each system's own, in its file.
    struct Zustand;

    QString m_pfad;
    std::unique_ptr<Zustand> m_zustand;
};

// schreiben() and uebernehmen() for one file.
Ergebnis<void> speichern(const QString &pfad, const QByteArray &bytes);

// The start of the reason for a file that is written but maybe not yet on the disk.
QString nichtAufDemDatentraeger();

// The German message for a file that could not be written, with the reason.
QString fehlertext(const QString &pfad, const QString &grund);
// The German message for a file that could not be read, with the reason.
QString lesefehlertext(const QString &pfad, const QString &grund);
// The reason when a text holds characters that Windows-1252 has no byte for.
QString nichtDarstellbar();

// A regular file read whole, without waiting on a FIFO or a device; a file whose in-place save
// was cut off by a crash is first given back its old content. A file above hoechstgroesse bytes
// is refused with the reason zuGross, before it is read; any other failure's reason is
// lesefehlertext().
Ergebnis<QByteArray> lesen(const QString &pfad, qint64 hoechstgroesse, const QString &zuGross);

// Ends a program whose memory did not suffice, once what it had begun is unwound (a file not yet
// taken over is removed then): one German line on standard error, exit status 1. It needs no
// memory of its own.
[[noreturn]] inline void speicherReichtNicht(const char *programm)
{
    std::fputs(programm, stderr);
    std::fputs(": Der Arbeitsspeicher hat nicht gereicht; das Programm endet, ohne etwas zu "
               "speichern.\n",
               stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

// A file-size limit (ulimit -f) makes a write fail with a reason the program reports, instead of
// killing it without a word.
inline void dateigrenzeMelden()
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

} // namespace sicher

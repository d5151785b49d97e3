#pragma once

#include <QByteArray>
#include <QString>

// Writing files so that an old file is replaced only by a complete new one, and reading them, so
// that neither can be turned against the user: a link planted by someone else is not followed,
// only regular files are written and read, and what is replaced keeps its mode and owner.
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

    // On false, fehler() tells why and the old file is as it was. An existing writable file in a
    // folder that takes no new file (no write access to the folder) is the one exception: it is
    // written in place at once, its old content written back if that fails.
    bool schreiben(const QByteArray &bytes);
    bool uebernehmen();

    const QString &pfad() const { return m_pfad; }
    const QString &fehler() const { return m_fehler; }

private:
    bool scheitern(QString grund);
    bool anOrtUndStelle(const QByteArray &bytes);

    QString m_pfad;
    QString m_fehler;
    int m_ordner = -1; // the folder the file is replaced in, after an allowed link
    QByteArray m_name; // the file's name there
    QByteArray m_temp; // the new content's name there until it is taken over
    bool m_fertig = false;
};

// schreiben() and uebernehmen() for one file: the reason it failed, empty when it is saved.
QString speichern(const QString &pfad, const QByteArray &bytes);

// The German message for a file that could not be written, with the reason.
QString fehlertext(const QString &pfad, const QString &grund);
// The reason when a text holds characters that Windows-1252 has no byte for.
QString nichtDarstellbar();

// A regular file read whole, without waiting on a FIFO or a device. A file above hoechstgroesse
// bytes is refused before it is read.
struct Gelesen {
    QByteArray bytes;
    QString fehler; // the German reason; empty when bytes holds the file
    bool zuGross = false;
};
Gelesen lesen(const QString &pfad, qint64 hoechstgroesse);

} // namespace sicher

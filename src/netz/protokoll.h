#pragma once

#include "kern/ziel.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <curl/curl.h>

namespace netz
{

struct Echtheit;

// What FTP, FTP with TLS and SFTP do differently, in one place: the URL, the commands and what
// the server allows.
class Protokoll
{
public:
    static const Protokoll &fuer(Ziel::Art art);
    virtual ~Protokoll() = default;

    // The URL scheme, the only protocol libcurl may speak.
    virtual const char *schema() const = 0;
    // Whether the server greets with "SSH-".
    virtual bool ssh() const = 0;
    // The URL path of pfad: below the login folder eingang once the login named it (absolut is
    // then pfad's whole path), else from wherever the login starts.
    virtual QString urlpfad(const QString &eingang, const QString &absolut,
                            const QString &pfad) const = 0;
    // The request's own settings: ordner when it lists a folder or only sends commands; the
    // certificate or key check goes by echtheit.
    virtual CURLcode einrichten(CURL *curl, bool ordner, Echtheit *echtheit) const = 0;
    // Whether a folder lists over the control connection (FTP's STAT) and the listing command
    // that shows hidden files, "" for the plain listing.
    virtual bool statListe() const = 0;
    virtual QByteArray listenbefehl() const = 0;

    // The commands, each on a whole path.
    virtual QByteArray ordnerAnlegen(const QString &pfad) const = 0;
    virtual QByteArray ordnerLoeschen(const QString &pfad) const = 0;
    virtual QByteArray loeschen(const QString &pfad) const = 0;
    virtual QList<QByteArray> umbenennen(const QString &von, const QString &nach) const = 0;
    virtual QByteArray rechteSetzen(const QString &pfad, int modus) const = 0;
    // Whether a rename takes the name of a file that is there: FTP's RNTO does on most servers,
    // OpenSSH's SFTP rename never does.
    virtual bool umbenennenErsetzt() const = 0;
    // Whether a new file gets the mode asked for as it is made: SFTP's open takes it, FTP's STOR
    // gives the server's own.
    virtual bool modusBeimAnlegen() const = 0;
};

} // namespace netz

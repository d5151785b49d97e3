// knuexeln-upload: puts the script on a game server by FTP, FTPS or SFTP for the window and for
// knuexeln-cli, fetches the script that is there, or checks the way there, in a process of its
// own, so that neither links the network stack and TLS. It reads one request from standard input
// (the password included: it never stands in a command line or the environment) and reports each
// step as a line on standard output; a fetched script comes as a block of its own just before the
// last line. Closing its standard input, SIGINT, SIGTERM or SIGHUP stop it; the server keeps a
// complete copy of each file under a name the last line gives.
// Exit status: 0 done, 1 failed, 2 a broken request, 4 the certificate or key is not trusted.
#include "kern/hochladen.h"
#include "kern/sicherspeichern.h"
#include "netz/helferlauf.h"
#include "netz/uebertragung.h"

#include <QFile>
#include <atomic>
#include <unistd.h>

namespace
{

std::atomic<bool> abbruch{false};

void melden(const hochladen::Meldung &meldung)
{
    helferlauf::ausgeben(meldung.zeile());
}

} // namespace

int main()
{
    helferlauf::einrichten(abbruch);
    sicher::dateigrenzeMelden();

    try {
        QFile eingabe;
        if (!eingabe.open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered))
            return hochladen::Aufruf;
        const Ergebnis<hochladen::Auftrag> auftrag = hochladen::Auftrag::lesen(eingabe);
        const Ergebnis<void> passwort =
            auftrag ? hochladen::passwortPruefen(auftrag->passwort) : Ergebnis<void>();
        if (!auftrag || !passwort) {
            hochladen::Meldung m;
            m.art = hochladen::Meldung::Art::Fehler;
            m.text = !auftrag ? auftrag.fehler() : passwort.fehler();
            melden(m);
            return hochladen::Aufruf;
        }
        helferlauf::eingabeendeAlsAbbruch(abbruch);
        return netz::ausfuehren(
            *auftrag, melden,
            [](const QByteArray &skript) { helferlauf::ausgeben(hochladen::skriptblock(skript)); },
            abbruch);
    } catch (const std::bad_alloc &) {
        sicher::speicherReichtNicht("knuexeln-upload");
    }
}

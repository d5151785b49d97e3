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
#include "netz/uebertragung.h"

#include <QFile>
#include <atomic>
#include <csignal>
#include <thread>
#include <unistd.h>

namespace
{

std::atomic<bool> abbruch{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void signal(int)
{
    abbruch = true;
}

void ausgeben(const QByteArray &zeile)
{
    qsizetype geschrieben = 0;
    while (geschrieben < zeile.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, zeile.constData() + geschrieben,
                                  size_t(zeile.size() - geschrieben));
        // A caller that went away reads nothing; the upload still ends cleanly.
        if (n <= 0)
            return;
        geschrieben += n;
    }
}

void melden(const hochladen::Meldung &meldung)
{
    ausgeben(meldung.zeile());
}

} // namespace

int main()
{
    struct sigaction aktion = {};
    aktion.sa_handler = signal;
    sigemptyset(&aktion.sa_mask);
    for (const int s : {SIGINT, SIGTERM, SIGHUP})
        sigaction(s, &aktion, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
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
        // After the request, the caller sends nothing more: the end of the input is the cancel.
        std::thread([] {
            char zeichen;
            ssize_t n;
            do
                n = ::read(STDIN_FILENO, &zeichen, 1);
            while (n < 0 && errno == EINTR);
            abbruch = true;
        }).detach();
        return netz::ausfuehren(
            *auftrag, melden,
            [](const QByteArray &skript) { ausgeben(hochladen::skriptblock(skript)); }, abbruch);
    } catch (const std::bad_alloc &) {
        sicher::speicherReichtNicht("knuexeln-upload");
    }
}

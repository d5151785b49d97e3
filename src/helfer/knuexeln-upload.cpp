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
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#include <sys/resource.h>
#endif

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
#ifdef Q_OS_WIN
        // The C runtime counts in unsigned int; a line is far shorter.
        const auto laenge = static_cast<unsigned int>(zeile.size() - geschrieben);
#else
        const auto laenge = size_t(zeile.size() - geschrieben);
#endif
        const auto n = ::write(STDOUT_FILENO, zeile.constData() + geschrieben, laenge);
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
#ifdef Q_OS_LINUX
    // The password stands in this process's memory: no core file holds it, and no process of
    // the same user may read it.
    ::prctl(PR_SET_DUMPABLE, 0);
    const rlimit keinKern{0, 0};
    ::setrlimit(RLIMIT_CORE, &keinKern);
#endif
#ifdef Q_OS_WIN
    // The request and the report are bytes: no \r added or taken away. Windows has no signals
    // between processes but Ctrl+C; the cancel is the end of the input.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    std::signal(SIGINT, signal);
#else
    struct sigaction aktion = {};
    aktion.sa_handler = signal;
    sigemptyset(&aktion.sa_mask);
    for (const int s : {SIGINT, SIGTERM, SIGHUP})
        sigaction(s, &aktion, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
#endif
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

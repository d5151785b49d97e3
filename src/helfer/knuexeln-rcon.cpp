// knuexeln-rcon: loads the script on a game server through its remote console (RCON) for the
// window and for knuexeln-cli, in a process of its own, so that neither links the network stack.
// It reads one request from standard input (the password included: it never stands in a command
// line or the environment), logs in once and reports each step, the server's answers among them,
// as a line on standard output. Closing its standard input, SIGINT, SIGTERM or SIGHUP stop it.
// Exit status: 0 the server took the command, 1 it did not or could not be reached, 2 a broken
// request.
#include "kern/fernkonsole.h"
#include "kern/hochladen.h"
#include "netz/rcon.h"

#include <QCoreApplication>
#include <QFile>
#include <atomic>
#include <csignal>
#include <thread>
#include <unistd.h>
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#else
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

void melden(const hochladen::Meldung &meldung)
{
    const QByteArray zeile = meldung.zeile();
    qsizetype geschrieben = 0;
    while (geschrieben < zeile.size()) {
#ifdef Q_OS_WIN
        const auto laenge = static_cast<unsigned int>(zeile.size() - geschrieben);
#else
        const auto laenge = size_t(zeile.size() - geschrieben);
#endif
        const auto n = ::write(STDOUT_FILENO, zeile.constData() + geschrieben, laenge);
        if (n <= 0)
            return;
        geschrieben += n;
    }
}

} // namespace

int main(int argc, char *argv[])
{
#ifdef Q_OS_WIN
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    std::signal(SIGINT, signal);
#else
    // The password is in this process's memory: no core file and no other process of the
    // user's may read it.
    const rlimit keinKern = {0, 0};
    ::setrlimit(RLIMIT_CORE, &keinKern);
    ::prctl(PR_SET_DUMPABLE, 0);
    struct sigaction aktion = {};
    aktion.sa_handler = signal;
    sigemptyset(&aktion.sa_mask);
    for (const int s : {SIGINT, SIGTERM, SIGHUP})
        sigaction(s, &aktion, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
#endif
    QCoreApplication app(argc, argv);
    QFile eingabe;
    if (!eingabe.open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered))
        return hochladen::Aufruf;
    const Ergebnis<Ladeauftrag> auftrag = Ladeauftrag::lesen(eingabe);
    if (!auftrag) {
        hochladen::Meldung m;
        m.art = hochladen::Meldung::Art::Fehler;
        m.text = auftrag.fehler();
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
    return netz::laden(*auftrag, melden, abbruch);
}

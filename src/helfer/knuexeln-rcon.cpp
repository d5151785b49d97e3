// knuexeln-rcon: loads the script on a game server through its remote console (RCON) for the
// window and for knuexeln-cli, in a process of its own, so that neither links the network stack.
// It reads one request from standard input (the password included: it never stands in a command
// line or the environment), logs in once and reports each step, the server's answers among them,
// as a line on standard output. Closing its standard input, SIGINT, SIGTERM or SIGHUP stop it.
// Exit status: 0 the server took the command, 1 it did not or could not be reached, 2 a broken
// request.
#include "kern/fernkonsole.h"
#include "kern/hochladen.h"
#include "netz/helferlauf.h"
#include "netz/rcon.h"

#include <QCoreApplication>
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

int main(int argc, char *argv[])
{
    helferlauf::einrichten(abbruch);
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
    helferlauf::eingabeendeAlsAbbruch(abbruch);
    return netz::laden(*auftrag, melden, abbruch);
}

#include "prozesse/helferprozess.h"

#include "kern/hochladen.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

void helferStarten(QProcess &prozess, QIODevice::OpenMode modus)
{
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.remove(QString::fromLatin1(hochladen::passwortVariable));
    prozess.setProcessEnvironment(umgebung);
    // The kernel ends the helper when the program dies: SIGTERM, which the upload helper takes
    // as a cancel that leaves the server's files whole. A program that died before the signal
    // was asked for has left the helper to another parent already: it ends at once.
    const pid_t programm = ::getpid();
    prozess.setChildProcessModifier([programm] {
        if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != programm)
            ::_exit(127);
    });
    prozess.start(modus);
}

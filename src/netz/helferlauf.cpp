#include "netz/helferlauf.h"

#include <QtGlobal>
#include <cerrno>
#include <csignal>
#include <thread>
#include <unistd.h>
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <sys/prctl.h>
#include <sys/resource.h>
#endif

namespace helferlauf
{

namespace
{

std::atomic<bool> *gemeldet = nullptr;
static_assert(std::atomic<bool>::is_always_lock_free);

void signal(int)
{
    *gemeldet = true;
}

#ifdef Q_OS_WIN
// The default filter hands a crash to Windows Error Reporting, which may keep a dump of the
// memory, the password in it.
LONG WINAPI absturz(EXCEPTION_POINTERS *)
{
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}
#endif

} // namespace

void einrichten(std::atomic<bool> &abbruch)
{
    gemeldet = &abbruch;
#ifdef Q_OS_WIN
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(absturz);
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    // Windows has no signals between processes but Ctrl+C; the cancel is the end of the input.
    std::signal(SIGINT, signal);
#else
    ::prctl(PR_SET_DUMPABLE, 0);
    const rlimit keinKern{0, 0};
    ::setrlimit(RLIMIT_CORE, &keinKern);
    struct sigaction aktion = {};
    aktion.sa_handler = signal;
    sigemptyset(&aktion.sa_mask);
    for (const int s : {SIGINT, SIGTERM, SIGHUP})
        sigaction(s, &aktion, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

void eingabeendeAlsAbbruch(std::atomic<bool> &abbruch)
{
    std::thread([&abbruch] {
        char zeichen;
        int n;
        do
            n = int(::read(STDIN_FILENO, &zeichen, 1));
        while (n < 0 && errno == EINTR);
        abbruch = true;
    }).detach();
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
        if (n <= 0)
            return;
        geschrieben += n;
    }
}

} // namespace helferlauf

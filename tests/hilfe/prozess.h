#pragma once

#include <QFile>
#include <QString>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#endif

// Another process watched and ended by its id, as the helper tests watch the helpers.
namespace prozess
{

// Whether the process still runs; one that is dead but not yet reaped counts as ended.
inline bool laeuft(qint64 pid)
{
#ifdef Q_OS_WIN
    const HANDLE prozess = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (prozess == nullptr)
        return false;
    const bool laufend = ::WaitForSingleObject(prozess, 0) == WAIT_TIMEOUT;
    ::CloseHandle(prozess);
    return laufend;
#else
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray zeile = stat.readAll();
    const qsizetype nachName = zeile.lastIndexOf(')');
    return nachName > 0 && zeile.size() > nachName + 2 && zeile.at(nachName + 2) != 'Z';
#endif
}

// Killed at once, as a crash or the task manager ends it.
inline void beenden(qint64 pid)
{
#ifdef Q_OS_WIN
    const HANDLE prozess = ::OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid));
    if (prozess != nullptr) {
        ::TerminateProcess(prozess, 1);
        ::CloseHandle(prozess);
    }
#else
    ::kill(static_cast<pid_t>(pid), SIGKILL);
#endif
}

} // namespace prozess

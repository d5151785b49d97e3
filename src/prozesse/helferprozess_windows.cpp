#include "prozesse/helferprozess.h"

#include "kern/hochladen.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <windows.h>

// After windows.h, whose types it needs.
#include <tlhelp32.h>

namespace
{

// The job that holds the program's helpers. Its handle is neither closed nor inherited: when the
// program ends, killed or not, Windows closes it, and the job ends every helper in it.
HANDLE helferjob()
{
    static const HANDLE job = [] {
        HANDLE neu = ::CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION grenzen = {};
        grenzen.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (neu != nullptr && !::SetInformationJobObject(neu, JobObjectExtendedLimitInformation,
                                                         &grenzen, sizeof grenzen)) {
            ::CloseHandle(neu);
            neu = nullptr;
        }
        return neu;
    }();
    return job;
}

// Where no job takes the helper (a job of the caller's that forbids it), it runs all the same: it
// still stops on its own, the download by its time limit, the upload when its input ends.
void inDenJob(DWORD prozessId)
{
    const HANDLE job = helferjob();
    const HANDLE prozess = ::OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE, prozessId);
    if (prozess == nullptr)
        return;
    if (job != nullptr)
        ::AssignProcessToJobObject(job, prozess);
    ::CloseHandle(prozess);
}

// Lets the threads of a process that was started suspended run.
void fortsetzen(DWORD prozessId)
{
    const HANDLE bild = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (bild == INVALID_HANDLE_VALUE)
        return;
    THREADENTRY32 eintrag = {};
    eintrag.dwSize = sizeof eintrag;
    for (BOOL weiter = ::Thread32First(bild, &eintrag); weiter;
         weiter = ::Thread32Next(bild, &eintrag)) {
        if (eintrag.th32OwnerProcessID != prozessId)
            continue;
        const HANDLE faden = ::OpenThread(THREAD_SUSPEND_RESUME, FALSE, eintrag.th32ThreadID);
        if (faden != nullptr) {
            ::ResumeThread(faden);
            ::CloseHandle(faden);
        }
    }
    ::CloseHandle(bild);
}

} // namespace

void helferStarten(QProcess &prozess, QIODevice::OpenMode modus)
{
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.remove(QString::fromLatin1(hochladen::passwortVariable));
    prozess.setProcessEnvironment(umgebung);
    // Started suspended and put into the job before it runs at all, so that not even a helper
    // started the moment the program is killed outlives it.
    prozess.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments *argumente) { argumente->flags |= CREATE_SUSPENDED; });
    prozess.start(modus);
    if (prozess.state() == QProcess::NotRunning)
        return;
    const DWORD id = static_cast<DWORD>(prozess.processId());
    inDenJob(id);
    fortsetzen(id);
}

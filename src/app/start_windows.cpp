#include "app/start.h"

#include <QFont>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <mutex>
#include <windows.h>

// After windows.h, whose types it needs.
#include <shellapi.h>

// The command line in Unicode: argv holds it in the ANSI code page, which may lack letters of a
// file's name.
QStringList argumente(int, char **)
{
    QStringList liste;
    int anzahl = 0;
    LPWSTR *worte = ::CommandLineToArgvW(::GetCommandLineW(), &anzahl);
    if (worte == nullptr)
        return liste;
    for (int i = 1; i < anzahl; ++i)
        liste << QString::fromWCharArray(worte[i]);
    ::LocalFree(worte);
    return liste;
}

QByteArray konsolentext(const QString &text)
{
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        _setmode(_fileno(stdout), _O_BINARY);
        _setmode(_fileno(stderr), _O_BINARY);
        ::SetConsoleOutputCP(CP_UTF8);
    });
    return text.toUtf8();
}

// Windows always has its desktop.
Ergebnis<void> anzeigePruefen()
{
    return {};
}

void anzeigeProbeSchliessen() {}

// Tahoma and Arial are Windows' own.
void layoutSchriftenLaden()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Tahoma"));
}

// Windows asks a program to end by closing its windows (WM_CLOSE, as taskkill does), which Qt
// delivers to the main window as the user's close.
void endeWieSchliessen(QWidget &) {}

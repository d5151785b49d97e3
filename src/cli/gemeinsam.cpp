#include "cli/gemeinsam.h"

#include "kern/begleitdatei.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace cli
{

QString helferpfad(const QString &installiert, const QString &imBau)
{
    if (imBau.isEmpty())
        return QDir(QCoreApplication::applicationDirPath()).filePath(installiert);
    return begleitdatei(installiert, imBau);
}

Ergebnis<QString> passwortzeile(const QString &keins)
{
    QFile eingabe;
    // Unbuffered: Windows' C runtime waits for a full buffer or the end of a pipe, and whoever
    // pipes the line in may keep the pipe open.
    if (!eingabe.open(0, QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fehlschlag(keins);
    // Byte by byte: a line read stops at a NUL and would cut the password short.
    QByteArray zeile;
    char zeichen = 0;
    while (zeichen != '\n' && eingabe.getChar(&zeichen))
        zeile += zeichen;
    if (zeile.isEmpty())
        return fehlschlag(keins);
    if (zeile.endsWith('\n'))
        zeile.chop(1);
    if (zeile.endsWith('\r'))
        zeile.chop(1);
#ifdef Q_OS_WIN
    // Typed into cmd or PowerShell, the line comes in the console's code page (850 on a German
    // Windows); piped in, as UTF-8.
    DWORD modus = 0;
    if (::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &modus)) {
        const UINT seite = ::GetConsoleCP();
        const int laenge = int(zeile.size());
        std::wstring text(size_t(laenge), L'\0');
        text.resize(size_t(
            ::MultiByteToWideChar(seite, 0, zeile.constData(), laenge, text.data(), laenge)));
        return QString::fromStdWString(text);
    }
#endif
    return QString::fromUtf8(zeile);
}

void fehlerzeile(const QString &text)
{
    QTextStream(stderr) << "knuexeln-cli: " << text << Qt::endl;
}

} // namespace cli

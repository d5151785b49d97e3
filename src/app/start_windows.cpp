#include "app/start.h"

#include "oberflaeche/twips.h"

#include <QFont>
#include <QFontDatabase>

#include <qpa/qplatformfontdatabase.h>

#include <algorithm>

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

namespace
{

// Whether the font database has the face upright in the weight.
bool vorhanden(const QString &schriftart, bool fett)
{
    if (!QFontDatabase::hasFamily(schriftart))
        return false;
    const int gewicht = fett ? QFont::Bold : QFont::Normal;
    const QStringList stile = QFontDatabase::styles(schriftart);
    return std::any_of(stile.cbegin(), stile.cend(), [&](const QString &stil) {
        return QFontDatabase::weight(schriftart, stil) == gewicht &&
               !QFontDatabase::italic(schriftart, stil);
    });
}

bool ganzVorhanden(const QString &schriftart)
{
    return vorhanden(schriftart, false) && vorhanden(schriftart, true);
}

// A face of the windows and the faces that Qt draws in its place, in the order it tries them; a
// twin has the same widths and stands in also where the face lacks only its bold.
struct Vorgabe {
    QString schriftart;
    QStringList statt;
    bool zwilling;
};

} // namespace

// Tahoma, Arial and the others are Windows' own. Wine lacks MS Sans Serif and Arial Black, and
// its font list may have Arial and Times New Roman, which it draws as their twins Liberation Sans
// and Liberation Serif, in the regular face only. For a face that the list lacks in the weight
// asked for, and for a font of more than one face, Qt looks through every face of every family
// once before it draws (about 25 ms under Wine): the face that Qt would draw in place of a
// missing one gets the missing one's name as a second name, and each face is asked for alone.
void layoutSchriftenLaden()
{
    const Vorgabe vorgaben[] = {
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")}, true},
        {QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif")}, true},
        {QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono")}, true},
        {QStringLiteral("Tahoma"), {QStringLiteral("Liberation Sans")}, false},
        {QStringLiteral("MS Sans Serif"),
         {QStringLiteral("Liberation Sans"), QStringLiteral("Tahoma")},
         false},
        // Qt's own fallbacks on Windows for a face it lacks: the dialog font, then Arial, which
        // Wine draws as Liberation Sans.
        {QStringLiteral("Arial Black"),
         {QStringLiteral("MS Shell Dlg 2"), QStringLiteral("Arial"),
          QStringLiteral("Liberation Sans")},
         false},
    };
    const bool msSansSerif = QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"));
    for (const Vorgabe &vorgabe : vorgaben) {
        if (QFontDatabase::hasFamily(vorgabe.schriftart) &&
            (!vorgabe.zwilling || ganzVorhanden(vorgabe.schriftart)))
            continue;
        const auto statt =
            std::find_if(vorgabe.statt.cbegin(), vorgabe.statt.cend(), ganzVorhanden);
        if (statt != vorgabe.statt.cend())
            QPlatformFontDatabase::registerAliasToFontFamily(*statt, vorgabe.schriftart);
    }
    // MS Sans Serif, a bitmap font, is drawn in Tahoma where Windows has it.
    if (msSansSerif)
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Tahoma"));
    schriftartenEinzeln() = true;
}

// Windows asks a program to end by closing its windows (WM_CLOSE, as taskkill does), which Qt
// delivers to the main window as the user's close.
void endeWieSchliessen(QWidget &) {}

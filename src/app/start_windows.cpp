#include "app/start.h"

#include "oberflaeche/twips.h"

#include <QFont>
#include <QFontDatabase>

#include <algorithm>
#include <optional>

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

// A face of the windows and its stand-ins in the order Qt tries them; a twin has the same
// widths and stands in also where the face lacks only its bold. The twins come first: a
// stand-in that lacks the weight stands in through its own twin.
struct Vorgabe {
    QString schriftart;
    QStringList statt;
    bool zwilling;
};

// The stand-in for a face in the weight: the first that the font database has, itself or
// through its own stand-in.
std::optional<QString> ersatzFuer(const QStringList &statt, bool fett)
{
    for (const QString &schriftart : statt) {
        const QList<Schriftersatz> &schon = schriftersaetze();
        const auto eintrag =
            std::find_if(schon.cbegin(), schon.cend(), [&](const Schriftersatz &e) {
                return e.schriftart == schriftart && e.fett == fett;
            });
        if (eintrag != schon.cend())
            return eintrag->statt.constFirst();
        if (vorhanden(schriftart, fett))
            return schriftart;
    }
    return std::nullopt;
}

} // namespace

// Tahoma, Arial and the others are Windows' own. Wine lacks MS Sans Serif and Arial Black, and
// of Arial and Times New Roman, which it draws as their twins Liberation Sans and Liberation
// Serif, its font list may have the regular face only: there the windows ask at once for the
// face that Qt would draw anyway. A face that is there needs no other beside it.
void layoutSchriftenLaden()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Tahoma"));
    const Vorgabe vorgaben[] = {
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")}, true},
        {QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif")}, true},
        {QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono")}, true},
        {QStringLiteral("Tahoma"), {QStringLiteral("Liberation Sans")}, false},
        {QStringLiteral("MS Sans Serif"),
         {QStringLiteral("Liberation Sans"), QStringLiteral("Tahoma")},
         false},
        // Qt's own fallbacks on Windows for a face it lacks: the dialog font, then Arial.
        {QStringLiteral("Arial Black"),
         {QStringLiteral("MS Shell Dlg 2"), QStringLiteral("Arial")},
         false},
    };
    for (const Vorgabe &vorgabe : vorgaben) {
        const bool fehlt = !QFontDatabase::hasFamily(vorgabe.schriftart);
        for (const bool fett : {false, true}) {
            if (!fehlt && (!vorgabe.zwilling || vorhanden(vorgabe.schriftart, fett)))
                schriftersaetze().append({vorgabe.schriftart, fett, {vorgabe.schriftart}});
            else if (const std::optional<QString> statt = ersatzFuer(vorgabe.statt, fett))
                schriftersaetze().append({vorgabe.schriftart, fett, {*statt}});
        }
    }
}

// Windows asks a program to end by closing its windows (WM_CLOSE, as taskkill does), which Qt
// delivers to the main window as the user's close.
void endeWieSchliessen(QWidget &) {}

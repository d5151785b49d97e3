#include "kern/autoexec.h"

#include <QList>

namespace autoexec
{

namespace
{

bool leer(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The commands of one line as the game's console splits it, each as its words: a command ends at
// ";" outside double quotes, the line at "//" outside them; words are split at blanks, and a
// word that starts with a quote runs to the next one (or the line's end) and counts without them.
QList<QList<QByteArray>> befehle(const QByteArray &zeile)
{
    QList<QList<QByteArray>> alle(1);
    QByteArray wort;
    bool imWort = false;
    bool zitiert = false;
    const auto wortEnde = [&] {
        if (imWort)
            alle.last().append(wort);
        wort.clear();
        imWort = false;
        zitiert = false;
    };
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        const char c = zeile.at(i);
        if (zitiert) {
            if (c == '"')
                wortEnde();
            else
                wort += c;
        } else if (c == '"' && !imWort) {
            imWort = true;
            zitiert = true;
        } else if (c == '/' && zeile.mid(i, 2) == "//") {
            break;
        } else if (c == ';') {
            wortEnde();
            alle.append(QList<QByteArray>());
        } else if (leer(c)) {
            wortEnde();
        } else {
            imWort = true;
            wort += c;
        }
    }
    wortEnde();
    return alle;
}

// Whether one of zeile's commands is the load line, letter case aside; a UTF-8 byte-order mark
// may stand before it.
bool laedt(QByteArray zeile)
{
    if (zeile.startsWith("\xEF\xBB\xBF"))
        zeile.remove(0, 3);
    const QList<QByteArray> gesucht = ladezeile().split(' ');
    for (const QList<QByteArray> &befehl : befehle(zeile)) {
        if (befehl.size() == gesucht.size() &&
            std::equal(befehl.begin(), befehl.end(), gesucht.begin(),
                       [](const QByteArray &a, const QByteArray &b) { return a.toLower() == b; }))
            return true;
    }
    return false;
}

// UTF-16 without a byte-order mark: text of the Latin alphabet has a NUL in every other byte.
// Half of one side's places NUL and none of the other's is no accident of an 8-bit file.
bool nullMuster(const QByteArray &inhalt)
{
    qsizetype gerade = 0;
    qsizetype ungerade = 0;
    for (qsizetype i = 0; i < inhalt.size(); ++i) {
        if (inhalt.at(i) == '\0')
            ++(i % 2 == 0 ? gerade : ungerade);
    }
    const qsizetype paare = inhalt.size() / 2;
    return paare > 0 &&
           ((gerade == 0 && 2 * ungerade >= paare) || (ungerade == 0 && 2 * gerade >= paare));
}

} // namespace

QByteArray ladezeile()
{
    return QByteArrayLiteral("es_load knuexeln");
}

Ergebnis<void> pruefen(const QByteArray &inhalt)
{
    if (inhalt.startsWith("\xFF\xFE") || inhalt.startsWith("\xFE\xFF") || nullMuster(inhalt))
        return fehlschlag(QStringLiteral(
            "autoexec.cfg ist als UTF-16 gespeichert; so liest der Spielserver sie nicht, er "
            "nimmt sie als 8-Bit-Text und hört beim ersten Nullbyte auf. Sie bleibt unangetastet: "
            "speichere sie im Editor als UTF-8 oder ANSI und lade dann erneut hoch."));
    if (const qsizetype null = inhalt.indexOf('\0'); null >= 0)
        return fehlschlag(QStringLiteral("autoexec.cfg enthält ein Nullbyte (Byte %1); dort hört "
                                         "der Spielserver auf zu lesen, eine Zeile dahinter liefe "
                                         "nie. Sie bleibt unangetastet: entferne das Nullbyte und "
                                         "lade dann erneut hoch.")
                              .arg(null + 1));
    return {};
}

std::optional<QByteArray> eintragen(const std::optional<QByteArray> &alt)
{
    if (!alt || alt->isEmpty())
        return ladezeile() + '\n';
    if (!pruefen(*alt))
        return std::nullopt;
    // A file of CR alone (old Mac editors) has its lines ended so, and keeps them so.
    const QByteArray umbruch = alt->contains("\r\n") ? QByteArrayLiteral("\r\n")
                               : alt->contains('\n') ? QByteArrayLiteral("\n")
                               : alt->contains('\r') ? QByteArrayLiteral("\r")
                                                     : QByteArrayLiteral("\n");
    QByteArray zeilen = *alt;
    if (umbruch == "\r")
        zeilen.replace('\r', '\n');
    for (const QByteArray &zeile : zeilen.split('\n')) {
        if (laedt(zeile))
            return std::nullopt;
    }
    QByteArray neu = *alt;
    if (!neu.endsWith(umbruch.back()))
        neu += umbruch;
    return neu + ladezeile() + umbruch;
}

} // namespace autoexec

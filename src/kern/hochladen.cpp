/*
 * Defines both directions of the text protocol spoken with knuexeln-upload. Auftrag::anfrage()
 * writes a job as a head line, "name value" lines and the raw script, and Auftrag::lesen() takes
 * it apart in exactly that order. Meldung::zeile() and Meldung::lesen() do the same for
 * single-line messages, and anzeige() turns a message into the text for the user. Each pair shares
 * a name table, so a change to one side of the format needs the same change on the other.
 */
#include "kern/hochladen.h"

#include "kern/vertrauen.h"

#include <QIODevice>

namespace hochladen
{

namespace
{

const QByteArray kopf = QByteArrayLiteral("knuexeln-upload 1");
// 64 MiB; lesen() compares the announced length with it before it reads any of the script.
constexpr qsizetype hoechstskript = 64 * 1024 * 1024;

// The value goes out unchanged, so it must hold no line break: the part after it would be read as
// the next field.
QByteArray feld(const char *name, const QString &wert)
{
    return QByteArray(name) + ' ' + wert.toUtf8() + '\n';
}

// One "name value" line of a request, or nothing.
std::optional<QString> feldLesen(QIODevice &eingabe, const char *name)
{
    QByteArray zeile = eingabe.readLine(hoechstzeile);
    if (!zeile.endsWith('\n'))
        return std::nullopt;
    zeile.chop(1);
    // The blank belongs to the prefix, so a longer name beginning with the same letters does not
    // match. A value may be empty, which vertraut relies on, and may contain blanks itself.
    const QByteArray vorne = QByteArray(name) + ' ';
    if (!zeile.startsWith(vorne))
        return std::nullopt;
    return QString::fromUtf8(zeile.mid(vorne.size()));
}

struct Artname {
    Meldung::Art art;
    const char *name;
};
// Used for writing and for reading: a kind without an entry would go out as a line without a name,
// which Meldung::lesen() does not recognise.
constexpr Artname artnamen[] = {
    {Meldung::Art::Schritt, "schritt"},     {Meldung::Art::Fertig, "fertig"},
    {Meldung::Art::Fehler, "fehler"},       {Meldung::Art::Unbekannt, "unbekannt"},
    {Meldung::Art::Geaendert, "geaendert"}, {Meldung::Art::Fortschritt, "fortschritt"},
};

struct Aufgabenname {
    Aufgabe aufgabe;
    const char *name;
};
// A task without an entry would leave its line out of the request, and Auftrag::lesen() would then
// refuse the whole of it.
constexpr Aufgabenname aufgabennamen[] = {
    {Aufgabe::Hochladen, "hochladen"},
    {Aufgabe::Holen, "holen"},
    {Aufgabe::Pruefen, "pruefen"},
};

QString unvollstaendig()
{
    return QStringLiteral("Die Anfrage an knuexeln-upload ist unvollständig.");
}

} // namespace

QByteArray Auftrag::anfrage() const
{
    QByteArray a = kopf + '\n';
    a += feld("art", Ziel::schema(ziel.art));
    a += feld("host", ziel.host);
    a += feld("port", QString::number(ziel.port));
    a += feld("benutzer", ziel.benutzer);
    a += feld("spielordner", ziel.spielordner);
    for (const Aufgabenname &n : aufgabennamen) {
        if (n.aufgabe == aufgabe)
            a += feld("aufgabe", QString::fromLatin1(n.name));
    }
    a += feld("autoexec", autoexec ? QStringLiteral("1") : QStringLiteral("0"));
    // No known fingerprint is sent as an empty value; lesen() then leaves vertraut unset.
    a += feld("vertraut", vertraut.value_or(QString()));
    a += feld("passwort", passwort);
    // The length counts bytes and comes last, directly before the script, which can therefore
    // contain line breaks of its own.
    a += feld("skript", QString::number(skript.size()));
    return a + skript;
}

Ergebnis<Auftrag> Auftrag::lesen(QIODevice &eingabe)
{
    if (eingabe.readLine(hoechstzeile) != kopf + '\n')
        return fehlschlag(unvollstaendig());
    Auftrag a;
    const auto art = feldLesen(eingabe, "art");
    const auto host = feldLesen(eingabe, "host");
    const auto port = feldLesen(eingabe, "port");
    const auto benutzer = feldLesen(eingabe, "benutzer");
    const auto spielordner = feldLesen(eingabe, "spielordner");
    const auto aufgabe = feldLesen(eingabe, "aufgabe");
    const auto autoexec = feldLesen(eingabe, "autoexec");
    const auto vertraut = feldLesen(eingabe, "vertraut");
    const auto passwort = feldLesen(eingabe, "passwort");
    const auto skript = feldLesen(eingabe, "skript");
    if (!art || !host || !port || !benutzer || !spielordner || !aufgabe || !autoexec || !vertraut ||
        !passwort || !skript)
        return fehlschlag(unvollstaendig());
    // ok serves twice: for the length here, and from the port's conversion until the joint test
    // after the task loop. No other conversion may use it in between.
    bool ok = false;
    const qlonglong laenge = skript->toLongLong(&ok);
    if (!ok || laenge < 0 || laenge > hoechstskript)
        return fehlschlag(unvollstaendig());
    if (*art == Ziel::schema(Ziel::Art::Ftp))
        a.ziel.art = Ziel::Art::Ftp;
    else if (*art == Ziel::schema(Ziel::Art::Ftps))
        a.ziel.art = Ziel::Art::Ftps;
    else if (*art == Ziel::schema(Ziel::Art::Sftp))
        a.ziel.art = Ziel::Art::Sftp;
    else
        return fehlschlag(unvollstaendig());
    a.ziel.host = *host;
    a.ziel.port = port->toInt(&ok);
    a.ziel.benutzer = *benutzer;
    a.ziel.spielordner = *spielordner;
    bool aufgabeBekannt = false;
    for (const Aufgabenname &n : aufgabennamen) {
        if (*aufgabe == QLatin1String(n.name)) {
            a.aufgabe = n.aufgabe;
            aufgabeBekannt = true;
        }
    }
    if (!ok || !a.ziel.pruefen() || !aufgabeBekannt ||
        (*autoexec != QLatin1String("0") && *autoexec != QLatin1String("1")))
        return fehlschlag(unvollstaendig());
    a.autoexec = *autoexec == QLatin1String("1");
    if (!vertraut->isEmpty()) {
        if (!Vertrauen::istFingerabdruck(*vertraut))
            return fehlschlag(unvollstaendig());
        a.vertraut = *vertraut;
    }
    a.passwort = *passwort;
    // A file or pipe blocks in read() until bytes come; other devices are waited for.
    while (a.skript.size() < laenge) {
        // Data may come in pieces, so each read asks only for what is still due; of 100 bytes with
        // 60 there, the next asks for 40. An empty read followed by a failed wait means the input
        // ended early, and the partial script is refused.
        const QByteArray teil = eingabe.read(laenge - a.skript.size());
        if (teil.isEmpty() && !eingabe.waitForReadyRead(-1))
            return fehlschlag(unvollstaendig());
        a.skript += teil;
    }
    return a;
}

// The kind of key stands last because it may contain blanks, while the fields before it are split
// at them. In the kinds that carry only text, line breaks become blanks, since a message has to
// stay on one line.
QByteArray Meldung::zeile() const
{
    QByteArray z;
    for (const Artname &n : artnamen) {
        if (n.art == art)
            z = n.name;
    }
    z += ' ';
    if (art == Art::Unbekannt)
        z += fingerabdruck.toUtf8() + ' ' + text.toUtf8() + ' ' + schluesselart.toUtf8();
    else if (art == Art::Geaendert)
        z += alt.toUtf8() + ' ' + fingerabdruck.toUtf8() + ' ' + text.toUtf8() + ' ' +
             schluesselart.toUtf8();
    else if (art == Art::Fortschritt)
        z += QByteArray::number(erledigt) + ' ' + QByteArray::number(gesamt);
    else
        z += QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).toUtf8();
    return z + '\n';
}

// The blank after the name is required even when no text follows, as zeile() writes it. A line
// break still at the end of zeile is not removed here and would become part of the text.
std::optional<Meldung> Meldung::lesen(const QByteArray &zeile)
{
    const qsizetype leer = zeile.indexOf(' ');
    if (leer < 0)
        return std::nullopt;
    const QByteArray name = zeile.left(leer);
    const QString rest = QString::fromUtf8(zeile.mid(leer + 1));
    for (const Artname &n : artnamen) {
        if (name != n.name)
            continue;
        Meldung m;
        m.art = n.art;
        if (m.art == Art::Unbekannt || m.art == Art::Geaendert) {
            // FINGERPRINT (two when changed), HOST:PORT, then the kind of key in words.
            const int felder = m.art == Art::Unbekannt ? 2 : 3;
            // With felder = 3, "ALT NEU HOST:PORT some key" has the fixed parts 0 to 2: both
            // fingerprints are checked, part 2 becomes text, and the rest is joined again to "some
            // key". With felder = 2 the single fingerprint is part 0 and the address part 1.
            const QStringList teile = rest.split(QLatin1Char(' '));
            if (teile.size() <= felder)
                return std::nullopt;
            for (int i = 0; i + 1 < felder; ++i) {
                if (!Vertrauen::istFingerabdruck(teile[i]))
                    return std::nullopt;
            }
            m.fingerabdruck = teile[felder - 2];
            if (m.art == Art::Geaendert)
                m.alt = teile[0];
            m.text = teile[felder - 1];
            m.schluesselart = teile.mid(felder).join(QLatin1Char(' '));
        } else if (m.art == Art::Fortschritt) {
            const QStringList teile = rest.split(QLatin1Char(' '));
            bool ok1 = false;
            bool ok2 = false;
            if (teile.size() != 2)
                return std::nullopt;
            m.erledigt = teile[0].toLongLong(&ok1);
            m.gesamt = teile[1].toLongLong(&ok2);
            // Keeps 0 <= erledigt <= gesamt: "0 0" is accepted, "5 3" is not.
            if (!ok1 || !ok2 || m.erledigt < 0 || m.gesamt < m.erledigt)
                return std::nullopt;
        } else {
            m.text = rest;
        }
        return m;
    }
    return std::nullopt;
}

// Only the fingerprint and progress kinds are put into words here; the others already carry their
// finished text.
QString Meldung::anzeige() const
{
    switch (art) {
    case Art::Unbekannt:
        return Vertrauen::unbekanntText(text, schluesselart, fingerabdruck);
    case Art::Geaendert:
        return Vertrauen::geaendertText(text, schluesselart, alt, fingerabdruck);
    case Art::Fortschritt:
        return QStringLiteral("%1 von %2 Bytes").arg(erledigt).arg(gesamt);
    case Art::Schritt:
    case Art::Fertig:
    case Art::Fehler:
        break;
    }
    return text;
}

// The byte count before the script tells a reader where it ends, whatever bytes it contains.
QByteArray skriptblock(const QByteArray &skript)
{
    return blockkopf + QByteArray::number(skript.size()) + '\n' + skript;
}

QString klartextWarnung()
{
    return QStringLiteral("FTP ist unverschlüsselt: das Passwort und das Skript gehen lesbar "
                          "über das Netz. Wenn der Server es anbietet, wähle FTP mit TLS oder "
                          "SFTP.");
}

QString fingerabdruckFremd(const QString &adresse, const QString &gegeben, const QString &gesehen,
                           const QString &art)
{
    // All four values go into one arg() call, so a percent sign with a digit inside one of them is
    // not taken for a placeholder. %1 is the given fingerprint and %3 the one seen.
    return QStringLiteral("Der angegebene Fingerabdruck %1 ist nicht der von %2: der Server weist "
                          "sich mit %3 aus (%4). Nichts wurde gesendet und nichts gemerkt; prüfe "
                          "den Fingerabdruck beim Betreiber des Servers.")
        .arg(gegeben, adresse, gesehen, art);
}

QString helferAbgestuerzt()
{
    return QStringLiteral("Das Hilfsprogramm für den Server ist abgebrochen: versuche es noch "
                          "einmal.");
}

// Both requests carry the password as one line, which a line break would split.
// Ladeauftrag::lesen() applies this check too. An empty password passes.
Ergebnis<void> passwortPruefen(const QString &passwort)
{
    if (passwort.contains(QLatin1Char('\n')) || passwort.contains(QLatin1Char('\r')))
        return fehlschlag(QStringLiteral("Das Passwort enthält einen Zeilenumbruch: kein Server "
                                         "nimmt es so an."));
    if (passwort.contains(QChar(0)))
        return fehlschlag(QStringLiteral("Das Passwort enthält ein NUL-Zeichen: kein Server "
                                         "nimmt es so an."));
    return {};
}

} // namespace hochladen

/*
 * Carries out the script's commands on a model of the server. A table maps the command word to a
 * handler, which gets the call's words with the command itself at index 0. A handler checks the
 * word count, reads numbers or finds the player, and then either sets a script variable or appends
 * an event to the output. Handlers share the run's state: the variables, the players, a forced die
 * result and the roll count. What one command stores, such as a player's death or a place, later
 * commands read back.
 */
#include "simulator/ausfuehrung.h"

#include "simulator/texte.h"

#include <QRegularExpression>
#include <algorithm>

namespace simulator
{

namespace
{

// The variable of the script's option die; its es_rand is the one a caller may force.
const QString wuerfelvariable = QStringLiteral("wuerfelwill");

} // namespace

// Splits a text into runs of one colour and drops the tags. "#greenHi #1" gives the single green
// run "Hi #1", because "#1" is no tag and stays as text. Without farbig the tags are not looked
// for and stay in the text.
QList<Abschnitt> farbabschnitte(const QString &text, bool farbig)
{
    if (!farbig)
        return text.isEmpty() ? QList<Abschnitt>{} : QList<Abschnitt>{{text, Farbe::Standard}};
    static const std::array<std::pair<QLatin1String, Farbe>, 3> marken = {{
        {QLatin1String("#default"), Farbe::Standard},
        {QLatin1String("#green"), Farbe::Gruen},
        {QLatin1String("#lightgreen"), Farbe::Hellgruen},
    }};
    QList<Abschnitt> liste;
    Farbe farbe = Farbe::Standard;
    QString stueck;
    const auto abschliessen = [&] {
        if (stueck.isEmpty())
            return;
        // Neighbouring runs of one colour are merged, so "a#green#defaultb" gives one run "ab".
        // Events are compared with their runs included, so equal looking texts should not differ
        // in how they are cut.
        if (!liste.isEmpty() && liste.last().farbe == farbe)
            liste.last().text += stueck;
        else
            liste.append({stueck, farbe});
        stueck.clear();
    };
    for (qsizetype i = 0; i < text.size();) {
        const auto marke = std::find_if(marken.begin(), marken.end(), [&](const auto &m) {
            return QStringView(text).sliced(i).startsWith(m.first);
        });
        // The search starts at i + 1 because a "#" at i that opens no tag would otherwise be found
        // again and the loop would never advance.
        if (marke == marken.end()) {
            // Up to the next "#", which may start a tag.
            const qsizetype naechste = text.indexOf(QLatin1Char('#'), i + 1);
            const qsizetype bis = naechste < 0 ? text.size() : naechste;
            stueck += QStringView(text).sliced(i, bis - i);
            i = bis;
            continue;
        }
        abschliessen();
        farbe = marke->second;
        i += marke->first.size();
    }
    // The last run has no tag after it to close it.
    abschliessen();
    return liste;
}

// Built once, on the first call, and shared by all runs; the entries are member pointers, so a
// caller needs an Ausfuehrung to invoke them. Keys match exactly, including case: "est_Drug" is a
// key, "est_drug" is not.
const QHash<QString, Ausfuehrung::Befehl> &Ausfuehrung::befehle()
{
    static const QHash<QString, Befehl> tabelle = {
        {QStringLiteral("es_set"), &Ausfuehrung::setzen},
        {QStringLiteral("es_xset"), &Ausfuehrung::setzen},
        {QStringLiteral("es_setinfo"), &Ausfuehrung::setzen},
        {QStringLiteral("es_xsetinfo"), &Ausfuehrung::setzen},
        {QStringLiteral("es_xmakepublic"), &Ausfuehrung::oeffentlich},
        {QStringLiteral("es_math"), &Ausfuehrung::rechnen},
        {QStringLiteral("es_rand"), &Ausfuehrung::wuerfeln},
        {QStringLiteral("es_format"), &Ausfuehrung::formatieren},
        {QStringLiteral("es_getplayername"), &Ausfuehrung::spielername},
        {QStringLiteral("getplayerinfo"), &Ausfuehrung::spielerinfo},
        {QStringLiteral("es_msg"), &Ausfuehrung::nachricht},
        {QStringLiteral("say"), &Ausfuehrung::konsole},
        {QStringLiteral("es_tell"), &Ausfuehrung::fluestern},
        {QStringLiteral("es_menu"), &Ausfuehrung::menue},
        {QStringLiteral("es_delayed"), &Ausfuehrung::spaeter},
        {QStringLiteral("es"), &Ausfuehrung::es},
        {QStringLiteral("es_give"), &Ausfuehrung::geben},
        {QStringLiteral("es_fire"), &Ausfuehrung::feuern},
        {QStringLiteral("es_sexec"), &Ausfuehrung::ausfuehrenLassen},
        {QStringLiteral("es_getplayerlocation"), &Ausfuehrung::ort},
        {QStringLiteral("est_health"), &Ausfuehrung::gesundheit},
        {QStringLiteral("est_Drug"), &Ausfuehrung::droge},
        {QStringLiteral("est_Drunk"), &Ausfuehrung::rausch},
        {QStringLiteral("est_Freeze"), &Ausfuehrung::frieren},
        {QStringLiteral("est_Fade"), &Ausfuehrung::faerben},
        {QStringLiteral("est_Burn"), &Ausfuehrung::brennen},
        {QStringLiteral("est_blackhole"), &Ausfuehrung::loch},
        {QStringLiteral("est_JetPack"), &Ausfuehrung::jetpack},
        {QStringLiteral("est_Speed"), &Ausfuehrung::tempo},
        {QStringLiteral("est_noclip"), &Ausfuehrung::noclip},
    };
    return tabelle;
}

void Ausfuehrung::setzen(const Aufruf &a)
{
    if (mindestens(a, 3))
        belegen(a.w[1], a.w[2]);
}

// Changes no variable; the word count is all that is checked.
void Ausfuehrung::oeffentlich(const Aufruf &a)
{
    mindestens(a, 2);
}

// Handles "es_math NAME OP VALUE". Only "set" works on a variable that does not exist yet; "+" and
// "-" need an old value, and both sides must be numbers.
void Ausfuehrung::rechnen(const Aufruf &a)
{
    if (!mindestens(a, 4))
        return;
    const QString &name = a.w[1];
    const QString &op = a.w[2];
    if (op == QLatin1String("set")) {
        belegen(name, a.w[3]);
        return;
    }
    const auto alt = variablen.constFind(name);
    if (alt == variablen.constEnd()) {
        melden(a, Art::Unbekannt, texte::nichtGesetzt(name));
        return;
    }
    // Any operator other than "+" and "-" becomes 0, which the check below rejects.
    const double vorzeichen = op == QLatin1String("+") ? 1 : op == QLatin1String("-") ? -1 : 0;
    const std::optional<qint64> ganzAlt = alsGanzzahl(*alt);
    const std::optional<qint64> ganzWert = alsGanzzahl(a.w[3]);
    const std::optional<double> zahlAlt = alsZahl(*alt);
    const std::optional<double> zahlWert = alsZahl(a.w[3]);
    if (vorzeichen == 0 || !zahlAlt || !zahlWert) {
        // Two whole numbers are added as integers, since QString::number writes a double with six
        // significant digits: 1234567 + 1 would come out as "1.23457e+06". With a fraction on
        // either side the double is used, so 1.5 + 1 gives "2.5".
        nichtLesbar(a);
    } else if (ganzAlt && ganzWert) {
        belegen(name,
                QString::number(vorzeichen > 0 ? *ganzAlt + *ganzWert : *ganzAlt - *ganzWert));
    } else {
        belegen(name, QString::number(*zahlAlt + vorzeichen * *zahlWert));
    }
}

// Draws a number between the two bounds, both of them allowed. A forced result counts only for the
// die's own variable and only within the bounds; outside them it is reported and a number is drawn
// after all.
void Ausfuehrung::wuerfeln(const Aufruf &a)
{
    if (!mindestens(a, 4))
        return;
    const std::optional<qint64> von = alsGanzzahl(a.w[2]);
    const std::optional<qint64> bis = alsGanzzahl(a.w[3]);
    if (!von || !bis || *von > *bis) {
        nichtLesbar(a);
        return;
    }
    qint64 zahl = 0;
    if (a.w[1] == wuerfelvariable && erzwungen && *erzwungen >= *von && *erzwungen <= *bis) {
        zahl = *erzwungen;
    } else {
        if (a.w[1] == wuerfelvariable && erzwungen)
            melden(a, Art::Unbekannt, texte::wurfUnmoeglich(*erzwungen, *von, *bis));
        zahl = zufall(*von, *bis);
    }
    // Counted for forced and drawn results alike, but not for a call rejected above. The hints
    // read this count to tell whether a typed command led to a roll.
    if (a.w[1] == wuerfelvariable)
        ++wuerfe;
    belegen(a.w[1], QString::number(zahl));
}

void Ausfuehrung::formatieren(const Aufruf &a)
{
    if (!mindestens(a, 3))
        return;
    static const QRegularExpression platzhalter(QStringLiteral("%([1-9])"));
    const QString &muster = a.w[2];
    QString text;
    qsizetype bis = 0;
    for (auto treffer = platzhalter.globalMatch(muster); treffer.hasNext();) {
        const QRegularExpressionMatch m = treffer.next();
        // "%1" stands for the word after the pattern, which is word 3. With the pattern "%1-%3"
        // and the words a and b the result is "a-%3", as a placeholder without a word stays.
        // Inserted words are not searched for placeholders again.
        const qsizetype k = 2 + m.captured(1).toLongLong();
        text += QStringView(muster).sliced(bis, m.capturedStart() - bis);
        text += k < a.w.size() ? a.w[k] : m.captured(0);
        bis = m.capturedEnd();
    }
    belegen(a.w[1], text + muster.mid(bis));
}

void Ausfuehrung::spielername(const Aufruf &a)
{
    if (!mindestens(a, 3))
        return;
    if (const Mitspieler *s = finden(a, 2))
        belegen(a.w[1], s->name, s->name);
}

void Ausfuehrung::spielerinfo(const Aufruf &a)
{
    if (!mindestens(a, 4))
        return;
    // "isdead" is the one property the model answers; its value comes from the flag that a "kill"
    // sets.
    if (a.w[3] != QLatin1String("isdead")) {
        nichtLesbar(a);
        return;
    }
    if (const Mitspieler *s = finden(a, 2))
        belegen(a.w[1], s->tot ? QStringLiteral("1") : QStringLiteral("0"));
}

// k is the index of the first word of the message. A leading "#multi" switches the colour tags on
// and is itself not shown. The plain text is put together from the runs, so the two always agree.
void Ausfuehrung::chat(Art art, const Aufruf &a, qsizetype k, const QString &wer)
{
    const bool farbig = k < a.w.size() && a.w[k] == QLatin1String("#multi");
    Ereignis e = meldung(art, {}, a.zeile);
    e.abschnitte = farbabschnitte(a.ab(farbig ? k + 1 : k), farbig);
    for (const Abschnitt &s : std::as_const(e.abschnitte))
        e.text += s.text;
    e.spieler = wer;
    e.befehl = a.w.first();
    stempeln(e);
    ausgabe << e;
}

void Ausfuehrung::nachricht(const Aufruf &a)
{
    chat(Art::Chat, a, 1, {});
}

// The server's own chat line.
void Ausfuehrung::konsole(const Aufruf &a)
{
    if (!mindestens(a, 2))
        return;
    const QString text = texte::konsole(a.ab(1));
    Ereignis e = meldung(Art::Chat, text, a.zeile);
    e.abschnitte = {{text, Farbe::Standard}};
    e.befehl = a.w.first();
    stempeln(e);
    ausgabe << e;
}

void Ausfuehrung::fluestern(const Aufruf &a)
{
    // Word 1 names the reader, so the message starts at word 2.
    if (!mindestens(a, 2))
        return;
    if (const Mitspieler *s = finden(a, 1))
        chat(Art::Privat, a, 2, s->name);
}

void Ausfuehrung::menue(const Aufruf &a)
{
    if (!mindestens(a, 4))
        return;
    const std::optional<double> sekunden = alsZahl(a.w[1]);
    if (!sekunden) {
        nichtLesbar(a);
        return;
    }
    const Mitspieler *s = finden(a, 2);
    if (!s)
        return;
    // The script writes a line break as a backslash and an "n"; here it becomes a real one, which
    // the one-line output later shows as " / ". The duration is then set on the event just
    // reported.
    QString text = a.w.size() == 4 ? a.w[3] : a.ab(3);
    melden(a, Art::Menue, text.replace(QLatin1String("\\n"), QLatin1String("\n")), s->name).dauer =
        *sekunden;
}

// A command "NAME USERID …" with at least n words that acts on one player.
Ausfuehrung::Mitspieler *Ausfuehrung::ziel(const Aufruf &a, qsizetype n)
{
    // The count is checked first, so a caller that gets a player may use the words up to n - 1. On
    // a null result callers stop without an effect.
    return mindestens(a, n) ? finden(a, 1) : nullptr;
}

void Ausfuehrung::wirkung(const Aufruf &a, const QString &text, const QString &wer)
{
    melden(a, Art::Server, text, wer);
}

// For the commands that switch an effect on (1) or off (0).
void Ausfuehrung::schalter(const Aufruf &a, QString (*an)(const QString &),
                           QString (*aus)(const QString &))
{
    const Mitspieler *s = ziel(a, 3);
    if (!s)
        return;
    // An unreadable number leaves wert empty, which equals neither 1 nor 0 and so ends in the last
    // branch, as does a number like 2.
    const std::optional<double> wert = alsZahl(a.w[2]);
    if (wert == 1.0)
        wirkung(a, an(s->name), s->name);
    else if (wert == 0.0)
        wirkung(a, aus(s->name), s->name);
    else
        nichtLesbar(a);
}

void Ausfuehrung::geben(const Aufruf &a)
{
    if (const Mitspieler *s = ziel(a, 3))
        wirkung(a, texte::bekommt(s->name, a.w[2]), s->name);
}

void Ausfuehrung::feuern(const Aufruf &a)
{
    const Mitspieler *s = ziel(a, 4);
    if (!s)
        return;
    // Stripping the weapons has a text of its own; any other entity and input is reported as it
    // was written.
    if (a.w[2] == QLatin1String("player_weaponstrip") && a.w[3] == QLatin1String("strip"))
        wirkung(a, texte::verliertWaffen(s->name), s->name);
    else
        wirkung(a, texte::ausgeloest(s->name, a.w[2], a.ab(3)), s->name);
}

void Ausfuehrung::ausfuehrenLassen(const Aufruf &a)
{
    Mitspieler *s = ziel(a, 3);
    // The whole rest must be exactly "kill". The flag makes a later "isdead" query answer "1",
    // which is why the player is not const here.
    if (s && a.ab(2) == QLatin1String("kill")) {
        // Dead until the next round starts.
        s->tot = true;
        wirkung(a, texte::getoetet(s->name), s->name);
    } else if (s)
        wirkung(a, texte::fuehrtAus(s->name, a.ab(2)), s->name);
}

// The model's players stand at made-up places, one per player, so that an effect at a
// place read from a player can name that player.
std::array<QString, 3> Ausfuehrung::stelle(const Mitspieler &s)
{
    // Player 3 stands at "300", "300", "0"; different userids give different places.
    const QString xy = QString::number(100 * s.userid);
    return {xy, xy, QStringLiteral("0")};
}

void Ausfuehrung::ort(const Aufruf &a)
{
    if (!mindestens(a, 5))
        return;
    const Mitspieler *s = finden(a, 4);
    if (!s)
        return;
    const std::array<QString, 3> xyz = stelle(*s);
    // Words 1 to 3 name the variables for x, y and z, hence i + 1; the userid is word 4.
    for (qsizetype i = 0; i < 3; ++i)
        belegen(a.w[i + 1], xyz[static_cast<std::size_t>(i)]);
}

void Ausfuehrung::gesundheit(const Aufruf &a)
{
    const Mitspieler *s = ziel(a, 4);
    if (!s)
        return;
    // The sign is a word of its own before the amount. The amount must be a number but is passed
    // on as the script wrote it.
    if (a.w[2] == QLatin1String("-") && alsZahl(a.w[3]))
        wirkung(a, texte::hpWeniger(s->name, a.w[3]), s->name);
    else if (a.w[2] == QLatin1String("+") && alsZahl(a.w[3]))
        wirkung(a, texte::hpMehr(s->name, a.w[3]), s->name);
    else
        nichtLesbar(a);
}

void Ausfuehrung::droge(const Aufruf &a)
{
    if (const Mitspieler *s = ziel(a, 2))
        wirkung(a, texte::drogen(s->name), s->name);
}

// "NAME USERID SECONDS"-like commands whose third word is a number.
void Ausfuehrung::mitZahl(const Aufruf &a, QString (*text)(const QString &, const QString &))
{
    const Mitspieler *s = ziel(a, 3);
    if (s && alsZahl(a.w[2]))
        wirkung(a, text(s->name, a.w[2]), s->name);
    else if (s)
        nichtLesbar(a);
}

void Ausfuehrung::rausch(const Aufruf &a)
{
    mitZahl(a, &texte::betrunken);
}

void Ausfuehrung::brennen(const Aufruf &a)
{
    mitZahl(a, &texte::brennt);
}

void Ausfuehrung::tempo(const Aufruf &a)
{
    mitZahl(a, &texte::tempo);
}

void Ausfuehrung::frieren(const Aufruf &a)
{
    schalter(a, &texte::eingefroren, &texte::aufgetaut);
}

void Ausfuehrung::jetpack(const Aufruf &a)
{
    schalter(a, &texte::jetpack, &texte::ohneJetpack);
}

void Ausfuehrung::noclip(const Aufruf &a)
{
    schalter(a, &texte::noclip, &texte::ohneNoclip);
}

void Ausfuehrung::faerben(const Aufruf &a)
{
    if (const Mitspieler *s = ziel(a, 3))
        wirkung(a, texte::gefaerbt(s->name, a.ab(2)), s->name);
}

void Ausfuehrung::loch(const Aufruf &a)
{
    // The short-circuit keeps word 4 from being read when the call is too short.
    if (!mindestens(a, 5) || !alsZahl(a.w[4])) {
        nichtLesbar(a);
        return;
    }
    const std::array<QString, 3> xyz{a.w[1], a.w[2], a.w[3]};
    // The place is compared as text with each player's made-up one, so "300 300 0" finds player 3,
    // while "300.0 300 0" finds nobody. Without a match the effect shows the coordinates and names
    // no player.
    const auto da = std::find_if(spieler.cbegin(), spieler.cend(),
                                 [&](const Mitspieler &s) { return stelle(s) == xyz; });
    const QString wer = da != spieler.cend() ? da->name : QString();
    const QString wo =
        da != spieler.cend() ? wer : QStringList(xyz.begin(), xyz.end()).join(QLatin1Char(' '));
    wirkung(a, texte::schwarzesLoch(wo, a.w[4]), wer);
}

} // namespace simulator

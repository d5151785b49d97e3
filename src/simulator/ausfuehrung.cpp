#include "simulator/ausfuehrung.h"

#include "simulator/texte.h"

#include <algorithm>

namespace simulator
{

QString ohneEndleer(QStringView text)
{
    qsizetype n = text.size();
    while (n > 0 && (text[n - 1] == QLatin1Char(' ') || text[n - 1] == QLatin1Char('\t')))
        --n;
    return text.first(n).toString();
}

namespace
{

// Compares as numbers only when both sides read as numbers, so two spellings of one number are
// equal; otherwise the texts must match exactly, case included.
bool gleich(const QString &a, const QString &b)
{
    const std::optional<double> x = alsZahl(a);
    const std::optional<double> y = alsZahl(b);
    if (x && y)
        return *x == *y;
    return a == b;
}

// "(A OP B)", already expanded: A is the first word, OP the second, B the rest. Nothing when
// the console would not read it so.
std::optional<bool> bedingung(const QString &text)
{
    const Zerlegung z = befehlZerlegen(text);
    if (z.woerter.isEmpty())
        return std::nullopt;
    QStringList w = woerter(z);
    if (!w.first().startsWith(QLatin1Char('(')) || !w.last().endsWith(QLatin1Char(')')))
        return std::nullopt;
    // The parentheses may cling to a word or stand alone. A word that was only a parenthesis is
    // dropped, so that A and OP end up at 0 and 1 either way.
    w.first().remove(0, 1);
    if (w.first().isEmpty())
        w.removeFirst();
    if (!w.isEmpty()) {
        w.last().chop(1);
        if (w.last().isEmpty())
            w.removeLast();
    }
    // B may be missing: with two words left it is the empty text, so a test against nothing can
    // still be read.
    if (w.size() < 2)
        return std::nullopt;
    const QString &a = w[0];
    const QString &op = w[1];
    const QString b = w.mid(2).join(QLatin1Char(' '));
    if (op == QLatin1String("==") || op == QLatin1String("="))
        return gleich(a, b);
    if (op == QLatin1String("!="))
        return !gleich(a, b);
    if (op == QLatin1String("in"))
        return b.contains(a);
    return std::nullopt;
}

// The commands that replace the variables in their arguments: an es_ command without x, es
// itself and if.
bool erweitert(const QString &name)
{
    return name == QLatin1String("es") || name == QLatin1String("if") ||
           (name.startsWith(QLatin1String("es_")) && !name.startsWith(QLatin1String("es_x")));
}

} // namespace

Text Text::stueck(qsizetype anfang, qsizetype ende) const
{
    Text t;
    t.anhaengen(*this, anfang, ende);
    return t;
}

void Text::anhaengen(const Text &quelle, qsizetype anfang, qsizetype ende)
{
    // Shifts positions of quelle to positions here, so it must be taken before the text grows.
    // Appending 4 to 10 to a text of length 6 gives 2; a stretch from 3 to 7 is clipped to 4 to 7
    // and lands at 6 to 9. The source must be another Text, since the loop walks its stretches
    // while adding to this one's.
    const qsizetype versatz = text.size() - anfang;
    text += QStringView(quelle.text).sliced(anfang, ende - anfang);
    for (const Fremd &f : quelle.fremd) {
        const qsizetype von = std::max(f.anfang, anfang);
        const qsizetype bis = std::min(f.ende, ende);
        if (von < bis)
            fremd.append({von + versatz, bis + versatz, f.spieler});
    }
}

// Ranges are half open, so a stretch that merely touches the range does not count. With several
// overlapping, the first in the list wins.
QString Text::von(qsizetype anfang, qsizetype ende) const
{
    for (const Fremd &f : fremd) {
        if (f.anfang < ende && anfang < f.ende)
            return f.spieler;
    }
    return {};
}

QString Ausfuehrung::Aufruf::ab(qsizetype k) const
{
    return k < z.woerter.size() ? ohneEndleer(QStringView(t.text).sliced(z.woerter[k].anfang))
                                : QString();
}

// Unlike ab, keeps the players' stretches. Text that is to run as a command has to come from here,
// or a later expansion could no longer tell whose text it was.
Text Ausfuehrung::Aufruf::restAb(qsizetype k) const
{
    if (k >= z.woerter.size())
        return {};
    const qsizetype anfang = z.woerter[k].anfang;
    return t.stueck(anfang, anfang + ohneEndleer(QStringView(t.text).sliced(anfang)).size());
}

void Ausfuehrung::stempeln(Ereignis &e) const
{
    e.verzoegerung = jetzt;
    e.runde = runde;
    e.sekunde = sekunde;
}

Ereignis &Ausfuehrung::melden(Art art, const QString &text, int zeile, const QString &wer)
{
    Ereignis e = meldung(art, text, zeile);
    e.spieler = wer;
    stempeln(e);
    ausgabe << e;
    return ausgabe.last();
}

Ereignis &Ausfuehrung::melden(const Aufruf &a, Art art, const QString &text, const QString &wer)
{
    Ereignis &e = melden(art, text, a.zeile, wer);
    e.befehl = a.w.first();
    return e;
}

void Ausfuehrung::fundeMelden(qsizetype ab, Art art, int zeile)
{
    for (qsizetype i = ab; i < funde.size();) {
        if (funde[i].art != art) {
            ++i;
            continue;
        }
        const Fund f = funde.takeAt(i);
        if (!gemeldet.contains(f.text)) {
            gemeldet.insert(f.text);
            Ereignis &e = melden(f.art, f.text, zeile, f.spieler);
            e.befehl = f.befehl;
            e.verweis = f.verweis;
        }
    }
}

void Ausfuehrung::abarbeiten(const QString &art, const QString &name)
{
    for (const Teil &t : std::as_const(teile)) {
        if (t.art == art && t.name == name)
            laufen(t.anweisungen);
    }
}

void Ausfuehrung::laufenBis(std::optional<double> bis)
{
    for (;;) {
        // The first of the earliest: two lines due at the same second run in the order they
        // were put off.
        const auto naechster = std::min_element(
            aufgeschoben.begin(), aufgeschoben.end(),
            [](const Aufgeschoben &a, const Aufgeschoben &b) { return a.zeit < b.zeit; });
        if (naechster == aufgeschoben.end() || (bis && naechster->zeit > *bis))
            break;
        // Copied and removed before it runs, because the line may put off further commands and so
        // change the list. Those join the queue and run in this same loop if they are due.
        const Aufgeschoben a = *naechster;
        aufgeschoben.erase(naechster);
        // The clock stands at the due time while the line runs, so a delay inside it counts from
        // there and not from bis.
        sekunde = a.zeit;
        jetzt = a.verzoegerung;
        // The text runs as a line of the console: split now, and an es_ command in it expands
        // its variables now.
        konsolenzeile(a.text, a.zeile);
    }
    jetzt = 0;
    if (bis)
        sekunde = std::max(sekunde, *bis);
}

void Ausfuehrung::laufen(const QList<Anweisung> &liste)
{
    for (const Anweisung &a : liste) {
        if (!a.block) {
            konsolenzeile({a.text, {}}, a.zeile);
            continue;
        }
        gemeldet.clear();
        const QString wenn = QStringLiteral("if");
        const QString text = ersetzen({a.text, {}}, 0, wenn).text;
        fundeMelden(0, Art::Unbekannt, a.zeile);
        const std::optional<bool> wahr = abwaegen(text);
        if (!wahr)
            melden(Art::Unbekannt, texte::nichtLesbar(wenn + QLatin1Char(' ') + text), a.zeile)
                .befehl = wenn;
        else
            laufen(*wahr ? a.dann : a.sonst);
    }
}

// A value without a player must also wipe the old origin, or the new value would still count as
// that player's text.
void Ausfuehrung::belegen(const QString &name, const QString &wert, const QString &von)
{
    variablen.insert(name, wert);
    if (von.isEmpty())
        herkunft.remove(name);
    else
        herkunft.insert(name, von);
}

Text Ausfuehrung::ersetzen(const Text &text, qsizetype ab, const QString &befehl)
{
    const QLatin1String marke("_var(");
    const QString &roh = text.text;
    Text ergebnis;
    qsizetype bis = 0;
    for (qsizetype m = roh.indexOf(marke, ab); m >= 0; m = roh.indexOf(marke, m + 1)) {
        const QStringView davor = QStringView(roh).first(m);
        const bool server = davor.endsWith(QLatin1String("server"));
        const qsizetype anfang = m - (server ? 6 : 5);
        if ((!server && !davor.endsWith(QLatin1String("event"))) || anfang < std::max(bis, ab))
            continue;
        // The name runs to the closing parenthesis; another opening one first is no variable.
        qsizetype ende = m + marke.size();
        while (ende < roh.size() && roh[ende] != QLatin1Char('(') && roh[ende] != QLatin1Char(')'))
            ++ende;
        if (ende >= roh.size() || roh[ende] != QLatin1Char(')'))
            continue;
        const QString name = roh.sliced(m + marke.size(), ende - m - marke.size());
        const QString ganz = roh.sliced(anfang, ende + 1 - anfang);
        ergebnis.anhaengen(text, bis, anfang);
        bis = ende + 1;
        // A player's text that holds a variable: the expansion before put it in.
        const QString fremd = text.von(anfang, bis);
        const qsizetype stelle = ergebnis.text.size();
        const QHash<QString, QString> &quelle = server ? variablen : ereignisvariablen;
        const auto wert = quelle.constFind(name);
        if (wert == quelle.constEnd())
            funde.append({stelle, Art::Unbekannt, texte::nichtGesetzt(ganz), {}, ganz, befehl});
        if (!fremd.isEmpty())
            funde.append(
                {stelle, Art::Hinweis, texte::zweitesMal(ganz, fremd), fremd, ganz, befehl});
        if (wert == quelle.constEnd() && fremd.isEmpty()) {
            ergebnis.anhaengen(text, anfang, bis);
            continue;
        }
        // Where a player's text makes the server put in a value the model does not know, the
        // line shows that there is a value, not the player's text.
        if (wert == quelle.constEnd()) {
            const QString stellvertreter = texte::unbekannterWert(server ? name : ganz);
            ergebnis.fremd.append(
                {ergebnis.text.size(), ergebnis.text.size() + stellvertreter.size(), fremd});
            ergebnis.text += stellvertreter;
            continue;
        }
        const QString von =
            !fremd.isEmpty() ? fremd : (server ? herkunft : ereignisherkunft).value(name);
        if (!von.isEmpty() && !wert->isEmpty())
            ergebnis.fremd.append({ergebnis.text.size(), ergebnis.text.size() + wert->size(), von});
        ergebnis.text += *wert;
    }
    if (bis == 0)
        return text;
    ergebnis.anhaengen(text, bis, roh.size());
    return ergebnis;
}

// Keeping results is sound because the key is the expanded text: a changed variable gives another
// key. Unreadable conditions are kept too.
std::optional<bool> Ausfuehrung::abwaegen(const QString &text)
{
    auto treffer = bedingungen.constFind(text);
    if (treffer == bedingungen.constEnd())
        treffer = bedingungen.insert(text, bedingung(text));
    return *treffer;
}

// Each reading function needs its own speicher, since the key is the text alone. The result is
// returned by value, because a nested command may add entries while the caller still uses it.
std::pair<Zerlegung, QStringList> Ausfuehrung::gelesen(Gelesen &speicher, QStringView text,
                                                       Zerlegung (*lesen)(QStringView))
{
    // The copies share their data.
    const QString schluessel = text.toString();
    auto treffer = speicher.constFind(schluessel);
    if (treffer == speicher.constEnd()) {
        Zerlegung z = lesen(text);
        QStringList w = woerter(z);
        treffer = speicher.insert(schluessel, {std::move(z), std::move(w)});
    }
    return *treffer;
}

void Ausfuehrung::konsolenzeile(const Text &text, int zeile)
{
    for (qsizetype anfang = 0;;) {
        const Zerlegung z =
            gelesen(zerlegt, QStringView(text.text).sliced(anfang), &zerlegen).first;
        if (!z.woerter.isEmpty()) {
            // Starts afresh for each command of the line. Commands nested in it go through
            // kommando instead and share these lists with it.
            gemeldet.clear();
            funde.clear();
            kommando(text.stueck(anfang, anfang + z.ende), zeile);
            // Said once the command has done what it does, beside what it showed.
            fundeMelden(0, Art::Hinweis, zeile);
        }
        if (!z.weiter)
            return;
        // z.weiter counts from the slice just read, so it is added to anfang rather than assigned.
        anfang += *z.weiter;
    }
}

void Ausfuehrung::kommando(const Text &text, int zeile)
{
    const auto [z, w] = gelesen(befehlZerlegt, text.text, &befehlZerlegen);
    if (z.woerter.isEmpty())
        return;
    const qsizetype fundeAb = funde.size();
    if (!erweitert(w.first())) {
        ausfuehren({text, z, w, zeile, fundeAb});
        return;
    }
    const Text erweitert = ersetzen(text, z.woerter.first().ende, w.first());
    const auto [ze, we] = gelesen(befehlZerlegt, erweitert.text, &befehlZerlegen);
    // if reports what it knows after its test: what only its command holds goes with it.
    if (we.first() != QLatin1String("if"))
        fundeMelden(fundeAb, Art::Unbekannt, zeile);
    ausfuehren({erweitert, ze, we, zeile, fundeAb});
}

void Ausfuehrung::ausfuehren(const Aufruf &a)
{
    if (a.w.first() == QLatin1String("if")) {
        wenn(a);
        return;
    }
    const auto befehl = befehle().constFind(a.w.first());
    if (befehl == befehle().constEnd())
        melden(a, Art::Unbekannt, texte::unbekannterBefehl(a.ab(0)));
    else
        (this->*(*befehl))(a);
}

void Ausfuehrung::nichtLesbar(const Aufruf &a)
{
    melden(a, Art::Unbekannt, texte::nichtLesbar(a.ab(0)));
}

// Whether the call has at least n words; says so when not.
bool Ausfuehrung::mindestens(const Aufruf &a, qsizetype n)
{
    if (a.w.size() >= n)
        return true;
    nichtLesbar(a);
    return false;
}

Ausfuehrung::Mitspieler *Ausfuehrung::finden(const Aufruf &a, qsizetype k)
{
    const std::optional<qint64> userid = alsGanzzahl(a.w[k]);
    const auto treffer = std::find_if(spieler.begin(), spieler.end(),
                                      [&](const auto &s) { return userid && s.userid == *userid; });
    if (treffer != spieler.end())
        return &*treffer;
    melden(a, Art::Unbekannt, texte::keinSpieler(a.w[k]));
    return nullptr;
}

// "if (A OP B) then COMMAND", the whole line expanded already: COMMAND runs as a command of
// its own, so an expanding one expands the text a second time.
void Ausfuehrung::wenn(const Aufruf &a)
{
    qsizetype dann = 2;
    while (dann < a.w.size() &&
           !(a.w[dann] == QLatin1String("then") && a.w[dann - 1].endsWith(QLatin1Char(')'))))
        ++dann;
    if (dann + 1 >= a.w.size()) {
        fundeMelden(a.fundeAb, Art::Unbekannt, a.zeile);
        nichtLesbar(a);
        return;
    }
    const Wort &von = a.z.woerter[1];
    const QString text = a.t.text.mid(von.anfang, a.z.woerter[dann - 1].ende - von.anfang);
    const std::optional<bool> wahr = abwaegen(text);
    if (!wahr || !*wahr) {
        // A command that does not run does nothing with what its part of the line holds.
        const qsizetype befehlsanfang = a.z.woerter[dann].ende;
        funde.erase(std::remove_if(funde.begin() + a.fundeAb, funde.end(),
                                   [&](const Fund &f) { return f.stelle >= befehlsanfang; }),
                    funde.end());
    }
    fundeMelden(a.fundeAb, Art::Unbekannt, a.zeile);
    if (!wahr)
        melden(a, Art::Unbekannt, texte::nichtLesbar(QStringLiteral("if ") + text));
    else if (*wahr)
        nochmalLesen(a, a.restAb(dann + 1));
}

// The command that if or es runs once they have expanded it. Whether the server reads it as a
// console line once more, and so splits it at a ";" or cuts it at a "//" that the expansion put
// in, no source says: where it would matter, the model says so and runs nothing of it.
void Ausfuehrung::nochmalLesen(const Aufruf &a, const Text &befehl)
{
    const Zerlegung z = gelesen(zerlegt, befehl.text, &zerlegen).first;
    const qsizetype ende = ohneEndleer(befehl.text).size();
    if (!z.weiter && z.ende >= ende) {
        kommando(befehl, a.zeile);
        return;
    }
    const qsizetype stelle = z.weiter ? *z.weiter - 1 : z.ende;
    const QString zeichen = z.weiter ? QStringLiteral(";") : QStringLiteral("//");
    const QString wer = befehl.von(stelle, stelle + zeichen.size());
    melden(a, Art::Unbekannt, texte::nochmalGetrennt(ohneEndleer(befehl.text), zeichen, wer), wer);
}

void Ausfuehrung::spaeter(const Aufruf &a)
{
    if (!mindestens(a, 3))
        return;
    // Count and sign are checked before anything is queued. At second 10 with jetzt at 2, a delay
    // of 3 is due at second 13 and is stamped 5 seconds after its cause.
    const std::optional<double> sekunden = alsZahl(a.w[1]);
    if (!sekunden || *sekunden < 0)
        nichtLesbar(a);
    else
        aufgeschoben.append({sekunde + *sekunden, jetzt + *sekunden, a.restAb(2), a.zeile});
}

void Ausfuehrung::es(const Aufruf &a)
{
    if (mindestens(a, 2))
        nochmalLesen(a, a.restAb(1));
}

} // namespace simulator

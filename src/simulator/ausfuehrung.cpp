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
    const Zerlegung z = zerlegen(text);
    if (z.weiter || z.ende < text.size() || z.woerter.isEmpty())
        return std::nullopt;
    QStringList w = woerter(z);
    if (!w.first().startsWith(QLatin1Char('(')) || !w.last().endsWith(QLatin1Char(')')))
        return std::nullopt;
    w.first().remove(0, 1);
    if (w.first().isEmpty())
        w.removeFirst();
    if (!w.isEmpty()) {
        w.last().chop(1);
        if (w.last().isEmpty())
            w.removeLast();
    }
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

} // namespace

QString Ausfuehrung::Aufruf::ab(qsizetype k) const
{
    return k < z.woerter.size() ? ohneEndleer(QStringView(text).sliced(z.woerter[k].anfang))
                                : QString();
}

void Ausfuehrung::stempeln(Ereignis &e) const
{
    e.verzoegerung = jetzt;
    e.runde = runde;
    e.sekunde = sekunde;
}

void Ausfuehrung::melden(Art art, const QString &text, int zeile, const QString &wer)
{
    Ereignis e = meldung(art, text, zeile);
    e.spieler = wer;
    stempeln(e);
    ausgabe << e;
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
        const Aufgeschoben a = *naechster;
        aufgeschoben.erase(naechster);
        sekunde = a.zeit;
        jetzt = a.verzoegerung;
        // The console reads the line afresh when it runs: an es_ command expands its
        // variables then.
        befehl(a.text, a.zeile, false);
    }
    jetzt = 0;
    if (bis)
        sekunde = std::max(sekunde, *bis);
}

void Ausfuehrung::laufen(const QList<Anweisung> &liste)
{
    for (const Anweisung &a : liste) {
        if (!a.block) {
            befehl(a.text, a.zeile, false);
            continue;
        }
        const QString text = ersetzen(a.text, a.zeile);
        const std::optional<bool> wahr = abwaegen(text);
        if (!wahr)
            melden(Art::Unbekannt, texte::nichtLesbar(QStringLiteral("if ") + text), a.zeile);
        else
            laufen(*wahr ? a.dann : a.sonst);
    }
}

// server_var(NAME) and event_var(NAME) replaced by their values.
QString Ausfuehrung::ersetzen(const QString &text, int zeile)
{
    const QLatin1String marke("_var(");
    QString ergebnis;
    qsizetype bis = 0;
    for (qsizetype m = text.indexOf(marke); m >= 0; m = text.indexOf(marke, m + 1)) {
        const QStringView davor = QStringView(text).first(m);
        const bool server = davor.endsWith(QLatin1String("server"));
        const qsizetype anfang = m - (server ? 6 : 5);
        if ((!server && !davor.endsWith(QLatin1String("event"))) || anfang < bis)
            continue;
        // The name runs to the closing parenthesis; another opening one first is no variable.
        qsizetype ende = m + marke.size();
        while (ende < text.size() && text[ende] != QLatin1Char('(') &&
               text[ende] != QLatin1Char(')'))
            ++ende;
        if (ende >= text.size() || text[ende] != QLatin1Char(')'))
            continue;
        const QString name = text.sliced(m + marke.size(), ende - m - marke.size());
        const QStringView ganz = QStringView(text).sliced(anfang, ende + 1 - anfang);
        ergebnis += QStringView(text).sliced(bis, anfang - bis);
        const QHash<QString, QString> &quelle = server ? variablen : ereignisvariablen;
        const auto wert = quelle.constFind(name);
        if (wert == quelle.constEnd()) {
            melden(Art::Unbekannt, texte::nichtGesetzt(ganz.toString()), zeile);
            ergebnis += ganz;
        } else {
            ergebnis += *wert;
        }
        bis = ende + 1;
    }
    return bis == 0 ? text : ergebnis + text.mid(bis);
}

std::optional<bool> Ausfuehrung::abwaegen(const QString &text)
{
    auto treffer = bedingungen.constFind(text);
    if (treffer == bedingungen.constEnd())
        treffer = bedingungen.insert(text, bedingung(text));
    return *treffer;
}

std::pair<Zerlegung, QStringList> Ausfuehrung::gelesen(QStringView text)
{
    // The copies share their data.
    const QString schluessel = text.toString();
    auto treffer = zerlegt.constFind(schluessel);
    if (treffer == zerlegt.constEnd()) {
        Zerlegung z = zerlegen(text);
        QStringList w = woerter(z);
        treffer = zerlegt.insert(schluessel, {std::move(z), std::move(w)});
    }
    return *treffer;
}

// One line of commands, split at ";"; "ersetzt" when its variables have been expanded
// already.
void Ausfuehrung::befehl(const QString &text, int zeile, bool ersetzt)
{
    for (QStringView rest = text;;) {
        const auto [z, w] = gelesen(rest);
        if (!z.woerter.isEmpty()) {
            const QString eigen = rest.first(z.ende).toString();
            const Wort &name = z.woerter.first();
            const bool erweitern =
                name.text == QLatin1String("es") || (name.text.startsWith(QLatin1String("es_")) &&
                                                     !name.text.startsWith(QLatin1String("es_x")));
            if (erweitern && !ersetzt)
                befehl(eigen.left(name.ende) + ersetzen(eigen.mid(name.ende), zeile), zeile, true);
            else
                ausfuehren({eigen, z, w, zeile}, ersetzt);
        }
        if (!z.weiter)
            return;
        rest = rest.sliced(*z.weiter);
    }
}

void Ausfuehrung::ausfuehren(const Aufruf &a, bool ersetzt)
{
    if (a.w.first() == QLatin1String("if")) {
        wenn(a, ersetzt);
        return;
    }
    const auto befehl = befehle().constFind(a.w.first());
    if (befehl == befehle().constEnd())
        melden(Art::Unbekannt, texte::unbekannterBefehl(a.ab(0)), a.zeile);
    else
        (this->*(*befehl))(a);
}

void Ausfuehrung::nichtLesbar(const Aufruf &a)
{
    melden(Art::Unbekannt, texte::nichtLesbar(a.ab(0)), a.zeile);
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
    melden(Art::Unbekannt, texte::keinSpieler(a.w[k]), a.zeile);
    return nullptr;
}

// "if (A OP B) then COMMAND".
void Ausfuehrung::wenn(const Aufruf &a, bool ersetzt)
{
    qsizetype dann = 2;
    while (dann < a.w.size() &&
           !(a.w[dann] == QLatin1String("then") && a.w[dann - 1].endsWith(QLatin1Char(')'))))
        ++dann;
    if (dann + 1 >= a.w.size()) {
        nichtLesbar(a);
        return;
    }
    const Wort &von = a.z.woerter[1];
    const QString roh = a.text.mid(von.anfang, a.z.woerter[dann - 1].ende - von.anfang);
    const QString text = ersetzt ? roh : ersetzen(roh, a.zeile);
    const std::optional<bool> wahr = abwaegen(text);
    if (!wahr)
        melden(Art::Unbekannt, texte::nichtLesbar(QStringLiteral("if ") + text), a.zeile);
    else if (*wahr)
        befehl(a.ab(dann + 1), a.zeile, ersetzt);
}

void Ausfuehrung::spaeter(const Aufruf &a)
{
    if (!mindestens(a, 3))
        return;
    const std::optional<double> sekunden = alsZahl(a.w[1]);
    if (!sekunden || *sekunden < 0)
        nichtLesbar(a);
    else
        aufgeschoben.append({sekunde + *sekunden, jetzt + *sekunden, a.ab(2), a.zeile});
}

void Ausfuehrung::es(const Aufruf &a)
{
    if (mindestens(a, 2))
        befehl(a.ab(1), a.zeile, true);
}

} // namespace simulator

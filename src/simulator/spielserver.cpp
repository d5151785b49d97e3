#include "simulator/spielserver.h"

#include "simulator/texte.h"
#include "simulator/zeichen.h"
#include "simulator/zerlegen.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>
#include <algorithm>
#include <array>
#include <random>

namespace simulator
{

namespace
{

// The variable of the script's option die; its es_rand is the one a caller may force.
const QString wuerfelvariable = QStringLiteral("wuerfelwill");

struct Anweisung {
    int zeile = 0;
    QString text; // a command line; for an if block its condition, parentheses included
    bool block = false;
    QList<Anweisung> dann;
    QList<Anweisung> sonst;
};

// "block NAME { … }" or "event NAME { … }".
struct Teil {
    QString art;
    QString name;
    QList<Anweisung> anweisungen;
};

QStringList woerter(const Zerlegung &z)
{
    QStringList liste;
    for (const Wort &w : z.woerter)
        liste << w.text;
    return liste;
}

bool leerzeile(const Zerlegung &z)
{
    return z.woerter.isEmpty() && !z.weiter;
}

QString ohneEndleer(QStringView text)
{
    qsizetype n = text.size();
    while (n > 0 && (text[n - 1] == QLatin1Char(' ') || text[n - 1] == QLatin1Char('\t')))
        --n;
    return text.first(n).toString();
}

Ereignis meldung(Art art, const QString &text, int zeile)
{
    Ereignis e;
    e.art = art;
    e.text = text;
    e.zeile = zeile;
    return e;
}

// Reads the lines into blocks and events; what it cannot place it reports.
class Leser
{
public:
    Leser(const QStringList &zeilen, QList<Ereignis> &meldungen)
        : m_zeilen(zeilen), m_meldungen(meldungen)
    {
    }

    QList<Teil> alles()
    {
        QList<Teil> teile;
        while (m_i < m_zeilen.size()) {
            const QString &zeile = m_zeilen[m_i];
            const int nummer = static_cast<int>(++m_i);
            const Zerlegung z = zerlegen(zeile);
            if (leerzeile(z))
                continue;
            const QStringList w = woerter(z);
            const bool kopf = w.size() == 2 && !z.weiter &&
                              (w[0] == QLatin1String("block") || w[0] == QLatin1String("event"));
            if (kopf && klammerAuf())
                teile.append({w[0], w[1], rumpf(zeile.trimmed(), nummer)});
            else
                nichtLesbar(zeile, nummer);
        }
        return teile;
    }

private:
    void nichtLesbar(const QString &zeile, int nummer)
    {
        m_meldungen << meldung(Art::Unbekannt, texte::nichtLesbar(zeile.trimmed()), nummer);
    }

    // Skips empty lines; takes the next line when its words are exactly erwartet.
    bool naechsteZeileIst(const QStringList &erwartet)
    {
        qsizetype j = m_i;
        while (j < m_zeilen.size() && leerzeile(zerlegen(m_zeilen[j])))
            ++j;
        if (j >= m_zeilen.size() || woerter(zerlegen(m_zeilen[j])) != erwartet)
            return false;
        m_i = j + 1;
        return true;
    }

    // The next line is an opening brace alone.
    bool klammerAuf() { return naechsteZeileIst({QStringLiteral("{")}); }

    bool sonstFolgt() { return naechsteZeileIst({QStringLiteral("else"), QStringLiteral("do")}); }

    // The statements after an opening brace, up to its closing one.
    QList<Anweisung> rumpf(const QString &kopf, int kopfzeile)
    {
        QList<Anweisung> liste;
        while (m_i < m_zeilen.size()) {
            const QString &zeile = m_zeilen[m_i];
            const int nummer = static_cast<int>(++m_i);
            const Zerlegung z = zerlegen(zeile);
            if (leerzeile(z))
                continue;
            const QStringList w = woerter(z);
            if (w == QStringList{QStringLiteral("}")})
                return liste;
            const qsizetype n = w.size();
            if (n >= 3 && w[0] == QLatin1String("if") && w[n - 1] == QLatin1String("do") &&
                w[n - 2].endsWith(QLatin1Char(')'))) {
                const Wort &von = z.woerter[1];
                const Wort &bis = z.woerter[n - 2];
                Anweisung a{nummer, zeile.mid(von.anfang, bis.ende - von.anfang), true, {}, {}};
                if (!klammerAuf()) {
                    nichtLesbar(zeile, nummer);
                    continue;
                }
                a.dann = rumpf(zeile.trimmed(), nummer);
                if (sonstFolgt()) {
                    const int sonstzeile = static_cast<int>(m_i);
                    if (klammerAuf())
                        a.sonst = rumpf(m_zeilen[sonstzeile - 1].trimmed(), sonstzeile);
                    else
                        nichtLesbar(m_zeilen[sonstzeile - 1], sonstzeile);
                }
                liste << a;
            } else if (w[0] == QLatin1String("else") || w == QStringList{QStringLiteral("{")}) {
                nichtLesbar(zeile, nummer);
            } else {
                liste << Anweisung{nummer, zeile, false, {}, {}};
            }
        }
        m_meldungen << meldung(Art::Unbekannt, texte::ohneEnde(kopf), kopfzeile);
        return liste;
    }

    const QStringList &m_zeilen;
    QList<Ereignis> &m_meldungen;
    qsizetype m_i = 0;
};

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

// A chat line after "#multi": the colour tags switch the colour of the rest of the line.
QList<Abschnitt> abschnitte(const QString &text, bool farbig)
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
        if (marke == marken.end()) {
            stueck += text[i++];
            continue;
        }
        abschliessen();
        farbe = marke->second;
        i += marke->first.size();
    }
    abschliessen();
    return liste;
}

qint64 zeitzufall(qint64 von, qint64 bis)
{
    static std::mt19937 generator(
        static_cast<std::mt19937::result_type>(QTime::currentTime().msecsSinceStartOfDay()));
    return std::uniform_int_distribution<qint64>(von, bis)(generator);
}

} // namespace

struct Spielserver::Zustand {
    struct Mitspieler {
        QString name;
        bool tot = false;
        qint64 userid = 0;
    };
    struct Aufgeschoben {
        double zeit = 0;
        QString text;
        int zeile = 0;
    };
    // One command: its text up to its end, its words, where it comes from.
    struct Aufruf {
        const QString &text;
        const Zerlegung &z;
        QStringList w;
        int zeile;

        // The text from word k on, as it stands.
        QString ab(qsizetype k) const
        {
            return k < z.woerter.size() ? ohneEndleer(QStringView(text).sliced(z.woerter[k].anfang))
                                        : QString();
        }
    };
    using Ausfuehrung = void (Zustand::*)(const Aufruf &);

    Zufall zufall;
    std::optional<qint64> erzwungen;
    QList<Teil> teile;
    QHash<QString, QString> variablen;
    QHash<QString, QString> ereignisvariablen;
    QList<Mitspieler> spieler;
    QList<Aufgeschoben> aufgeschoben;
    QList<Ereignis> ausgabe;
    double jetzt = 0; // the delay of the commands that run now

    void melden(Art art, const QString &text, int zeile, const QString &wer = {})
    {
        Ereignis e = meldung(art, text, zeile);
        e.spieler = wer;
        e.verzoegerung = jetzt;
        ausgabe << e;
    }

    QList<Ereignis> abarbeiten(const QString &art, const QString &name)
    {
        for (const Teil &t : std::as_const(teile)) {
            if (t.art == art && t.name == name)
                laufen(t.anweisungen);
        }
        while (!aufgeschoben.isEmpty()) {
            const auto naechster = std::min_element(
                aufgeschoben.begin(), aufgeschoben.end(),
                [](const Aufgeschoben &a, const Aufgeschoben &b) { return a.zeit < b.zeit; });
            const Aufgeschoben a = *naechster;
            aufgeschoben.erase(naechster);
            jetzt = a.zeit;
            befehl(a.text, a.zeile, true);
        }
        jetzt = 0;
        return std::exchange(ausgabe, {});
    }

    void laufen(const QList<Anweisung> &liste)
    {
        for (const Anweisung &a : liste) {
            if (!a.block) {
                befehl(a.text, a.zeile, false);
                continue;
            }
            const QString text = ersetzen(a.text, a.zeile);
            const std::optional<bool> wahr = bedingung(text);
            if (!wahr)
                melden(Art::Unbekannt, texte::nichtLesbar(QStringLiteral("if ") + text), a.zeile);
            else
                laufen(*wahr ? a.dann : a.sonst);
        }
    }

    // server_var(NAME) and event_var(NAME) replaced by their values.
    QString ersetzen(const QString &text, int zeile)
    {
        static const QRegularExpression variable(
            QStringLiteral("(server_var|event_var)\\(([^()]*)\\)"));
        QString ergebnis;
        qsizetype bis = 0;
        for (auto treffer = variable.globalMatch(text); treffer.hasNext();) {
            const QRegularExpressionMatch m = treffer.next();
            ergebnis += QStringView(text).sliced(bis, m.capturedStart() - bis);
            const QHash<QString, QString> &quelle =
                m.captured(1) == QLatin1String("server_var") ? variablen : ereignisvariablen;
            const auto wert = quelle.constFind(m.captured(2));
            if (wert == quelle.constEnd()) {
                melden(Art::Unbekannt, texte::nichtGesetzt(m.captured(0)), zeile);
                ergebnis += m.captured(0);
            } else {
                ergebnis += *wert;
            }
            bis = m.capturedEnd();
        }
        return ergebnis + text.mid(bis);
    }

    // One line of commands, split at ";"; "ersetzt" when its variables have been expanded
    // already.
    void befehl(const QString &text, int zeile, bool ersetzt)
    {
        for (QStringView rest = text;;) {
            const Zerlegung z = zerlegen(rest);
            if (!z.woerter.isEmpty()) {
                const QString eigen = rest.first(z.ende).toString();
                const Wort &name = z.woerter.first();
                const bool erweitern = name.text == QLatin1String("es") ||
                                       (name.text.startsWith(QLatin1String("es_")) &&
                                        !name.text.startsWith(QLatin1String("es_x")));
                if (erweitern && !ersetzt)
                    befehl(eigen.left(name.ende) + ersetzen(eigen.mid(name.ende), zeile), zeile,
                           true);
                else
                    ausfuehren({eigen, z, woerter(z), zeile}, ersetzt);
            }
            if (!z.weiter)
                return;
            rest = rest.sliced(*z.weiter);
        }
    }

    void ausfuehren(const Aufruf &a, bool ersetzt)
    {
        static const QHash<QString, Ausfuehrung> befehle = {
            {QStringLiteral("es_set"), &Zustand::setzen},
            {QStringLiteral("es_xset"), &Zustand::setzen},
            {QStringLiteral("es_setinfo"), &Zustand::setzen},
            {QStringLiteral("es_xsetinfo"), &Zustand::setzen},
            {QStringLiteral("es_xmakepublic"), &Zustand::oeffentlich},
            {QStringLiteral("es_math"), &Zustand::rechnen},
            {QStringLiteral("es_rand"), &Zustand::wuerfeln},
            {QStringLiteral("es_format"), &Zustand::formatieren},
            {QStringLiteral("es_getplayername"), &Zustand::spielername},
            {QStringLiteral("getplayerinfo"), &Zustand::spielerinfo},
            {QStringLiteral("es_msg"), &Zustand::nachricht},
            {QStringLiteral("es_tell"), &Zustand::fluestern},
            {QStringLiteral("es_menu"), &Zustand::menue},
            {QStringLiteral("es_delayed"), &Zustand::spaeter},
            {QStringLiteral("es"), &Zustand::es},
            {QStringLiteral("es_give"), &Zustand::geben},
            {QStringLiteral("es_fire"), &Zustand::feuern},
            {QStringLiteral("es_sexec"), &Zustand::ausfuehrenLassen},
            {QStringLiteral("es_getplayerlocation"), &Zustand::ort},
            {QStringLiteral("est_health"), &Zustand::gesundheit},
            {QStringLiteral("est_Drug"), &Zustand::droge},
            {QStringLiteral("est_Drunk"), &Zustand::rausch},
            {QStringLiteral("est_Freeze"), &Zustand::frieren},
            {QStringLiteral("est_Fade"), &Zustand::faerben},
            {QStringLiteral("est_Burn"), &Zustand::brennen},
            {QStringLiteral("est_blackhole"), &Zustand::loch},
            {QStringLiteral("est_JetPack"), &Zustand::jetpack},
            {QStringLiteral("est_Speed"), &Zustand::tempo},
            {QStringLiteral("est_noclip"), &Zustand::noclip},
        };
        if (a.w.first() == QLatin1String("if")) {
            wenn(a, ersetzt);
            return;
        }
        const auto befehl = befehle.constFind(a.w.first());
        if (befehl == befehle.constEnd())
            melden(Art::Unbekannt, texte::unbekannterBefehl(a.ab(0)), a.zeile);
        else
            (this->*(*befehl))(a);
    }

    void nichtLesbar(const Aufruf &a)
    {
        melden(Art::Unbekannt, texte::nichtLesbar(a.ab(0)), a.zeile);
    }

    // Whether the call has at least n words; says so when not.
    bool mindestens(const Aufruf &a, qsizetype n)
    {
        if (a.w.size() >= n)
            return true;
        nichtLesbar(a);
        return false;
    }

    const Mitspieler *finden(const Aufruf &a, qsizetype k)
    {
        const std::optional<qint64> userid = alsGanzzahl(a.w[k]);
        const auto treffer = std::find_if(spieler.cbegin(), spieler.cend(), [&](const auto &s) {
            return userid && s.userid == *userid;
        });
        if (treffer != spieler.cend())
            return &*treffer;
        melden(Art::Unbekannt, texte::keinSpieler(a.w[k]), a.zeile);
        return nullptr;
    }

    // "if (A OP B) then COMMAND".
    void wenn(const Aufruf &a, bool ersetzt)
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
        const std::optional<bool> wahr = bedingung(text);
        if (!wahr)
            melden(Art::Unbekannt, texte::nichtLesbar(QStringLiteral("if ") + text), a.zeile);
        else if (*wahr)
            befehl(a.ab(dann + 1), a.zeile, ersetzt);
    }

    void setzen(const Aufruf &a)
    {
        if (mindestens(a, 3))
            variablen.insert(a.w[1], a.w[2]);
    }

    void oeffentlich(const Aufruf &a) { mindestens(a, 2); }

    void rechnen(const Aufruf &a)
    {
        if (!mindestens(a, 4))
            return;
        const QString &name = a.w[1];
        const QString &op = a.w[2];
        if (op == QLatin1String("set")) {
            variablen.insert(name, a.w[3]);
            return;
        }
        const auto alt = variablen.constFind(name);
        if (alt == variablen.constEnd()) {
            melden(Art::Unbekannt, texte::nichtGesetzt(name), a.zeile);
            return;
        }
        const double vorzeichen = op == QLatin1String("+") ? 1 : op == QLatin1String("-") ? -1 : 0;
        const std::optional<qint64> ganzAlt = alsGanzzahl(*alt);
        const std::optional<qint64> ganzWert = alsGanzzahl(a.w[3]);
        const std::optional<double> zahlAlt = alsZahl(*alt);
        const std::optional<double> zahlWert = alsZahl(a.w[3]);
        if (vorzeichen == 0 || !zahlAlt || !zahlWert) {
            nichtLesbar(a);
        } else if (ganzAlt && ganzWert) {
            variablen.insert(name, QString::number(vorzeichen > 0 ? *ganzAlt + *ganzWert
                                                                  : *ganzAlt - *ganzWert));
        } else {
            variablen.insert(name, QString::number(*zahlAlt + vorzeichen * *zahlWert));
        }
    }

    void wuerfeln(const Aufruf &a)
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
                melden(Art::Unbekannt, texte::wurfUnmoeglich(*erzwungen, *von, *bis), a.zeile);
            zahl = zufall(*von, *bis);
        }
        variablen.insert(a.w[1], QString::number(zahl));
    }

    void formatieren(const Aufruf &a)
    {
        if (!mindestens(a, 3))
            return;
        static const QRegularExpression platzhalter(QStringLiteral("%([1-9])"));
        const QString &muster = a.w[2];
        QString text;
        qsizetype bis = 0;
        for (auto treffer = platzhalter.globalMatch(muster); treffer.hasNext();) {
            const QRegularExpressionMatch m = treffer.next();
            const qsizetype k = 2 + m.captured(1).toLongLong();
            text += QStringView(muster).sliced(bis, m.capturedStart() - bis);
            text += k < a.w.size() ? a.w[k] : m.captured(0);
            bis = m.capturedEnd();
        }
        variablen.insert(a.w[1], text + muster.mid(bis));
    }

    void spielername(const Aufruf &a)
    {
        if (!mindestens(a, 3))
            return;
        if (const Mitspieler *s = finden(a, 2))
            variablen.insert(a.w[1], s->name);
    }

    void spielerinfo(const Aufruf &a)
    {
        if (!mindestens(a, 4))
            return;
        if (a.w[3] != QLatin1String("isdead")) {
            nichtLesbar(a);
            return;
        }
        if (const Mitspieler *s = finden(a, 2))
            variablen.insert(a.w[1], s->tot ? QStringLiteral("1") : QStringLiteral("0"));
    }

    void chat(Art art, const Aufruf &a, qsizetype k, const QString &wer)
    {
        const bool farbig = k < a.w.size() && a.w[k] == QLatin1String("#multi");
        Ereignis e = meldung(art, {}, a.zeile);
        e.abschnitte = abschnitte(a.ab(farbig ? k + 1 : k), farbig);
        for (const Abschnitt &s : std::as_const(e.abschnitte))
            e.text += s.text;
        e.spieler = wer;
        e.verzoegerung = jetzt;
        ausgabe << e;
    }

    void nachricht(const Aufruf &a) { chat(Art::Chat, a, 1, {}); }

    void fluestern(const Aufruf &a)
    {
        if (!mindestens(a, 2))
            return;
        if (const Mitspieler *s = finden(a, 1))
            chat(Art::Privat, a, 2, s->name);
    }

    void menue(const Aufruf &a)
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
        QString text = a.w.size() == 4 ? a.w[3] : a.ab(3);
        melden(Art::Menue, text.replace(QLatin1String("\\n"), QLatin1String("\n")), a.zeile,
               s->name);
        ausgabe.last().dauer = *sekunden;
    }

    void spaeter(const Aufruf &a)
    {
        if (!mindestens(a, 3))
            return;
        const std::optional<double> sekunden = alsZahl(a.w[1]);
        if (!sekunden || *sekunden < 0)
            nichtLesbar(a);
        else
            aufgeschoben.append({jetzt + *sekunden, a.ab(2), a.zeile});
    }

    void es(const Aufruf &a)
    {
        if (mindestens(a, 2))
            befehl(a.ab(1), a.zeile, true);
    }

    // A command "NAME USERID …" with at least n words that acts on one player.
    const Mitspieler *ziel(const Aufruf &a, qsizetype n)
    {
        return mindestens(a, n) ? finden(a, 1) : nullptr;
    }

    void wirkung(const Aufruf &a, const QString &text, const QString &wer)
    {
        melden(Art::Server, text, a.zeile, wer);
    }

    // For the commands that switch an effect on (1) or off (0).
    void schalter(const Aufruf &a, QString (*an)(const QString &), QString (*aus)(const QString &))
    {
        const Mitspieler *s = ziel(a, 3);
        if (!s)
            return;
        const std::optional<double> wert = alsZahl(a.w[2]);
        if (wert == 1.0)
            wirkung(a, an(s->name), s->name);
        else if (wert == 0.0)
            wirkung(a, aus(s->name), s->name);
        else
            nichtLesbar(a);
    }

    void geben(const Aufruf &a)
    {
        if (const Mitspieler *s = ziel(a, 3))
            wirkung(a, texte::bekommt(s->name, a.w[2]), s->name);
    }

    void feuern(const Aufruf &a)
    {
        const Mitspieler *s = ziel(a, 4);
        if (!s)
            return;
        if (a.w[2] == QLatin1String("player_weaponstrip") && a.w[3] == QLatin1String("strip"))
            wirkung(a, texte::verliertWaffen(s->name), s->name);
        else
            wirkung(a, texte::ausgeloest(s->name, a.w[2], a.ab(3)), s->name);
    }

    void ausfuehrenLassen(const Aufruf &a)
    {
        const Mitspieler *s = ziel(a, 3);
        if (s && a.ab(2) == QLatin1String("kill"))
            wirkung(a, texte::getoetet(s->name), s->name);
        else if (s)
            wirkung(a, texte::fuehrtAus(s->name, a.ab(2)), s->name);
    }

    // The model's players stand at made-up places, one per player, so that an effect at a
    // place read from a player can name that player.
    static std::array<QString, 3> stelle(const Mitspieler &s)
    {
        const QString xy = QString::number(100 * s.userid);
        return {xy, xy, QStringLiteral("0")};
    }

    void ort(const Aufruf &a)
    {
        if (!mindestens(a, 5))
            return;
        const Mitspieler *s = finden(a, 4);
        if (!s)
            return;
        const std::array<QString, 3> xyz = stelle(*s);
        for (qsizetype i = 0; i < 3; ++i)
            variablen.insert(a.w[i + 1], xyz[static_cast<std::size_t>(i)]);
    }

    void gesundheit(const Aufruf &a)
    {
        const Mitspieler *s = ziel(a, 4);
        if (!s)
            return;
        if (a.w[2] == QLatin1String("-") && alsZahl(a.w[3]))
            wirkung(a, texte::hpWeniger(s->name, a.w[3]), s->name);
        else if (a.w[2] == QLatin1String("+") && alsZahl(a.w[3]))
            wirkung(a, texte::hpMehr(s->name, a.w[3]), s->name);
        else
            nichtLesbar(a);
    }

    void droge(const Aufruf &a)
    {
        if (const Mitspieler *s = ziel(a, 2))
            wirkung(a, texte::drogen(s->name), s->name);
    }

    // "NAME USERID SECONDS"-like commands whose third word is a number.
    void mitZahl(const Aufruf &a, QString (*text)(const QString &, const QString &))
    {
        const Mitspieler *s = ziel(a, 3);
        if (s && alsZahl(a.w[2]))
            wirkung(a, text(s->name, a.w[2]), s->name);
        else if (s)
            nichtLesbar(a);
    }

    void rausch(const Aufruf &a) { mitZahl(a, &texte::betrunken); }
    void brennen(const Aufruf &a) { mitZahl(a, &texte::brennt); }
    void tempo(const Aufruf &a) { mitZahl(a, &texte::tempo); }
    void frieren(const Aufruf &a) { schalter(a, &texte::eingefroren, &texte::aufgetaut); }
    void jetpack(const Aufruf &a) { schalter(a, &texte::jetpack, &texte::ohneJetpack); }
    void noclip(const Aufruf &a) { schalter(a, &texte::noclip, &texte::ohneNoclip); }

    void faerben(const Aufruf &a)
    {
        if (const Mitspieler *s = ziel(a, 3))
            wirkung(a, texte::gefaerbt(s->name, a.ab(2)), s->name);
    }

    void loch(const Aufruf &a)
    {
        if (!mindestens(a, 5) || !alsZahl(a.w[4])) {
            nichtLesbar(a);
            return;
        }
        const std::array<QString, 3> xyz{a.w[1], a.w[2], a.w[3]};
        const auto da = std::find_if(spieler.cbegin(), spieler.cend(),
                                     [&](const Mitspieler &s) { return stelle(s) == xyz; });
        const QString wer = da != spieler.cend() ? da->name : QString();
        const QString wo =
            da != spieler.cend() ? wer : QStringList(xyz.begin(), xyz.end()).join(QLatin1Char(' '));
        wirkung(a, texte::schwarzesLoch(wo, a.w[4]), wer);
    }
};

Spielserver::Spielserver(Zufall zufall) : z(std::make_unique<Zustand>())
{
    z->zufall = zufall ? std::move(zufall) : Zufall(&zeitzufall);
}

Spielserver::~Spielserver() = default;
Spielserver::Spielserver(Spielserver &&) noexcept = default;
Spielserver &Spielserver::operator=(Spielserver &&) noexcept = default;

QList<Ereignis> Spielserver::laden(QByteArrayView skript)
{
    z->variablen.clear();
    z->ereignisvariablen.clear();
    z->spieler.clear();
    z->aufgeschoben.clear();
    z->erzwungen.reset();
    const QStringList zeilen = alsUtf8(skript).split(QStringLiteral("\r\n"));
    z->teile = Leser(zeilen, z->ausgabe).alles();
    return z->abarbeiten(QStringLiteral("block"), QStringLiteral("load"));
}

QList<Ereignis> Spielserver::rundeStarten()
{
    return z->abarbeiten(QStringLiteral("event"), QStringLiteral("round_start"));
}

QList<Ereignis> Spielserver::sagen(const Spieler &wer, const QString &text)
{
    auto s = std::find_if(z->spieler.begin(), z->spieler.end(),
                          [&](const Zustand::Mitspieler &m) { return m.name == wer.name; });
    if (s == z->spieler.end()) {
        z->spieler.append({wer.name, wer.tot, z->spieler.size() + 1});
        s = z->spieler.end() - 1;
    }
    s->tot = wer.tot;
    z->ereignisvariablen = {
        {QStringLiteral("text"), text},
        {QStringLiteral("userid"), QString::number(s->userid)},
        {QStringLiteral("es_steamid"), QStringLiteral("STEAM_0:0:%1").arg(1000000 + s->userid)},
    };
    QList<Ereignis> ereignisse =
        z->abarbeiten(QStringLiteral("event"), QStringLiteral("player_say"));
    z->ereignisvariablen.clear();
    return ereignisse;
}

void Spielserver::wurfErzwingen(std::optional<qint64> zahl)
{
    z->erzwungen = zahl;
}

std::optional<QString> Spielserver::variable(const QString &name) const
{
    const auto wert = z->variablen.constFind(name);
    if (wert == z->variablen.constEnd())
        return std::nullopt;
    return *wert;
}

} // namespace simulator

/*
 * Puts the script into its folder on the game server and, if the order asks for it, enters the
 * load line in autoexec.cfg. ausfuehren first lists both folders, creating them where needed,
 * clears leftovers, checks the old files and reads autoexec.cfg; only then does m_ersetzung
 * replace the script and after it autoexec.cfg. All traffic goes through m_transport, and progress
 * goes out through schritt. m_skript and m_autoexec record how far each file got, and scheitern
 * turns them into the end of a failure message.
 */
#include "netz/skripthochladen.h"

#include "netz/spielordner.h"

#include "kern/autoexec.h"
#include "kern/skriptdatei.h"

namespace netz
{

namespace
{

// autoexec.cfg is read whole and written back; beyond this it is no game server's.
constexpr qint64 hoechstAutoexec = 64 * 1024 * 1024;

const QString autoexecname = QStringLiteral("autoexec.cfg");

QString angelegt(const QString &ordner)
{
    return QStringLiteral("Ordner %1 angelegt.").arg(ordner);
}

} // namespace

// The lambda holds this, so the object has to stay where it was built: a copy's m_ersetzung would
// still report through the first one.
Skripthochladen::Skripthochladen(Transport &transport, const hochladen::Auftrag &auftrag,
                                 const std::function<void(const hochladen::Meldung &)> &melden)
    : m_transport(transport), m_auftrag(auftrag), m_melden(melden),
      m_ersetzung(transport, [this](const QString &text) { schritt(text); })
{
}

void Skripthochladen::schritt(const QString &text)
{
    hochladen::Meldung m;
    m.text = text;
    m_melden(m);
}

// A cancel goes before grund, since a transfer the user stopped also comes back as an error.
// Callers that have just seen abgebrochen() therefore pass an empty grund. Otherwise the state of
// the files in m_staende follows the reason.
Fehlschlag Skripthochladen::scheitern(const QString &grund) const
{
    if (m_transport.abgebrochen())
        return fehlschlag(abgebrochenText(m_staende));
    return fehlschlag(grund + QLatin1Char(' ') + standText(m_staende));
}

Ergebnis<QList<Eintrag>> Skripthochladen::ordnerAnlegen(const QString &ordner)
{
    if (m_transport.abgebrochen())
        return scheitern(QString());
    const Ergebnis<Antwort> neu = m_transport.ordnerAnlegen(ordner);
    if (!neu)
        return scheitern(neu.fehler());
    // The refusal is reported for the parent folder, as that is where the right to create an entry
    // is needed.
    if (*neu == Antwort::Abgelehnt)
        return scheitern(m_transport.abgelehnt(ordnerVon(ordner)));
    schritt(angelegt(ordner));
    // A folder just made has no entries, so the empty list stands for its listing and the caller
    // goes on as with a folder that was there.
    return QList<Eintrag>();
}

Ergebnis<QString> Skripthochladen::ausfuehren()
{
    const Ziel &ziel = m_transport.ziel();
    const QString eventscripts = eventscriptsOrdner(ziel);
    const QString ordner = verbinde(eventscripts, QStringLiteral("knuexeln"));
    m_skript.pfad = verbinde(ordner, skriptdateiname());
    const QString cfg = verbinde(ziel.spielordner, QStringLiteral("cfg"));
    const QString cfgDatei = verbinde(cfg, autoexecname);
    m_autoexec.pfad = cfgDatei;
    // The list holds pointers, so later changes to both states show up in messages. autoexec.cfg
    // joins only when the order includes it, which keeps it out of the messages otherwise.
    m_staende << &m_skript;
    if (m_auftrag.autoexec)
        m_staende << &m_autoexec;

    // The folder the script goes into tells with one listing that the rest is there too.
    const Ergebnis<std::optional<QList<Eintrag>>> da = m_transport.liste(ordner);
    if (!da)
        return scheitern(da.fehler());
    // Three outcomes are kept apart: an error ended the upload above, an empty optional means the
    // folder is missing, and a list means it is there. Only a missing folder needs the closer
    // check of the game folder.
    if (!*da) {
        const Ergebnis<std::optional<QString>> fehlt = spielordnerPruefen(m_transport);
        if (!fehlt)
            return scheitern(fehlt.fehler());
        if (*fehlt)
            return fehlschlag(**fehlt);
        schritt(QStringLiteral("%1 gefunden.").arg(eventscripts));
    } else {
        schritt(QStringLiteral("%1 gefunden.").arg(eventscripts));
        schritt(QStringLiteral("Ordner %1 ist da.").arg(ordner));
    }
    Ergebnis<QList<Eintrag>> namen = *da ? Ergebnis<QList<Eintrag>>(**da) : ordnerAnlegen(ordner);
    // ordnerAnlegen has already sent its error through scheitern; doing so again would append the
    // state of the files twice.
    if (!namen)
        return fehlschlag(namen.fehler());
    // Both folders before anything changes: what autoexec.cfg is decides whether to go on.
    Ergebnis<QList<Eintrag>> cfgNamen = QList<Eintrag>();
    if (m_auftrag.autoexec) {
        if (m_transport.abgebrochen())
            return scheitern(QString());
        const Ergebnis<std::optional<QList<Eintrag>>> cfgDa = m_transport.liste(cfg);
        if (!cfgDa)
            return scheitern(cfgDa.fehler());
        cfgNamen = *cfgDa ? Ergebnis<QList<Eintrag>>(**cfgDa) : ordnerAnlegen(cfg);
        if (!cfgNamen)
            return fehlschlag(cfgNamen.fehler());
    }
    if (m_transport.abgebrochen())
        return scheitern(QString());
    // Both listings are in hand by now, so a folder that cannot be listed or created ends the
    // upload before any leftover is touched.
    m_ersetzung.resteWegraeumen(ordner, *namen, skriptdateiname());
    if (m_auftrag.autoexec)
        m_ersetzung.resteWegraeumen(cfg, *cfgNamen, autoexecname);
    if (m_transport.abgebrochen())
        return scheitern(QString());

    const Eintrag *skriptAlt = finden(*namen, skriptdateiname());
    const std::optional<Eintrag> skriptVorher =
        skriptAlt ? std::optional(*skriptAlt) : std::nullopt;
    // Without autoexec in the order cfgNamen is still the empty list, so nothing is found and the
    // checks below skip this file.
    const Eintrag *autoexecAlt = finden(*cfgNamen, autoexecname);
    const std::optional<Eintrag> autoexecVorher =
        autoexecAlt ? std::optional(*autoexecAlt) : std::nullopt;
    // Both files are checked before either is replaced, so a link or folder in place of
    // autoexec.cfg does not leave a new script behind.
    for (const auto &[vorher, pfad] :
         {std::pair(&skriptVorher, m_skript.pfad), std::pair(&autoexecVorher, cfgDatei)}) {
        if (!*vorher)
            continue;
        if ((*vorher)->verweis)
            return scheitern(QStringLiteral("%1 ist ein Verweis (symbolischer Link): den ersetzt "
                                            "der Knüxeln-Maker nicht durch eine Datei. Lade die "
                                            "Datei, auf die er zeigt, von Hand hoch, oder "
                                            "ersetze den Verweis dort durch sie.")
                                 .arg(pfad));
        if ((*vorher)->ordner)
            return scheitern(QStringLiteral("%1 ist ein Ordner, keine Datei: benenne ihn auf dem "
                                            "Server um oder lösche ihn.")
                                 .arg(pfad));
    }
    const QString zuGross = QStringLiteral("%1 ist größer als %2 Bytes: so groß ist keine "
                                           "autoexec.cfg eines Spielservers, sie bleibt "
                                           "unangetastet.")
                                .arg(cfgDatei)
                                .arg(hoechstAutoexec);
    // A listing without a size counts as 0 and passes; the same limit goes to lesen with the same
    // text. Exactly 67108864 bytes are still allowed.
    if (autoexecVorher && autoexecVorher->groesse.value_or(0) > hoechstAutoexec)
        return scheitern(zuGross);

    // autoexec.cfg is read and looked at before the script is replaced: one the game cannot read
    // stops the upload while nothing has changed yet.
    std::optional<QByteArray> alt;
    if (m_auftrag.autoexec && autoexecVorher) {
        if (m_transport.abgebrochen())
            return scheitern(QString());
        const Ergebnis<std::optional<QByteArray>> gelesen =
            m_transport.lesen(cfgDatei, hoechstAutoexec, zuGross);
        if (!gelesen)
            return scheitern(gelesen.fehler());
        if (!*gelesen)
            return scheitern(
                QStringLiteral("Keine Berechtigung für %1: %2 braucht dort Leserechte.")
                    .arg(cfgDatei, ziel.benutzer));
        // alt stays empty only when there is no old file or autoexec.cfg is not wanted; a file of
        // zero bytes gives an empty array instead. eintragen and the closing text rely on that
        // difference.
        alt = **gelesen;
        schritt(QStringLiteral("%1 gelesen.").arg(cfgDatei));
        if (const Ergebnis<void> lesbar = autoexec::pruefen(*alt); !lesbar)
            return scheitern(lesbar.fehler());
    }

    // The script goes first, so autoexec.cfg gets its load line only once the script is in place.
    // If the second replacement fails, m_skript still carries the finished first one into the
    // message.
    const Ergebnis<void> skript =
        m_ersetzung.ersetzen(ordner, skriptdateiname(), m_auftrag.skript,
                             skriptVorher ? &*skriptVorher : nullptr, m_skript);
    if (!skript)
        return scheitern(skript.fehler());
    const QString skriptTeil = m_skript.neuAngelegt ? QStringLiteral("es_knuexeln.txt neu angelegt")
                                                    : QStringLiteral("es_knuexeln.txt ersetzt");
    // verbinde joins the folder to a phrase that starts with the file name, so the step shows the
    // whole path followed by what was done.
    schritt(QStringLiteral("%1.").arg(verbinde(ordner, skriptTeil)));

    QString autoexecTeil = QStringLiteral("autoexec.cfg nicht angefasst");
    if (m_auftrag.autoexec) {
        const std::optional<QByteArray> neu = autoexec::eintragen(alt);
        // No value means the load line is already there; the file is then not written at all.
        if (!neu) {
            autoexecTeil = QStringLiteral("autoexec.cfg unverändert (Zeile war schon da)");
        } else {
            // Last chance to cancel between the two files; the script has been replaced by now,
            // and the message tells so through m_staende.
            if (m_transport.abgebrochen())
                return scheitern(QString());
            const Ergebnis<void> ersetzt = m_ersetzung.ersetzen(
                cfg, autoexecname, *neu, autoexecVorher ? &*autoexecVorher : nullptr, m_autoexec);
            if (!ersetzt)
                return scheitern(ersetzt.fehler());
            autoexecTeil = alt ? QStringLiteral("autoexec.cfg um es_load knuexeln ergänzt")
                               : QStringLiteral("autoexec.cfg mit es_load knuexeln angelegt");
        }
        schritt(QStringLiteral("%1.").arg(verbinde(cfg, autoexecTeil)));
    }
    QString fertig =
        QStringLiteral("%1, %2. Ein Kartenwechsel lädt das Skript.").arg(skriptTeil, autoexecTeil);
    // Mode bits that could not be carried over are no failure, as the files themselves are in
    // place; the closing text names them for the user to check.
    if (!m_ersetzung.modusVerloren().isEmpty())
        fertig += QStringLiteral(" Die Rechte von %1 ließen sich nicht übernehmen: der Server "
                                 "lehnt das ab, prüfe sie dort.")
                      .arg(m_ersetzung.modusVerloren().join(QStringLiteral(", ")));
    return fertig;
}

} // namespace netz

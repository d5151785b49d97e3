#pragma once

#include "oberflaeche/plattform.h"

#include <QFile>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <utility>

// Records what the windows ask of the desktop and answers as the test scripted it.
class FakePlattform : public Plattform
{
public:
    struct Meldung {
        QPointer<QWidget> owner;
        Symbol symbol;
        QString caption;
        QString text;
        Knoepfe knoepfe;
    };
    struct Link {
        QPointer<QWidget> owner;
        QUrl adresse;
    };

    Antwort meldung(QWidget *owner, Symbol symbol, const QString &caption, const QString &text,
                    Knoepfe knoepfe) override
    {
        meldungen.append({owner, symbol, caption, text, knoepfe});
        if (beiMeldung)
            beiMeldung(meldungen.last());
        if (knoepfe == Knoepfe::Ok)
            return Antwort::Ok;
        return antwortJaNein;
    }

    std::optional<QString> ordnerWaehlen(QWidget *owner, const QString &prompt) override
    {
        ordnerFragen.append({owner, prompt});
        if (beiOrdnerwahl)
            beiOrdnerwahl();
        return ordner;
    }

    std::optional<QString> dateiWaehlen(QWidget *owner, const QString &caption,
                                        const QString &filter) override
    {
        dateiFragen.append({owner, caption + QLatin1Char('|') + filter});
        return datei;
    }

    bool adresseOeffnen(QWidget *owner, const QUrl &adresse) override
    {
        links.append({owner, adresse});
        return browserStartet;
    }

    void herunterladen(const QUrl &adresse, const QString &ziel,
                       std::function<void(bool)> fertig) override
    {
        downloads.append(adresse);
        QFile ausgabe(ziel);
        const bool geladen = versionsdatei && ausgabe.open(QIODevice::WriteOnly) &&
                             ausgabe.write(*versionsdatei) >= 0;
        ausgabe.close();
        if (downloadHalten) {
            offenerDownload = [fertig, geladen] { fertig(geladen); };
            return;
        }
        fertig(geladen);
    }
    void herunterladenAbbrechen() override
    {
        if (offenerDownload)
            ++abgebrocheneDownloads;
        offenerDownload = nullptr;
    }
    bool updateServerBekannt() override { return updateServer; }
    // Ends the download held back, as the helper ends later.
    void downloadBeenden()
    {
        const std::function<void()> ende = std::exchange(offenerDownload, nullptr);
        ende();
    }

    // A running upload that the test drives: it reports what the test sends.
    class Hochladung : public hochladen::Vorgang
    {
    public:
        void abbrechen() override { abgebrochen = true; }
        void melden(hochladen::Meldung::Art art, const QString &text, const QString &fp = {},
                    const QString &alt = {})
        {
            hochladen::Meldung m;
            m.art = art;
            m.text = text;
            m.fingerabdruck = fp;
            m.alt = alt;
            emit gemeldet(m);
        }
        void beenden(int status) { emit beendet(status); }
        void liefern(const QByteArray &skript) { emit geholt(skript); }
        bool abgebrochen = false;
    };

    hochladen::Vorgang *hochladen(const hochladen::Auftrag &auftrag) override
    {
        auftraege.append(auftrag);
        auto *h = new Hochladung;
        hochladungen.append(h);
        if (beiHochladen)
            beiHochladen(*h, auftrag);
        return h;
    }

    QString schluesselbundFehlt() override { return schluesselbundGrund; }
    std::optional<QString> passwortLesen(const QString &schluessel) override
    {
        if (!schluesselbund.contains(schluessel))
            return std::nullopt;
        return schluesselbund.value(schluessel);
    }
    bool passwortMerken(const QString &schluessel, const QString &passwort) override
    {
        if (passwort.isEmpty())
            schluesselbund.remove(schluessel);
        else
            schluesselbund.insert(schluessel, passwort);
        return true;
    }

    // Scripted answers.
    Antwort antwortJaNein = Antwort::Ja;
    std::optional<QString> ordner;
    std::optional<QString> datei;
    // Whether a browser takes the addresses handed to it.
    bool browserStartet = true;
    // Content a download delivers; nothing makes the download fail.
    std::optional<QByteArray> versionsdatei;
    // Whether the build names an update server, or still the placeholder.
    bool updateServer = true;
    // Whether a download ends only at downloadBeenden(), as a helper ends later; else at once.
    bool downloadHalten = false;
    std::function<void()> offenerDownload;
    int abgebrocheneDownloads = 0;
    // "" for a reachable keyring, else why it is not.
    QString schluesselbundGrund;
    QMap<QString, QString> schluesselbund;
    // Runs as an upload starts, e.g. to report its steps at once.
    std::function<void(Hochladung &, const hochladen::Auftrag &)> beiHochladen;
    // Runs while a message box would be open, e.g. to look at a label's colour.
    std::function<void(const Meldung &)> beiMeldung;
    // Runs while the folder picker would be open.
    std::function<void()> beiOrdnerwahl;

    // What was asked.
    QList<Meldung> meldungen;
    QList<QPair<QPointer<QWidget>, QString>> ordnerFragen;
    QList<QPair<QPointer<QWidget>, QString>> dateiFragen;
    QList<Link> links;
    QList<QUrl> downloads;
    QList<hochladen::Auftrag> auftraege;
    QList<QPointer<Hochladung>> hochladungen;
};

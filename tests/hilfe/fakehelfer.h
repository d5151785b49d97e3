#pragma once

#include "oberflaeche/helfer.h"

#include <QFile>
#include <QList>
#include <QPointer>
#include <functional>
#include <optional>
#include <utility>

// Downloads, uploads and loads as the test scripts them, without a helper process.
class FakeHelfer : public Helfer
{
public:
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
    // Ends the download held back, as the helper ends later.
    void downloadBeenden()
    {
        const std::function<void()> ende = std::exchange(offenerDownload, nullptr);
        ende();
    }

    // A running upload or load that the test drives: it reports what the test sends.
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

    hochladen::Vorgang *laden(const Ladeauftrag &auftrag) override
    {
        ladeauftraege.append(auftrag);
        auto *h = new Hochladung;
        ladungen.append(h);
        return h;
    }

    // Content a download delivers; nothing makes the download fail.
    std::optional<QByteArray> versionsdatei;
    // Whether a download ends only at downloadBeenden(), as a helper ends later; else at once.
    bool downloadHalten = false;
    std::function<void()> offenerDownload;
    int abgebrocheneDownloads = 0;
    // Runs as an upload starts, e.g. to report its steps at once.
    std::function<void(Hochladung &, const hochladen::Auftrag &)> beiHochladen;

    // What was asked.
    QList<QUrl> downloads;
    QList<hochladen::Auftrag> auftraege;
    QList<QPointer<Hochladung>> hochladungen;
    QList<Ladeauftrag> ladeauftraege;
    QList<QPointer<Hochladung>> ladungen;
};

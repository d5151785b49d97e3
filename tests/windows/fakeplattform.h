#pragma once

#include "windows/plattform.h"

#include <QFile>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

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

    bool herunterladen(const QUrl &adresse, const QString &ziel) override
    {
        downloads.append(adresse);
        if (!versionsdatei)
            return false;
        QFile ausgabe(ziel);
        return ausgabe.open(QIODevice::WriteOnly) && ausgabe.write(*versionsdatei) >= 0;
    }

    // Scripted answers.
    Antwort antwortJaNein = Antwort::Ja;
    std::optional<QString> ordner;
    std::optional<QString> datei;
    // Whether a browser takes the addresses handed to it.
    bool browserStartet = true;
    // Content a download delivers; nothing makes the download fail.
    std::optional<QByteArray> versionsdatei;
    // Runs while a message box would be open, e.g. to look at a label's colour.
    std::function<void(const Meldung &)> beiMeldung;

    // What was asked.
    QList<Meldung> meldungen;
    QList<QPair<QPointer<QWidget>, QString>> ordnerFragen;
    QList<QPair<QPointer<QWidget>, QString>> dateiFragen;
    QList<Link> links;
    QList<QUrl> downloads;
};

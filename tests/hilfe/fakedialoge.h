#pragma once

#include "oberflaeche/dialoge.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>
#include <functional>

// Records the boxes and pickers the windows ask for and answers as the test scripted it.
class FakeDialoge : public Dialoge
{
public:
    struct Meldung {
        QPointer<QWidget> owner;
        Symbol symbol;
        QString caption;
        QString text;
        Knoepfe knoepfe;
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

    // Scripted answers.
    Antwort antwortJaNein = Antwort::Ja;
    std::optional<QString> ordner;
    std::optional<QString> datei;
    // Runs while a message box would be open, e.g. to look at a label's colour.
    std::function<void(const Meldung &)> beiMeldung;
    // Runs while the folder picker would be open.
    std::function<void()> beiOrdnerwahl;

    // What was asked.
    QList<Meldung> meldungen;
    QList<QPair<QPointer<QWidget>, QString>> ordnerFragen;
    QList<QPair<QPointer<QWidget>, QString>> dateiFragen;
};

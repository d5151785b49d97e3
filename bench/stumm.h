/*
 * Lets windows run unattended: each message is answered Ja at once, whichever buttons it offers,
 * both choosers return an empty optional, adresseOeffnen does nothing and herunterladen returns
 * false.
 */
#pragma once

#include "windows/plattform.h"

// Answers for the windows without asking anybody or going online.
class Stumm : public Plattform
{
public:
    Antwort meldung(QWidget *, Symbol, const QString &, const QString &, Knoepfe) override
    {
        return Antwort::Ja;
    }
    std::optional<QString> ordnerWaehlen(QWidget *, const QString &) override { return {}; }
    std::optional<QString> dateiWaehlen(QWidget *, const QString &, const QString &) override
    {
        return {};
    }
    void adresseOeffnen(QWidget *, const QUrl &) override {}
    bool herunterladen(const QUrl &, const QString &) override { return false; }
};

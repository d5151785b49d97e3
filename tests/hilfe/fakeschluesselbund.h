/*
 * Answers keyring requests from a public map that a test can fill and inspect; schluesselbundGrund
 * is only what fehlt() reports, while lesen() and merken() work whatever it says.
 */
#pragma once

#include "oberflaeche/schluesselbund.h"

#include <QMap>

// A keyring in memory.
class FakeSchluesselbund : public Schluesselbund
{
public:
    QString fehlt() override { return schluesselbundGrund; }
    std::optional<QString> lesen(const QString &schluessel) override
    {
        if (!passwoerter.contains(schluessel))
            return std::nullopt;
        return passwoerter.value(schluessel);
    }
    bool merken(const QString &schluessel, const QString &passwort) override
    {
        // An empty password deletes the entry, so lesen() then returns nullopt.
        if (passwort.isEmpty())
            passwoerter.remove(schluessel);
        else
            passwoerter.insert(schluessel, passwort);
        return true;
    }

    // "" for a reachable keyring, else why it is not.
    QString schluesselbundGrund;
    QMap<QString, QString> passwoerter;
};

#pragma once

#include "oberflaeche/browser.h"

#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>

// Records the addresses handed to the browser.
class FakeBrowser : public Browser
{
public:
    struct Link {
        QPointer<QWidget> owner;
        QUrl adresse;
        Spaeter spaeter;
    };

    using Browser::adresseOeffnen;
    bool adresseOeffnen(QWidget *owner, const QUrl &adresse, Spaeter spaeter) override
    {
        links.append({owner, adresse, spaeter});
        return browserStartet;
    }

    // Whether a browser takes the addresses handed to it.
    bool browserStartet = true;
    QList<Link> links;
};

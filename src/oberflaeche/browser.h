#pragma once

#include <QList>
#include <QString>
#include <QUrl>

class Dialoge;
class QProcess;
class QWidget;

// The desktop's browser.
class Browser
{
public:
    // What a browser that fails only after it started leads to: a box of its own, or none where
    // the caller's own box already gives the address.
    enum class Spaeter { Melden, Schweigen };
    virtual ~Browser() = default;
    // Hands the address to the desktop's browser; false when no browser took it.
    virtual bool adresseOeffnen(QWidget *owner, const QUrl &adresse, Spaeter spaeter) = 0;
    bool adresseOeffnen(QWidget *owner, const QUrl &adresse)
    {
        return adresseOeffnen(owner, adresse, Spaeter::Melden);
    }
};

class EchterBrowser : public Browser
{
public:
    // dialoge shows the address to copy where the browser turns out not to take it.
    explicit EchterBrowser(Dialoge &dialoge);
    ~EchterBrowser() override;
    EchterBrowser(const EchterBrowser &) = delete;
    EchterBrowser &operator=(const EchterBrowser &) = delete;

    // False where the desktop has no opener: no xdg-open, no BROWSER, or one that did not start.
    // xdg-open reports later whether a browser took the address; where none did, an error box
    // on owner shows the address to copy, unless spaeter says to keep silent.
    using Browser::adresseOeffnen;
    bool adresseOeffnen(QWidget *owner, const QUrl &adresse, Spaeter spaeter) override;

private:
    Dialoge &m_dialoge;
    // The xdg-open runs not yet done; one that runs the browser itself ends with it.
    QList<QProcess *> m_oeffner;
};

// What the error box says when the browser did not take adresse.
QString nichtGeoeffnet(const QString &adresse);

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
    virtual ~Browser() = default;
    // Hands the address to the desktop's browser; false when no browser took it.
    virtual bool adresseOeffnen(QWidget *owner, const QUrl &adresse) = 0;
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
    // on owner shows the address to copy.
    bool adresseOeffnen(QWidget *owner, const QUrl &adresse) override;

private:
    Dialoge &m_dialoge;
    // The xdg-open runs not yet done; one that runs the browser itself ends with it.
    QList<QProcess *> m_oeffner;
};

// What the error box says when the browser did not take adresse.
QString nichtGeoeffnet(const QString &adresse);

#pragma once

#include "kern/hochladen.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class Downloadhelfer;
class QProcess;
class QWidget;

// Everything that leaves the process or waits on the user goes through here, so that tests can
// answer in its place.
class Plattform
{
public:
    enum class Symbol { Fehler, Frage, Information };
    // JaNeinVorsicht: Nein is the default, for a question whose Ja opens a door.
    enum class Knoepfe { Ok, JaNein, JaNeinVorsicht };
    enum class Antwort { Ok, Ja, Nein };

    virtual ~Plattform() = default;

    // A message box; an empty caption takes the program's name.
    virtual Antwort meldung(QWidget *owner, Symbol symbol, const QString &caption,
                            const QString &text, Knoepfe knoepfe) = 0;
    // A folder of the file system, or nothing when the user cancels.
    virtual std::optional<QString> ordnerWaehlen(QWidget *owner, const QString &prompt) = 0;
    // An existing file matching one of the filters (separated by ";;"), or nothing when the user
    // cancels.
    virtual std::optional<QString> dateiWaehlen(QWidget *owner, const QString &caption,
                                                const QString &filter) = 0;
    // Hands the address to the desktop's browser; false when no browser took it.
    virtual bool adresseOeffnen(QWidget *owner, const QUrl &adresse) = 0;
    // Starts downloading address into the file ziel and returns; fertig runs once, from the
    // event loop, with false on any failure, also an HTTP error status.
    virtual void herunterladen(const QUrl &adresse, const QString &ziel,
                               std::function<void(bool)> fertig) = 0;
    // Starts the upload in the helper; the caller owns the running upload.
    virtual hochladen::Vorgang *hochladen(const hochladen::Auftrag &auftrag) = 0;
    // Why the desktop's keyring (Secret Service, Credential Manager) cannot keep a password, or
    // "" when it can.
    virtual QString schluesselbundFehlt() = 0;
    // The password kept under schluessel, if any.
    virtual std::optional<QString> passwortLesen(const QString &schluessel) = 0;
    // Keeps passwort under schluessel; an empty one removes what is kept. False on failure.
    virtual bool passwortMerken(const QString &schluessel, const QString &passwort) = 0;
    // Ends a running download at once; its fertig does not run.
    virtual void herunterladenAbbrechen() {}
    // Whether the build names a real update server; not while its address is the placeholder,
    // where nobody answers and no check should go.
    virtual bool updateServerBekannt() { return true; }
};

// The desktop's own dialogs, browser and network.
class EchtePlattform : public Plattform
{
public:
    // downloadProgramm fetches a file; by default the helper that ships beside the program.
    explicit EchtePlattform(QString downloadProgramm = standardDownloadProgramm(),
                            QString uploadProgramm = standardUploadProgramm());
    static QString standardDownloadProgramm();
    static QString standardUploadProgramm();

    Antwort meldung(QWidget *owner, Symbol symbol, const QString &caption, const QString &text,
                    Knoepfe knoepfe) override;
    std::optional<QString> ordnerWaehlen(QWidget *owner, const QString &prompt) override;
    std::optional<QString> dateiWaehlen(QWidget *owner, const QString &caption,
                                        const QString &filter) override;
    // False where the desktop has no opener: no xdg-open, no BROWSER, or one that did not start.
    // xdg-open reports later whether a browser took the address; where none did, an error box
    // on owner shows the address to copy.
    bool adresseOeffnen(QWidget *owner, const QUrl &adresse) override;
    ~EchtePlattform() override;
    // Through the download helper (downloadhelfer.h).
    void herunterladen(const QUrl &adresse, const QString &ziel,
                       std::function<void(bool)> fertig) override;
    void herunterladenAbbrechen() override;
    bool updateServerBekannt() override;
    hochladen::Vorgang *hochladen(const hochladen::Auftrag &auftrag) override;
    // The desktop's keyring (schluesselbund.h).
    QString schluesselbundFehlt() override;
    std::optional<QString> passwortLesen(const QString &schluessel) override;
    bool passwortMerken(const QString &schluessel, const QString &passwort) override;

private:
    std::unique_ptr<Downloadhelfer> m_download;
    QString m_uploadProgramm;
    // The xdg-open runs not yet done; one that runs the browser itself ends with it.
    QList<QProcess *> m_oeffner;
};

// Where the folder and file pickers start: the user's desktop folder where it exists, else home.
QString startordner();

// An error box: error icon, the caption "Fehler:", one OK button.
void fehlermeldung(Plattform &plattform, QWidget *owner, const QString &text);

// Opens address in the default browser on behalf of owner; where no browser takes it, an error
// box says so and shows the address to copy.
void linkoeffnen(Plattform &plattform, QWidget *owner, const QString &adresse);

// What the error box says when the browser did not take adresse.
QString nichtGeoeffnet(const QString &adresse);

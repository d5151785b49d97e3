#include "oberflaeche/plattform.h"

#include "buildsettings.h"
#include "kern/begleitdatei.h"
#include "oberflaeche/chatbild.h"
#include "oberflaeche/schluesselbund.h"
#include "prozesse/downloadhelfer.h"
#include "prozesse/helfervorgang.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

Plattform::Antwort EchtePlattform::meldung(QWidget *owner, Symbol symbol, const QString &caption,
                                           const QString &text, Knoepfe knoepfe)
{
    QMessageBox box(owner);
    switch (symbol) {
    case Symbol::Fehler:
        box.setIcon(QMessageBox::Critical);
        break;
    case Symbol::Frage:
        box.setIcon(QMessageBox::Question);
        break;
    case Symbol::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }
    // A box without a caption of its own carries the program's name.
    box.setWindowTitle(caption.isEmpty() ? QStringLiteral("Knüxeln-Maker") : caption);
    box.setText(text);
    // The hints show the "�" the game shows, which the desktop's font may lack.
    box.setFont(zeichenfest(box.font(), text));
    // Addresses and file names in a message can be copied.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (knoepfe != Knoepfe::Ok) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(knoepfe == Knoepfe::JaNein ? QMessageBox::Yes : QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const int antwort = box.exec();
    if (knoepfe == Knoepfe::Ok)
        return Antwort::Ok;
    return antwort == QMessageBox::Yes ? Antwort::Ja : Antwort::Nein;
}

QString startordner()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir())
        return desktop;
    return QDir::homePath();
}

std::optional<QString> EchtePlattform::ordnerWaehlen(QWidget *owner, const QString &prompt)
{
    const QString ordner =
        QFileDialog::getExistingDirectory(owner, prompt, startordner(), QFileDialog::ShowDirsOnly);
    if (ordner.isEmpty())
        return std::nullopt;
    return ordner;
}

std::optional<QString> EchtePlattform::dateiWaehlen(QWidget *owner, const QString &caption,
                                                    const QString &filter)
{
    const QString datei = QFileDialog::getOpenFileName(owner, caption, startordner(), filter);
    if (datei.isEmpty())
        return std::nullopt;
    return datei;
}

bool EchtePlattform::adresseOeffnen(QWidget *owner, const QUrl &adresse)
{
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty())
        return QDesktopServices::openUrl(adresse);
    // xdg-open fails with a status of its own where no browser takes the address; it reports
    // that only when done, so the windows go on meanwhile.
    auto *oeffner = new QProcess;
    oeffner->setProgram(xdgOpen);
    oeffner->setArguments({adresse.toString(QUrl::FullyEncoded)});
    oeffner->setStandardInputFile(QProcess::nullDevice());
    oeffner->setStandardOutputFile(QProcess::nullDevice());
    oeffner->setStandardErrorFile(QProcess::nullDevice());
    const QPointer<QWidget> fenster(owner);
    QObject::connect(oeffner, &QProcess::finished, oeffner,
                     [this, oeffner, fenster, adresse](int status, QProcess::ExitStatus art) {
                         m_oeffner.removeOne(oeffner);
                         oeffner->deleteLater();
                         if (art != QProcess::NormalExit || status != 0)
                             fehlermeldung(*this, fenster, nichtGeoeffnet(adresse.toString()));
                     });
    oeffner->start();
    if (!oeffner->waitForStarted()) {
        delete oeffner;
        return false;
    }
    m_oeffner.append(oeffner);
    return true;
}

EchtePlattform::EchtePlattform(QString downloadProgramm, QString uploadProgramm)
    : m_download(std::make_unique<Downloadhelfer>(std::move(downloadProgramm))),
      m_uploadProgramm(std::move(uploadProgramm))
{
}

QString EchtePlattform::standardUploadProgramm()
{
    return begleitdatei(QStringLiteral(KNUEXELN_UPLOAD_INSTALLIERT),
                        QStringLiteral(KNUEXELN_UPLOAD_BAU));
}

hochladen::Vorgang *EchtePlattform::hochladen(const hochladen::Auftrag &auftrag)
{
    return new hochladen::Helfervorgang(m_uploadProgramm, auftrag);
}

QString EchtePlattform::schluesselbundFehlt()
{
    return schluesselbund::fehlt();
}

std::optional<QString> EchtePlattform::passwortLesen(const QString &schluessel)
{
    return schluesselbund::lesen(schluessel);
}

bool EchtePlattform::passwortMerken(const QString &schluessel, const QString &passwort)
{
    return schluesselbund::merken(schluessel, passwort);
}

QString EchtePlattform::standardDownloadProgramm()
{
    return begleitdatei(QStringLiteral(KNUEXELN_DOWNLOAD_INSTALLIERT),
                        QStringLiteral(KNUEXELN_DOWNLOAD_BAU));
}

EchtePlattform::~EchtePlattform()
{
    // An xdg-open still running runs the browser itself: it goes, the browser stays.
    for (QProcess *oeffner : std::as_const(m_oeffner)) {
        oeffner->disconnect();
        oeffner->kill();
        oeffner->waitForFinished(1000);
        delete oeffner;
    }
}

void EchtePlattform::herunterladen(const QUrl &adresse, const QString &ziel,
                                   std::function<void(bool)> fertig)
{
    m_download->herunterladen(adresse, ziel, std::move(fertig));
}

bool EchtePlattform::updateServerBekannt()
{
    return !buildsettings::updateUrlPlatzhalter;
}

void EchtePlattform::herunterladenAbbrechen()
{
    m_download->abbrechen();
}

QString nichtGeoeffnet(const QString &adresse)
{
    return QStringLiteral("Es ließ sich kein Browser starten, der die Seite öffnet. Die Adresse "
                          "zum Kopieren:\n\n%1")
        .arg(adresse);
}

void linkoeffnen(Plattform &plattform, QWidget *owner, const QString &adresse)
{
    if (!plattform.adresseOeffnen(owner, QUrl(adresse)))
        fehlermeldung(plattform, owner, nichtGeoeffnet(adresse));
}

void fehlermeldung(Plattform &plattform, QWidget *owner, const QString &text)
{
    plattform.meldung(owner, Plattform::Symbol::Fehler, QStringLiteral("Fehler:"), text,
                      Plattform::Knoepfe::Ok);
}

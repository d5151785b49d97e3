#include "oberflaeche/browser.h"

#include "oberflaeche/dialoge.h"

#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

EchterBrowser::EchterBrowser(Dialoge &dialoge) : m_dialoge(dialoge) {}

EchterBrowser::~EchterBrowser()
{
    // An xdg-open still running runs the browser itself: it goes, the browser stays.
    for (QProcess *oeffner : std::as_const(m_oeffner)) {
        oeffner->disconnect();
        oeffner->kill();
        oeffner->waitForFinished(1000);
        delete oeffner;
    }
}

bool EchterBrowser::adresseOeffnen(QWidget *owner, const QUrl &adresse, Spaeter spaeter)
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
    QObject::connect(
        oeffner, &QProcess::finished, oeffner,
        [this, oeffner, fenster, adresse, spaeter](int status, QProcess::ExitStatus art) {
            m_oeffner.removeOne(oeffner);
            oeffner->deleteLater();
            if (spaeter == Spaeter::Melden && (art != QProcess::NormalExit || status != 0))
                fehlermeldung(m_dialoge, fenster, nichtGeoeffnet(adresse.toString()));
        });
    oeffner->start();
    if (!oeffner->waitForStarted()) {
        delete oeffner;
        return false;
    }
    m_oeffner.append(oeffner);
    return true;
}

QString nichtGeoeffnet(const QString &adresse)
{
    return QStringLiteral("Es ließ sich kein Browser starten, der die Seite öffnet. Die Adresse "
                          "zum Kopieren:\n\n%1")
        .arg(adresse);
}

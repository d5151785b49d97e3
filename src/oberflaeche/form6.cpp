#include "oberflaeche/form6.h"

#include "buildsettings.h"
#include "kern/begleitdatei.h"
#include "oberflaeche/feedbackbrowser.h"
#include "oberflaeche/fenster.h"
#include "oberflaeche/plattform.h"
#include "oberflaeche/twips.h"

#include <QApplication>
#include <QPluginLoader>
#include <QUrl>
#ifndef Q_OS_WIN
#include <unistd.h>
#endif

#ifndef Q_OS_WIN
namespace
{

// The busy pointer for as long as the module loads and the engine starts.
class Sanduhr
{
public:
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
    Sanduhr(const Sanduhr &) = delete;
    Sanduhr &operator=(const Sanduhr &) = delete;
};

// The module stays loaded once it is; a failed load is tried again the next time, so a module
// installed meanwhile serves without a restart.
Feedbackbrowser *modulLaden(const QString &datei)
{
    QPluginLoader lader(datei);
    QObject *wurzel = lader.instance();
    auto *modul = qobject_cast<Feedbackbrowser *>(wurzel);
    if (wurzel == nullptr)
        qWarning("%s", qPrintable(lader.errorString()));
    else if (modul == nullptr)
        qWarning("%s is no feedback browser module", qPrintable(datei));
    return modul;
}

// Chromium will not run as root inside its sandbox and ends the process; only the environment
// can hand it the switch that turns the sandbox off, the program never does.
bool rootOhneSandbox()
{
    if (getuid() != 0 && geteuid() != 0)
        return false;
    if (qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return false;
    return !qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS")
                .split(QLatin1Char(' '), Qt::SkipEmptyParts)
                .contains(QLatin1String("--no-sandbox"));
}

} // namespace
#endif

QString Form6::modulDatei()
{
    return begleitdatei(QStringLiteral(KNUEXELN_FEEDBACK_INSTALLIERT "/" KNUEXELN_FEEDBACK_DATEI),
                        QStringLiteral(KNUEXELN_FEEDBACK_BAU "/" KNUEXELN_FEEDBACK_DATEI));
}

Form6 *Form6::erstellen(Plattform &plattform, QWidget *owner)
{
    return erstellen(plattform, owner, modulDatei());
}

Form6 *Form6::erstellen(Plattform &plattform, QWidget *owner, const QString &modul)
{
    QString grund;
#ifdef Q_OS_WIN
    // Qt WebEngine does not build with mingw: no Windows download brings the browser along.
    Q_UNUSED(modul)
    grund = QStringLiteral("Der Windows-Download des Knüxeln-Makers (Setup und Zip) bringt "
                           "keinen eingebauten Browser für das Feedback-Fenster mit.");
#else
    const QString rootText = QStringLiteral("Der eingebaute Browser des Feedback-Fensters startet "
                                            "nicht, solange das Programm mit Root-Rechten läuft.");
    if (rootOhneSandbox()) {
        // Asked before the module loads: it would map the whole engine for nothing.
        grund = rootText;
    } else {
        const Sanduhr sanduhr;
        Feedbackbrowser *browser = modulLaden(modul);
        if (browser == nullptr)
            grund = QStringLiteral("Das Browser-Modul des Feedback-Fensters (Paket "
                                   "knuexeln-maker-feedback) fehlt oder lässt sich nicht laden.");
        else if (browser->start() == Feedbackbrowser::Start::RootOhneSandbox)
            grund = rootText;
        else
            return new Form6(*browser);
    }
#endif
    // The box says what happened to the page, so the browser is asked first. It is the only box:
    // a browser that fails later (xdg-open reports that only when done) would stack a second one
    // on it, so the box gives the address to copy either way.
    const QString adresse = buildsettings::contactUrl();
    const QString ausweg =
        plattform.browser.adresseOeffnen(owner, QUrl(adresse), Browser::Spaeter::Schweigen)
            ? QStringLiteral("Die Kontaktseite öffnet sich stattdessen im Standardbrowser. "
                             "Startet er nicht, hier ihre Adresse zum Kopieren:\n\n%1")
                  .arg(adresse)
            : nichtGeoeffnet(adresse);
    fehlermeldung(plattform.dialoge, owner, grund + QStringLiteral("\n\n") + ausweg);
    return nullptr;
}

Form6::Form6(Feedbackbrowser &modul)
{
    fenster::einrichten(this, QStringLiteral("Feedback abgeben / Bug melden"), twSize(9630, 7650),
                        Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // Closing unloads the window with its browser.
    setAttribute(Qt::WA_DeleteOnClose);
    WebBrowser1 = fenster::benannt(QStringLiteral("WebBrowser1"), modul.browser(this));
    WebBrowser1->setGeometry(twRect(0, 0, 9615, 7635));
    fenster::zentrieren(this);
    // The load handler: each new window goes to the contact page once.
    modul.navigate(WebBrowser1, QUrl(buildsettings::contactUrl()));
}

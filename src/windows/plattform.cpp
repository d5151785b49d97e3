/*
 * Puts the program's desktop services behind the Plattform interface: message boxes, file
 * choosers, the browser, the key ring and the two helper programs. The windows call the interface,
 * and a cancelled chooser comes back as an empty optional. An upload is returned as an object that
 * reports through signals, whereas a download blocks its caller in a nested event loop until the
 * helper ends. During that loop m_laufend points to the helper, which bars a second download and
 * lets herunterladenAbbrechen stop the first. The free functions at the end work on any Plattform.
 */
#include "windows/plattform.h"

#include "kern/begleitdatei.h"
#include "kern/helferprozess.h"
#include "kern/versionslesen.h"
#include "windows/chatbild.h"
#include "windows/schluesselbund.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

// Blocks until the box is closed. With Yes and No, everything but Yes counts as Nein, including
// Escape; with a lone OK button the result is Ok however the box was closed.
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
    if (knoepfe == Knoepfe::JaNein) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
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
    // The reported desktop folder need not exist, so it is checked before use; the home folder is
    // the fallback.
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir())
        return desktop;
    return QDir::homePath();
}

std::optional<QString> EchtePlattform::ordnerWaehlen(QWidget *owner, const QString &prompt)
{
    const QString ordner =
        QFileDialog::getExistingDirectory(owner, prompt, startordner(), QFileDialog::ShowDirsOnly);
    // Qt reports a cancelled dialog as an empty string.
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

bool EchtePlattform::adresseOeffnen(QWidget *, const QUrl &adresse)
{
    return QDesktopServices::openUrl(adresse);
}

EchtePlattform::EchtePlattform(QString downloadProgramm, QString uploadProgramm)
    : m_downloadProgramm(std::move(downloadProgramm)), m_uploadProgramm(std::move(uploadProgramm))
{
}

QString EchtePlattform::standardUploadProgramm()
{
    return begleitdatei(QStringLiteral(KNUEXELN_UPLOAD_INSTALLIERT),
                        QStringLiteral(KNUEXELN_UPLOAD_BAU));
}

// The object is created without a parent, so the caller has to take it over, as
// Hochladefenster::starten does with setParent.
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

namespace
{

// The user's input while the check runs: dropped, not held, so that nothing happens later that
// was done at a busy cursor. A close request is no input and gets through.
class EingabeVerwerfen : public QObject
{
protected:
    // Installed on the application, it sees the events of all objects in the main thread.
    // Returning true ends an event there; the rest, such as painting, timers and closing, goes on,
    // so the windows stay drawn during the wait.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }
};

} // namespace

// Runs the helper with address and target as arguments and returns true only if it started, ended
// normally and gave exit code 0. The nested loop keeps the program responsive, which is why this
// method can be entered again while it waits.
bool EchtePlattform::herunterladen(const QUrl &adresse, const QString &ziel)
{
    // One helper at a time.
    if (m_laufend != nullptr)
        return false;
    QProcess helfer;
    helfer.setProgram(m_downloadProgramm);
    helfer.setArguments({adresse.toString(QUrl::FullyEncoded), ziel});
    helfer.setStandardInputFile(QProcess::nullDevice());
    helfer.setStandardOutputFile(QProcess::nullDevice());
    QEventLoop schleife;
    // A failed start may be reported inside helferStarten, before the loop runs. quit() has no
    // effect on a loop that is not running, so without this flag exec() would wait for a signal
    // that has already passed.
    bool fertig = false;
    const auto ende = [&] {
        fertig = true;
        schleife.quit();
    };
    QObject::connect(&helfer, &QProcess::finished, &schleife, ende);
    QObject::connect(&helfer, &QProcess::errorOccurred, &schleife,
                     [&](QProcess::ProcessError fehler) {
                         // Only a failed start ends the wait here, as no finished signal follows
                         // it. After a crash finished comes as well.
                         if (fehler == QProcess::FailedToStart)
                             ende();
                     });
    // The helper keeps its own limit on the transfer, but a server can hold it beyond that (its
    // network thread stuck in an endless header delays its exit): the whole check ends here.
    QTimer frist;
    frist.setSingleShot(true);
    // Killing the helper leads to finished with a crash exit, so a timeout returns false through
    // the normal path.
    QObject::connect(&frist, &QTimer::timeout, &helfer, &QProcess::kill);
    frist.start(downloadZeitlimitMs);
    EingabeVerwerfen filter;
    QCoreApplication::instance()->installEventFilter(&filter);
    m_laufend = &helfer;
    helferStarten(helfer);
    if (!fertig)
        schleife.exec();
    // The helper is a local object; the pointer must be cleared before it goes out of scope.
    m_laufend = nullptr;
    QCoreApplication::instance()->removeEventFilter(&filter);
    frist.stop();
    // The program quits while the helper runs: it ends here, not with the program.
    if (helfer.state() != QProcess::NotRunning) {
        helfer.kill();
        helfer.waitForFinished(1000);
    }
    // The first test is needed because a process that never started also has a normal exit status
    // and exit code 0.
    return helfer.error() != QProcess::FailedToStart &&
           helfer.exitStatus() == QProcess::NormalExit && helfer.exitCode() == 0;
}

// Only kills the helper. The waiting herunterladen then wakes up, cleans up and returns false.
void EchtePlattform::herunterladenAbbrechen()
{
    if (m_laufend != nullptr)
        m_laufend->kill();
}

QString nichtGeoeffnet(const QString &adresse)
{
    return QStringLiteral("Es ließ sich kein Browser starten, der die Seite öffnet. Die Adresse "
                          "zum Kopieren:\n\n%1")
        .arg(adresse);
}

void linkoeffnen(Plattform &plattform, QWidget *owner, const QString &adresse)
{
    // If no browser opens, the address is shown in a box whose text can be selected and copied.
    if (!plattform.adresseOeffnen(owner, QUrl(adresse)))
        fehlermeldung(plattform, owner, nichtGeoeffnet(adresse));
}

void fehlermeldung(Plattform &plattform, QWidget *owner, const QString &text)
{
    plattform.meldung(owner, Plattform::Symbol::Fehler, QStringLiteral("Fehler:"), text,
                      Plattform::Knoepfe::Ok);
}

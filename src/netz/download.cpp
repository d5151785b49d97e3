/*
 * Downloads a file into memory while a local event loop keeps the caller waiting, then saves it in
 * one go. The deadline and the size limit both abort the reply, which ends the loop through its
 * finished signal. The target is written only after every check has passed.
 */
#include "netz/download.h"

#include "kern/sicherspeichern.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace
{

// Made on the first download, never at start-up; the application object takes it down.
QNetworkAccessManager &netz()
{
    // Becomes null when the application object deletes the manager, so no dangling pointer is
    // used.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

} // namespace

bool dateiHerunterladen(const QUrl &adresse, const QString &ziel, int zeitlimitMs)
{
    if (!adresse.isValid() || QCoreApplication::instance() == nullptr)
        return false;

    QNetworkRequest anfrage(adresse);
    anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    // Always the file as it is now on the server, never one from a cache.
    anfrage.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    // This one starts afresh whenever bytes move; frist below limits the transfer as a whole.
    anfrage.setTransferTimeout(zeitlimitMs);

    QNetworkReply *antwort = netz().get(anfrage);
    QByteArray inhalt;
    bool abgebrochen = false;
    QEventLoop schleife;
    QTimer frist;
    frist.setSingleShot(true);

    // A server that drips or never stops sending must not keep the check waiting.
    QObject::connect(&frist, &QTimer::timeout, antwort, [&] {
        abgebrochen = true;
        antwort->abort();
    });
    QObject::connect(antwort, &QNetworkReply::readyRead, antwort, [&] {
        inhalt += antwort->readAll();
        if (inhalt.size() > downloadHoechstgroesse) {
            abgebrochen = true;
            antwort->abort();
        }
    });
    QObject::connect(antwort, &QNetworkReply::finished, &schleife, &QEventLoop::quit);

    frist.start(zeitlimitMs);
    // A reply that has already finished sends no further signal, and the loop would never end.
    // User input is held back so that no click starts something else meanwhile.
    if (!antwort->isFinished())
        schleife.exec(QEventLoop::ExcludeUserInputEvents);
    frist.stop();

    bool erfolg = !abgebrochen && antwort->error() == QNetworkReply::NoError;
    if (erfolg) {
        // Fetches what arrived after the last readyRead, so the size is checked once more below.
        inhalt += antwort->readAll();
        const QVariant status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // A scheme other than HTTP has no status; then the missing network error is enough.
        if (status.isValid()) {
            const int code = status.toInt();
            erfolg = code >= 200 && code < 300;
        }
        erfolg = erfolg && inhalt.size() <= downloadHoechstgroesse;
    }
    // The lambdas refer to local variables and deleteLater() acts only after the return, so the
    // connections must go first.
    antwort->disconnect();
    antwort->deleteLater();
    if (!erfolg)
        return false;
    return sicher::speichern(ziel, inhalt).ok();
}

#include "kern/vertrauen.h"

#include "kern/einstellungen.h"
#include "kern/sicherspeichern.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace
{

// One line per server: "host:port SHA256:…".
QString schluessel(const QString &host, int port)
{
    return host.toLower() + QLatin1Char(':') + QString::number(port);
}

QList<QByteArray> zeilen(const QString &datei)
{
    const sicher::Gelesen gelesen = sicher::lesen(datei, 1024 * 1024);
    if (!gelesen.fehler.isEmpty())
        return {};
    QList<QByteArray> liste = gelesen.bytes.split('\n');
    liste.removeAll(QByteArray());
    return liste;
}

} // namespace

Vertrauen::Vertrauen(QString datei) : m_datei(std::move(datei)) {}

QString Vertrauen::standardDatei()
{
    return datendatei(QStringLiteral("vertraute-server"));
}

QString Vertrauen::fingerabdruck(const QByteArray &bytes)
{
    return QStringLiteral("SHA256:") +
           QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::OmitTrailingEquals));
}

bool Vertrauen::istFingerabdruck(const QString &text)
{
    const QString kopf = QStringLiteral("SHA256:");
    if (!text.startsWith(kopf) || text.size() != kopf.size() + 43)
        return false;
    const QByteArray teil = text.mid(kopf.size()).toLatin1();
    const auto gelesen =
        QByteArray::fromBase64Encoding(teil + '=', QByteArray::AbortOnBase64DecodingErrors);
    return gelesen.decodingStatus == QByteArray::Base64DecodingStatus::Ok &&
           gelesen.decoded.size() == 32;
}

std::optional<QString> Vertrauen::vertraut(const QString &host, int port) const
{
    const QByteArray gesucht = schluessel(host, port).toUtf8() + ' ';
    for (const QByteArray &zeile : zeilen(m_datei)) {
        if (zeile.startsWith(gesucht)) {
            const QString fp = QString::fromLatin1(zeile.mid(gesucht.size()).trimmed());
            if (istFingerabdruck(fp))
                return fp;
        }
    }
    return std::nullopt;
}

bool Vertrauen::merken(const QString &host, int port, const QString &fingerabdruck)
{
    const QByteArray eigene = schluessel(host, port).toUtf8() + ' ';
    QByteArray inhalt;
    for (const QByteArray &zeile : zeilen(m_datei)) {
        if (!zeile.startsWith(eigene))
            inhalt += zeile + '\n';
    }
    inhalt += eigene + fingerabdruck.toLatin1() + '\n';
    QDir().mkpath(QFileInfo(m_datei).absolutePath());
    if (const QString grund = sicher::speichern(m_datei, inhalt); !grund.isEmpty()) {
        m_fehler = sicher::fehlertext(m_datei, grund);
        return false;
    }
    m_fehler.clear();
    return true;
}

QString Vertrauen::unbekanntText(const QString &fingerabdruck)
{
    return QStringLiteral("Der Server weist sich mit einem unbekannten Zertifikat oder "
                          "Schlüssel aus: %1")
        .arg(fingerabdruck);
}

QString Vertrauen::frage()
{
    return QStringLiteral("Diesem Server vertrauen?");
}

QString Vertrauen::geaendertText(const QString &alt, const QString &neu)
{
    return QStringLiteral("Warnung: Der Server weist sich anders aus als beim letzten Mal "
                          "(gemerkt: %1, jetzt: %2). Das kann ein Angriff sein; nichts wurde "
                          "gesendet. Frag den Betreiber des Servers, ob er das Zertifikat oder "
                          "den Schlüssel getauscht hat.")
        .arg(alt, neu);
}

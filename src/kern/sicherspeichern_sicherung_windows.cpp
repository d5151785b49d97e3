#include "kern/sicherspeichern_p.h"
#include "kern/sicherspeichern_windows_p.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QScopeGuard>
#include <QStandardPaths>

#include <algorithm>
#include <cstring>
#include <optional>

namespace sicher::sicherung
{

namespace
{

// The path of the open file's copy; empty when Windows does not say which file it is.
QString name(HANDLE datei)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (ordner().isEmpty() || !::GetFileInformationByHandle(datei, &info))
        return QString();
    const quint64 index = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return ordner() + QStringLiteral("/%1-%2.alt")
                          .arg(static_cast<qulonglong>(info.dwVolumeSerialNumber), 0, 16)
                          .arg(static_cast<qulonglong>(index), 0, 16);
}

struct Kopie {
    QByteArray alt;
    QByteArray neu;
};

// The copy's two contents, when it is one of ours and whole.
std::optional<Kopie> kopieLesen(const QString &pfad)
{
    const HANDLE datei = ::CreateFileW(nativ(pfad).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (datei == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const auto schliessen = qScopeGuard([datei] { ::CloseHandle(datei); });
    LARGE_INTEGER groesse;
    QByteArray bytes;
    if (::GetFileType(datei) != FILE_TYPE_DISK || !::GetFileSizeEx(datei, &groesse) ||
        !allesLesen(datei, bytes, groesse.QuadPart))
        return std::nullopt;
    const qsizetype kopf = qsizetype(std::strlen(sicherungskopf));
    const qsizetype ende = bytes.indexOf('\n', kopf);
    if (!bytes.startsWith(sicherungskopf) || ende < 0)
        return std::nullopt;
    const QList<QByteArray> zahlen = bytes.mid(kopf, ende - kopf).split(' ');
    bool ok1 = false;
    bool ok2 = false;
    const qsizetype alt = zahlen.size() == 2 ? zahlen[0].toLongLong(&ok1) : -1;
    const qsizetype neu = zahlen.size() == 2 ? zahlen[1].toLongLong(&ok2) : -1;
    if (!ok1 || !ok2 || alt < 0 || neu < 0 || bytes.size() != ende + 1 + alt + neu)
        return std::nullopt;
    return Kopie{bytes.mid(ende + 1, alt), bytes.mid(ende + 1 + alt)};
}

} // namespace

QString ordner()
{
    // The local folder, not the roaming one: a copy names a file of this machine.
    const QString lokal = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return lokal.isEmpty() ? QString() : lokal + QStringLiteral("/knuexeln-maker/sicherung");
}

void entfernen(const QString &kopie)
{
    ::DeleteFileW(nativ(kopie).c_str());
}

Ergebnis<void> nachholen(HANDLE datei)
{
    const QString kopie = name(datei);
    const std::optional<Kopie> k = kopie.isEmpty() ? std::nullopt : kopieLesen(kopie);
    if (!k)
        return {};
    const auto unterbrochen = [&kopie](DWORD fehler) {
        return fehlschlag(
            texte::nichtZurueckgeschrieben(ursache(fehler), QDir::toNativeSeparators(kopie)));
    };
    LARGE_INTEGER groesse;
    QByteArray jetzt;
    if (!::GetFileSizeEx(datei, &groesse) || !anDenAnfang(datei) ||
        !allesLesen(datei, jetzt, groesse.QuadPart))
        return unterbrochen(::GetLastError());
    // The new content whole: the save got through but for removing the copy.
    if (jetzt == k->neu) {
        entfernen(kopie);
        return {};
    }
    // The new content's start and the old content's rest, the file at the old size or at the
    // size it was given for the new content, where it reads as zeros beyond the old end.
    const qsizetype laenge = jetzt.size();
    if (laenge != k->alt.size() && laenge != qMax(k->alt.size(), k->neu.size()))
        return {};
    const qsizetype bis = qMin(laenge, k->neu.size());
    const qsizetype anfang =
        std::mismatch(jetzt.cbegin(), jetzt.cbegin() + bis, k->neu.cbegin()).first - jetzt.cbegin();
    const QByteArray alt = k->alt + QByteArray(laenge - k->alt.size(), '\0');
    // Changed by someone else since: theirs to keep; the copy stays where it is.
    if (jetzt.mid(anfang) != alt.mid(anfang))
        return {};
    if (!anDenAnfang(datei) || !allesSchreiben(datei, k->alt) ||
        !laengeSetzen(datei, k->alt.size()) || !::FlushFileBuffers(datei))
        return unterbrochen(::GetLastError());
    entfernen(kopie);
    return {};
}

Ergebnis<void> nachholen(HANDLE datei, const std::wstring &pfad)
{
    const QString kopie = name(datei);
    if (kopie.isEmpty() || ::GetFileAttributesW(nativ(kopie).c_str()) == INVALID_FILE_ATTRIBUTES)
        return {};
    const HANDLE schreiben = ::CreateFileW(pfad.c_str(), GENERIC_READ | GENERIC_WRITE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (schreiben == INVALID_HANDLE_VALUE)
        return {};
    const auto schliessen = qScopeGuard([schreiben] { ::CloseHandle(schreiben); });
    // The same file, not one put at its name since.
    if (name(schreiben) != kopie)
        return {};
    return nachholen(schreiben);
}

Ergebnis<QString> anlegen(HANDLE datei, const QByteArray &alt, const QByteArray &neu)
{
    const QString kopie = name(datei);
    if (kopie.isEmpty())
        return fehlschlag(ordner().isEmpty() ? ursache(ERROR_PATH_NOT_FOUND) : letzteUrsache());
    if (!QDir().mkpath(ordner()))
        return fehlschlag(letzteUrsache());
    altesAufraeumen(ordner());
    const std::wstring temp =
        nativ(ordner() + u'/' + QString::fromUtf8(tempName(QFileInfo(kopie).fileName().toUtf8())));
    const HANDLE neue = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (neue == INVALID_HANDLE_VALUE)
        return fehlschlag(letzteUrsache());
    const QByteArray kopf = sicherungskopf + QByteArray::number(alt.size()) + ' ' +
                            QByteArray::number(neu.size()) + '\n';
    DWORD fehler = ERROR_SUCCESS;
    if (!allesSchreiben(neue, kopf) || !allesSchreiben(neue, alt) || !allesSchreiben(neue, neu) ||
        !::FlushFileBuffers(neue))
        fehler = ::GetLastError();
    ::CloseHandle(neue);
    // A copy left there (its file changed by someone else since) is kept for the user.
    if (fehler == ERROR_SUCCESS &&
        !::MoveFileExW(temp.c_str(), nativ(kopie).c_str(), MOVEFILE_WRITE_THROUGH))
        fehler = ::GetLastError();
    if (fehler != ERROR_SUCCESS) {
        ::DeleteFileW(temp.c_str());
        if (fehler == ERROR_ALREADY_EXISTS || fehler == ERROR_FILE_EXISTS)
            return fehlschlag(texte::fruehereSicherung(QDir::toNativeSeparators(kopie)));
        return fehlschlag(ursache(fehler));
    }
    return kopie;
}

} // namespace sicher::sicherung

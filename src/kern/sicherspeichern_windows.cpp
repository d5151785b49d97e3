#include "kern/sicherspeichern.h"
#include "kern/sicherspeichern_p.h"
#include "kern/sicherspeichern_windows_p.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>

#include <fcntl.h>
#include <io.h>
#include <iterator>
#include <new>
#include <string>
#include <windows.h>

namespace sicher
{

std::wstring nativ(const QString &pfad)
{
    const QString ganz =
        QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(pfad).absoluteFilePath()));
    if (ganz.size() < MAX_PATH)
        return ganz.toStdWString();
    // Taken as it stands, without Windows' own cleaning: hence cleaned above.
    if (ganz.startsWith(u"\\\\"))
        return (QStringLiteral("\\\\?\\UNC\\") + ganz.mid(2)).toStdWString();
    return (QStringLiteral("\\\\?\\") + ganz).toStdWString();
}

namespace
{

// ERROR_DISK_QUOTA_EXCEEDED, which mingw's headers lack.
constexpr DWORD kontingentFehler = 1295;

} // namespace

QString ursache(DWORD fehler)
{
    switch (fehler) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return texte::keinPlatz();
    case kontingentFehler:
        return texte::kontingentErschoepft();
    case ERROR_ACCESS_DENIED:
        return QStringLiteral("Zugriff verweigert: dafür fehlen die Rechte.");
    case ERROR_WRITE_PROTECT:
        return QStringLiteral("Der Datenträger ist schreibgeschützt.");
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return QStringLiteral("Die Datei ist gerade von einem anderen Programm geöffnet.");
    case ERROR_FILE_NOT_FOUND:
        return QStringLiteral("Die Datei gibt es nicht.");
    case ERROR_PATH_NOT_FOUND:
        return QStringLiteral("Den Ordner gibt es nicht.");
    case ERROR_INVALID_NAME:
        return QStringLiteral("Windows erlaubt diesen Namen nicht (etwa wegen eines der "
                              "Zeichen \\ / : * ? \" < > |).");
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
    case ERROR_NOT_READY:
        return texte::einAusgabefehler();
    default:
        return qt_error_string(static_cast<int>(fehler));
    }
}

QString letzteUrsache()
{
    return ursache(::GetLastError());
}

namespace
{

using texte::Art;
using texte::keineDatei;

// Windows opens its devices under these names in every folder, with any extension and with
// blanks before the extension: "NUL.txt" is the null device, not a file.
bool geraetename(const QString &name)
{
    QString stamm = name.section(u'.', 0, 0).toUpper();
    while (stamm.endsWith(u' '))
        stamm.chop(1);
    for (const char *geraet : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        if (stamm == QLatin1String(geraet))
            return true;
    }
    if (stamm.size() != 4 || !(stamm.startsWith(u"COM") || stamm.startsWith(u"LPT")))
        return false;
    const QChar nummer = stamm.at(3);
    return (nummer >= u'0' && nummer <= u'9') || nummer == u'¹' || nummer == u'²' || nummer == u'³';
}

// Where a link at the name leads, as far as it leads anywhere.
QString verweisziel(const std::wstring &pfad)
{
    const HANDLE ziel =
        ::CreateFileW(pfad.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (ziel == INVALID_HANDLE_VALUE)
        return QString();
    wchar_t puffer[32768];
    const DWORD laenge =
        ::GetFinalPathNameByHandleW(ziel, puffer, DWORD(std::size(puffer)), VOLUME_NAME_DOS);
    ::CloseHandle(ziel);
    if (laenge == 0 || laenge >= std::size(puffer))
        return QString();
    QString text = QString::fromWCharArray(puffer, int(laenge));
    if (text.startsWith(u"\\\\?\\UNC\\"))
        return QStringLiteral("\\\\") + text.mid(8);
    if (text.startsWith(u"\\\\?\\"))
        return text.mid(4);
    return text;
}

QString verweisAbgelehnt(const std::wstring &pfad)
{
    const QString ziel = verweisziel(pfad);
    return QStringLiteral("Sie ist ein symbolischer Verweis%1. Dem Verweis wird nicht gefolgt.")
        .arg(ziel.isEmpty() ? QString() : QStringLiteral(" auf \"%1\"").arg(ziel));
}

} // namespace

bool allesSchreiben(HANDLE datei, const QByteArray &bytes)
{
    qsizetype geschrieben = 0;
    while (geschrieben < bytes.size()) {
        const DWORD stueck =
            static_cast<DWORD>(qMin<qsizetype>(bytes.size() - geschrieben, 1 << 20));
        DWORD n = 0;
        if (!::WriteFile(datei, bytes.constData() + geschrieben, stueck, &n, nullptr))
            return false;
        if (n == 0) {
            ::SetLastError(ERROR_DISK_FULL);
            return false;
        }
        geschrieben += n;
    }
    return true;
}

bool allesLesen(HANDLE datei, QByteArray &bytes, qint64 bis)
{
    bytes.clear();
    for (;;) {
        const qint64 rest = bis - bytes.size();
        if (rest <= 0)
            return true;
        const qsizetype alt = bytes.size();
        const DWORD stueck = static_cast<DWORD>(qMin<qint64>(rest, 64 * 1024));
        bytes.resize(alt + stueck);
        DWORD n = 0;
        if (!::ReadFile(datei, bytes.data() + alt, stueck, &n, nullptr)) {
            bytes.resize(alt);
            return ::GetLastError() == ERROR_HANDLE_EOF;
        }
        bytes.resize(alt + n);
        if (n == 0)
            return true;
    }
}

bool anDenAnfang(HANDLE datei, qint64 stelle)
{
    LARGE_INTEGER wohin;
    wohin.QuadPart = stelle;
    return ::SetFilePointerEx(datei, wohin, nullptr, FILE_BEGIN) != 0;
}

bool laengeSetzen(HANDLE datei, qint64 laenge)
{
    return anDenAnfang(datei, laenge) && ::SetEndOfFile(datei) != 0;
}

// A save holds its own temporary file open without sharing, so one that can be opened so is left
// by a save that ended before it was done.
void altesAufraeumen(const QString &ordner)
{
    const std::wstring muster =
        nativ(ordner + QStringLiteral("/.*") + QLatin1String(tempMarke) + u'*');
    WIN32_FIND_DATAW fund;
    const HANDLE suche = ::FindFirstFileExW(muster.c_str(), FindExInfoBasic, &fund,
                                            FindExSearchNameMatch, nullptr, 0);
    if (suche == INVALID_HANDLE_VALUE)
        return;
    do {
        const QString name = QString::fromWCharArray(fund.cFileName);
        // Checked in full: the folder search matches "*" against the short 8.3 names too.
        if (!istTempName(name.toUtf8()) ||
            (fund.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
            continue;
        const HANDLE datei =
            ::CreateFileW(nativ(ordner + u'/' + name).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                          FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (datei != INVALID_HANDLE_VALUE)
            ::CloseHandle(datei);
    } while (::FindNextFileW(suche, &fund));
    ::FindClose(suche);
}

// What the Windows save keeps between its steps.
struct Ersetzung::Zustand {
    ~Zustand()
    {
        if (tempDatei >= 0)
            ::_close(tempDatei);
        if (!temp.empty())
            ::DeleteFileW(temp.c_str());
    }

    Ergebnis<void> anOrtUndStelle(const QByteArray &bytes);

    std::wstring ziel;  // the file's whole path
    std::wstring temp;  // the new content's whole path until it is taken over
    int tempDatei = -1; // held open without sharing, so that no other save takes it for a stale one
    bool fertig = false;
};

Ersetzung::Ersetzung(QString pfad) : m_pfad(std::move(pfad)), m_zustand(std::make_unique<Zustand>())
{
}

Ersetzung::~Ersetzung() = default;

Ergebnis<void> Ersetzung::schreiben(const QByteArray &bytes)
{
    Zustand &z = *m_zustand;
    const QFileInfo info(m_pfad);
    const QString name = info.fileName();
    if (name.isEmpty())
        return fehlschlag(keineDatei(Art::Ordner));
    if (geraetename(name))
        return fehlschlag(keineDatei(Art::Geraet));
    z.ziel = nativ(m_pfad);
    const std::wstring &ziel = z.ziel;

    const DWORD attribute = ::GetFileAttributesW(ziel.c_str());
    const bool vorhanden = attribute != INVALID_FILE_ATTRIBUTES;
    if (!vorhanden && ::GetLastError() != ERROR_FILE_NOT_FOUND)
        return fehlschlag(letzteUrsache());
    if (vorhanden) {
        // A link or junction is never followed: who planted it cannot be told as on Linux.
        if (attribute & FILE_ATTRIBUTE_REPARSE_POINT)
            return fehlschlag(verweisAbgelehnt(ziel));
        if (attribute & FILE_ATTRIBUTE_DIRECTORY)
            return fehlschlag(keineDatei(Art::Ordner));
        const QString nichtBeschreibbar =
            QSaveFile::tr("Existing file %1 is not writable").arg(QDir::toNativeSeparators(m_pfad));
        if (attribute & FILE_ATTRIBUTE_READONLY)
            return fehlschlag(nichtBeschreibbar);
        // Write access to the file itself, asked without changing it.
        const HANDLE probe = ::CreateFileW(
            ziel.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (probe == INVALID_HANDLE_VALUE) {
            if (::GetLastError() == ERROR_ACCESS_DENIED)
                return fehlschlag(nichtBeschreibbar);
            return fehlschlag(letzteUrsache());
        }
        const DWORD typ = ::GetFileType(probe);
        ::CloseHandle(probe);
        if (typ != FILE_TYPE_DISK)
            return fehlschlag(keineDatei(typ == FILE_TYPE_PIPE ? Art::Pipe : Art::Geraet));
    }

    altesAufraeumen(info.absolutePath());
    HANDLE datei = INVALID_HANDLE_VALUE;
    DWORD fehler = ERROR_SUCCESS;
    for (int versuch = 0; datei == INVALID_HANDLE_VALUE && versuch < 100; ++versuch) {
        z.temp = nativ(info.absolutePath() + u'/' + QString::fromUtf8(tempName(name.toUtf8())));
        datei = ::CreateFileW(z.temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        fehler = ::GetLastError();
        if (datei == INVALID_HANDLE_VALUE && fehler != ERROR_FILE_EXISTS &&
            fehler != ERROR_ALREADY_EXISTS)
            break;
    }
    if (datei == INVALID_HANDLE_VALUE) {
        z.temp.clear();
        // The folder takes no new file, but the file itself may be written.
        if (fehler == ERROR_ACCESS_DENIED && vorhanden)
            return z.anOrtUndStelle(bytes);
        return fehlschlag(ursache(fehler));
    }
    if (!allesSchreiben(datei, bytes) || !::FlushFileBuffers(datei)) {
        fehler = ::GetLastError();
        ::CloseHandle(datei);
        return fehlschlag(ursache(fehler));
    }
    // Held open without sharing until it is taken over, so that no other save takes it for a
    // stale one.
    z.tempDatei = ::_open_osfhandle(reinterpret_cast<intptr_t>(datei), _O_BINARY);
    if (z.tempDatei < 0)
        ::CloseHandle(datei);
    // ReplaceFileW keeps the old file's attributes on Windows, not everywhere (Wine, some
    // network shares): the new file carries them itself. It need not bind where they cannot.
    constexpr DWORD behalten = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                               FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (vorhanden && (attribute & behalten) != 0)
        ::SetFileAttributesW(z.temp.c_str(), attribute & behalten);
    return {};
}

Ergebnis<void> Ersetzung::Zustand::anOrtUndStelle(const QByteArray &bytes)
{
    // Opened so that no other in-place save, and no read that would give it its old content
    // back, can open it for writing meanwhile.
    const HANDLE datei =
        ::CreateFileW(ziel.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (datei == INVALID_HANDLE_VALUE)
        return fehlschlag(letzteUrsache());
    const auto schliessen = qScopeGuard([datei] { ::CloseHandle(datei); });
    if (::GetFileType(datei) != FILE_TYPE_DISK)
        return fehlschlag(keineDatei(Art::Geraet));
    // An earlier one cut off is finished first.
    if (auto r = sicherung::nachholen(datei); !r)
        return r;
    LARGE_INTEGER groesse;
    if (!::GetFileSizeEx(datei, &groesse) || !anDenAnfang(datei))
        return fehlschlag(letzteUrsache());
    QByteArray alt;
    Ergebnis<QString> kopie = fehlschlag(QString());
    try {
        if (!allesLesen(datei, alt, groesse.QuadPart))
            return fehlschlag(letzteUrsache());
        kopie = sicherung::anlegen(datei, alt, bytes);
    } catch (const std::bad_alloc &) {
        return fehlschlag(ursache(ERROR_NOT_ENOUGH_MEMORY));
    }
    if (!kopie)
        return fehlschlag(
            kopie.fehler() + texte::anOrtUndStelle() +
            texte::sicherungGescheitert(QDir::toNativeSeparators(sicherung::ordner())));
    const auto ende = [&](DWORD fehler, bool zurueck) {
        if (zurueck)
            sicherung::entfernen(*kopie);
        return fehlschlag(ursache(fehler) + texte::anOrtUndStelle() +
                          (zurueck ? texte::alterInhaltErhalten()
                                   : texte::alterInhaltVerloren() +
                                         texte::liegtIn(QDir::toNativeSeparators(*kopie))));
    };
    // The room for the whole new content first, so that a full disk stops the write before
    // anything of the old content is lost.
    if (bytes.size() > alt.size() && !laengeSetzen(datei, bytes.size())) {
        const DWORD fehler = ::GetLastError();
        return ende(fehler, laengeSetzen(datei, alt.size()));
    }
    if (anDenAnfang(datei) && allesSchreiben(datei, bytes) && laengeSetzen(datei, bytes.size()) &&
        ::FlushFileBuffers(datei)) {
        sicherung::entfernen(*kopie);
        fertig = true;
        return {};
    }
    const DWORD fehler = ::GetLastError();
    const bool zurueck = anDenAnfang(datei) && allesSchreiben(datei, alt) &&
                         laengeSetzen(datei, alt.size()) && ::FlushFileBuffers(datei);
    return ende(fehler, zurueck);
}

Ergebnis<void> Ersetzung::uebernehmen()
{
    Zustand &z = *m_zustand;
    if (z.fertig)
        return {};
    if (z.temp.empty())
        return fehlschlag(ursache(ERROR_FILE_NOT_FOUND));
    const std::wstring &ziel = z.ziel;
    const std::wstring &temp = z.temp;
    if (z.tempDatei >= 0) {
        ::_close(z.tempDatei);
        z.tempDatei = -1;
    }
    // An old file keeps its attributes and permissions (ACL); a new one is moved into place,
    // its new name on the disk before this returns.
    if (::GetFileAttributesW(ziel.c_str()) != INVALID_FILE_ATTRIBUTES) {
        if (!::ReplaceFileW(ziel.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                            nullptr, nullptr)) {
            const DWORD fehler = ::GetLastError();
            // The old file is gone already, the new content not yet at its name.
            if (fehler != ERROR_UNABLE_TO_MOVE_REPLACEMENT ||
                !::MoveFileExW(temp.c_str(), ziel.c_str(), MOVEFILE_WRITE_THROUGH))
                return fehlschlag(ursache(fehler));
        }
    } else if (!::MoveFileExW(temp.c_str(), ziel.c_str(), MOVEFILE_WRITE_THROUGH)) {
        return fehlschlag(letzteUrsache());
    }
    z.temp.clear();
    z.fertig = true;
    return {};
}

Lesedatei::~Lesedatei()
{
    if (m_griff != -1)
        ::CloseHandle(reinterpret_cast<HANDLE>(m_griff));
}

Ergebnis<qint64> Lesedatei::oeffnen(const QString &pfad)
{
    // A device is not even opened: the console would wait for input.
    if (geraetename(QFileInfo(pfad).fileName()))
        return fehlschlag(keineDatei(Art::Geraet));
    const std::wstring name = nativ(pfad);
    const DWORD attribute = ::GetFileAttributesW(name.c_str());
    if (attribute != INVALID_FILE_ATTRIBUTES && (attribute & FILE_ATTRIBUTE_DIRECTORY))
        return fehlschlag(keineDatei(Art::Ordner));
    const HANDLE datei =
        ::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (datei == INVALID_HANDLE_VALUE)
        return fehlschlag(letzteUrsache());
    m_griff = reinterpret_cast<std::intptr_t>(datei);
    const DWORD typ = ::GetFileType(datei);
    if (typ != FILE_TYPE_DISK)
        return fehlschlag(keineDatei(typ == FILE_TYPE_PIPE ? Art::Pipe : Art::Geraet));
    if (auto r = sicherung::nachholen(datei, name); !r)
        return fehlschlag(r.fehler());
    LARGE_INTEGER groesse;
    if (!::GetFileSizeEx(datei, &groesse))
        return fehlschlag(letzteUrsache());
    return qint64(groesse.QuadPart);
}

Ergebnis<QByteArray> Lesedatei::lesen(qint64 bis, qint64)
{
    QByteArray bytes;
    if (!allesLesen(reinterpret_cast<HANDLE>(m_griff), bytes, bis))
        return fehlschlag(letzteUrsache());
    return bytes;
}

} // namespace sicher

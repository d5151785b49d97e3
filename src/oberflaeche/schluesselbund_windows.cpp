#include "oberflaeche/schluesselbund.h"

#include <windows.h>

// After windows.h, whose types it needs.
#include <wincred.h>

namespace schluesselbund
{

namespace
{

// The entry's name in the Credential Manager, under which the user finds it there.
std::wstring ziel(const QString &schluessel)
{
    return (QStringLiteral("knuexeln-maker/") + schluessel).toStdWString();
}

} // namespace

// The Credential Manager is part of every Windows and answers at once.
QString fehlt()
{
    return {};
}

std::optional<QString> lesen(const QString &schluessel)
{
    PCREDENTIALW eintrag = nullptr;
    if (!::CredReadW(ziel(schluessel).c_str(), CRED_TYPE_GENERIC, 0, &eintrag))
        return std::nullopt;
    const QString passwort =
        QString::fromUtf16(reinterpret_cast<const char16_t *>(eintrag->CredentialBlob),
                           qsizetype(eintrag->CredentialBlobSize / sizeof(char16_t)));
    ::CredFree(eintrag);
    return passwort;
}

bool merken(const QString &schluessel, const QString &passwort)
{
    std::wstring name = ziel(schluessel);
    if (passwort.isEmpty())
        return ::CredDeleteW(name.c_str(), CRED_TYPE_GENERIC, 0) ||
               ::GetLastError() == ERROR_NOT_FOUND;
    std::wstring benutzer = schluessel.toStdWString();
    CREDENTIALW eintrag = {};
    eintrag.Type = CRED_TYPE_GENERIC;
    eintrag.TargetName = name.data();
    eintrag.UserName = benutzer.data();
    // Kept on this computer only: the password of a game server does not roam with the profile.
    eintrag.Persist = CRED_PERSIST_LOCAL_MACHINE;
    eintrag.CredentialBlobSize = static_cast<DWORD>(passwort.size() * qsizetype(sizeof(char16_t)));
    eintrag.CredentialBlob = reinterpret_cast<LPBYTE>(const_cast<ushort *>(passwort.utf16()));
    return ::CredWriteW(&eintrag, 0) != 0;
}

} // namespace schluesselbund

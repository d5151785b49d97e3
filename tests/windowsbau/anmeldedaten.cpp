// Writes and finds generic entries of the Credential Manager, for the setup program's test.
// Usage: anmeldedaten schreiben NAME | anmeldedaten gibt NAME   (exit status 0: it is there)
#include <windows.h>

// After windows.h, whose types it needs.
#include <wincred.h>

#include <cwchar>
#include <string>

int wmain(int argc, wchar_t *argv[])
{
    if (argc != 3)
        return 2;
    const std::wstring befehl = argv[1];
    std::wstring name = argv[2];
    if (befehl == L"schreiben") {
        wchar_t geheim[] = L"geheim";
        CREDENTIALW eintrag{};
        eintrag.Type = CRED_TYPE_GENERIC;
        eintrag.TargetName = name.data();
        eintrag.CredentialBlobSize = static_cast<DWORD>(std::wcslen(geheim) * sizeof(wchar_t));
        eintrag.CredentialBlob = reinterpret_cast<LPBYTE>(geheim);
        eintrag.Persist = CRED_PERSIST_LOCAL_MACHINE;
        return ::CredWriteW(&eintrag, 0) ? 0 : 1;
    }
    if (befehl == L"gibt") {
        PCREDENTIALW eintrag = nullptr;
        if (!::CredReadW(name.c_str(), CRED_TYPE_GENERIC, 0, &eintrag))
            return 1;
        ::CredFree(eintrag);
        return 0;
    }
    return 2;
}

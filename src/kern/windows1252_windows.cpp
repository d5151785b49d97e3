#include "kern/windows1252.h"

#include <windows.h>

// Qt for Windows is built without ICU, so its converters know no Windows-1252 by name: here
// Windows' own code page 1252 does the work, which maps every byte as ICU's "windows-1252" does.
namespace windows1252
{

namespace
{

constexpr UINT codepage = 1252;

const wchar_t *breit(const QString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

} // namespace

std::optional<QByteArray> encode(const QString &text)
{
    if (text.isEmpty())
        return QByteArray();
    const int laenge = static_cast<int>(text.size());
    // No best fit ("Ā" as "A"): a character without its own byte is an error.
    BOOL ersetzt = FALSE;
    const int noetig = ::WideCharToMultiByte(codepage, WC_NO_BEST_FIT_CHARS, breit(text), laenge,
                                             nullptr, 0, nullptr, &ersetzt);
    if (noetig <= 0 || ersetzt)
        return std::nullopt;
    QByteArray bytes(noetig, Qt::Uninitialized);
    if (::WideCharToMultiByte(codepage, WC_NO_BEST_FIT_CHARS, breit(text), laenge, bytes.data(),
                              noetig, nullptr, &ersetzt) != noetig ||
        ersetzt)
        return std::nullopt;
    return bytes;
}

QString decode(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    const int laenge = static_cast<int>(bytes.size());
    const int noetig = ::MultiByteToWideChar(codepage, 0, bytes.constData(), laenge, nullptr, 0);
    QString text(noetig, Qt::Uninitialized);
    ::MultiByteToWideChar(codepage, 0, bytes.constData(), laenge,
                          reinterpret_cast<wchar_t *>(text.data()), noetig);
    return text;
}

bool darstellbar(const QString &text)
{
    return encode(text).has_value();
}

} // namespace windows1252

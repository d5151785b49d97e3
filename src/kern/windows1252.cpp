#include "kern/windows1252.h"

#include <array>

namespace windows1252
{

namespace
{

// The code page differs from Latin-1 only in 0x80 to 0x9F. The five bytes it leaves unassigned
// stand for the control characters of their own value, as in the system's converters, so every
// byte reads and writes back unchanged. Our own table, the same on every system: Qt's converter
// for the code page needs ICU, which Qt for Windows lacks.
constexpr std::array<char16_t, 32> obereSteuerzeichen = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::optional<char> byteFuer(char16_t zeichen)
{
    if (zeichen < 0x80 || (zeichen >= 0xA0 && zeichen <= 0xFF))
        return static_cast<char>(zeichen);
    for (std::size_t i = 0; i < obereSteuerzeichen.size(); ++i) {
        if (obereSteuerzeichen[i] == zeichen)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> encode(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // A surrogate, paired or not, is beyond the code page like every character outside the BMP.
    for (const QChar zeichen : text) {
        const std::optional<char> byte = byteFuer(zeichen.unicode());
        if (!byte)
            return std::nullopt;
        bytes += *byte;
    }
    return bytes;
}

QString decode(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto wert = static_cast<unsigned char>(byte);
        text += wert >= 0x80 && wert < 0xA0 ? QChar(obereSteuerzeichen[wert - 0x80u])
                                            : QChar(char16_t{wert});
    }
    return text;
}

bool darstellbar(const QString &text)
{
    return encode(text).has_value();
}

} // namespace windows1252

/*
 * Converts between QString and Windows-1252 bytes through Qt's converters, which are looked up by
 * name.
 */
#include "kern/windows1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace windows1252
{

static const char codecName[] = "windows-1252";

std::optional<QByteArray> encode(const QString &text)
{
    QStringEncoder encoder(codecName, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    // An encoder is invalid when Qt does not know the name; that gives nothing, just like a
    // character without a byte.
    if (!encoder.isValid() || encoder.hasError())
        return std::nullopt;
    return bytes;
}

QString decode(const QByteArray &bytes)
{
    QStringDecoder decoder(codecName, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

bool darstellbar(const QString &text)
{
    return encode(text).has_value();
}

} // namespace windows1252

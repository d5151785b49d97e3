#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Everything the program writes is Windows-1252, one byte per character.
namespace windows1252
{
// The bytes of text, or nothing when a character has no place in the code page.
std::optional<QByteArray> encode(const QString &text);
// Every byte has a character, so decoding cannot fail.
QString decode(const QByteArray &bytes);
// Whether every character of text can be written.
bool darstellbar(const QString &text);
} // namespace windows1252

#pragma once

#include <QByteArrayView>
#include <QString>

// The game reads the script's bytes as UTF-8, while the operator types Windows-1252 characters.
namespace simulator
{

// The bytes as the game shows them: every byte that starts no valid UTF-8 sequence becomes
// U+FFFD, so a lone "ü" (FC) reads "\uFFFD" and the pair "Ã¼" (C3 BC) reads "ü".
QString alsUtf8(QByteArrayView bytes);

// One typed setting, read both ways.
struct Lesart {
    QString imSpiel;  // what the game shows
    QString gemeint;  // what the operator means: "Ã¼" is "ü", a lone "ü" stays "ü"
    QString unlesbar; // the typed characters the game shows as U+FFFD, in text order
};
Lesart lesart(const QString &text);

} // namespace simulator

#include "simulator/zeichen.h"

#include "kern/windows1252.h"

#include <QList>
#include <QStringDecoder>

namespace simulator
{

namespace
{

// A byte-order mark is text like any other here: the game does not skip it either.
QStringDecoder utf8()
{
    return QStringDecoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless |
                                                    QStringConverter::Flag::ConvertInitialBom);
}

// The one character that the typed characters text[i], text[i+1] … encode as a UTF-8 sequence,
// and how many typed characters that takes; nothing when text[i] starts no valid sequence.
std::optional<std::pair<QString, qsizetype>> sequenz(const QString &text, qsizetype i)
{
    for (qsizetype laenge = 2; laenge <= 4 && i + laenge <= text.size(); ++laenge) {
        const std::optional<QByteArray> bytes = windows1252::encode(text.mid(i, laenge));
        if (!bytes)
            return std::nullopt;
        QStringDecoder decoder = utf8();
        const QString zeichen = decoder.decode(*bytes);
        if (!decoder.hasError() && zeichen.toUcs4().size() == 1)
            return std::pair{zeichen, laenge};
    }
    return std::nullopt;
}

} // namespace

QString alsUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder = utf8();
    return decoder.decode(bytes);
}

Lesart lesart(const QString &text)
{
    Lesart l;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c.unicode() < 0x80 || !windows1252::darstellbar(QString(c))) {
            // ASCII reads the same; a character the code page lacks never reaches the file.
            l.imSpiel += c;
            l.gemeint += c;
            ++i;
        } else if (const auto s = sequenz(text, i)) {
            l.imSpiel += s->first;
            l.gemeint += s->first;
            i += s->second;
        } else {
            l.imSpiel += QChar(QChar::ReplacementCharacter);
            l.gemeint += c;
            l.unlesbar += c;
            ++i;
        }
    }
    return l;
}

} // namespace simulator

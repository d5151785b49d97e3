#pragma once

#include <QByteArray>
#include <QTest>

// What a crash during a save in place leaves, the same on both systems: the copy (the old
// content, then the new one) and the file somewhere between the two.
namespace abgebrochen
{

// The copy of the old content as the save lays it down.
inline QByteArray kopie(const QByteArray &vorher, const QByteArray &nachher)
{
    return "knuexeln-maker sicherung 1\n" + QByteArray::number(vorher.size()) + ' ' +
           QByteArray::number(nachher.size()) + '\n' + vorher + nachher;
}

// The rows: the old and the new content, what lies in the file, what the next read gives, and
// whether the copy stays. alt is to be longer than neu.
inline void zeilen(const QByteArray &alt, const QByteArray &neu)
{
    // The save takes the room for the new content first (the file at the larger of both sizes,
    // zeros beyond the old end), writes the new content from the start, then cuts the file to
    // its size.
    QTest::addColumn<QByteArray>("vorher");
    QTest::addColumn<QByteArray>("nachher");
    QTest::addColumn<QByteArray>("liegt");
    QTest::addColumn<QByteArray>("gelesen");
    QTest::addColumn<bool>("kopieBleibt");

    const auto nullen = [](qsizetype n) { return QByteArray(n, '\0'); };
    const qsizetype mehr = alt.size() - neu.size();
    QTest::newRow("kürzer, halb geschrieben")
        << alt << neu << neu.left(3) + alt.mid(3) << alt << false;
    QTest::newRow("kürzer, geschrieben, nicht gekürzt")
        << alt << neu << neu + alt.mid(neu.size()) << alt << false;
    QTest::newRow("kürzer, fertig") << alt << neu << neu << neu << false;
    QTest::newRow("länger, Platz genommen") << neu << alt << neu + nullen(mehr) << neu << false;
    QTest::newRow("länger, halb geschrieben")
        << neu << alt << alt.left(3) + neu.mid(3) + nullen(mehr) << neu << false;
    QTest::newRow("länger, über das alte Ende")
        << neu << alt << alt.left(20) + nullen(alt.size() - 20) << neu << false;
    QTest::newRow("länger, fertig") << neu << alt << alt << alt << false;
    const QByteArray vorher = QByteArrayLiteral("gleich lang, alt!\r\n");
    const QByteArray nachher = QByteArrayLiteral("gleich lang, neu!\r\n");
    QTest::newRow("gleich lang, halb geschrieben")
        << vorher << nachher << nachher.left(15) + vorher.mid(15) << vorher << false;
    QTest::newRow("gleich lang, fertig") << vorher << nachher << nachher << nachher << false;
    // Changed by someone else since: the file stays theirs, the copy the user's.
    const QByteArray fremd(alt.size(), 'x');
    QTest::newRow("von anderen geändert") << alt << neu << fremd << fremd << true;
}

} // namespace abgebrochen

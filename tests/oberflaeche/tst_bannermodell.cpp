#include "oberflaeche/bannermodell.h"

#include <QTest>
#include <optional>

namespace
{

// Runs n ticks; each time the slide down arrives, pruefung runs as the check.
void ticks(Bannermodell &banner, int n, const std::function<void()> &pruefung)
{
    for (int i = 0; i < n; ++i)
        banner.tick(pruefung);
}

} // namespace

class TestBannermodell : public QObject
{
    Q_OBJECT

private slots:
    void startZustand();
    void ruhendTutNichts();
    void herunterIn51Ticks();
    void hochIn51Ticks();
    void ersterSchrittHochImSelbenTick();
    void aktivierungBeimHerunterfahren();
    void aktivierungBeimHochfahren_data();
    void aktivierungBeimHochfahren();
    void untenGebliebenRutschtTiefer();
};

void TestBannermodell::startZustand()
{
    const Bannermodell banner;
    QCOMPARE(banner.top, -315.0f);
    QCOMPARE(banner.bannerstatus, Bannermodell::Bannerstatus::Ruht);
    // The timer runs from creation; its ticks do nothing until the first activation.
    QVERIFY(banner.timerAn);
}

void TestBannermodell::ruhendTutNichts()
{
    Bannermodell banner;
    int pruefungen = 0;
    ticks(banner, 100, [&] { ++pruefungen; });
    QCOMPARE(banner.top, -315.0f);
    QCOMPARE(banner.bannerstatus, Bannermodell::Bannerstatus::Ruht);
    QCOMPARE(pruefungen, 0);
}

void TestBannermodell::herunterIn51Ticks()
{
    Bannermodell banner;
    int pruefungen = 0;
    bool timerBeiPruefung = true;
    std::optional<Bannermodell::Bannerstatus> statusBeiPruefung;
    const auto pruefung = [&] {
        ++pruefungen;
        timerBeiPruefung = banner.timerAn;
        statusBeiPruefung = banner.bannerstatus;
    };

    banner.aktivieren();
    QCOMPARE(banner.bannerstatus, Bannermodell::Bannerstatus::Herunter);
    QVERIFY(banner.timerAn);

    ticks(banner, 50, pruefung);
    QCOMPARE(banner.top, -65.0f);
    QCOMPARE(banner.bannerstatus, Bannermodell::Bannerstatus::Herunter);
    QCOMPARE(pruefungen, 0);

    ticks(banner, 1, pruefung);
    QCOMPARE(banner.top, -60.0f);
    QCOMPARE(banner.bannerstatus, Bannermodell::Bannerstatus::Ruht);
    QVERIFY(!banner.timerAn);
    QCOMPARE(pruefungen, 1);
    // The timer is off and the state idle before the check runs, so no tick starts a second one.
    QVERIFY(!timerBeiPruefung);
    QCOMPARE(statusBeiPruefung, Bannermodell::Bannerstatus::Ruht);

    // A check that keeps the banner leaves it where it is.
    ticks(banner, 20, pruefung);
    QCOMPARE(banner.top, -60.0f);
    QCOMPARE(pruefungen, 1);
}

void TestBannermodell::hochIn51Ticks()
{
    Bannermodell banner;
    banner.top = -60.0f;
    banner.hochfahren();
    QCOMPARE(banner.bannerstatus, Bannermodell::Bannerstatus::Hinauf);
    QVERIFY(banner.timerAn);

    int pruefungen = 0;
    ticks(banner, 50, [&] { ++pruefungen; });
    QCOMPARE(banner.top, -310.0f);
    QCOMPARE(banner.bannerstatus, Bannermodell::Bannerstatus::Hinauf);
    QVERIFY(banner.timerAn);

    ticks(banner, 1, [&] { ++pruefungen; });
    QCOMPARE(banner.top, -315.0f);
    QCOMPARE(banner.bannerstatus, Bannermodell::Bannerstatus::Ruht);
    QVERIFY(!banner.timerAn);

    ticks(banner, 20, [&] { ++pruefungen; });
    QCOMPARE(banner.top, -315.0f);
    QCOMPARE(pruefungen, 0);
}

void TestBannermodell::ersterSchrittHochImSelbenTick()
{
    Bannermodell banner;
    int pruefungen = 0;
    const auto keinUpdate = [&] {
        ++pruefungen;
        banner.hochfahren();
    };
    banner.aktivieren();
    ticks(banner, 51, keinUpdate);
    // The tick that ran the check already moved the banner 5 up again.
    QCOMPARE(pruefungen, 1);
    QCOMPARE(banner.top, -65.0f);
    QCOMPARE(banner.bannerstatus, Bannermodell::Bannerstatus::Hinauf);
    QVERIFY(banner.timerAn);

    // So the way up from -60 takes 51 ticks counting that one.
    ticks(banner, 49, keinUpdate);
    QCOMPARE(banner.top, -310.0f);
    QCOMPARE(banner.bannerstatus, Bannermodell::Bannerstatus::Hinauf);
    ticks(banner, 1, keinUpdate);
    QCOMPARE(banner.top, -315.0f);
    QCOMPARE(banner.bannerstatus, Bannermodell::Bannerstatus::Ruht);
    QVERIFY(!banner.timerAn);
    QCOMPARE(pruefungen, 1);
}

void TestBannermodell::aktivierungBeimHerunterfahren()
{
    Bannermodell banner;
    int pruefungen = 0;
    banner.aktivieren();
    ticks(banner, 20, [&] { ++pruefungen; });
    QCOMPARE(banner.top, -215.0f);

    banner.aktivieren();
    QCOMPARE(banner.top, -215.0f);
    QCOMPARE(banner.bannerstatus, Bannermodell::Bannerstatus::Herunter);
    ticks(banner, 30, [&] { ++pruefungen; });
    QCOMPARE(banner.top, -65.0f);
    QCOMPARE(pruefungen, 0);
    ticks(banner, 1, [&] { ++pruefungen; });
    QCOMPARE(banner.top, -60.0f);
    QCOMPARE(pruefungen, 1);
}

void TestBannermodell::aktivierungBeimHochfahren_data()
{
    QTest::addColumn<int>("ticksHoch");
    QTest::addColumn<float>("topBeiAktivierung");

    // Counting the first move up, made in the tick of the check.
    QTest::newRow("nach dem ersten Schritt") << 0 << -65.0f;
    QTest::newRow("auf halbem Weg") << 24 << -185.0f;
    QTest::newRow("einen Schritt vor oben") << 49 << -310.0f;
}

void TestBannermodell::aktivierungBeimHochfahren()
{
    QFETCH(int, ticksHoch);
    QFETCH(float, topBeiAktivierung);

    Bannermodell banner;
    int pruefungen = 0;
    const auto keinUpdate = [&] {
        ++pruefungen;
        banner.hochfahren();
    };
    banner.aktivieren();
    ticks(banner, 51 + ticksHoch, keinUpdate);
    QCOMPARE(banner.bannerstatus, Bannermodell::Bannerstatus::Hinauf);
    QCOMPARE(banner.top, topBeiAktivierung);

    // The activation turns the banner round: it comes down again from where it is and checks
    // once more when it arrives.
    banner.aktivieren();
    QCOMPARE(banner.bannerstatus, Bannermodell::Bannerstatus::Herunter);
    QVERIFY(banner.timerAn);
    const int bisUnten = static_cast<int>((-60.0f - topBeiAktivierung) / 5.0f);
    ticks(banner, bisUnten - 1, keinUpdate);
    QCOMPARE(banner.top, -65.0f);
    QCOMPARE(banner.bannerstatus, Bannermodell::Bannerstatus::Herunter);
    QCOMPARE(pruefungen, 1);
    ticks(banner, 1, keinUpdate);
    QCOMPARE(pruefungen, 2);
    QCOMPARE(banner.top, -65.0f);
    QCOMPARE(banner.bannerstatus, Bannermodell::Bannerstatus::Hinauf);
}

void TestBannermodell::untenGebliebenRutschtTiefer()
{
    Bannermodell banner;
    int pruefungen = 0;
    const auto bleibtUnten = [&] { ++pruefungen; };
    banner.aktivieren();
    ticks(banner, 51, bleibtUnten);
    QCOMPARE(banner.top, -60.0f);
    QCOMPARE(pruefungen, 1);

    // Already at -60, the first tick of the next slide down ends it at once: 5 lower each time.
    banner.aktivieren();
    ticks(banner, 1, bleibtUnten);
    QCOMPARE(banner.top, -55.0f);
    QCOMPARE(banner.bannerstatus, Bannermodell::Bannerstatus::Ruht);
    QVERIFY(!banner.timerAn);
    QCOMPARE(pruefungen, 2);

    banner.aktivieren();
    ticks(banner, 10, bleibtUnten);
    QCOMPARE(banner.top, -50.0f);
    QCOMPARE(pruefungen, 3);
}

QTEST_MAIN(TestBannermodell)
#include "tst_bannermodell.moc"

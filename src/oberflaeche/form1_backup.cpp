#include "generator/ausskript.h"
#include "kern/backup.h"
#include "oberflaeche/ablagefeld.h"
#include "oberflaeche/eingabefeld.h"
#include "oberflaeche/farben.h"
#include "oberflaeche/form1.h"
#include "oberflaeche/optionsliste.h"
#include "oberflaeche/plattform.h"

#include <QApplication>
#include <QScopeGuard>

void Form1::Command2_Click()
{
    emit backupGewuenscht();
}

void Form1::Label19_Drop(const QStringList &pfade)
{
    if (pfade.isEmpty())
        return;
    const QString pfad = pfade.first();

    if (!backup::istBackupDatei(pfad)) {
        m_ui.Label19->setFarbe(farben::rot);
        fehlermeldung(m_plattform.dialoge, this,
                      QStringLiteral("Diese Datei ist keine *.wbu* Datei und kann desshalb nicht "
                                     "geladen werden."));
        m_ui.Label19->setFarbe(farben::weiss);
        return;
    }

    if (ladenBestaetigt())
        backupeinlesen(pfad);
}

bool Form1::ladenBestaetigt()
{
    m_ui.Label19->setFarbe(farben::gruen);
    const Dialoge::Antwort antwort = m_plattform.dialoge.meldung(
        this, Dialoge::Symbol::Frage, QStringLiteral("Frage:"),
        QStringLiteral("Soll diese Backup Datei wirklich geladen werden?\nDas aktuelle Formular "
                       "kann nicht wiederhergestellt werden."),
        Dialoge::Knoepfe::JaNein);
    m_ui.Label19->setFarbe(farben::weiss);
    return antwort == Dialoge::Antwort::Ja;
}

void Form1::Label19_DblClick()
{
    const std::optional<QString> datei = m_plattform.dialoge.dateiWaehlen(
        this, QStringLiteral("Backup Datei laden"),
        QStringLiteral("Backup Dateien (*.wbu);;Knüxeln-Skript (es_knuexeln.txt)"));
    if (!datei)
        return;
    // A backup takes the drop's way; anything else picked here is read as a script, which
    // refuses what it is not.
    if (backup::istBackupDatei(*datei))
        Label19_Drop({*datei});
    else
        skriptdateiLaden(*datei);
}

void Form1::skriptdateiLaden(const QString &pfad)
{
    if (ladenBestaetigt())
        skriptAnwenden(ausSkriptdatei(pfad));
}

bool Form1::skriptLaden(const QByteArray &bytes)
{
    return skriptAnwenden(ausSkript(bytes));
}

bool Form1::skriptAnwenden(const Ergebnis<Einstellungen> &gelesen)
{
    if (!gelesen) {
        fehlermeldung(m_plattform.dialoge, this, gelesen.fehler());
        return false;
    }
    anwenden(backup::aenderungenFuer(*gelesen));
    return true;
}

void Form1::backupeinlesen(const QString &pfad)
{
    // The whole file is read before anything changes, so an unreadable one changes nothing.
    const Ergebnis<QList<backup::Aenderung>> gelesen = backup::dateiLesen(pfad);
    if (!gelesen) {
        fehlermeldung(m_plattform.dialoge, this, gelesen.fehler());
        return;
    }
    anwenden(*gelesen);
}

void Form1::anwenden(const QList<backup::Aenderung> &aenderungen)
{
    // The user's input to this window waits until the list is rebuilt; a close asked for
    // meanwhile stops the load at once.
    m_ladevorgang = true;
    qApp->installEventFilter(this);
    for (const backup::Aenderung &aenderung : aenderungen) {
        if (m_schliessenWartet)
            break;
        switch (aenderung.feld) {
        case backup::Aenderung::Feld::Befehl:
            m_ui.Text2->setText(aenderung.text);
            break;
        case backup::Aenderung::Feld::WerbeText:
            m_ui.Text3->setText(aenderung.text);
            break;
        case backup::Aenderung::Feld::WerbeRunden:
            m_ui.Text1->setText(aenderung.text);
            break;
        case backup::Aenderung::Feld::AnzeigeModus:
            m_ui.Text7->setText(aenderung.text);
            break;
        case backup::Aenderung::Feld::Aktionen:
            listeNeuAufbauen(aenderung.aktionen);
            break;
        }
    }
    qApp->removeEventFilter(this);
    m_ladevorgang = false;
    if (m_schliessenWartet) {
        m_schliessenWartet = false;
        close();
    }
}

void Form1::listeNeuAufbauen(const QList<qint16> &aktionen)
{
    // Pending events run before the list changes, after the rows beyond the first are gone and
    // after each batch of new rows, not after every row: each round costs more the more rows
    // there are.
    constexpr qsizetype stapel = 8192;
    QCoreApplication::processEvents();
    if (m_schliessenWartet)
        return;
    m_ui.Frame4->entfernenBis(1);
    QCoreApplication::processEvents();
    if (aktionen.isEmpty() || m_schliessenWartet)
        return;
    m_ui.Frame4->umbauBeginnen();
    const auto umbauEnde = qScopeGuard([this] { m_ui.Frame4->umbauBeenden(); });
    m_ui.Frame4->setAktion(1, aktionen.first());
    for (qsizetype ab = 1; ab < aktionen.size() && !m_schliessenWartet; ab += stapel) {
        m_ui.Frame4->anfuegen(aktionen.mid(ab, stapel));
        QCoreApplication::processEvents();
    }
}

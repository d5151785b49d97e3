#include "oberflaeche/form2.h"

#include "generator/skripterstellen.h"
#include "kern/sicherspeichern.h"
#include "kern/skriptdatei.h"
#include "oberflaeche/chatbild.h"
#include "oberflaeche/farben.h"
#include "oberflaeche/fenster.h"
#include "oberflaeche/klickfeld.h"
#include "oberflaeche/plattform.h"
#include "oberflaeche/twips.h"
#include "simulator/hinweise.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>

Form2::Form2(Plattform &plattform) : m_plattform(plattform)
{
    fenster::einrichten(this, fenster::titel(), twSize(12060, 9345), Qt::Tool);
    fenster::hintergrund(this, farben::grau);

    Text1 = fenster::benannt(QStringLiteral("Text1"), new QPlainTextEdit(this));
    Text1->setGeometry(twRect(120, 120, 11805, 8520));
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    const QFont knopf = schrift(QStringLiteral("Arial"), 11.25);
    Command1 = fenster::benannt(QStringLiteral("Command1"),
                                new QPushButton(QStringLiteral("Zurück"), this));
    Command1->setGeometry(twRect(6480, 8760, 2655, 435));
    Command1->setFont(knopf);
    Command2 = fenster::benannt(QStringLiteral("Command2"),
                                new QPushButton(QStringLiteral("Knüxeln speichern"), this));
    Command2->setGeometry(twRect(9240, 8760, 2655, 435));
    Command2->setFont(knopf);
    // The free place left of "Zurück".
    probewurf = fenster::benannt(QStringLiteral("probewurf"),
                                 new QPushButton(QStringLiteral("Probewurf…"), this));
    probewurf->setGeometry(twRect(120, 8760, 2655, 435));
    probewurf->setFont(knopf);
    hochladen = fenster::benannt(QStringLiteral("hochladen"),
                                 new QPushButton(QStringLiteral("Hochladen…"), this));
    hochladen->setGeometry(twRect(2880, 8760, 1680, 435));
    hochladen->setFont(knopf);
    hinweiszeile = fenster::benannt(QStringLiteral("hinweiszeile"), new Klickfeld(QString(), this));
    hinweiszeile->setGeometry(twRect(4620, 8760, 1740, 435));
    hinweiszeile->setWordWrap(true);
    hinweiszeile->setFont(
        zeichenfest(schrift(QStringLiteral("Arial"), 9.75, false, true), chatzeichen()));
    hinweiszeile->setStyleSheet(farben::textfarbe(farben::hinweisRot));
    hinweiszeile->setAccessibleDescription(
        QStringLiteral("Einstellungen, die der Server anders liest, als sie eingegeben sind"));
    hinweiszeile->hide();
    connect(probewurf, &QPushButton::clicked, this,
            [this] { emit probewurfGewuenscht(m_einstellungen); });
    connect(hochladen, &QPushButton::clicked, this, [this] { emit hochladenGewuenscht(m_skript); });
    connect(hinweiszeile, &Klickfeld::clicked, this, &Form2::hinweiseZeigen);
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form2::skriptspeichern);

    fenster::zentrieren(this);
}

void Form2::setSkript(const QString &skript)
{
    m_skript = skript;
    Text1->clear();
    Text1->setPlainText(skript);
}

void Form2::setEinstellungen(const Einstellungen &einstellungen)
{
    m_einstellungen = einstellungen;
    m_hinweise = simulator::hinweise(einstellungen, skriptbytes);
    hinweiszeile->setText(
        m_hinweise.size() == 1
            ? QStringLiteral("1 Hinweis vor dem Hochladen…")
            : QStringLiteral("%1 Hinweise vor dem Hochladen…").arg(m_hinweise.size()));
    hinweiszeile->setVisible(!m_hinweise.isEmpty());
}

void Form2::hinweiseZeigen()
{
    m_plattform.dialoge.meldung(this, Dialoge::Symbol::Information, QStringLiteral("Hinweise:"),
                                m_hinweise.join(QLatin1Char('\n')), Dialoge::Knoepfe::Ok);
}

void Form2::Command1_Click()
{
    emit zurueck();
}

void Form2::skriptspeichern()
{
    const std::optional<QString> ordner = m_plattform.dialoge.ordnerWaehlen(
        this, QStringLiteral("Wähle den Ordner aus, indem die 'es_knuexeln.txt' erstellt werden "
                             "soll..."));
    if (!ordner)
        return;

    const QString pfad = QDir(*ordner).filePath(skriptdateiname());
    // The old file is replaced only once the new one is complete, so a failure leaves it intact.
    const Ergebnis<QByteArray> bytes = skripttextbytes(m_skript);
    const Ergebnis<void> ergebnis =
        bytes ? sicher::speichern(pfad, *bytes) : Ergebnis<void>(fehlschlag(bytes.fehler()));
    if (!ergebnis) {
        fehlermeldung(m_plattform.dialoge, this, sicher::fehlertext(pfad, ergebnis.fehler()));
        return;
    }

    emit gespeichert();
    QCoreApplication::processEvents();
}

void Form2::closeEvent(QCloseEvent *event)
{
    // A window manager's close acts as "Zurück", so the program never runs on without a window.
    event->ignore();
    Command1_Click();
}

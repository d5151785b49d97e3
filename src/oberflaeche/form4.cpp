/*
 * Shows the settings as read-only copies and writes them to a backup file in a folder the user
 * picks. The constructor builds the widgets and leaves the copies empty; aktualisieren() fills
 * them through the m_quelle callback, so it has to run before the dialog is shown.
 * backupschreiben() then builds the file from what the widgets hold, not from the settings, which
 * makes the fields and the tooltip of Text5 the data of the backup. A successful save, "Zurück"
 * and a close by the window manager end alike in the signal zurueck(); hiding the dialog is left
 * to whoever receives it.
 */
#include "oberflaeche/form4.h"

#include "kern/aktionskatalog.h"
#include "kern/backup.h"
#include "kern/sicherspeichern.h"
#include "oberflaeche/fenster.h"
#include "oberflaeche/plattform.h"
#include "oberflaeche/rahmen.h"
#include "oberflaeche/twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

namespace
{

QLabel *beschriftung(const QString &text, QWidget *parent, const QRect &rect, double punkte)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(rect);
    label->setFont(schrift(QStringLiteral("Arial"), punkte));
    fenster::hintergrund(label, Qt::white);
    return label;
}

// A read-only copy of a setting. Where the text is wider than the field, the field ends in "…"
// while it has no focus, and the whole text shows on hover.
class Kopiefeld : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    // The base class paints the field first, then the mark goes over its right end. With focus the
    // mark stays away, since it would cover text the user moves the cursor to.
    void paintEvent(QPaintEvent *event) override
    {
        QLineEdit::paintEvent(event);
        if (!abgeschnitten() || hasFocus())
            return;
        QPainter maler(this);
        const QString auslassung = QStringLiteral("…");
        // Four pixels more than the mark itself: a mark 10 pixels wide gets a strip of 14, and
        // centring leaves 2 on either side.
        const int breite = fontMetrics().horizontalAdvance(auslassung) + 4;
        const QRect ende(width() - breite, 0, breite, height());
        // Wipes out the letters under the strip; without it the mark would be drawn on top of
        // them.
        maler.fillRect(ende, palette().color(QPalette::Base));
        maler.setPen(palette().color(QPalette::Text));
        maler.drawText(ende, Qt::AlignCenter, auslassung);
    }

    // Cut text answers the tooltip request itself with the current text, so no tooltip has to be
    // kept in step with setText(). Other events, and text that fits, go to the base class.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip && abgeschnitten()) {
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
            return true;
        }
        return QLineEdit::event(event);
    }

private:
    // Compares the text's width with the room the style leaves inside the field, less 4 pixels:
    // with 200 pixels of room, text counts as cut from 197 on. Computed at each call, so it
    // follows changes of text, font and size.
    bool abgeschnitten() const
    {
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QRect feld = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
        return fontMetrics().horizontalAdvance(text()) > feld.width() - 4;
    }
};

// The label must have its text already, because the field takes its accessible name from it.
QLineEdit *kopie(QLabel *label, QWidget *parent, const QRect &rect)
{
    auto *edit = new Kopiefeld(parent);
    edit->setGeometry(rect);
    edit->setFont(schrift(QStringLiteral("Arial"), 9.75));
    edit->setFrame(false);
    edit->setReadOnly(true);
    edit->setAccessibleName(label->text());
    label->setBuddy(edit);
    return edit;
}

} // namespace

Form4::Form4(Plattform &plattform, std::function<Einstellungen()> quelle)
    : m_plattform(plattform), m_quelle(std::move(quelle))
{
    fenster::einrichten(this, QStringLiteral("Als Backup speichern..."), twSize(6885, 4005),
                        Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);

    // Made before the labels and fields, which are its children and are placed in its coordinates.
    Frame1 =
        fenster::benannt(QStringLiteral("Frame1"),
                         new Rahmen(QStringLiteral("Informationen zum Backup"),
                                    schrift(QStringLiteral("Tahoma"), 14.25, false, true), this));
    Frame1->setGeometry(twRect(120, 120, 6645, 3195));

    Label1 = fenster::benannt(
        QStringLiteral("Label1"),
        beschriftung(QStringLiteral("Name:"), Frame1, twRect(120, 480, 1875, 375), 15.75));
    Text6 = fenster::benannt(QStringLiteral("Text6"), new QLineEdit(Frame1));
    Text6->setGeometry(twRect(2040, 480, 4455, 375));
    Text6->setFont(schrift(QStringLiteral("Arial"), 15.75));
    Text6->setFrame(false);
    Text6->setAccessibleName(Label1->text());
    Label1->setBuddy(Text6);
    // Named once per run; what the user types into it stays until the program ends.
    Text6->setText(QStringLiteral("Knüxeln Backup (") +
                   QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")) +
                   QStringLiteral(")"));

    // The four copied settings, one row each: caption left, read-only copy right.
    struct Zeile {
        // References to the member pointers: assigning through z.label in the loop sets Label2
        // itself. The const on Zeile does not stop that, as it does not reach through a reference.
        QLabel *&label;
        const char *labelName;
        QLineEdit *&feld;
        const char *feldName;
        QString text;
    };
    const Zeile zeilen[] = {
        {Label2, "Label2", Text1, "Text1", QStringLiteral("Würfelbefehl:")},
        {Label3, "Label3", Text2, "Text2", QStringLiteral("Werbetext:")},
        {Label4, "Label4", Text3, "Text3", QStringLiteral("Werberunden:")},
        {Label5, "Label5", Text4, "Text4", QStringLiteral("Anzeigemodus:")},
    };
    int oben = 900;
    // The rows start at 900, 1200, 1500 and 1800; the "Aktionen:" row below is placed at 2100 by
    // hand to carry on that step. A further row here means moving it and Text5.
    for (const Zeile &z : zeilen) {
        z.label =
            fenster::benannt(QString::fromLatin1(z.labelName),
                             beschriftung(z.text, Frame1, twRect(120, oben, 1875, 255), 11.25));
        z.feld = fenster::benannt(QString::fromLatin1(z.feldName),
                                  kopie(z.label, Frame1, twRect(2040, oben, 4455, 255)));
        oben += 300;
    }
    Label6 = fenster::benannt(
        QStringLiteral("Label6"),
        beschriftung(QStringLiteral("Aktionen:"), Frame1, twRect(120, 2100, 1875, 255), 11.25));
    Text5 = fenster::benannt(QStringLiteral("Text5"), new QPlainTextEdit(Frame1));
    Text5->setGeometry(twRect(2040, 2100, 4455, 975));
    Text5->setFont(schrift(QStringLiteral("Arial"), 9.75));
    Text5->setFrameShape(QFrame::NoFrame);
    Text5->setReadOnly(true);
    // One action per line stays one line on screen; a long name scrolls sideways instead of
    // breaking.
    Text5->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text5->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text5->setAccessibleName(Label6->text());
    Label6->setBuddy(Text5);

    Command2 = fenster::benannt(QStringLiteral("Command2"),
                                new QPushButton(QStringLiteral("Zurück"), this));
    Command2->setGeometry(twRect(2100, 3480, 2295, 375));
    Command1 = fenster::benannt(QStringLiteral("Command1"),
                                new QPushButton(QStringLiteral("Backup speichern"), this));
    Command1->setGeometry(twRect(4440, 3480, 2295, 375));
    Command1->setDefault(true);
    connect(Command2, &QPushButton::clicked, this, &Form4::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &Form4::backupschreiben);

    fenster::zentrieren(this);
}

// Asks m_quelle twice: first for the four texts, then, after the pending events, for the actions.
// The file name in Text6 is selected but not reset, so typing replaces it while a name from an
// earlier showing is kept.
void Form4::aktualisieren()
{
    Text6->selectAll();
    Text6->setFocus();

    const Einstellungen felder = m_quelle();
    Text1->setText(felder.Befehl);
    Text2->setText(felder.WerbeText);
    Text3->setText(felder.WerbeRunden);
    Text4->setText(felder.AnzeigeModus);
    // Long copies show from their start.
    for (QLineEdit *kopie : {Text1, Text2, Text3, Text4})
        kopie->setCursorPosition(0);

    // List and action code are emptied together before events run, so those of an earlier showing
    // are not on screen or in the tooltip meanwhile.
    Text5->clear();
    Text5->setToolTip(QString());

    // Queued events run inside this call, so whatever they reach meets a dialog whose Text5 is
    // still empty.
    QCoreApplication::processEvents();

    // The options as they are after the pending events ran.
    const QList<qint16> aktionen = m_quelle().Aktionen;
    QStringList namen;
    for (const qint16 aktion : aktionen)
        namen.append(Aktionskatalog::anzeigename(aktion));
    Text5->setPlainText(namen.join(QLatin1Char('\n')));
    // The tooltip is data, not just a hint: backupschreiben() reads the action code back from it.
    // Names and code come from the same list, so what is shown and what is saved agree.
    Text5->setToolTip(backup::aktionscode(aktionen));
}

void Form4::Command2_Click()
{
    emit zurueck();
}

void Form4::backupschreiben()
{
    // A cancelled folder choice gives no value; the method then ends without a message and the
    // dialog stays.
    const std::optional<QString> ordner = m_plattform.dialoge.ordnerWaehlen(
        this, QStringLiteral("Wähle den Ordner aus, in dem das Backup gespeichert werden soll..."));
    if (!ordner)
        return;

    const QString name = Text6->text() + backup::endung();
    const QString pfad = QDir(*ordner).filePath(name);
    // Built from the widgets, so the file holds what the user has seen. A failure here is kept in
    // the result and reported by the chain below.
    const Ergebnis<QByteArray> bytes = backup::backupbytes(backup::inhalt(
        Text1->text(), Text2->text(), Text3->text(), Text4->text(), Text5->toolTip()));

    // The old file is replaced only once the new one is complete, so a failure leaves it intact.
    QString grund;
    // The first reason found wins, and writing is tried only in the last branch, once name and
    // bytes have passed. A name like "a/b" would otherwise point into a subfolder "a" of the
    // chosen folder.
    if (name.contains(QLatin1Char('/')))
        grund = QStringLiteral("Ein Dateiname darf keinen Schrägstrich \"/\" enthalten.");
    else if (!bytes)
        grund = bytes.fehler();
    else if (const auto r = sicher::speichern(pfad, *bytes); !r)
        grund = r.fehler();
    // An empty reason means the file is written. After a failure the dialog stays open with its
    // fields untouched, so another name or folder can be tried.
    if (!grund.isEmpty()) {
        fehlermeldung(m_plattform.dialoge, this, sicher::fehlertext(pfad, grund));
        return;
    }

    m_plattform.dialoge.meldung(this, Dialoge::Symbol::Information, QString(),
                                QStringLiteral("Das Backup wurde gespeichert!"),
                                Dialoge::Knoepfe::Ok);
    Command2_Click();
}

void Form4::closeEvent(QCloseEvent *event)
{
    // A window manager's close acts as "Zurück", so the program never runs on without a window.
    event->ignore();
    Command2_Click();
}

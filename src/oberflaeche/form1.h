#pragma once

#include "buildsettings.h"
#include "kern/einstellungen.h"
#include "kern/ergebnis.h"
#include "oberflaeche/bannermodell.h"

#include <QTemporaryDir>
#include <QWidget>
#include <optional>

namespace backup
{
struct Aenderung;
}
class Klickfeld;
class Ablagefeld;
class Eingabefeld;
class Infoknopf;
class Optionsliste;
struct Plattform;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class Rahmen;

// The main window: home of every setting for the whole run. It knows no other window; what the
// user asks of one it announces, and the window switcher acts on it.
class Form1 : public QWidget
{
    Q_OBJECT
public:
    // Without updatepruefungAn (a build without the online check), or where the platform knows
    // no update server, the window never goes online and shows no banner.
    explicit Form1(Plattform &plattform, bool updatepruefungAn = buildsettings::updateCheck);
    ~Form1() override;

    // Left edges of the banner and of the title box for a window whose outer width, borders
    // included, is aussenBreite pixels.
    static int bannerLinks(int aussenBreite);
    static int titelLinks(int aussenBreite);

    // What the fields and the option list hold now.
    Einstellungen einstellungen() const;
    // Loads the settings a script's bytes hold, as a backup is loaded; a script the program
    // would not have written so is refused with a message and changes nothing. True when the
    // settings were loaded.
    bool skriptLaden(const QByteArray &bytes);
    // The question before a load replaces the form, with the drop zone green while it is open;
    // true for "Ja".
    bool ladenBestaetigt();

    // Runs each time Form1 becomes the program's active window.
    void aktiviert();

    // The local copy of the version file, inside a private folder of this run.
    QString updatedatei();

signals:
    // The script was built from the settings; the preview is to show it in Form1's place.
    void skriptErstellt(const QString &skript, const Einstellungen &einstellungen);
    // "Als Backup speichern ": the backup dialog is to take Form1's place.
    void backupGewuenscht();
    // The version file names a newer release; the update window is to know both versions.
    void updateGefunden(const QString &diese, const QString &neueste);
    // The banner was clicked: the update window is to open.
    void updateFensterGewuenscht();
    // "Feedback abgeben / Bug melden": the feedback window is to open.
    void feedbackGewuenscht();
    // The window closes: every other window goes with it and the program ends.
    void geschlossen();

protected:
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The window's controls, each carrying its fixed name (Text2, Label19) as its object name. Only
    // the window creates and places them.
    struct Steuerelemente {
        // Title band across the window, the white title box on it and its two lines.
        QLabel *Label3 = nullptr;
        QWidget *Picture3 = nullptr;
        QLabel *Label1 = nullptr;
        QLabel *Label2 = nullptr;
        // Update banner: the sliding box and its clickable text.
        QFrame *Picture7 = nullptr;
        Klickfeld *Label23 = nullptr;
        // Drives the banner's slide, one tick at a time.
        QTimer *Timer2 = nullptr;
        // Band behind the settings.
        QLabel *Label4 = nullptr;
        // Chat command: its frame, the field and the "i" of the umlaut help.
        Rahmen *Frame3 = nullptr;
        Eingabefeld *Text2 = nullptr;
        Infoknopf *Label16 = nullptr;
        // Advert: its frame, the advert text, the question for the interval and its field.
        Rahmen *Frame1 = nullptr;
        Eingabefeld *Text3 = nullptr;
        QLabel *Label9 = nullptr;
        Eingabefeld *Text1 = nullptr;
        // Display mode: its frame, the three mode lines, the mode field, the "i" of the
        // weapon help and the "i" of the chat picture.
        Rahmen *Frame5 = nullptr;
        QLabel *Label6 = nullptr;
        QLabel *Label7 = nullptr;
        QLabel *Label8 = nullptr;
        Eingabefeld *Text7 = nullptr;
        Infoknopf *Label20 = nullptr;
        Infoknopf *Label14 = nullptr;
        // The option list with its pickers, "+", "-", "Zufällig" and scroll bar.
        Optionsliste *Frame4 = nullptr;
        // Bottom band: the backup drop zone and its "i", then the buttons "Ich brauche Hilfe…",
        // "Feedback…", "Als Backup speichern" and "Knüxeln erstellen!".
        QLabel *Label5 = nullptr;
        Ablagefeld *Label19 = nullptr;
        Infoknopf *Label24 = nullptr;
        QPushButton *Command4 = nullptr;
        QPushButton *Command3 = nullptr;
        QPushButton *Command2 = nullptr;
        QPushButton *Command1 = nullptr;
        // Help pop-ups: chat picture, umlaut help, weapon help; their texts and their "x".
        QFrame *Picture4 = nullptr;
        QFrame *Picture5 = nullptr;
        QFrame *Picture6 = nullptr;
        QLabel *Label18 = nullptr;
        QLabel *Label22 = nullptr;
        Klickfeld *Label15 = nullptr;
        Klickfeld *Label17 = nullptr;
        Klickfeld *Label21 = nullptr;
    };

    // Click of "Knüxeln erstellen!".
    void Command1_Click();

    // --- update check (form1_update.cpp) ---
    void Timer2_Timer();
    void updatepruefung();
    void pruefungFertig(bool geladen);
    void pruefungAuswerten(bool geladen);
    // Ends a running check; it shows no result.
    void pruefungBeenden();
    void Label23_Click();

    // --- help and links (form1_help.cpp) ---
    void Command3_Click();
    void Command4_Click();
    void Label24_Click();

    // --- backups (form1_backup.cpp) ---
    void Command2_Click();
    void Label19_Drop(const QStringList &pfade);
    void Label19_DblClick();
    void backupeinlesen(const QString &pfad);

    // The construction, one builder per frame or band, top to bottom.
    void aufbauen();
    void titelAufbauen();
    void befehlAufbauen(const Einstellungen &start);
    void werbungAufbauen(const Einstellungen &start);
    void modusAufbauen(const Einstellungen &start);
    void fussAufbauen();
    void bannerAufbauen();
    void hilfeAufbauen();
    void verbinden();
    void laden();
    void aussenBreiteAnwenden();
    // Moves the banner to where its model says and lets Tab reach it only while it shows.
    void bannerSetzen();
    void skriptdateiLaden(const QString &pfad);
    bool skriptAnwenden(const Ergebnis<Einstellungen> &gelesen);
    void anwenden(const QList<backup::Aenderung> &aenderungen);
    void listeNeuAufbauen(const QList<qint16> &aktionen);

    Plattform &m_plattform;
    const bool m_updatepruefungAn;
    Steuerelemente m_ui;
    // The program's own version, as the update check compares it.
    const QString dieseversion = buildsettings::programVersion();
    Bannermodell m_banner;
    // Made on first use: a run that never checks for updates needs no folder.
    std::optional<QTemporaryDir> m_privat;
    bool m_ladevorgang = false;
    bool m_pruefungLaeuft = false;
    bool m_aktivierungWartet = false;
    bool m_schliessenWartet = false;
};

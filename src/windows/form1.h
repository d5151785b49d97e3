#pragma once

#include "settings/einstellungen.h"
#include "windows/aktivierung.h"
#include "windows/bannermodel.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

class ClickLabel;
class DropZone;
class EingabeFeld;
class Form2;
class Form3;
class Form4;
class Form5;
class Form6;
class InfoKnopf;
class OptionListEditor;
class Plattform;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class Rahmen;

// The main window: home of every setting for the whole run.
class Form1 : public QWidget
{
    Q_OBJECT
public:
    explicit Form1(Plattform &plattform);
    ~Form1() override;

    Plattform &plattform() { return m_plattform; }

    // What the fields and the option list hold now.
    Einstellungen einstellungen() const;

    // Click of "Knüxeln erstellen!".
    void Command1_Click();
    // Runs each time Form1 becomes the program's active window.
    void aktiviert();

    // The other windows, created on first use; "unload" destroys one, the next use makes it anew.
    Form2 *form2();
    Form2 *form2Geladen() const;
    void form2Entladen();
    Form3 *form3();
    Form3 *form3Geladen() const;
    void form3Entladen();
    Form4 *form4();
    Form4 *form4Geladen() const;
    Form5 *form5();
    Form5 *form5Geladen() const;
    Form6 *form6();
    Form6 *form6Geladen() const;

    // The local copy of the version file, inside a private folder of this run.
    QString updatedatei() const;

    QString dieseversion;

    // Title band and title box.
    QLabel *Label3;
    QWidget *Picture3;
    QLabel *Label1;
    QLabel *Label2;
    // Update banner.
    QFrame *Picture7;
    ClickLabel *Label23;
    BannerModel banner;
    QTimer *Timer2;
    // Settings.
    QLabel *Label4;
    Rahmen *Frame3;
    EingabeFeld *Text2;
    InfoKnopf *Label16;
    Rahmen *Frame1;
    EingabeFeld *Text3;
    QLabel *Label9;
    EingabeFeld *Text1;
    Rahmen *Frame5;
    QLabel *Label6;
    QLabel *Label7;
    QLabel *Label8;
    EingabeFeld *Text7;
    InfoKnopf *Label20;
    InfoKnopf *Label14;
    OptionListEditor *Frame4;
    // Bottom bar.
    QLabel *Label5;
    DropZone *Label19;
    InfoKnopf *Label24;
    QPushButton *Command4;
    QPushButton *Command3;
    QPushButton *Command2;
    QPushButton *Command1;
    // Help pop-ups.
    QFrame *Picture4 = nullptr;
    QFrame *Picture5 = nullptr;
    QFrame *Picture6 = nullptr;
    QLabel *Label18 = nullptr;
    QLabel *Label22 = nullptr;
    ClickLabel *Label15 = nullptr;
    ClickLabel *Label17 = nullptr;
    ClickLabel *Label21 = nullptr;

    // --- update check (form1_update.cpp) ---
    void Timer2_Timer();
    void updatepruefung();
    void pruefungAuswerten(bool geladen);
    void Label23_Click();

    // --- help and links (form1_help.cpp) ---
    void hilfeAufbauen();
    void Command3_Click();
    void Command4_Click();
    void Label24_Click();

    // --- backups (form1_backup.cpp) ---
    void Command2_Click();
    void Label19_Drop(const QStringList &pfade);
    void Label19_DblClick();
    void backupeinlesen(const QString &pfad);
    bool ladevorgangLaeuft() const { return m_ladevorgang; }
    void listeNeuAufbauen(const QList<qint16> &aktionen);

protected:
    void closeEvent(QCloseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void aufbauen();
    void laden();

    Plattform &m_plattform;
    AktivierungsRegel m_aktivierung;
    QTemporaryDir m_privat;
    bool m_ladevorgang = false;
    bool m_pruefungLaeuft = false;
    bool m_aktivierungWartet = false;
    QPointer<Form2> m_form2;
    QPointer<Form3> m_form3;
    QPointer<Form4> m_form4;
    QPointer<Form5> m_form5;
    QPointer<Form6> m_form6;
};

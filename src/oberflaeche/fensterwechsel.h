#pragma once

#include "kern/einstellungen.h"
#include "oberflaeche/aktivierung.h"

#include <QObject>
#include <QPointer>
#include <memory>

class Form1;            // the main window: every setting, the option list, the update banner
class Form2;            // the script's preview, in the main window's place
class Form3;            // the install hints after a save
class Form4;            // the backup dialog, in the main window's place
class Form5;            // the update window, beside the main window
class Form6;            // the feedback window with its browser, beside the main window
struct Plattform;       // the seams to the desktop
class Probewurffenster; // the trial roll, beside the preview
class Hochladefenster;  // the upload to the game server, beside the preview
enum class Skriptform;  // which of the two scripts (generator/skripterstellen.h)

// Switches the program's windows. It makes the main window at once and every other window on
// first use, unloads them, decides which window takes the main window's place and which opens
// beside it, runs the activate handlers and ends the program when the main window closes. The
// windows know only themselves and report what the user did.
class Fensterwechsel : public QObject
{
    Q_OBJECT
public:
    explicit Fensterwechsel(Plattform &plattform);
    ~Fensterwechsel() override;

    Form1 &hauptfenster() { return *m_form1; }

    // Each window, made when first asked for. form6() gives nothing when the feedback browser
    // cannot be had.
    Form2 *form2();
    Form3 *form3();
    Form4 *form4();
    Form5 *form5();
    Form6 *form6();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Unloading destroys a window; the next use makes it afresh.
    void form2Entladen();
    void form3Entladen();
    void vorschauZeigen(const QString &skript, const Einstellungen &einstellungen);
    void probewurfZeigen(const Einstellungen &einstellungen, Skriptform form);
    void nebenfensterSchliessen();
    void nebenDieVorschau(QWidget *zweites);
    void hochladenZeigen(const QString &skript);
    // A script fetched from the server: loaded into the main window as a script file is, and
    // the preview of the old settings gives way to it.
    void skriptVomServer(const QByteArray &skript);
    void backupdialogZeigen();
    void updateEintragen(const QString &diese, const QString &neueste);
    void danebenZeigen(QWidget *fenster);
    void alleSchliessen();
    template <typename Fenster> void entladen(QPointer<Fenster> &fenster);

    Plattform &m_plattform;
    std::unique_ptr<Form1> m_form1;
    Aktivierungsregel m_aktivierung;
    QPointer<Form2> m_form2;
    QPointer<Form3> m_form3;
    QPointer<Form4> m_form4;
    QPointer<Form5> m_form5;
    QPointer<Form6> m_form6;
    QPointer<Probewurffenster> m_probewurf;
    QPointer<Hochladefenster> m_hochladen;
    // The main window has closed: the program ends. Checked where a handler of ours let pending
    // events run; what the windows ask afterwards no longer reaches us.
    bool m_geschlossen = false;
};

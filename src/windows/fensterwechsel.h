#pragma once

#include "kern/einstellungen.h"
#include "windows/aktivierung.h"

#include <QObject>
#include <QPointer>
#include <memory>

class Form1;
class Form2;
class Form3;
class Form4;
class Form5;
class Form6;
class Plattform;
class ProbewurfFenster;
class Hochladefenster;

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

    // Each window, made when first asked for; "Geladen" answers without making one. form6() gives
    // nothing when the feedback browser cannot be had.
    Form2 *form2();
    Form2 *form2Geladen() const;
    Form3 *form3();
    Form3 *form3Geladen() const;
    Form4 *form4();
    Form4 *form4Geladen() const;
    Form5 *form5();
    Form5 *form5Geladen() const;
    Form6 *form6();
    Form6 *form6Geladen() const;
    // The trial roll beside the preview; it goes when the preview goes.
    ProbewurfFenster *probewurfGeladen() const;
    // The upload dialog beside the preview; it goes when the preview goes.
    Hochladefenster *hochladenGeladen() const;

    // Unloading destroys a window; the next use makes it afresh.
    void form2Entladen();
    void form3Entladen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void vorschauZeigen(const QString &skript, const Einstellungen &einstellungen);
    void probewurfZeigen(const Einstellungen &einstellungen);
    void probewurfSchliessen();
    void hochladenZeigen(const QString &skript);
    void backupdialogZeigen();
    void updateEintragen(const QString &diese, const QString &neueste);
    void danebenZeigen(QWidget *fenster);
    void alleSchliessen();

    Plattform &m_plattform;
    std::unique_ptr<Form1> m_form1;
    AktivierungsRegel m_aktivierung;
    QPointer<Form2> m_form2;
    QPointer<Form3> m_form3;
    QPointer<Form4> m_form4;
    QPointer<Form5> m_form5;
    QPointer<Form6> m_form6;
    QPointer<ProbewurfFenster> m_probewurf;
    QPointer<Hochladefenster> m_hochladen;
    // The main window has closed: the program ends, no window shows any more.
    bool m_geschlossen = false;
};

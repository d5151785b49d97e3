#pragma once

#include "kern/einstellungen.h"
#include "oberflaeche/chatbild.h"
#include "simulator/ereignis.h"

#include <QWidget>

// Which of the two scripts runs (generator/skripterstellen.h).
enum class Skriptform;

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class Verlauf;

// A trial over rounds: runs the script for the settings, in the form the preview shows, as the
// server would, with the players and rolls the operator picks, and draws the whole course beside
// the preview. Every change of a choice shows the outcome at once.
class Probewurffenster : public QWidget
{
    Q_OBJECT
public:
    // When the trial first runs: at once, or once the window is shown, so that the window
    // system maps it meanwhile; until then the window shows no course and no hints.
    enum class Lauf { Sofort, BeimZeigen };

    // The usual script, or the one given.
    explicit Probewurffenster(const Einstellungen &einstellungen);
    Probewurffenster(const Einstellungen &einstellungen, Skriptform form, Lauf lauf = Lauf::Sofort);

    // Takes new settings and the script's form, keeping the choices that are still offered.
    void setEinstellungen(const Einstellungen &einstellungen, Skriptform form);
    // The other script for the same settings and choices.
    void setSkriptform(Skriptform form);

    // What the last trial caused, in order.
    const QList<simulator::Ereignis> &ereignisse() const { return m_ereignisse; }

    void setVisible(bool visible) override;

private:
    // The choices for the settings: the modes and the table.
    void einstellungenUebernehmen(const Einstellungen &einstellungen, Skriptform form);
    // The hints on the settings and the trial.
    void auswerten();
    // Runs the trial again and draws it: after a change, and for a new random roll.
    void wurfZeigen();
    void modiFuellen();
    void spielerHinzufuegen();
    void spielerEntfernen();
    void tabelleFuellen();
    QComboBox *wahl(int runde, int spieler) const;

    Einstellungen m_einstellungen;
    Skriptform m_form;
    QList<simulator::Ereignis> m_ereignisse;
    QStringList m_spieler;

    QLineEdit *m_neuerSpieler;
    QPushButton *m_hinzufuegen;
    QPushButton *m_entfernen;
    QSpinBox *m_runden;
    QCheckBox *m_zweiterWurf;
    QComboBox *m_modus;
    QPushButton *m_wuerfeln;
    QTableWidget *m_ablauf;
    Verlauf *m_verlauf;
    // The hints on the settings, below the course.
    QLabel *m_hinweise;
    bool m_auswertenBeimZeigen = false;
};

// The whole course as the game's chat shows it, round by round: the start of each round
// marked, every line with its second, the hints beside the line they belong to.
class Verlauf : public QWidget
{
    Q_OBJECT
public:
    explicit Verlauf(QWidget *parent);

    struct Zeile {
        int runde = 0;
        double sekunde = 0;
        bool rundenbeginn = false; // the band that marks the round's start
        ChatZeile text;
        QStringList hinweise;
        int oben = 0;
        int hoehe = 0;
    };

    void zeigen(const QList<simulator::Ereignis> &ereignisse);
    const QList<Zeile> &zeilen() const { return m_zeilen; }

    QSize sizeHint() const override { return {460, 300}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The whole of a line cut short, on hover.
    bool event(QEvent *event) override;

private:
    void anordnen();
    int hinweisbreite() const;
    // How wide the line's text may be drawn.
    int zeilenraum(const Zeile &zeile) const;

    QList<Zeile> m_zeilen;
};

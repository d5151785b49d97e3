#pragma once

#include "oberflaeche/optionslistenmodell.h"
#include "oberflaeche/rahmen.h"

#include <QList>
#include <QPointer>

class Klickfeld;
class QAbstractItemModel;
class QComboBox;
class QLabel;
class QScrollBar;
class QWheelEvent;

// The frame with the option list: one row per option (caption and action picker), "+", "-",
// "Zufällig" and the scroll bar. The pickers are the only store of the actions. The wheel scrolls
// the list; only a picker that has the focus lets the wheel change its action.
//
// The rows are two indexed control families, counted from 0: row i's caption is named
// "Label10[i]" and its picker "Combo1[i]"; so option n's picker is "Combo1[n - 1]".
class Optionsliste : public Rahmen
{
    Q_OBJECT
public:
    explicit Optionsliste(QWidget *parent);

    int anzahl() const { return m_modell.anzahl(); }

    // Back to one option whose picker holds the catalogue, as at start-up.
    void neuBeginnen();
    // "+": appends an option set to "Niete!"; also beyond the buttons' limit.
    void hinzufuegen();
    // "-": removes the last option; needs at least two.
    void entfernen();
    // Many of them at once, as a load makes them: the same rows as that many "+" and "-" and
    // settings of actions, shown once at the end.
    void anfuegen(const QList<qint16> &aktionen);
    void entfernenBis(int anzahl);
    // A rebuild of the whole list in several steps, as a load makes it: from the beginning to the
    // end the panel is hidden, so that no row added or removed meanwhile costs a question to the
    // window system, and it shows once at the end with all its rows.
    void umbauBeginnen();
    void umbauBeenden();
    // Option n counts from 1.
    void setAktion(int n, qint16 aktion);
    // Each option's action; -1 for an option without a selection.
    QList<qint16> aktionen() const;

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    // "Zufällig": every option gets a random action 0..18.
    void zufaellig();
    // Fills the last row's picker with the catalogue and selects "Niete!".
    void aktionenladen();

    QWidget *Picture2;
    QWidget *Picture1;
    QList<QLabel *> Label10;
    QList<QComboBox *> Combo1;
    QScrollBar *VScroll1;
    Klickfeld *Label11;
    Klickfeld *Label12;
    Klickfeld *Label13;

    // One notch of the wheel moves the list by one row. The arrows' single twip would need 495
    // notches for a row, which looks like no scrolling at all.
    static constexpr int radSchritt =
        Optionslistenmodell::zeilenHoehe + Optionslistenmodell::zeilenAbstand;

    // A row is made hidden and shown once its picker holds its action.
    void zeileAnlegen(int zeile);
    void zeileSichtbar();
    void letzteZeileEntfernen();
    // Hides the panel unless it is hidden already; whether it did.
    bool panelVerbergen();
    void panelZeigen();
    void radDrehen(const QWheelEvent *event);
    // Scrolls through VScroll1 until row zeile shows whole.
    void zeileZeigen(int zeile);
    // Shows the model's state: panel, scroll bar, enabling.
    void anzeigen();
    void VScroll1_Change(int balkenwert);

    Optionslistenmodell m_modell;
    // The catalogue's names, one list for a run of pickers; their font and the captions' colours
    // come from Picture1: a load of thousands of rows makes neither anew per row. A run, not
    // all: a picker that goes is unhooked from its list by a search through all the pickers
    // hooked to it.
    static constexpr int zeilenJeNamensliste = 64;
    QList<QAbstractItemModel *> m_namen;
    QFont m_zeilenschrift;
    bool m_balkenSetzen = false;
    // The picker that had the focus when the panel was hidden; it gets it back.
    QPointer<QWidget> m_fokus;
    bool m_umbau = false;
    // What a finer wheel turned short of a whole twip (eighths of a degree times twips).
    int m_radRest = 0;
};

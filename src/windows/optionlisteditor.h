#pragma once

#include "kern/optionlistmodel.h"
#include "windows/rahmen.h"

#include <QList>

class ClickLabel;
class QComboBox;
class QLabel;
class QScrollBar;
class QWheelEvent;

// The frame with the option list: one row per option (caption and action picker), "+", "-",
// "Zufällig" and the scroll bar. The pickers are the only store of the actions. The wheel scrolls
// the list; only a picker that has the focus lets the wheel change its action.
class OptionListEditor : public Rahmen
{
    Q_OBJECT
public:
    explicit OptionListEditor(QWidget *parent);

    const OptionListModel &model() const { return m_model; }
    int anzahl() const { return m_model.anzahl(); }

    // Back to one option whose picker holds the catalogue, as at start-up.
    void neuBeginnen();
    // "+": appends an option set to "Niete!"; also beyond the buttons' limit.
    void hinzufuegen();
    // "-": removes the last option; needs at least two.
    void entfernen();
    // "Zufällig": every option gets a random action 0..18.
    void zufaellig();
    // Fills the last row's picker with the catalogue and selects "Niete!".
    void aktionenladen();

    // Option n counts from 1; -1 is an option without a selection.
    qint16 aktion(int n) const;
    void setAktion(int n, qint16 aktion);
    // The text the picker of option n shows.
    QString anzeigename(int n) const;
    QList<qint16> aktionen() const;

    QWidget *Picture2;
    QWidget *Picture1;
    QList<QLabel *> Label10;
    QList<QComboBox *> Combo1;
    QScrollBar *VScroll1;
    ClickLabel *Label11;
    ClickLabel *Label12;
    ClickLabel *Label13;

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    // One notch of the wheel moves the list by one row. The arrows' single twip would need 495
    // notches for a row, which looks like no scrolling at all.
    static constexpr int radSchritt = OptionListModel::zeilenHoehe + OptionListModel::zeilenAbstand;

    void zeileAnlegen(int zeile);
    void radDrehen(const QWheelEvent *event);
    // Scrolls through VScroll1 until row zeile shows whole.
    void zeileZeigen(int zeile);
    // Shows the model's state: panel, scroll bar, enabling.
    void anzeigen();
    void VScroll1_Change(int balkenwert);

    OptionListModel m_model;
    bool m_balkenSetzen = false;
    // What a finer wheel turned short of a whole twip (eighths of a degree times twips).
    int m_radRest = 0;
};

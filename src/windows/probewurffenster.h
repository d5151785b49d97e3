#pragma once

#include "kern/einstellungen.h"
#include "simulator/ereignis.h"
#include "windows/chatbild.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Spielbild;

// A trial roll: runs the script for the settings as the server would and shows what a player
// sees, beside the preview. Every change of a choice shows the outcome at once.
class ProbewurfFenster : public QWidget
{
    Q_OBJECT
public:
    explicit ProbewurfFenster(const Einstellungen &einstellungen);

    // Takes new settings, keeping the choices that are still offered.
    void setEinstellungen(const Einstellungen &einstellungen);

    // What the last roll caused, in order.
    const QList<simulator::Ereignis> &ereignisse() const { return m_ereignisse; }

private:
    // The number rolled: "zufällig", then 1 to the option count.
    QComboBox *zahl;
    // The display mode the script is made with, preset from the setting.
    QComboBox *modus;
    // The name of the player who rolls.
    QLineEdit *spieler;
    // The player is dead when he rolls.
    QCheckBox *tot;
    // He rolls a second time in the same round.
    QCheckBox *zweiterWurf;
    // Rolls again with the same choices, for a random number.
    QPushButton *wuerfeln;
    // The game's screen: the chat and the note on the roller's screen.
    Spielbild *bild;
    // What the server does, in plain words.
    QPlainTextEdit *wirkungen;
    void wurfZeigen();

    void modiFuellen();

    Einstellungen m_einstellungen;
    QList<simulator::Ereignis> m_ereignisse;
};

// The game's screen as far as the chat dice game touches it: the chat box in the chat's colours
// and the on-screen note.
class Spielbild : public QWidget
{
    Q_OBJECT
public:
    explicit Spielbild(QWidget *parent);

    // The chat's lines, and the events whose notes go on the screen.
    void zeigen(const QList<ChatZeile> &chat, const QList<simulator::Ereignis> &ereignisse);
    const QList<ChatZeile> &chat() const { return m_chat; }

    QSize sizeHint() const override { return {620, 300}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<ChatZeile> m_chat;
    QList<simulator::Ereignis> m_ereignisse;
};

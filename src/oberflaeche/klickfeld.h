#pragma once

#include <QLabel>

// A label that acts as a button: clicks, Tab, Space and Enter; reported as a button to
// assistive technology. A disabled one ignores the mouse. A click never takes the focus; Tab
// does, and the label then shows the focus mark.
class Klickfeld : public QLabel
{
    Q_OBJECT
public:
    explicit Klickfeld(const QString &text, QWidget *parent = nullptr);

    // Sunken while a mouse button is held, as "+" and "-" show it.
    void setGedruecktZeigen(bool an) { m_gedruecktZeigen = an; }
    // The flat or the sunken, three-dimensional look.
    void setVertieft(bool vertieft);
    // Draws a single-line border around the label.
    void setUmrandet(bool umrandet);

signals:
    void clicked();
    void doubleClicked();

protected:
    // What Space or Enter does: a click; a subclass may make it something else.
    virtual void perTasteAusloesen() { emit clicked(); }

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The label, and the focus mark while it has the focus.
    void paintEvent(QPaintEvent *event) override;

private:
    void rahmenSetzen();

    bool m_gedruecktZeigen = false;
    bool m_vertieft = false;
    bool m_umrandet = false;
    bool m_gedrueckt = false;
};

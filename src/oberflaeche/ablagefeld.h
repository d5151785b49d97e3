#pragma once

#include "oberflaeche/klickfeld.h"

#include <QStringList>

// The label that takes dropped backup files; nothing else on the main window accepts drops.
// Its background tells the state of a drop.
class Ablagefeld : public Klickfeld
{
    Q_OBJECT
public:
    explicit Ablagefeld(const QString &text, QWidget *parent);

    void setFarbe(const QColor &farbe);
    QColor farbe() const;

signals:
    // The local files of a drop, in the order they came; empty for a drop without files.
    void abgelegt(const QStringList &pfade);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void perTasteAusloesen() override;
};

#pragma once

#include "oberflaeche/klickfeld.h"

// The "i" on its dark blue circle that opens a help.
class Infoknopf : public Klickfeld
{
    Q_OBJECT
public:
    explicit Infoknopf(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

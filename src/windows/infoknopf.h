#pragma once

#include "windows/klickfeld.h"

// The "i" on its dark blue circle that opens a help.
class InfoKnopf : public Klickfeld
{
    Q_OBJECT
public:
    explicit InfoKnopf(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

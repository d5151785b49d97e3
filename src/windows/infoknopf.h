#pragma once

#include "windows/clicklabel.h"

// The "i" on its dark blue circle that opens a help.
class InfoKnopf : public ClickLabel
{
    Q_OBJECT
public:
    explicit InfoKnopf(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

#pragma once

#include <QWidget>

// A frame with its caption in the top border line and a white inside; children are placed
// relative to its top left corner.
class Rahmen : public QWidget
{
    Q_OBJECT
public:
    Rahmen(const QString &caption, const QFont &font, QWidget *parent);

    QString caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
};

#pragma once

#include <QLineEdit>

// A single-line settings field that takes only what a Windows-1252 file can hold and no line
// break, so nothing typed or pasted is lost when the script or a backup is written.
class Eingabefeld : public QLineEdit
{
    Q_OBJECT
public:
    explicit Eingabefeld(QWidget *parent = nullptr);

    // Runs the umlaut rule on every change of the text, typed or set.
    void umlautRegelAnwenden();
};

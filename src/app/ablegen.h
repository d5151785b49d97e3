#pragma once

#include <QString>

class Form1;

// A file given on the command line, handed to the main window's drop zone as a drop of that one
// file once the event loop runs: the same checks, the same question, the same load.
void dateiAblegen(Form1 &hauptfenster, const QString &datei);

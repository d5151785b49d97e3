#pragma once

#include <QIODevice>

class QProcess;

// The one way this program starts its helper processes (the download and the upload): the
// helper ends with the program, also when the program is killed, and gets the program's
// environment without the cli's password variable, so that a password reaches it only through
// its pipe. Program, arguments and channels are set on prozess before; its environment and child
// process modifiers are this function's. A helper that fails to start reports it as
// QProcess::start() does.
void helferStarten(QProcess &prozess, QIODevice::OpenMode modus = QIODevice::ReadWrite);

#pragma once

class QCoreApplication;

// Loads Qt's own German texts (buttons, file errors), so nothing English reaches the user.
void deutscheTexteLaden(QCoreApplication &app);

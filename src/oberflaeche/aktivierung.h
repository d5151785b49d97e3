#pragma once

class QWidget;

// Decides when a window's activate handler runs: when it becomes active and the program's window
// active before it was another one, or at its first show. Message boxes and file dialogs are not
// tracked, so returning from one does not count; neither does coming back from another
// application, since the last of our windows is then the same one.
class Aktivierungsregel
{
public:
    // One of the program's own windows became active; true when its activate handler is to run.
    bool aktiv(const QWidget *fenster);

private:
    const QWidget *m_zuletzt = nullptr;
};

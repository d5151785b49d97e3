/*
 * Gives the hints for settings and a script form, and runs the simulator again only if either
 * differs from the question before. A single answer is kept for the whole program, so calls must
 * come from one thread.
 */
#include "oberflaeche/hinweisspeicher.h"

#include "generator/skripterstellen.h"
#include "simulator/hinweise.h"

#include <optional>

namespace
{

struct Antwort {
    Einstellungen einstellungen;
    Skriptform form;
    QStringList hinweise;
};

std::optional<Antwort> letzte;

} // namespace

QStringList hinweiseFuer(const Einstellungen &einstellungen, Skriptform form)
{
    if (!letzte || letzte->form != form || !(letzte->einstellungen == einstellungen))
        letzte =
            Antwort{einstellungen, form, simulator::hinweise(einstellungen, skriptbytesFuer(form))};
    return letzte->hinweise;
}

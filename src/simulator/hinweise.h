#pragma once

#include "kern/einstellungen.h"

#include <QStringList>

namespace simulator
{

// Settings that the server will read otherwise than the operator typed them, one German line
// each, in the order of the fields. The start-up settings give none. A hint never stops a save.
QStringList hinweise(const Einstellungen &einstellungen);

} // namespace simulator

#pragma once

#include "kern/einstellungen.h"

#include <QStringList>

// Which of the two scripts (generator/skripterstellen.h).
enum class Skriptform;

// The hints on the settings for the script in that form, as the model finds them. The last answer
// is kept: the preview and the trial window beside it ask for the same settings in turn, and each
// answer runs the script through the model several times.
QStringList hinweiseFuer(const Einstellungen &einstellungen, Skriptform form);

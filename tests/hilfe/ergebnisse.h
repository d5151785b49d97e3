#pragma once

#include "kern/ergebnis.h"

#include <QString>

// A result as the checks compare it: the reason, empty on success, and the value, empty on
// failure.
template <typename T> QString grund(const Ergebnis<T> &ergebnis)
{
    return ergebnis ? QString() : ergebnis.fehler();
}

template <typename T> T wert(const Ergebnis<T> &ergebnis)
{
    return ergebnis ? *ergebnis : T();
}

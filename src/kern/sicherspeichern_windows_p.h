#pragma once

#include <QString>

#include <string>

// What the Windows save shares with its tests.
namespace sicher
{

// A path as the Windows save hands it to Windows: whole, with backslashes; beyond MAX_PATH in the
// \\?\ form, which lifts that limit.
std::wstring nativ(const QString &pfad);

} // namespace sicher

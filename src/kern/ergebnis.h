#pragma once

#include <QString>

#include <utility>
#include <variant>

// The one shape of a step that can fail: its value, or the German reason it failed, which the
// caller shows as it stands. A step without a value returns Ergebnis<void>. A step returns its
// value or fehlschlag(grund), and its caller tests the result, showing fehler() on failure and
// using *r otherwise.

struct Fehlschlag {
    QString grund;
};

inline Fehlschlag fehlschlag(QString grund)
{
    return Fehlschlag{std::move(grund)};
}

template <typename T> class [[nodiscard]] Ergebnis
{
public:
    Ergebnis(T wert) : m_inhalt(std::in_place_index<0>, std::move(wert)) {}
    Ergebnis(Fehlschlag f) : m_inhalt(std::in_place_index<1>, std::move(f.grund)) {}

    bool ok() const { return m_inhalt.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only on success.
    const T &wert() const & { return std::get<0>(m_inhalt); }
    T &wert() & { return std::get<0>(m_inhalt); }
    T &&wert() && { return std::get<0>(std::move(m_inhalt)); }
    const T &operator*() const & { return wert(); }
    T &operator*() & { return wert(); }
    T &&operator*() && { return std::move(*this).wert(); }
    const T *operator->() const { return &wert(); }
    T *operator->() { return &wert(); }

    // Only on failure.
    const QString &fehler() const { return std::get<1>(m_inhalt); }

private:
    std::variant<T, QString> m_inhalt;
};

template <> class [[nodiscard]] Ergebnis<void>
{
public:
    Ergebnis() = default;
    Ergebnis(Fehlschlag f) : m_fehler(std::move(f.grund)), m_gescheitert(true) {}

    bool ok() const { return !m_gescheitert; }
    explicit operator bool() const { return ok(); }
    const QString &fehler() const { return m_fehler; }

private:
    QString m_fehler;
    bool m_gescheitert = false;
};

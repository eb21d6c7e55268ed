#pragma once

#include "arithmetic/written_multiplication.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The error patterns a wrong digit can show, in the order they are tried. In a column of a
// partial product x is the multiplicand digit, m the multiplier digit, c the carry that
// came in from the right and s = x·m + c.
enum class ErrorKind {
    CarryForgotten,         // "Übertrag vergessen": (x·m) mod 10, or the carry ⌊x·m/10⌋
    CarryAddedTooEarly,     // "Übertrag zu früh addiert": ((x + c)·m) mod 10
    TensForOnes,            // "Zehner statt Einer": ⌊s/10⌋ written as the digit
    OnesAsCarry,            // "Einer als Übertrag": s mod 10 written as the carry
    TimesTable,             // "Einmaleins": a neighbouring fact (x ± 1)·m or x·(m ± 1), plus c
    ZeroForgotten,          // "Null vergessen": in a zero's place, the digit to its left or the row's first
    PlaceShifted,           // "Stelle verrutscht": the digit of a neighbouring place
    AdditionCarryForgotten, // "Übertrag beim Addieren vergessen"
};

constexpr int errorKindCount = 8;

// All kinds, in the order they are tried.
const QList<ErrorKind> &errorKinds();
// The position of a kind in that order: 0 to errorKindCount - 1.
constexpr int errorKindIndex(ErrorKind kind)
{
    return int(kind);
}

// A set of error kinds, listed in the order of errorKinds().
class KindSet
{
public:
    constexpr KindSet() = default;
    static constexpr KindSet of(ErrorKind kind) { return KindSet(quint16(1u << errorKindIndex(kind))); }

    constexpr bool contains(ErrorKind kind) const { return m_bits & (1u << errorKindIndex(kind)); }
    constexpr bool isEmpty() const { return m_bits == 0; }
    void insert(ErrorKind kind) { m_bits |= quint16(1u << errorKindIndex(kind)); }
    int size() const;
    QList<ErrorKind> kinds() const;
    std::optional<ErrorKind> first() const;

    constexpr KindSet operator&(KindSet other) const { return KindSet(m_bits & other.m_bits); }
    constexpr KindSet operator|(KindSet other) const { return KindSet(m_bits | other.m_bits); }
    constexpr bool operator==(KindSet other) const { return m_bits == other.m_bits; }
    constexpr bool operator!=(KindSet other) const { return m_bits != other.m_bits; }

private:
    constexpr explicit KindSet(quint16 bits) : m_bits(bits) {}
    quint16 m_bits = 0;
};
// "Übertrag vergessen", ...
QString errorKindName(ErrorKind kind);
// The kind as a question to the pupil: "Hast du den Übertrag vergessen?"
QString errorKindQuestion(ErrorKind kind);

class Exercise;

// Whether `digit`, wrong on `cell` of the exercise, fits the definition of `kind`. A right
// digit (the exercise's expected digit) fits none, and no kind rests on a digit the
// exercise's display does not write: under the staircase the zeros of the partial
// products are neither a place to fill nor a neighbour to slip into.
//
// A result digit of a partial product can fit "Übertrag vergessen", "Übertrag zu früh
// addiert", "Zehner statt Einer" and "Einmaleins"; a carry, and the leading digit of a
// partial product (what its last column carries out), "Übertrag vergessen", "Einer als
// Übertrag", "Zehner statt Einer" (the ones kept by who wrote the tens) and "Einmaleins"
// (the tens of the neighbouring fact plus the carry). Any digit of a partial product or the sum can be "Stelle verrutscht", a zero
// "Null vergessen", a digit of the sum "Übertrag beim Addieren vergessen". A carry of the
// addition can be "Einer als Übertrag" (the ones of its column) or "Übertrag beim Addieren
// vergessen" (the tens of its column added up without the carry that came in). The
// times-table row below x·m exists only for x ≥ 1. Operand digits fit no kind.
bool fitsErrorKind(ErrorKind kind, const Exercise &exercise, const Cell &cell, int digit);
// Every kind whose definition a wrong digit fits.
KindSet fittingKinds(const Exercise &exercise, const Cell &cell, int digit);
// The kinds some wrong digit on the cell would fit: the mistakes the cell gives room to.
KindSet possibleKinds(const Exercise &exercise, const Cell &cell);
// Per kind (by errorKindIndex), the wrong digits on the cell that fit it, digit d as bit d.
// The definitions above are these sets; the functions around ask them.
std::array<quint16, errorKindCount> kindDigits(const Exercise &exercise, const Cell &cell);
// fittingKinds and possibleKinds from the kindDigits of the cell, for a caller that has them.
KindSet fittingKinds(const std::array<quint16, errorKindCount> &kindDigits, int digit);
KindSet possibleKinds(const std::array<quint16, errorKindCount> &kindDigits);
// The kind of `kinds` a wrong digit on the cell is read as first: the order of errorKinds(),
// but at a carry (a carry box, or the leading digit of a partial product) the ones kept
// are "Einer als Übertrag" before "Zehner statt Einer", whose child keeps the same digit.
std::optional<ErrorKind> firstKind(const Exercise &exercise, const Cell &cell, KindSet kinds);
// The first kind whose definition a wrong digit fits, or nothing. Gap problems name no kind:
// their callers do not ask.
std::optional<ErrorKind> diagnose(const Exercise &exercise, const Cell &cell, int digit);

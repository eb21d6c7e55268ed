#pragma once

#include "arithmetic/written_multiplication.h"
#include "training/error_kinds.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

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

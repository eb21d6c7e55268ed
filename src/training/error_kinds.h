#pragma once

#include "training/method_skill.h"

#include <QList>
#include <QString>

#include <optional>

// The error patterns a wrong digit can show, in the order they are tried. In a column of a
// partial product x is the multiplicand digit, m the multiplier digit, c the carry that
// came in from the right and s = x·m + c.
enum class ErrorKind {
    CarryForgotten,         // "Übertrag vergessen": (x·m) mod 10, or the carry ⌊x·m/10⌋
    CarryAddedTooEarly,     // "Übertrag zu früh addiert": ((x + c)·m) mod 10
    TensForOnes,            // "Zehner statt Einer": ⌊s/10⌋ written as the digit, s mod 10 kept as the carry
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

// What the program knows of a kind, in one place: its words and what it blames.
struct ErrorKindInfo
{
    // The skill a wrong digit of the kind shows missing, at the step it was made.
    enum class Blame {
        Carry,           // the carry of the step (into a zero of the multiplicand, its own)
        Fact,            // the step's own times-table fact
        PartialPlace,    // the place of a partial product
        PlaceOrAddition, // in the sum the addition, else the place of the partial product
        Addition,        // adding the partial products
    };

    ErrorKind kind;
    const char *name;     // "Übertrag vergessen"
    const char *question; // "Hast du den Übertrag vergessen?"
    const char *advice;   // what the report suggests practising
    Blame blame;
    // The steps of the method the kind can blame anywhere, MethodSkill i as bit i ("Einmaleins"
    // blames facts, none of these): what a report that names the kind cannot call "sicher".
    quint8 methodSkills;
    // The product of the times table came out right, only its carry went wrong: the fact was
    // known.
    bool leavesTheFactRight;
};

const ErrorKindInfo &errorKindInfo(ErrorKind kind);
// "Übertrag vergessen", ...
QString errorKindName(ErrorKind kind);
// The kind as a question to the pupil: "Hast du den Übertrag vergessen?"
QString errorKindQuestion(ErrorKind kind);
// What to practise with this pattern of errors: "Aufgaben mit vielen Überträgen; ..."
QString errorKindAdvice(ErrorKind kind);
// The steps of the method a kind can blame anywhere (errorKindInfo().methodSkills).
QList<MethodSkill> methodSkillsOf(ErrorKind kind);


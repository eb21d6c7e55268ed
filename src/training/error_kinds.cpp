/*
 * Holds one constant row per ErrorKind, in enum order, with its translatable name, question and
 * advice, what it blames, a bitmask of method skills and whether it leaves the fact right. A
 * static_assert checks that each row stands at its kind's index, so a lookup reads the array
 * directly with no search. The text functions translate the stored strings under the context
 * "ErrorKind" when they are called. KindSet keeps its kinds as bits, and its listing functions
 * walk errorKinds(), so their results come in table order.
 */
#include "training/error_kinds.h"

#include <QCoreApplication>

#include <array>

namespace {

using Blame = ErrorKindInfo::Blame;

// Sets bit i for each MethodSkill i in the list, so a duplicate sets its bit only once. The quint8
// result can hold skills 0 to 7 only.
constexpr quint8 skills(std::initializer_list<MethodSkill> list)
{
    quint8 bits = 0;
    for (MethodSkill skill : list)
        bits |= quint8(1u << int(skill));
    return bits;
}

// Short names, so each table row stays readable.
constexpr MethodSkill Carrying = MethodSkill::Carrying, CarryIntoZero = MethodSkill::CarryIntoZero,
                      PartialPlace = MethodSkill::PartialPlace, Addition = MethodSkill::Addition,
                      AdditionCarries = MethodSkill::AdditionCarries;

// In the order of the enum, which is the order they are tried in.
constexpr std::array<ErrorKindInfo, errorKindCount> kindTable{{
    {ErrorKind::CarryForgotten, QT_TRANSLATE_NOOP("ErrorKind", "Übertrag vergessen"),
     QT_TRANSLATE_NOOP("ErrorKind", "Hast du den Übertrag vergessen?"),
     QT_TRANSLATE_NOOP("ErrorKind", "Aufgaben mit vielen Überträgen; den gemerkten Übertrag jedes Mal dazuzählen."),
     Blame::Carry, skills({Carrying, CarryIntoZero}), true},
    {ErrorKind::CarryAddedTooEarly, QT_TRANSLATE_NOOP("ErrorKind", "Übertrag zu früh addiert"),
     QT_TRANSLATE_NOOP("ErrorKind", "Hast du den Übertrag schon vor dem Malnehmen dazugezählt?"),
     QT_TRANSLATE_NOOP("ErrorKind", "Aufgaben mit vielen Überträgen; erst malnehmen, dann den Übertrag dazuzählen."),
     Blame::Carry, skills({Carrying, CarryIntoZero}), false},
    {ErrorKind::TensForOnes, QT_TRANSLATE_NOOP("ErrorKind", "Zehner statt Einer"),
     QT_TRANSLATE_NOOP("ErrorKind", "Hast du den Zehner statt des Einers geschrieben?"),
     QT_TRANSLATE_NOOP("ErrorKind", "Aufgaben mit großen Produkten; den Einer schreiben, den Zehner merken."),
     Blame::Carry, skills({Carrying, CarryIntoZero}), true},
    {ErrorKind::OnesAsCarry, QT_TRANSLATE_NOOP("ErrorKind", "Einer als Übertrag"),
     QT_TRANSLATE_NOOP("ErrorKind", "Hast du dir den Einer statt des Zehners gemerkt?"),
     QT_TRANSLATE_NOOP("ErrorKind", "Aufgaben mit großen Produkten; den Zehner als Übertrag merken, den Einer schreiben."),
     Blame::Carry, skills({Carrying, CarryIntoZero, AdditionCarries}), true},
    {ErrorKind::TimesTable, QT_TRANSLATE_NOOP("ErrorKind", "Einmaleins"),
     QT_TRANSLATE_NOOP("ErrorKind", "Hast du dich beim Einmaleins verrechnet?"),
     QT_TRANSLATE_NOOP("ErrorKind", "das Einmaleins."), Blame::Fact, 0, false},
    {ErrorKind::ZeroForgotten, QT_TRANSLATE_NOOP("ErrorKind", "Null vergessen"),
     QT_TRANSLATE_NOOP("ErrorKind", "Hast du die Null vergessen?"),
     QT_TRANSLATE_NOOP("ErrorKind", "Teilprodukte mit Nullen; die Nullen zuerst schreiben."), Blame::PartialPlace,
     skills({PartialPlace}), false},
    {ErrorKind::PlaceShifted, QT_TRANSLATE_NOOP("ErrorKind", "Stelle verrutscht"),
     QT_TRANSLATE_NOOP("ErrorKind", "Bist du in der Stelle verrutscht?"),
     QT_TRANSLATE_NOOP("ErrorKind", "jede Ziffer genau unter ihre Stelle schreiben, Spalte für Spalte."),
     Blame::PlaceOrAddition, skills({PartialPlace, Addition}), false},
    {ErrorKind::AdditionCarryForgotten, QT_TRANSLATE_NOOP("ErrorKind", "Übertrag beim Addieren vergessen"),
     QT_TRANSLATE_NOOP("ErrorKind", "Hast du beim Addieren den Übertrag vergessen?"),
     QT_TRANSLATE_NOOP("ErrorKind", "das Addieren der Teilprodukte; die Überträge mitzählen."), Blame::Addition,
     skills({Addition, AdditionCarries}), false},
}};

// Compares each row's kind index with the row's position and stops at the first mismatch. The
// static_assert then refuses to compile a table that is out of order.
constexpr bool tableInOrder()
{
    for (std::size_t i = 0; i < kindTable.size(); ++i) {
        if (errorKindIndex(kindTable[i].kind) != int(i))
            return false;
    }
    return true;
}

// A kind's row stands at its index.
static_assert(tableInOrder());

} // namespace

// There is no range check: the index is int(kind), so the kind must be one of the enum's values.
const ErrorKindInfo &errorKindInfo(ErrorKind kind)
{
    return kindTable[std::size_t(errorKindIndex(kind))];
}

const QList<ErrorKind> &errorKinds()
{
    // The list is built on the first call and reused after that; callers keep a reference to it.
    static const QList<ErrorKind> kinds = [] {
        QList<ErrorKind> list;
        for (const ErrorKindInfo &info : kindTable)
            list << info.kind;
        return list;
    }();
    return kinds;
}

QString errorKindName(ErrorKind kind)
{
    // QT_TRANSLATE_NOOP only marks the strings for extraction, and the translation happens here.
    // The context must stay "ErrorKind", the same as in the table.
    return QCoreApplication::translate("ErrorKind", errorKindInfo(kind).name);
}

QString errorKindQuestion(ErrorKind kind)
{
    return QCoreApplication::translate("ErrorKind", errorKindInfo(kind).question);
}

QString errorKindAdvice(ErrorKind kind)
{
    return QCoreApplication::translate("ErrorKind", errorKindInfo(kind).advice);
}

QList<MethodSkill> methodSkillsOf(ErrorKind kind)
{
    QList<MethodSkill> list;
    // Tests bits 0 to methodSkillCount - 1, so the list comes in ascending skill order.
    for (int i = 0; i < methodSkillCount; ++i) {
        if (errorKindInfo(kind).methodSkills & (1u << i))
            list << MethodSkill(i);
    }
    return list;
}

int KindSet::size() const
{
    int n = 0;
    // Each pass clears the lowest set bit. For example, 0b1010 becomes 0b1000 and then 0, which
    // gives n = 2.
    for (quint16 bits = m_bits; bits != 0; bits &= quint16(bits - 1))
        ++n;
    return n;
}

QList<ErrorKind> KindSet::kinds() const
{
    QList<ErrorKind> list;
    // Goes by errorKinds() rather than the bits. This is the same order here, because a kind's
    // index is its enum value.
    for (ErrorKind kind : errorKinds()) {
        if (contains(kind))
            list << kind;
    }
    return list;
}

// Returns the earliest kind in try order, or nothing for an empty set.
std::optional<ErrorKind> KindSet::first() const
{
    for (ErrorKind kind : errorKinds()) {
        if (contains(kind))
            return kind;
    }
    return std::nullopt;
}

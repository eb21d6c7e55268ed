/*
 * Maps one answer cell of a written multiplication to skills: the times-table facts and method
 * steps its digit shows, and, for a wrong digit, which of them failed or were still used right.
 * skillsOfStep chooses by the rule of the cell's Computation, and adds the partial product's place
 * only where placeShows finds that a shifted digit would look different. skillEvidence starts from
 * the same step: with no kinds it fails all of the step's skills, otherwise each kind's blame from
 * errorKindInfo picks one skill. methodSkillTable fixes both the report order and the translated
 * names.
 */
#include "training/skills.h"

#include "training/exercise.h"

#include <QCoreApplication>

namespace {

using Rule = Computation::Rule;

// Pairs a method step with its untranslated name; QT_TRANSLATE_NOOP only marks the text for the
// "Skill" context that skillName translates at run time.
struct MethodSkillName
{
    MethodSkill skill;
    const char *name;
};

// One line per step of the method, in the order of the report.
constexpr MethodSkillName methodSkillTable[] = {
    {MethodSkill::Carrying, QT_TRANSLATE_NOOP("Skill", "Übertrag beim Malnehmen")},
    {MethodSkill::CarryIntoZero, QT_TRANSLATE_NOOP("Skill", "Null in der ersten Zahl")},
    {MethodSkill::PartialPlace, QT_TRANSLATE_NOOP("Skill", "Nullen und Stellen der Teilprodukte")},
    {MethodSkill::Addition, QT_TRANSLATE_NOOP("Skill", "Addieren mit Übertrag")},
    {MethodSkill::AdditionCarries, QT_TRANSLATE_NOOP("Skill", "Überträge beim Addieren aufschreiben")},
    {MethodSkill::Estimate, QT_TRANSLATE_NOOP("Skill", "Überschlag")},
};
// A method skill added without a line here stops the build instead of getting an empty name.
static_assert(std::size(methodSkillTable) == methodSkillCount);

bool contains(const SkillList &list, Skill skill)
{
    return std::find(list.begin(), list.end(), skill) != list.end();
}

void add(SkillList &list, Skill skill)
{
    // Keeps each skill once when several kinds blame the same one.
    if (!contains(list, skill))
        list.append(skill);
}

// The skill of the carry in a product step: into a zero of the multiplicand its own one.
Skill carrySkill(const Computation &step)
{
    return Skill::method(step.x == 0 ? MethodSkill::CarryIntoZero : MethodSkill::Carrying);
}

// The skill a wrong digit of this kind shows missing.
Skill blamedSkill(ErrorKind kind, const Computation &step, const Cell &cell)
{
    switch (errorKindInfo(kind).blame) {
    case ErrorKindInfo::Blame::Carry: return carrySkill(step);
    case ErrorKindInfo::Blame::Fact: break;
    case ErrorKindInfo::Blame::PartialPlace: return Skill::method(MethodSkill::PartialPlace);
    case ErrorKindInfo::Blame::PlaceOrAddition:
        // Example: "Stelle verrutscht" on a digit of the sum blames the addition, on a partial
        // product its place.
        return Skill::method(cell.part == Part::Sum ? MethodSkill::Addition : MethodSkill::PartialPlace);
    case ErrorKindInfo::Blame::Addition: return Skill::method(MethodSkill::Addition);
    }
    // A Fact blame, like any blame the switch does not return for, ends here at the step's fact x
    // · m.
    return Skill::fact(step.x, step.m);
}

// The place of a digit of a partial product only shows where the digits written beside it
// differ from it: one place off, it would still be right otherwise. A zero is forgotten by
// writing the digit on its left.
bool placeShows(const Exercise &ex, const Cell &cell)
{
    const WrittenMultiplication &w = ex.written();
    const int digit = w.digit(cell);
    const auto differs = [&](int place) {
        const Cell beside = w.partialProductCell(cell.row, place);
        return !w.contains(beside) || !ex.isShown(beside) || w.digit(beside) != digit;
    };
    // A forgotten zero pulls the digit on its left into this place, so the zero only shows when
    // that digit is not zero; a missing digit counts as zero.
    if (cell.part == Part::Zero)
        return w.lineDigit(Part::PartialProduct, cell.row, cell.place + 1).value_or(0) != 0;
    // Example: a 3 with a 3 on its left reads the same one place off, so its place does not show;
    // a neighbour that is absent or not shown always differs.
    return differs(cell.place - 1) && differs(cell.place + 1);
}

} // namespace

const QList<MethodSkill> &methodSkills()
{
    // Built once on first use, in table order.
    static const QList<MethodSkill> skills = [] {
        QList<MethodSkill> list;
        for (const MethodSkillName &entry : methodSkillTable)
            list << entry.skill;
        return list;
    }();
    return skills;
}

QString skillName(Skill skill)
{
    if (skill.isFact())
        return QStringLiteral("%1 · %2").arg(skill.x()).arg(skill.m());
    for (const MethodSkillName &entry : methodSkillTable) {
        if (entry.skill == skill.methodSkill())
            return QCoreApplication::translate("Skill", entry.name);
    }
    return QString();
}

// Operand digits, and cells the display does not write, show no skill.
bool showsSkills(const Exercise &ex, const Cell &cell)
{
    return ex.isShown(cell) && cell.part != Part::Multiplicand && cell.part != Part::Multiplier;
}

SkillList skillsOfStep(const Exercise &ex, const Cell &cell)
{
    if (!showsSkills(ex, cell))
        return SkillList();
    return skillsOfStep(ex, cell, ex.written().computation(cell));
}

SkillList skillsOfStep(const Exercise &ex, const Cell &cell, const Computation &step)
{
    SkillList skills;
    const WrittenMultiplication &w = ex.written();
    if (!showsSkills(ex, cell))
        return skills;
    switch (step.rule) {
    case Rule::Given:
        break;
    case Rule::ProductDigit:
        skills.append(Skill::fact(step.x, step.m));
        if (step.c > 0)
            skills.append(carrySkill(step));
        break;
    case Rule::ProductCarry:
        // Without the carry that came in, the tens of x · m alone.
        if (step.c > 0 && step.x * step.m / 10 != step.value / 10)
            skills.append(carrySkill(step));
        break;
    case Rule::Zero:
        if (placeShows(ex, cell))
            skills.append(Skill::method(MethodSkill::PartialPlace));
        break;
    case Rule::SumDigit:
        if (step.c > 0)
            skills.append(Skill::method(MethodSkill::Addition));
        break;
    case Rule::SumCarry:
        skills.append(Skill::method(MethodSkill::AdditionCarries));
        break;
    case Rule::Estimate:
        skills.append(Skill::method(MethodSkill::Estimate));
        break;
    }
    // A digit of a partial product whose row has trailing zeros also shows that row's place. Zero
    // cells have their own part, so the Zero case above is not counted again here.
    if (cell.part == Part::PartialProduct && w.trailingZeros(cell.row) > 0 && placeShows(ex, cell))
        skills.append(Skill::method(MethodSkill::PartialPlace));
    return skills;
}

SkillEvidence skillEvidence(const Exercise &ex, const Cell &cell, KindSet kinds)
{
    return skillEvidence(ex, cell, kinds, ex.written().computation(cell));
}

SkillEvidence skillEvidence(const Exercise &ex, const Cell &cell, KindSet kinds, const Computation &step)
{
    SkillEvidence evidence;
    // With no kind to go by, every skill the step shows counts as failed.
    if (kinds.isEmpty()) {
        evidence.wrong = skillsOfStep(ex, cell, step);
        return evidence;
    }
    // On a carry box of the addition every kind blames writing the carries.
    if (cell.part == Part::SumCarry) {
        evidence.wrong.append(Skill::method(MethodSkill::AdditionCarries));
        return evidence;
    }
    // The fact can be right only for a result digit of a product, and it stays right only while
    // every fitted kind leaves x · m right.
    bool factRight = step.rule == Rule::ProductDigit;
    for (ErrorKind kind : kinds.kinds()) {
        add(evidence.wrong, blamedSkill(kind, step, cell));
        factRight = factRight && errorKindInfo(kind).leavesTheFactRight;
    }
    // A kind that blames the fact itself keeps it out of the right skills.
    if (factRight && !contains(evidence.wrong, Skill::fact(step.x, step.m)))
        evidence.right.append(Skill::fact(step.x, step.m));
    return evidence;
}

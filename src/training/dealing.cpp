#include "training/dealing.h"

#include <algorithm>
#include <cmath>

namespace {

// Candidates per choice: drawn as the trainer draws, and aimed at a skill.
constexpr int drawnCandidates = 8;
constexpr int aimedCandidates = 24;
// The share of right first tries aimed at, give or take a tolerance, and how much a candidate
// loses per digit for every point it is further off. A step the child has not shown yet is
// expected right as often as most children get a step right once the times table is taught.
constexpr double targetSuccess = 0.9;
constexpr double successTolerance = 0.05;
constexpr double offTargetWeight = 3.0;
constexpr double unseenRight = 0.95;
// Knowledge tracing's slip is set high so that a few slips keep a skill from "sicher"; a
// child who knows a step slips on far fewer of its digits, about 1 in 25.
constexpr double knownSlip = 0.04;
// A fact due for its review: what it weighs in a problem, and more for each problem it is
// overdue.
constexpr double dueWeight = 10.0;
// What the skills the problem practises weigh per point of need, each occasion of the
// pattern in the child's errors, and a problem that tells apart two kinds that explain the
// same errors.
constexpr double needWeight = 0.5;
constexpr double occasionWeight = 0.3;
constexpr double separationWeight = 20.0;
// A multiplicand with more zeros than one, or a digit three times over: a draw gives them
// about one time in 20 and 30; chosen they would make problems easy or monotonous.
constexpr double crowdedWeight = 8.0;
// One problem in this many is the trainer's own draw, unless a fact is due or two kinds
// wait to be told apart.
constexpr int ownDrawEvery = 6;
// Of the problems aimed at a skill, this share aims at a fact due for its review, while
// there is one.
constexpr double dueAimShare = 0.75;

struct Aim
{
    enum class Kind { Fact, Carries, CarryIntoZero, Plain };
    Kind kind = Kind::Plain;
    int x = 0, m = 0;
};

struct Fact
{
    int x = 0, m = 0;
    double weight = 0;
};
using Facts = QVarLengthArray<Fact, 16>;

DigitRange upperHalf(DigitRange range)
{
    return {std::max(range.low, std::min(range.high, 5)), range.high};
}

// Puts x at a place of the multiplicand that allows it and is not taken yet.
void place(const UniformDraw &draw, const ProblemRanges &ranges, std::array<int, 4> &digits,
           std::array<bool, 4> &taken, int x)
{
    QVarLengthArray<std::size_t, 4> places;
    for (std::size_t i = 0; i < 4; ++i) {
        if (!taken[i] && ranges.multiplicand[i].contains(x))
            places.append(i);
    }
    if (places.isEmpty())
        return;
    const std::size_t i = places.at(drawDigit(draw, {0, int(places.size()) - 1}));
    digits[i] = x;
    taken[i] = true;
}

// A problem aimed at a skill: its fact at one place, many carries, or a zero that a carry
// comes into; the other digits drawn as the trainer draws them. The facts due for their
// review that fit the multiplier go into the free places: one problem reviews several.
WrittenMultiplication aimedProblem(const UniformDraw &draw, const ProblemRanges &ranges, const Aim &aim,
                                   const Facts &due)
{
    std::array<int, 4> digits{};
    std::array<bool, 4> taken{};
    QList<int> multiplier;
    const bool high = aim.kind == Aim::Kind::Carries || aim.kind == Aim::Kind::CarryIntoZero;
    for (std::size_t i = 0; i < 4; ++i)
        digits[i] = drawDigit(draw, high ? upperHalf(ranges.multiplicand[i]) : ranges.multiplicand[i]);
    for (int r = 0; r < ranges.multiplierDigits; ++r)
        multiplier << drawDigit(draw, high ? upperHalf(ranges.multiplierDigit) : ranges.multiplierDigit);
    switch (aim.kind) {
    case Aim::Kind::Fact:
        multiplier[drawDigit(draw, {0, ranges.multiplierDigits - 1})] = aim.m;
        place(draw, ranges, digits, taken, aim.x);
        for (const Fact &fact : due) {
            if ((fact.x != aim.x || fact.m != aim.m) && multiplier.contains(fact.m))
                place(draw, ranges, digits, taken, fact.x);
        }
        break;
    case Aim::Kind::CarryIntoZero: {
        // The hundreds or the tens.
        const std::size_t i = std::size_t(drawDigit(draw, {1, 2}));
        if (ranges.multiplicand[i].contains(0))
            digits[i] = 0;
        break;
    }
    case Aim::Kind::Carries:
    case Aim::Kind::Plain:
        break;
    }
    const qint64 multiplicand = 1000 * digits[0] + 100 * digits[1] + 10 * digits[2] + digits[3];
    return WrittenMultiplication(multiplicand, multiplier, ranges.zeros);
}

// What a skill needs: how unsure knowledge tracing is that the child knows it.
double need(const SkillEstimates &skills, Skill skill)
{
    return 1.0 - skills.known(skill);
}

bool placed(const ProblemRanges &ranges, int x)
{
    for (const DigitRange &range : ranges.multiplicand) {
        if (range.contains(x))
            return true;
    }
    return false;
}

// The facts the trainer can deal that are due for their review in the next problem, the
// longest overdue weighing most.
Facts dueFacts(const ProblemRanges &ranges, const SkillEstimates &skills)
{
    Facts due;
    for (int x = 0; x <= 9; ++x) {
        for (int m = ranges.multiplierDigit.low; placed(ranges, x) && m <= ranges.multiplierDigit.high; ++m) {
            const std::optional<int> in = skills.dueIn(Skill::fact(x, m));
            if (in && *in <= 1)
                due.append({x, m, dueWeight * (2 - *in)});
        }
    }
    return due;
}

// A skill to aim at: mostly a fact due for its review while there is one, else drawn by its
// need (squared, so the most needed come first).
Aim drawAim(const UniformDraw &draw, const ProblemRanges &ranges, const SkillEstimates &skills,
            std::optional<ErrorKind> pattern, const Facts &due)
{
    if (!due.isEmpty() && draw() < dueAimShare) {
        double total = 0;
        for (const Fact &fact : due)
            total += fact.weight;
        double r = draw() * total;
        for (const Fact &fact : due) {
            r -= fact.weight;
            if (r < 0)
                return {Aim::Kind::Fact, fact.x, fact.m};
        }
        return {Aim::Kind::Fact, due.last().x, due.last().m};
    }
    struct Weighted
    {
        Aim aim;
        double weight;
    };
    QVarLengthArray<Weighted, Skill::factCount + 4> aims;
    for (int x = 0; x <= 9; ++x) {
        for (int m = ranges.multiplierDigit.low; placed(ranges, x) && m <= ranges.multiplierDigit.high; ++m) {
            const double n = need(skills, Skill::fact(x, m));
            aims.append({{Aim::Kind::Fact, x, m}, n * n});
        }
    }
    const double carrying = need(skills, Skill::method(MethodSkill::Carrying));
    const double intoZero = need(skills, Skill::method(MethodSkill::CarryIntoZero));
    const bool carryPattern = pattern && *pattern != ErrorKind::TimesTable && *pattern != ErrorKind::ZeroForgotten
                              && *pattern != ErrorKind::PlaceShifted;
    // Carries want several problems' worth of practice: they weigh like several facts.
    aims.append({{Aim::Kind::Carries}, 8 * carrying * carrying + (carryPattern ? 8.0 : 0.0)});
    aims.append({{Aim::Kind::CarryIntoZero}, 8 * intoZero * intoZero});
    double total = 0;
    for (const Weighted &w : aims)
        total += w.weight;
    double r = draw() * total;
    for (const Weighted &w : aims) {
        r -= w.weight;
        if (r < 0)
            return w.aim;
    }
    return {};
}

// The pattern in the trainer's errors the next problem works on: the kind the evidence
// favours once it explains two wrong digits, and the kinds it cannot tell from it yet.
struct Focus
{
    std::optional<ErrorKind> kind;
    QList<ErrorKind> tied;
};

Focus focusOf(const ErrorEvidence &evidence)
{
    Focus focus;
    const std::optional<ErrorEvidence::Pattern> pattern = evidence.pattern();
    if (!pattern || pattern->explained < 2)
        return focus;
    KindSet kinds;
    for (ErrorKind kind : pattern->kinds)
        kinds.insert(kind);
    focus.kind = evidence.favoured(kinds);
    if (pattern->kinds.size() > 1)
        focus.tied = pattern->kinds;
    return focus;
}

// The probability that a step the child uses is right at the first try.
double expectedRight(const SkillEstimates &skills, Skill skill)
{
    if (skills.observations(skill) == 0)
        return unseenRight;
    const double known = skills.known(skill);
    return known * (1 - knownSlip) + (1 - known) * skills.parameters().guess;
}

// A multiplicand that a draw rarely gives: more than one zero, or a digit three times.
bool crowded(const WrittenMultiplication &w)
{
    std::array<int, 10> count{};
    for (qint64 rest = w.multiplicand(); rest > 0; rest /= 10)
        ++count[std::size_t(rest % 10)];
    count[0] += 4 - digitCount(w.multiplicand());
    return count[0] > 1 || *std::max_element(count.begin(), count.end()) >= 3;
}

double scoreOf(const Exercise &ex, const SkillEstimates &skills, const Focus &focus, const Facts &due)
{
    const WrittenMultiplication &w = ex.written();
    double score = 0;
    // The facts due for review the problem holds, each once.
    for (const Fact &fact : due) {
        if (!w.multiplierDigits().contains(fact.m))
            continue;
        for (qint64 rest = w.multiplicand(); rest > 0; rest /= 10) {
            if (rest % 10 == fact.x) {
                score += fact.weight;
                break;
            }
        }
    }
    SkillList focusSkills;
    if (focus.kind) {
        for (MethodSkill method : methodSkillsOf(*focus.kind))
            focusSkills.append(Skill::method(method));
    }
    double practice = 0, success = 0;
    int steps = 0, occasions = 0;
    bool separates = focus.tied.isEmpty();
    for (const Cell &cell : ex.fields()) {
        if (!ex.isShown(cell))
            continue;
        ++steps;
        double right = 1;
        const SkillList used = skillsOfStep(ex, cell);
        for (Skill skill : used) {
            // The steps of the pattern in the child's errors are what the problem is for:
            // a hint follows each wrong one, and they do not make it too hard.
            if (!focusSkills.contains(skill))
                right *= expectedRight(skills, skill);
            practice += need(skills, skill);
        }
        success += right;
        if (focus.kind || !separates) {
            const std::array<quint16, errorKindCount> digits = kindDigits(ex, cell);
            if (focus.kind && digits[std::size_t(errorKindIndex(*focus.kind))] != 0)
                ++occasions;
            for (int i = 1; i < focus.tied.size() && !separates; ++i)
                separates = digits[std::size_t(errorKindIndex(focus.tied.at(0)))]
                            != digits[std::size_t(errorKindIndex(focus.tied.at(i)))];
        }
    }
    if (steps == 0)
        return score;
    success /= steps;
    return score + needWeight * practice + occasionWeight * occasions + (separates ? separationWeight : 0.0)
           - (crowded(w) ? crowdedWeight : 0.0)
           - offTargetWeight * steps * std::max(0.0, std::abs(success - targetSuccess) - successTolerance);
}

} // namespace

int drawDigit(const UniformDraw &draw, DigitRange range)
{
    return int(std::floor(draw() * range.count())) + range.low;
}

WrittenMultiplication drawProblem(const UniformDraw &draw, const ProblemRanges &ranges)
{
    qint64 multiplicand = 0;
    for (const DigitRange &range : ranges.multiplicand)
        multiplicand = 10 * multiplicand + drawDigit(draw, range);
    QList<int> multiplier;
    for (int r = 0; r < ranges.multiplierDigits; ++r)
        multiplier << drawDigit(draw, ranges.multiplierDigit);
    return WrittenMultiplication(multiplicand, multiplier, ranges.zeros);
}

WrittenMultiplication chooseProblem(const UniformDraw &draw, const ProblemRanges &ranges,
                                    const SessionStatistics &statistics, TrainerKind trainer,
                                    const ExerciseOf &exerciseOf)
{
    const SkillEstimates &skills = statistics.skills();
    const Focus focus = focusOf(statistics.trainer(trainer).evidence);
    const Facts due = dueFacts(ranges, skills);
    // Two kinds to tell apart and the facts due for review come first.
    if (focus.tied.isEmpty() && due.isEmpty() && drawDigit(draw, {0, ownDrawEvery - 1}) == 0)
        return drawProblem(draw, ranges);
    std::optional<WrittenMultiplication> best;
    double bestScore = 0;
    for (int i = 0; i < drawnCandidates + aimedCandidates; ++i) {
        const WrittenMultiplication candidate =
            i < drawnCandidates ? drawProblem(draw, ranges)
                                : aimedProblem(draw, ranges, drawAim(draw, ranges, skills, focus.kind, due), due);
        const double score = scoreOf(exerciseOf(candidate), skills, focus, due);
        if (!best || score > bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    return *best;
}

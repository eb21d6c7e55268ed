/*
 * Keeps, for each skill, the probability that the child knows it, updated by Bayes' rule at each
 * digit passed to observe. Alongside it are saturating counts, a bit history of recent tries and a
 * review schedule counted in problems, which startProblem advances. state folds all of these into
 * the report's groups.
 */
#include "training/knowledge_tracing.h"

#include <limits>

SkillEstimates::SkillEstimates(const TracingParameters &parameters)
    : m_parameters(parameters)
{
    m_known.fill(parameters.prior);
}

void SkillEstimates::observe(Skill skill, bool right)
{
    const std::size_t i = std::size_t(skill.index());
    const double p = m_known[i];
    const double s = m_parameters.slip, g = m_parameters.guess;
    // What the digit says about the skill before it, then the chance to learn it at this digit.
    const double before = right ? p * (1 - s) / (p * (1 - s) + (1 - p) * g)
                                : p * s / (p * s + (1 - p) * (1 - g));
    // With the defaults (prior 0.3, slip and guess 0.1, learn 0.1), a first right digit gives 0.27
    // / 0.34 ≈ 0.79, which rises to ≈ 0.81 after the learning step.
    m_known[i] = before + (1 - before) * m_parameters.learn;
    if (m_observations[i] < std::numeric_limits<quint16>::max())
        ++m_observations[i];
    if (!right && m_wrong[i] < std::numeric_limits<quint16>::max())
        ++m_wrong[i];
    m_lastTries[i] = quint8((m_lastTries[i] << 1) | (right ? 1 : 0));
    // A wrong try restarts the review at step 0 from this problem, and a right try advances it
    // only when it is due. Wrong at problem 5 and then right at 6 (5 + gap 1) moves to step 1, due
    // next at 8; a right try at 7 would not count.
    if (!right) {
        m_reviewAt[i] = m_problem;
        m_reviewStep[i] = 0;
    } else if (const std::optional<int> due = dueIn(skill); due && *due <= 0) {
        m_reviewAt[i] = m_problem;
        ++m_reviewStep[i];
    }
}

int SkillEstimates::reviewStep(Skill skill) const
{
    return wrong(skill) == 0 ? reviewSteps : m_reviewStep[std::size_t(skill.index())];
}

std::optional<int> SkillEstimates::dueIn(Skill skill) const
{
    const int step = reviewStep(skill);
    if (step >= reviewSteps)
        return std::nullopt;
    const std::size_t i = std::size_t(skill.index());
    return int(qint64(m_reviewAt[i]) + reviewGaps[std::size_t(step)] - qint64(m_problem));
}

SkillState SkillEstimates::state(Skill skill) const
{
    if (observations(skill) == 0)
        return SkillState::NotSeen;
    const double p = known(skill);
    const std::size_t i = std::size_t(skill.index());
    // masteryRun 4 gives the mask 0b1111, so the four latest tries must all be right.
    const unsigned run = (1u << masteryRun) - 1;
    if (p >= masteryLevel && observations(skill) >= masteryRun && (m_lastTries[i] & run) == run
        && reviewStep(skill) >= reviewSteps)
        return SkillState::Mastered;
    if (p < improvingLevel && wrong(skill) >= practisingErrors)
        return SkillState::Practising;
    return SkillState::Improving;
}

double SkillEstimates::expectedRight(double known) const
{
    return known * (1 - m_parameters.slip) + (1 - known) * m_parameters.guess;
}

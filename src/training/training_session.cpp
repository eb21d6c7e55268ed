/*
 * Drives one trainer's problem from deal to solve. deal() asks the dealer for an exercise, and
 * start() resets the per-problem state, unboxes the digits already standing and records the start
 * with the statistics and, when one is attached, the practice log. Each drop() then judges a
 * digit, updates score, statistics and log, picks a hint, checks for a solve and names where the
 * frame goes next. The fields m_solved, m_wrongField, m_tried and m_unboxed are shared by these
 * methods and are reset by start(); m_wrongField and m_unboxed are also reset by setDisplay().
 */
#include "training/training_session.h"

#include "training/frame_order.h"
#include "training/hint_text.h"
#include "training/practice_log.h"

#include <QDateTime>

// Wall-clock milliseconds since the epoch, used as the timestamp for every practice log entry.
qint64 TrainingSession::now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

void TrainingSession::deal()
{
    // The dealer receives whatever childToFit() returns; per the Dealer type, a null pointer means
    // the trainer draws the problem itself.
    start(m_dealer(m_training.childToFit()));
}

void TrainingSession::start(Exercise exercise)
{
    // Gap problems never get the estimate step, even with estimateFirst set.
    if (m_training.estimateFirst && !exercise.isGap())
        exercise = exercise.withEstimate();
    m_exercise = std::move(exercise);
    m_solved = false;
    m_wrongField.reset();
    m_tried.clear();
    // Runs after m_exercise is replaced, so the unboxed set reflects the new problem's prefilled
    // digits rather than the last one's.
    unboxFilled();
    // The statistics learn of the problem before any drop can be recorded against it.
    m_training.statistics.startProblem(m_trainer, m_exercise->problemText());
    if (PracticeLog *log = m_training.practiceLog) {
        const WrittenMultiplication &written = m_exercise->written();
        ProblemRecord record;
        record.trainer = m_trainer;
        record.multiplicand = written.multiplicand();
        record.multiplierDigits = written.multiplierDigits();
        record.multiplierZeros = written.multiplierZeros();
        record.gap = m_exercise->isGap();
        record.blanks = m_exercise->blanks();
        record.fields = m_exercise->fields();
        record.estimate = m_exercise->hasEstimate();
        record.display = m_exercise->display();
        // The record copies the problem's shape (factors, gap, blanks, fields, estimate, display),
        // so the log entry describes it without the exercise itself.
        log->problemStarted(record, now());
    }
}

DropOutcome TrainingSession::drop(const Cell &cell, std::optional<int> digit)
{
    DropOutcome outcome;
    // A refused drop returns the defaults: verdict Refused, not solved, no hint change and no
    // nextCell.
    if (!m_exercise || m_solved || !m_exercise->isField(cell))
        return outcome;
    const bool right = m_exercise->drop(cell, digit) == Exercise::Verdict::Right;
    Score &score = m_training.score(m_trainer);
    if (right) {
        outcome.verdict = DropOutcome::Verdict::Right;
        // awardPoint's result says whether a Catching reward is due; a wrong digit awards nothing.
        outcome.catchingDue = score.awardPoint();
    } else {
        outcome.verdict = DropOutcome::Verdict::Wrong;
    }
    // Recorded for right and wrong digits alike; the returned kinds are the error kinds the digit
    // fits, and they feed favouredKind below.
    outcome.kinds = m_training.statistics.recordDrop(m_trainer, *m_exercise, cell, digit, right);
    // Only a real digit on a cell not yet tried in this problem is a first try. For example, a
    // wrong 3 then a right 4 on one cell makes the 3 a first try and the 4 not.
    const bool firstTry = digit && !m_tried.contains(cell);
    if (firstTry)
        m_tried.insert(cell);
    if (PracticeLog *log = m_training.practiceLog)
        log->digitWritten(DigitRecord{m_trainer, cell, digit, right, firstTry}, now());

    if (right) {
        m_wrongField.reset();
        outcome.hintChanged = true;
        // A right digit replaces any hint with the estimate line when restingLine() has one,
        // otherwise with nothing.
        outcome.hint = restingLine();
    } else {
        // Compared before being overwritten: a second wrong digit in a row on the same field
        // escalates from a Step hint to the Worked step, while a wrong digit elsewhere starts
        // again at Step.
        const bool again = m_wrongField == cell;
        m_wrongField = cell;
        outcome.favouredKind = m_training.statistics.favouredKind(m_trainer, outcome.kinds,
                                                                   firstKind(*m_exercise, cell, outcome.kinds));
        // The hints see the problem as it stands on screen: its display and the digits
        // written; the question asks about the kind the child's errors so far point to.
        if (m_training.hintsShown && m_exercise->written().contains(cell)) {
            outcome.hintChanged = true;
            outcome.hintStep = again ? hintStep(*m_exercise, cell, HintLevel::Worked)
                                     : hintStep(*m_exercise, cell, HintLevel::Step, outcome.favouredKind);
            outcome.hint = hintOf(*outcome.hintStep);
        }
    }
    // Checked here so a solving drop sets solved, which suppresses nextCell below.
    testSolved(outcome);
    if (!right)
        m_unboxed.remove(cell);
    if (!outcome.solved) {
        // After a right digit the frame moves on through frameOrder() from this cell to a field
        // showing no digit; after a wrong one it stays on the cell.
        outcome.nextCell = right ? nextEmpty(frameOrder(), cell,
                                             [this](const Cell &field) { return !m_exercise->shownDigit(field); })
                                 : std::optional<Cell>(cell);
    }
    return outcome;
}

QList<Cell> TrainingSession::frameOrder() const
{
    QList<Cell> order;
    if (!m_exercise)
        return order;
    for (const Cell &field : m_exercise->fields()) {
        // A field must be visible under the current display, still boxed, and one that takes the
        // frame.
        if (m_exercise->isShown(field) && !m_unboxed.contains(field) && m_exercise->takesFrame(field))
            order << field;
    }
    return order;
}

void TrainingSession::unboxFilled()
{
    m_unboxed.clear();
    for (const Cell &field : m_exercise->fields()) {
        if (m_exercise->shownDigit(field))
            m_unboxed.insert(field);
    }
}

DropOutcome TrainingSession::setDisplay(WrittenDisplay display)
{
    DropOutcome outcome;
    if (!m_exercise)
        return outcome;
    m_exercise->setDisplay(display);
    m_wrongField.reset();
    unboxFilled();
    // A display change can complete the problem, but a problem already solved is not counted a
    // second time.
    if (!m_solved)
        testSolved(outcome);
    return outcome;
}

std::optional<Hint> TrainingSession::restingLine() const
{
    // Returns nothing before the estimate is written or once the problem is solved.
    if (m_exercise && m_exercise->hasEstimate() && m_exercise->isEstimateWritten() && !m_exercise->isSolved())
        return Hint{estimateNotice(m_exercise->written()), {}};
    return std::nullopt;
}

void TrainingSession::takeMemory()
{
    m_training.score(m_trainer).takeMemory();
    if (PracticeLog *log = m_training.practiceLog)
        log->rewardTaken(m_trainer, RewardKind::Memory, now());
}

void TrainingSession::takeCatching()
{
    // Only logs the reward; unlike takeMemory(), the score is left unchanged.
    if (PracticeLog *log = m_training.practiceLog)
        log->rewardTaken(m_trainer, RewardKind::Catching, now());
}

void TrainingSession::testSolved(DropOutcome &outcome)
{
    if (!m_exercise->isSolved())
        return;
    // m_solved makes drop() refuse further digits and stops setDisplay() from counting this
    // problem again.
    m_solved = true;
    outcome.solved = true;
    // countSolved()'s result says whether this solve makes the Memory reward due.
    outcome.memoryDue = m_training.score(m_trainer).countSolved();
    m_training.statistics.solved(m_trainer, m_exercise->isGap());
    if (PracticeLog *log = m_training.practiceLog)
        log->problemSolved(m_trainer, now());
    outcome.hintChanged = true;
    // A solved problem clears the hint line.
    outcome.hint.reset();
}

/*
 * Serialises a Training's scores and session statistics into a versioned byte blob with
 * QDataStream and restores them from it. of() writes a header of magic number and version, then
 * one Score per trainer, then the statistics: for each trainer its counters, evidence, worst
 * problems and progress, followed by the shared skills and serial. restore() reads the same
 * sequence into temporaries and copies them into training only when the header, stream status and
 * length all check out. Each write and read overload pair must list its fields in exactly the same
 * order, or every later field is misread.
 */
#include "training/training_snapshot.h"

#include "training/session_statistics.h"

#include <QDataStream>
#include <QIODevice>

namespace {

// Fixed-size arrays are written element by element with no length prefix, so the reader depends on
// N matching on both sides.
template<typename T, std::size_t N>
QDataStream &operator<<(QDataStream &out, const std::array<T, N> &values)
{
    for (const T &v : values)
        out << v;
    return out;
}

template<typename T, std::size_t N>
QDataStream &operator>>(QDataStream &in, std::array<T, N> &values)
{
    for (T &v : values)
        in >> v;
    return in;
}

// A bitset travels as its '0'/'1' text, highest bit first, inside a length-prefixed QByteArray.
template<std::size_t N>
QDataStream &operator<<(QDataStream &out, const std::bitset<N> &bits)
{
    return out << QByteArray::fromStdString(bits.to_string());
}

template<std::size_t N>
QDataStream &operator>>(QDataStream &in, std::bitset<N> &bits)
{
    QByteArray text;
    in >> text;
    // Text of the wrong length marks the stream corrupt instead of building a bitset, which makes
    // restore()'s status check fail.
    if (text.size() == qsizetype(N))
        bits = std::bitset<N>(text.toStdString());
    else
        in.setStatus(QDataStream::ReadCorruptData);
    return in;
}

// This field order is the byte layout of one worst-problem entry.
QDataStream &operator<<(QDataStream &out, const SessionStatistics::ProblemErrors &p)
{
    return out << p.problem << p.errors << p.byKind << p.unexplained << p.serial;
}

QDataStream &operator>>(QDataStream &in, SessionStatistics::ProblemErrors &p)
{
    return in >> p.problem >> p.errors >> p.byKind >> p.unexplained >> p.serial;
}

constexpr quint32 magic = 0x4d525453; // "MRTS"

} // namespace

void TrainingSnapshot::write(QDataStream &out, const Score &score)
{
    out << score.m_points << score.m_solved;
}

void TrainingSnapshot::read(QDataStream &in, Score &score)
{
    in >> score.m_points >> score.m_solved;
}

void TrainingSnapshot::write(QDataStream &out, const ErrorEvidence &e)
{
    out << e.m_problem << e.m_problemNumber << e.m_errors << e.m_unexplained << e.m_explained << e.m_both
        << e.m_contradicted << e.m_problems << e.m_lastProblem << e.m_shown << e.m_evidence << e.m_occasions
        << e.m_fits << e.m_apart << e.m_rightRun << e.m_everNamed << e.m_beyond << e.m_factEvidence
        << e.m_factBeyond << e.m_factOccasions << e.m_factFits;
}

void TrainingSnapshot::read(QDataStream &in, ErrorEvidence &e)
{
    in >> e.m_problem >> e.m_problemNumber >> e.m_errors >> e.m_unexplained >> e.m_explained >> e.m_both
        >> e.m_contradicted >> e.m_problems >> e.m_lastProblem >> e.m_shown >> e.m_evidence >> e.m_occasions
        >> e.m_fits >> e.m_apart >> e.m_rightRun >> e.m_everNamed >> e.m_beyond >> e.m_factEvidence
        >> e.m_factBeyond >> e.m_factOccasions >> e.m_factFits;
}

void TrainingSnapshot::write(QDataStream &out, const SkillEstimates &s)
{
    out << s.m_parameters.prior << s.m_parameters.learn << s.m_parameters.guess << s.m_parameters.slip << s.m_known
        << s.m_observations << s.m_wrong << s.m_lastTries << s.m_problem << s.m_reviewAt << s.m_reviewStep;
}

void TrainingSnapshot::read(QDataStream &in, SkillEstimates &s)
{
    in >> s.m_parameters.prior >> s.m_parameters.learn >> s.m_parameters.guess >> s.m_parameters.slip >> s.m_known
        >> s.m_observations >> s.m_wrong >> s.m_lastTries >> s.m_problem >> s.m_reviewAt >> s.m_reviewStep;
}

void TrainingSnapshot::write(QDataStream &out, const SessionStatistics &statistics)
{
    // Walks m_trainers in its fixed order; read() walks the same container, so the trainer count
    // and order must match between writer and reader.
    for (const SessionStatistics::Trainer &t : statistics.m_trainers) {
        out << t.singleSolved << t.gapSolved << t.rightDigits << t.byKind;
        write(out, t.evidence);
        // The worst list varies in length, so its size goes first as a 32-bit count.
        out << qint32(t.worst.size());
        for (const SessionStatistics::ProblemErrors &p : t.worst)
            out << p;
        out << t.current << t.estimateRightDigits << t.estimateErrors << t.skillsShown << t.tried << t.wrongAtFirst;
    }
    write(out, statistics.m_skills);
    out << statistics.m_serial;
}

void TrainingSnapshot::read(QDataStream &in, SessionStatistics &statistics)
{
    for (SessionStatistics::Trainer &t : statistics.m_trainers) {
        in >> t.singleSolved >> t.gapSolved >> t.rightDigits >> t.byKind;
        read(in, t.evidence);
        qint32 worst = 0;
        in >> worst;
        t.worst.clear();
        // Stops on a stream error and bounds the number of entries taken by worstKept, whatever
        // count was stored.
        for (qint32 i = 0; i < worst && i <= SessionStatistics::worstKept && in.status() == QDataStream::Ok; ++i) {
            SessionStatistics::ProblemErrors p;
            in >> p;
            t.worst << p;
        }
        in >> t.current >> t.estimateRightDigits >> t.estimateErrors >> t.skillsShown >> t.tried >> t.wrongAtFirst;
    }
    read(in, statistics.m_skills);
    in >> statistics.m_serial;
}

QByteArray TrainingSnapshot::of(const Training &training)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Pinning the stream version keeps the encoding of Qt types fixed; restore() sets the same
    // one.
    out.setVersion(QDataStream::Qt_6_0);
    out << magic << qint32(version);
    for (const Score &score : training.scores)
        write(out, score);
    write(out, training.statistics);
    return bytes;
}

bool TrainingSnapshot::restore(const QByteArray &bytes, Training &training)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 stamp = 0;
    qint32 stampedVersion = 0;
    in >> stamp >> stampedVersion;
    // A wrong magic number or version rejects the blob before anything else is read.
    if (stamp != magic || stampedVersion != version)
        return false;
    // Reads into local objects, so a failure partway through leaves training untouched.
    std::array<Score, trainerKindCount> scores;
    for (Score &score : scores)
        read(in, score);
    SessionStatistics statistics;
    read(in, statistics);
    // Trailing bytes also count as failure: the blob must be consumed exactly.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return false;
    training.scores = scores;
    training.statistics = std::move(statistics);
    return true;
}

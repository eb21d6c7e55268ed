/*
 * Builds the plain-text session report: a heading, then one block per trainer. Each block holds
 * counts of solved problems, digits and errors, the errors by kind and the worst problems, the
 * method skills grouped by state, a line on the times-table facts, the patterns the error evidence
 * names, the kinds it reports as mended, and advice on what to practise next. Every state shown
 * comes from skillStateIn, which marks as Practising any skill a named pattern blames. That way
 * the groups, the facts line and the advice agree with the pattern lines. errorBars and
 * reportHeading give the same figures as data.
 */
#include "training/report.h"

#include <QCoreApplication>

namespace {

// tr() here translates in the context "Report", the context the QT_TRANSLATE_NOOP markers in this
// file use, even though the class is named ReportText.
class ReportText
{
    Q_DECLARE_TR_FUNCTIONS(Report)
};

// "1 Malaufgabe", "3 Malaufgaben": `one` and `many` marked with QT_TRANSLATE_NOOP("Report", ...).
QString countOf(int n, const char *one, const char *many)
{
    // Only 1 takes the singular, so 0 reads "0 Malaufgaben". The text passed in is only marked for
    // extraction and is translated here.
    return QStringLiteral("%1 %2").arg(n).arg(ReportText::tr(n == 1 ? one : many));
}

// "a", "a und b", "a, b und c".
QString listed(const QStringList &items, const QString &last = ReportText::tr(" und "))
{
    // An empty list gives an empty string and one item gives the item itself; {a, b, c} gives "a,
    // b" + last + "c". The default last is " und ", while patternLine passes " oder " for
    // alternatives.
    if (items.size() <= 1)
        return items.value(0);
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + last + items.last();
}

// "Übertrag vergessen 2, Einmaleins 1", or "ohne Muster 2".
QString kindsText(const std::array<int, SessionStatistics::kindCount> &byKind, int unexplained)
{
    QStringList parts;
    // Kinds without errors are left out, the rest follow errorKinds() order, and the unexplained
    // count comes last; if all counts are zero, the result is an empty string.
    for (ErrorKind kind : errorKinds()) {
        const int n = byKind[std::size_t(errorKindIndex(kind))];
        if (n > 0)
            parts << QStringLiteral("%1 %2").arg(errorKindName(kind)).arg(n);
    }
    if (unexplained > 0)
        parts << ReportText::tr("ohne Muster %1").arg(unexplained);
    return parts.join(QStringLiteral(", "));
}

// „Übertrag vergessen“
QString quoted(ErrorKind kind)
{
    return QStringLiteral("\u201e%1\u201c").arg(errorKindName(kind));
}

QList<Skill> factsIn(const SessionStatistics &statistics, TrainerKind trainer, SkillState state)
{
    QList<Skill> facts;
    for (int i = 0; i < Skill::factCount; ++i) {
        // Facts are the first factCount skill indexes. Their state comes from skillStateIn, so a
        // fact that a pattern blames counts as practised here too.
        if (skillStateIn(statistics, trainer, Skill::fromIndex(i)) == state)
            facts << Skill::fromIndex(i);
    }
    return facts;
}

QStringList names(const QList<Skill> &skills)
{
    QStringList list;
    for (Skill skill : skills)
        list << skillName(skill);
    return list;
}

// The facts the child still practises, the weakest first, at most `most`.
QList<Skill> weakestFacts(const SessionStatistics &statistics, TrainerKind trainer, int most)
{
    QList<Skill> facts = factsIn(statistics, trainer, SkillState::Practising);
    // Lowest estimate first. The sort is stable, so facts with equal estimates keep their index
    // order before the list is cut to most.
    std::stable_sort(facts.begin(), facts.end(), [&](Skill a, Skill b) {
        return statistics.skills().known(a) < statistics.skills().known(b);
    });
    return facts.mid(0, most);
}

// "Einmaleins: 24 Aufgaben sicher, 3 werden sicherer, 7 · 8 und 6 · 9 übt es noch"
QString factsLine(const SessionStatistics &statistics, TrainerKind trainer)
{
    constexpr int named = 6;
    const int mastered = int(factsIn(statistics, trainer, SkillState::Mastered).size());
    const int improving = int(factsIn(statistics, trainer, SkillState::Improving).size());
    const QList<Skill> practising = factsIn(statistics, trainer, SkillState::Practising);
    QStringList parts;
    if (mastered > 0)
        parts << countOf(mastered, QT_TRANSLATE_NOOP("Report", "Aufgabe sicher"), QT_TRANSLATE_NOOP("Report", "Aufgaben sicher"));
    if (improving > 0)
        parts << countOf(improving, QT_TRANSLATE_NOOP("Report", "Aufgabe wird sicherer"), QT_TRANSLATE_NOOP("Report", "Aufgaben werden sicherer"));
    if (!practising.isEmpty()) {
        QStringList shown = names(weakestFacts(statistics, trainer, named));
        // At most six facts are named: with 8 practising, the line names the six weakest and adds
        // "2 weitere".
        if (practising.size() > named)
            shown << ReportText::tr("%1 weitere").arg(practising.size() - named);
        parts << listed(shown) + ReportText::tr(" übt es noch");
    }
    // Empty when no fact is in any of the three groups, so reportLines leaves the line out.
    return parts.isEmpty() ? QString() : ReportText::tr("  Einmaleins: ") + parts.join(QStringLiteral(", "));
}

QString adviceLine(const SessionStatistics &statistics, TrainerKind trainer,
                   const std::optional<ErrorEvidence::Pattern> &pattern)
{
    const QString weakFacts = listed(names(weakestFacts(statistics, trainer, 4)));
    QString advice;
    // The first kind of the first pattern decides the advice. A times-table pattern names up to
    // four of the weakest facts when there are any, and any other pattern takes what
    // errorKindAdvice gives for that kind. Without a pattern, the practised method skills and the
    // weak facts are listed. When there is nothing to say, the child is told to carry on.
    if (pattern && pattern->kinds.first() == ErrorKind::TimesTable && !weakFacts.isEmpty())
        advice = ReportText::tr("das Einmaleins mit %1.").arg(weakFacts);
    else if (pattern)
        advice = errorKindAdvice(pattern->kinds.first());
    else {
        QStringList weak;
        for (MethodSkill method : methodSkills()) {
            if (skillStateIn(statistics, trainer, Skill::method(method)) == SkillState::Practising)
                weak << skillName(Skill::method(method));
        }
        if (!weakFacts.isEmpty())
            weak << ReportText::tr("das Einmaleins mit %1").arg(weakFacts);
        if (!weak.isEmpty())
            advice = listed(weak) + QLatin1Char('.');
    }
    if (advice.isEmpty())
        return ReportText::tr("  Als Nächstes: weiter so, mit neuen Aufgaben.");
    return ReportText::tr("  Als Nächstes üben: ") + advice;
}

// "  Auffällig: „Übertrag vergessen“ passt an 9 von 10 Stellen, an denen der Fehler möglich
// war, etwa in 5123 · 7 und 4810 · 6." "Einmaleins" names its facts.
QString patternLine(const ErrorEvidence &evidence, const ErrorEvidence::Pattern &pattern)
{
    QStringList kinds;
    for (ErrorKind kind : pattern.kinds) {
        QString text = quoted(kind);
        if (kind == ErrorKind::TimesTable) {
            QStringList facts;
            for (int fact : evidence.namedFacts())
                facts << skillName(Skill::fromIndex(fact));
            if (!facts.isEmpty())
                text += ReportText::tr(" bei ") + listed(facts);
        }
        kinds << text;
    }
    // The first arg() fills %1 and %2, so the next two fill %3 with the fits and %4 with the
    // occasions. The verb turns plural when the pattern joins several kinds with " oder ".
    QString line = ReportText::tr("  Auffällig: %1 %2 an %3 von %4 Stellen, an denen der Fehler möglich war")
                       .arg(listed(kinds, ReportText::tr(" oder ")),
                            pattern.kinds.size() == 1 ? ReportText::tr("passt") : ReportText::tr("passen"))
                       .arg(pattern.fits)
                       .arg(pattern.occasions);
    if (!pattern.problems.isEmpty())
        line += ReportText::tr(", etwa in %1").arg(listed(pattern.problems));
    return line + QLatin1Char('.');
}

// "  Behoben: „Übertrag vergessen“, zuletzt richtig, wo der Fehler möglich war."
QString mendedLine(const QList<ErrorKind> &kinds)
{
    QStringList names;
    for (ErrorKind kind : kinds)
        names << quoted(kind);
    return ReportText::tr("  Behoben: %1, zuletzt richtig, wo der Fehler möglich war.").arg(listed(names));
}

} // namespace

std::optional<ErrorEvidence::Pattern> namedPattern(const SessionStatistics::Trainer &trainer)
{
    const QList<ErrorEvidence::Pattern> patterns = trainer.evidence.patterns();
    // The first pattern of the evidence, the same one reportLines hands to adviceLine.
    return patterns.isEmpty() ? std::nullopt : std::optional(patterns.first());
}

QList<ErrorEvidence::Pattern> namedPatterns(const SessionStatistics::Trainer &trainer)
{
    return trainer.evidence.patterns();
}

QString skillStateName(SkillState state)
{
    switch (state) {
    case SkillState::NotSeen: return ReportText::tr("noch nicht gesehen");
    case SkillState::Practising: return ReportText::tr("übt noch");
    case SkillState::Improving: return ReportText::tr("wird sicherer");
    case SkillState::Mastered: return ReportText::tr("sicher");
    }
    return QString();
}

SkillState skillStateIn(const SessionStatistics &statistics, TrainerKind trainer, Skill skill)
{
    const SessionStatistics::Trainer &t = statistics.trainer(trainer);
    // A skill never shown in this trainer is NotSeen, even though statistics.skills() holds one
    // set of estimates that is read for every trainer.
    if (!t.skillsShown.test(std::size_t(skill.index())))
        return SkillState::NotSeen;
    // What a kind the report names blames is not "sicher": it "übt noch".
    for (const ErrorEvidence::Pattern &pattern : t.evidence.patterns()) {
        for (ErrorKind kind : pattern.kinds) {
            // A fact is blamed only by a times-table kind that names it. A method skill is blamed
            // by any kind whose methodSkillsOf lists it.
            if (skill.isFact() ? kind == ErrorKind::TimesTable && t.evidence.namedFacts().contains(skill.index())
                               : methodSkillsOf(kind).contains(skill.methodSkill()))
                return SkillState::Practising;
        }
    }
    return statistics.skills().state(skill);
}

QList<ErrorBar> errorBars(const SessionStatistics::Trainer &trainer)
{
    QList<ErrorBar> bars;
    // Every kind gets a bar, zero counts included, in errorKinds() order. A last bar without a
    // kind holds the unexplained errors.
    for (ErrorKind kind : errorKinds())
        bars.append({kind, errorKindName(kind), trainer.byKind[std::size_t(errorKindIndex(kind))]});
    bars.append({std::nullopt, ReportText::tr("ohne Muster"), trainer.evidence.unexplained()});
    return bars;
}

ReportHeading reportHeading(const SessionStatistics &statistics)
{
    int total = 0;
    // The total adds up the right digits of every trainer.
    for (TrainerKind trainer : trainerKinds())
        total += statistics.trainer(trainer).rightDigits;
    // The time is shown as hours and minutes, as in "um 9:05 Uhr".
    const QString since =
        statistics.newChildAt
            ? ReportText::tr("seit „Neues Kind“ um %1 Uhr").arg(statistics.newChildAt->toString(QStringLiteral("H:mm")))
            : ReportText::tr("seit dem Programmstart");
    return {ReportText::tr("Auswertung: Malrechnen"), since, total,
            ReportText::tr("Richtige Ziffern aller Trainer: %1").arg(total)};
}

QStringList reportLines(const SessionStatistics &statistics)
{
    const ReportHeading heading = reportHeading(statistics);
    QStringList lines{heading.title + QLatin1Char(' ') + heading.since, heading.total};
    for (TrainerKind trainerKind : trainerKinds()) {
        const SessionStatistics::Trainer &t = statistics.trainer(trainerKind);
        // An empty line and the trainer's name open each block. A trainer that was not used gets
        // only "nicht geübt".
        lines << QString() << trainerKindName(trainerKind);
        if (!t.used()) {
            lines << ReportText::tr("  nicht geübt");
            continue;
        }
        lines << ReportText::tr("  Gelöste Aufgaben: %1 (%2, %3)")
                     .arg(t.solved())
                     .arg(countOf(t.singleSolved, QT_TRANSLATE_NOOP("Report", "Malaufgabe"), QT_TRANSLATE_NOOP("Report", "Malaufgaben")),
                          countOf(t.gapSolved, QT_TRANSLATE_NOOP("Report", "Lückenaufgabe"), QT_TRANSLATE_NOOP("Report", "Lückenaufgaben")));
        lines << ReportText::tr("  Richtige Ziffern: %1").arg(t.rightDigits);
        lines << ReportText::tr("  Fehler: %1").arg(t.errors());
        // The Überschlag line appears only once an estimate digit has been entered, right or
        // wrong.
        if (t.estimateRightDigits > 0 || t.estimateErrors > 0)
            lines << ReportText::tr("  Überschlag: %1, %2")
                         .arg(countOf(t.estimateRightDigits, QT_TRANSLATE_NOOP("Report", "richtige Ziffer"), QT_TRANSLATE_NOOP("Report", "richtige Ziffern")),
                              countOf(t.estimateErrors, QT_TRANSLATE_NOOP("Report", "Fehler"), QT_TRANSLATE_NOOP("Report", "Fehler")));
        // Errors by kind and the worst problems appear only when there were errors, and each worst
        // problem shows its own count and kinds.
        if (t.errors() > 0) {
            lines << ReportText::tr("  Fehler nach Art: %1").arg(kindsText(t.byKind, t.evidence.unexplained()));
            lines << ReportText::tr("  Aufgaben mit den meisten Fehlern:");
            for (const SessionStatistics::ProblemErrors &p : t.worst)
                lines << QStringLiteral("    %1: %2 (%3)")
                             .arg(p.problem, countOf(p.errors, QT_TRANSLATE_NOOP("Report", "Fehler"), QT_TRANSLATE_NOOP("Report", "Fehler")), kindsText(p.byKind, p.unexplained));
        }
        const struct
        {
            SkillState state;
            const char *label;
        } groups[] = {{SkillState::Mastered, QT_TRANSLATE_NOOP("Report", "Sicher")},
                      {SkillState::Improving, QT_TRANSLATE_NOOP("Report", "Wird sicherer")},
                      {SkillState::Practising, QT_TRANSLATE_NOOP("Report", "Übt noch")}};
        // Groups run from Sicher to Übt noch. Skills not yet seen fall into no group and are left
        // out. Each label is translated here from its marked text.
        for (const auto &group : groups) {
            QStringList skills;
            for (MethodSkill method : methodSkills()) {
                if (skillStateIn(statistics, trainerKind, Skill::method(method)) == group.state)
                    skills << skillName(Skill::method(method));
            }
            if (!skills.isEmpty())
                lines << QStringLiteral("  %1: %2").arg(ReportText::tr(group.label), skills.join(QStringLiteral(", ")));
        }
        if (const QString facts = factsLine(statistics, trainerKind); !facts.isEmpty())
            lines << facts;
        const QList<ErrorEvidence::Pattern> patterns = namedPatterns(t);
        // One line for each named pattern, in the evidence's order.
        for (const ErrorEvidence::Pattern &pattern : patterns)
            lines << patternLine(t.evidence, pattern);
        QList<ErrorKind> mended;
        for (ErrorKind kind : errorKinds()) {
            if (t.evidence.mended(kind))
                mended << kind;
        }
        if (!mended.isEmpty())
            lines << mendedLine(mended);
        // The same first pattern that namedPattern gives.
        const std::optional<ErrorEvidence::Pattern> pattern =
            patterns.isEmpty() ? std::nullopt : std::optional(patterns.first());
        // Advice is shown once there is a pattern or the trainer has shown any skill.
        if (pattern || t.skillsShown.any())
            lines << adviceLine(statistics, trainerKind, pattern);
    }
    return lines;
}

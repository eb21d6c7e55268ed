/*
 * Keyboard movement over answer fields and the frame on one of them. cycle and step are lookups in
 * a field list that keep no state; mark holds the marked widget in a QPointer, so a deleted field
 * is simply gone, and sets the frame only on widgets that are DropFields.
 */
#include "trainers/common/focus_order.h"

#include "trainers/common/drop_field.h"

#include <cstdlib>

QWidget *FocusOrder::cycle(const Fields &fields, const QWidget *from, bool forward)
{
    const int at = int(fields.indexOf(from));
    if (at < 0)
        return nullptr;
    const int count = int(fields.size());
    // Adding count − 1 instead of subtracting 1 keeps the index non-negative: backwards from 0 of
    // 4 gives (0 + 3) % 4 = 3, the last field.
    return fields.at((at + (forward ? 1 : count - 1)) % count);
}

QWidget *FocusOrder::step(const Fields &fields, const QWidget *from, int dx, int dy)
{
    // Centres compared on the screen: the fields may lie on different panels.
    const QPoint start = from->mapToGlobal(from->rect().center());
    QWidget *best = nullptr;
    int bestScore = 0;
    for (QWidget *candidate : fields) {
        const QPoint d = candidate->mapToGlobal(candidate->rect().center()) - start;
        const int along = d.x() * dx + d.y() * dy;
        // Fields level with the start or behind it are skipped; `from` itself gives 0, so it is
        // never chosen.
        if (along <= 0)
            continue;
        const int across = dx != 0 ? std::abs(d.y()) : std::abs(d.x());
        // Sideways offset counts three times: a field 40 px ahead and 10 aside scores 70 and beats
        // one 20 ahead and 20 aside at 80. On a tie the earlier field stays.
        const int score = along + 3 * across;
        if (!best || score < bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    return best;
}

void FocusOrder::mark(QWidget *field)
{
    if (field == m_marked)
        return;
    if (auto *old = qobject_cast<DropField *>(m_marked.data()))
        old->setMarked(false);
    m_marked = field;
    if (auto *now = qobject_cast<DropField *>(field))
        now->setMarked(true);
}

void FocusOrder::focus(QWidget *field)
{
    mark(field);
    if (field)
        field->setFocus(Qt::OtherFocusReason);
}

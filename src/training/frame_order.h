#pragma once

#include <QList>

#include <optional>

// Where the orange frame goes after a right digit in `from`: the next empty one of `order`
// (the fields in written order), round and round, so a pupil who skipped a field finds the
// frame back on it once the rest are filled; the one after `from` if none is empty. Where
// `from` is not in `order` the search starts at its first field. Nothing for an empty order.
template <typename Field, typename From, typename IsEmpty>
std::optional<Field> nextEmpty(const QList<Field> &order, const From &from, IsEmpty isEmpty)
{
    const int count = int(order.size());
    if (count == 0)
        return std::nullopt;
    const int at = int(order.indexOf(from));
    for (int step = 1; step <= count; ++step) {
        const Field &next = order.at((at + step + count) % count);
        if (isEmpty(next))
            return next;
    }
    return at + 1 < count ? order.at(at + 1) : order.at(0);
}

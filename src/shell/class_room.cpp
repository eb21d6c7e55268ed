/*
 * Stands between the windows and the class store. The store is loaded lazily on first need, and a
 * load failure is reported to the teacher only once. `pick` and `leave` switch the child at the
 * computer: they attach or detach the practice log in `Training` and emit `childChanged`. Setting
 * up or removing emits `classChanged`. Storing failures raised on the writer thread come back as
 * `storingFailed` through a queued call.
 */
#include "shell/class_room.h"

#include "seams/dialogs.h"
#include "training/session_statistics.h"

#include <QMetaObject>
#include <QPointer>
#include <QRegularExpression>

namespace {

QString daySpan(qint64 firstMsecs, qint64 lastMsecs)
{
    // A first time of zero means nothing is stored yet. When both times fall on the same day, only
    // that one date is shown.
    if (!firstMsecs)
        return ClassRoom::tr("(noch nichts gespeichert)");
    const auto day = [](qint64 msecs) {
        return QDateTime::fromMSecsSinceEpoch(msecs).date().toString(QStringLiteral("dd.MM.yyyy"));
    };
    const QString first = day(firstMsecs);
    const QString last = day(lastMsecs);
    return first == last ? ClassRoom::tr("vom %1").arg(first) : ClassRoom::tr("vom %1 bis %2").arg(first, last);
}

} // namespace

ClassRoom::ClassRoom(Training &training, Dialogs &dialogs, const QString &file)
    : m_training(training)
    , m_dialogs(dialogs)
    , m_store(file)
{
}

ClassRoom::~ClassRoom() = default;

bool ClassRoom::hasClass() const
{
    return m_store.classMayExist();
}

// An already loaded store is returned with no further checks, so the failure handler and the
// problem message happen only on the first successful load.
ClassStore *ClassRoom::store()
{
    if (m_store.loaded())
        return m_store.loaded();
    QString failure;
    ClassStore *store = m_store.store(&failure);
    if (!store) {
        if (!m_told)
            m_dialogs.message(tr("Klasse"), failure, MessageIcon::Warning);
        m_told = true;
        return nullptr;
    }
    // The writer thread finds a full disk; the window's thread tells the teacher.
    QPointer<ClassRoom> self(this);
    // The handler may run on the writer thread. `invokeMethod` queues the emission onto the
    // ClassRoom's own thread, and the `self` check means nothing is emitted once the ClassRoom is
    // gone.
    store->setFailureHandler([self](const QString &text) {
        QMetaObject::invokeMethod(
            self, [self, text] {
                if (self)
                    Q_EMIT self->storingFailed(text);
            },
            Qt::QueuedConnection);
    });
    if (!store->problem().isEmpty()) {
        m_dialogs.message(tr("Klasse"), store->problem(), MessageIcon::Warning);
        m_told = true;
    }
    return store;
}

QList<ChildEntry> ClassRoom::children()
{
    // Checks `hasClass` first, so that without a class file no load is attempted and no warning is
    // shown.
    ClassStore *s = hasClass() ? store() : nullptr;
    return s ? s->children() : QList<ChildEntry>();
}

QString ClassRoom::className()
{
    ClassStore *s = hasClass() ? store() : nullptr;
    return s ? s->className() : QString();
}

QString ClassRoom::storingState()
{
    if (!hasClass())
        return tr("Keine Klasse eingerichtet: Es wird nichts gespeichert.");
    ClassStore *s = store();
    if (!s || !s->isStoring())
        return tr("Speichern nicht möglich: ") + (s ? s->problem() : tr("Programmteil fehlt."));
    return tr("Klasse „%1“: Der Fortschritt jedes Kindes wird auf diesem Computer gespeichert.")
        .arg(s->className());
}

bool ClassRoom::pick(qint64 child)
{
    ClassStore *s = store();
    if (!s)
        return false;
    const QList<ChildEntry> entries = s->children();
    const auto it = std::find_if(entries.cbegin(), entries.cend(), [child](const ChildEntry &e) { return e.id == child; });
    if (it == entries.cend())
        return false;
    // The log is cleared before `startChild`, so during the switch `Training` never points at the
    // previous child's log.
    m_training.practiceLog = nullptr;
    m_log = s->startChild(child, m_training);
    m_training.practiceLog = m_log;
    m_child = *it;
    m_childMemory = s->keptMemory(child);
    // Its sitting has begun: a child without history starts it now.
    m_childFirstMsecs = s->activity(child, QDateTime::currentMSecsSinceEpoch()).firstMsecs;
    if (!m_childFirstMsecs)
        m_childFirstMsecs = QDateTime::currentMSecsSinceEpoch();
    Q_EMIT childChanged();
    return true;
}

QString ClassRoom::historySpan(qint64 child)
{
    ClassStore *s = hasClass() ? store() : nullptr;
    const ChildActivity activity = s ? s->activity(child, QDateTime::currentMSecsSinceEpoch()) : ChildActivity();
    return daySpan(activity.firstMsecs, activity.lastMsecs);
}

QString ClassRoom::childHistorySpan() const
{
    return m_child ? daySpan(m_childFirstMsecs, QDateTime::currentMSecsSinceEpoch()) : QString();
}

// Only uses an already loaded store and never loads one. Without a loaded class store, nothing is
// kept.
void ClassRoom::keepMemory(qint64 child, const QByteArray &state)
{
    // A class child at the computer means the store is loaded.
    ClassStore *s = m_store.loaded();
    if (!s || !s->hasClass())
        return;
    s->keepMemory(child, state);
    if (m_child && m_child->id == child)
        m_childMemory = state;
}

void ClassRoom::leave()
{
    m_log = nullptr;
    m_training.practiceLog = nullptr;
    m_child.reset();
    m_childMemory.clear();
    m_training.startNewChild();
    Q_EMIT childChanged();
}

// Splits on runs of CR/LF, so blank lines vanish, and keeps the first field before ";", "," or a
// tab, unquoted. "Name;Klasse", "Anna;3a", "\"Ben\"", "Anna" give Anna, Ben. A "Name" or "Vorname"
// line is skipped only until the first name is taken.
QStringList ClassRoom::namesOf(const QString &text)
{
    QStringList names;
    static const QRegularExpression separators(QStringLiteral("[;,\\t]"));
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts)) {
        QString name = line.section(separators, 0, 0).trimmed();
        if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
            name = name.mid(1, name.size() - 2).trimmed();
        if (name.isEmpty() || (names.isEmpty() && (name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0
                                                   || name.compare(QLatin1String("Vorname"), Qt::CaseInsensitive) == 0)))
            continue;
        if (!names.contains(name))
            names << name;
    }
    return names;
}

// Checks run in order and return the first problem found: the class name, then a PIN of at least
// four digits only ("12a4" fails), then the repeated PIN, then the names. Only after all these is
// the store touched.
std::optional<QString> ClassRoom::setUpClass(const QString &name, const QString &pin, const QString &pinAgain,
                                             const QString &children)
{
    if (name.trimmed().isEmpty())
        return tr("Bitte einen Namen für die Klasse eingeben.");
    static const QRegularExpression digits(QStringLiteral("^[0-9]{4,}$"));
    if (!digits.match(pin).hasMatch())
        return tr("Die PIN muss aus mindestens 4 Ziffern bestehen.");
    if (pin != pinAgain)
        return tr("Die beiden PINs stimmen nicht überein.");
    const QStringList names = namesOf(children);
    if (names.isEmpty())
        return tr("Bitte die Kinder eintragen: Vornamen oder Fantasienamen, einen je Zeile.");
    ClassStore *s = store();
    if (!s)
        return tr("Die Klasse kann nicht eingerichtet werden.");
    if (!s->setUpClass(name, pin, names))
        return tr("Die Klasse kann nicht eingerichtet werden. ") + s->problem();
    Q_EMIT classChanged();
    return std::nullopt;
}

int ClassRoom::waitSeconds() const
{
    // An unset lock gives 0, and a lock already past is clamped to 0.
    return m_lockedUntil.isValid() ? std::max<qint64>(0, m_clock().secsTo(m_lockedUntil)) : 0;
}

// While locked, the PIN is not checked and does not count. The third wrong PIN in a row, including
// any attempt without a store, locks for 60 seconds and resets the count. A right PIN also resets
// it.
bool ClassRoom::unlock(const QString &pin)
{
    if (waitSeconds() > 0)
        return false;
    ClassStore *s = store();
    if (s && s->checkPin(pin)) {
        m_wrongPins = 0;
        return true;
    }
    if (++m_wrongPins >= 3) {
        m_wrongPins = 0;
        m_lockedUntil = m_clock().addSecs(60);
    }
    return false;
}

bool ClassRoom::removeChild(qint64 child)
{
    ClassStore *s = store();
    if (!s || !s->removeChild(child))
        return false;
    // Removing the child at the computer also sends it away, so nothing keeps logging for a
    // deleted child.
    if (m_child && m_child->id == child)
        leave();
    Q_EMIT classChanged();
    return true;
}

bool ClassRoom::removeClass()
{
    ClassStore *s = store();
    if (!s)
        return false;
    // The practice log is detached before the class is removed. `classChanged` is emitted even
    // when the removal fails, and the store's result is returned.
    m_training.practiceLog = nullptr;
    m_log = nullptr;
    const bool removed = s->removeClass();
    if (m_child)
        leave();
    Q_EMIT classChanged();
    return removed;
}

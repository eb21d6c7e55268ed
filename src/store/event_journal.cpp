/*
 * A fixed-size ring of length-prefixed records, kept in a memory-mapped file that is locked with
 * flock for as long as its descriptor is open. create makes a new file under a random UUID name,
 * sized to the header plus the capacity, and writes the magic last; adopt reopens a file left by
 * an ended run and checks its lock, inode, size and magic before use. append copies a record in
 * and then publishes the new end with a release store, so that read, on another thread, loads end
 * with acquire and returns only whole records. Positions only grow; a position's place in the ring
 * is the position modulo the capacity, and append counts as free what lies before m_moved.
 */
#include "store/event_journal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives tr() in the EventJournal translation context to the free code here, with no QObject
// needed.
struct JournalText
{
    Q_DECLARE_TR_FUNCTIONS(EventJournal)
};

constexpr quint64 journalMagic = 0x314c4e524a524d4dULL; // "MMRJRNL1"
// 65536 bytes: append refuses a longer record, and read takes a longer length as the end of valid
// data.
constexpr quint32 maxRecord = 1 << 16;
const QLatin1String suffix(".journal");
} // namespace

// Lies in the first sizeof(Header) bytes of the mapping, with the ring right after it; end is
// atomic because the appending thread and the reading thread share it through the mapping.
struct EventJournal::Header
{
    quint64 magic;
    quint64 capacity;
    std::atomic<quint64> end;
    quint64 reserved[5];
};

// Closing the descriptor releases the flock, so another run can adopt the file; the file itself
// stays unless remove() took its name.
EventJournal::~EventJournal()
{
    if (m_header)
        ::munmap(m_header, m_mappedSize);
    if (m_fd >= 0)
        ::close(m_fd); // and with it the lock
}

// MAP_SHARED puts every write into the file itself, so records appended before a run ends can be
// read by the run that adopts the file; m_ring starts just past the header.
bool EventJournal::map(int fd, quint64 size)
{
    // Populated now: the first event into a page must not wait for it.
    void *at = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0);
    if (at == MAP_FAILED)
        return false;
    m_mappedSize = size;
    m_header = static_cast<Header *>(at);
    m_ring = static_cast<char *>(at) + sizeof(Header);
    return true;
}

// Returns null with a German or system message in *error, which must not be null on failure;
// O_EXCL with a fresh UUID name makes the file this run's own.
std::unique_ptr<EventJournal> EventJournal::create(const QString &folder, quint64 capacity, QString *error)
{
    std::unique_ptr<EventJournal> journal(new EventJournal);
    if (!QDir().mkpath(folder)) {
        *error = JournalText::tr("Ordner „%1“ kann nicht angelegt werden").arg(folder);
        return nullptr;
    }
    journal->m_name = QUuid::createUuid().toString(QUuid::WithoutBraces);
    journal->m_path = QDir(folder).filePath(journal->m_name + suffix);
    const QByteArray path = QFile::encodeName(journal->m_path);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return nullptr;
    }
    journal->m_fd = fd;
    // The capacity is the ring alone; the file is that many bytes plus the header.
    const quint64 size = sizeof(Header) + capacity;
    // Held as long as this run lives; the kernel lets go of it when the run ends, however.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::posix_fallocate(fd, 0, off_t(size)) != 0
        || !journal->map(fd, size)) {
        *error = QString::fromLocal8Bit(std::strerror(errno ? errno : ENOSPC));
        ::unlink(path.constData());
        return nullptr;
    }
    journal->m_capacity = capacity;
    journal->m_header->capacity = capacity;
    // A new journal holds nothing: reading and appending both start at position 0.
    journal->m_header->end.store(0, std::memory_order_relaxed);
    // The magic last: a journal cut short while it was made is no journal.
    std::atomic_thread_fence(std::memory_order_release);
    journal->m_header->magic = journalMagic;
    return journal;
}

// Returns null without a message: when the file cannot be opened, when another live run still
// holds its lock, or when it was removed or replaced under the name meanwhile.
std::unique_ptr<EventJournal> EventJournal::adopt(const QString &path)
{
    std::unique_ptr<EventJournal> journal(new EventJournal);
    journal->m_path = path;
    journal->m_name = QFileInfo(path).completeBaseName();
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    journal->m_fd = fd;
    struct stat opened = {}, named = {};
    // A run that ended while another adopts it was removed already: the second finds the
    // name gone or another file under it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &opened) != 0 || ::stat(name.constData(), &named) != 0
        || opened.st_ino != named.st_ino)
        return nullptr;
    // A file no bigger than its header was never given its ring.
    if (quint64(opened.st_size) <= sizeof(Header)) {
        journal->remove(); // cut short while it was made
        return nullptr;
    }
    if (!journal->map(fd, quint64(opened.st_size)))
        return nullptr;
    // The header's capacity must be the file's size minus the header; with a wrong magic or
    // capacity the file is unlinked.
    if (journal->m_header->magic != journalMagic
        || journal->m_header->capacity != quint64(opened.st_size) - sizeof(Header)) {
        // Cut short while it was made: it never held an event.
        journal->remove();
        return nullptr;
    }
    journal->m_capacity = journal->m_header->capacity;
    return journal;
}

QStringList EventJournal::journalsIn(const QString &folder)
{
    QStringList paths;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QLatin1String("*") + suffix}, QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

// Splits a write that runs past the ring's end: with capacity 100, position 196 and 8 bytes, at is
// 96, four bytes go to 96..99 and four to 0..3; without a wrap the second copy is of zero bytes.
void EventJournal::copyIn(quint64 position, const char *data, quint64 size)
{
    const quint64 at = position % m_capacity;
    const quint64 first = std::min(size, m_capacity - at);
    std::memcpy(m_ring + at, data, first);
    std::memcpy(m_ring, data + first, size - first);
}

// The mirror of copyIn, with the same wrap at the ring's end.
void EventJournal::copyOut(quint64 position, char *data, quint64 size) const
{
    const quint64 at = position % m_capacity;
    const quint64 first = std::min(size, m_capacity - at);
    std::memcpy(data, m_ring + at, first);
    std::memcpy(data + first, m_ring, size - first);
}

// Used space after the record is end plus the 4-byte length plus the record, minus m_moved; if
// that exceeds the capacity, or the record exceeds maxRecord, nothing is written and false is
// returned.
bool EventJournal::append(const QByteArray &record)
{
    const quint32 length = quint32(record.size());
    const quint64 end = m_header->end.load(std::memory_order_relaxed);
    if (length > maxRecord || end + sizeof length + length - m_moved.load(std::memory_order_acquire) > m_capacity)
        return false;
    copyIn(end, reinterpret_cast<const char *>(&length), sizeof length);
    copyIn(end + sizeof length, record.constData(), length);
    // The release store comes after both copies, so a reader that sees the new end also sees the
    // bytes below it.
    m_header->end.store(end + sizeof length + length, std::memory_order_release);
    return true;
}

quint64 EventJournal::end() const
{
    return m_header->end.load(std::memory_order_acquire);
}

// Reads from `from` up to the end seen at the start and stops at the first record that is
// over-long or not yet whole; *next, which must not be null, is the position after the last record
// returned, so the caller goes on from there.
QList<QByteArray> EventJournal::read(quint64 from, quint64 *next) const
{
    QList<QByteArray> records;
    const quint64 end = this->end();
    quint64 at = from;
    while (at + sizeof(quint32) <= end) {
        quint32 length = 0;
        copyOut(at, reinterpret_cast<char *>(&length), sizeof length);
        if (length > maxRecord || at + sizeof length + length > end)
            break;
        QByteArray record(qsizetype(length), Qt::Uninitialized);
        copyOut(at + sizeof length, record.data(), length);
        records << record;
        at += sizeof length + length;
    }
    *next = at;
    return records;
}

// Takes only the name away; the mapping and the lock stay until the journal is destroyed.
void EventJournal::remove()
{
    ::unlink(QFile::encodeName(m_path).constData());
}

// A child's history through a real SQLite file: what the store rebuilds after the program
// is closed and started again must be what the child had, and a file of the first schema
// opens with its history intact.
#include "practising_child.h"
#include "store/sqlite_store.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// QtTest runs each private slot as one test, and a slot ending in _data supplies the rows for the
// test of the same name.
class StoreHistoryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replay_data();
    void replay();
    void childrenAreApart();
    void firstSchemaMigrates();
    void pin();
    void snapshotAndHistoryAgree();
    void progressBySitting_data();
    void progressBySitting();
    void memoryBelongsToTheChild();
};

namespace {

// Each copy ends in ';', so repeated("x", 2) gives "x;x;" and a further script can be appended
// directly, as the Memory row does.
QString repeated(const QString &problem, int times)
{
    QString script;
    for (int i = 0; i < times; ++i)
        script += problem + QLatin1Char(';');
    return script;
}

// Any failure aborts the whole run with qFatal. The returned id is the first entry of children(),
// which every caller here uses as Ada.
qint64 setUp(SqliteStore &store, const QStringList &children = {QStringLiteral("Ada"), QStringLiteral("Ben")})
{
    if (!store.setUpClass(QStringLiteral("3a"), QStringLiteral("4711"), children))
        qFatal("no class: %s", qPrintable(store.problem()));
    return store.children().constFirst().id;
}

} // namespace

void StoreHistoryTest::replay_data()
{
    QTest::addColumn<QString>("script");
    // Points/errors/problems towards Memory of the one-, two- and three-row trainer, as a
    // child who did the script has them: counted by hand.
    QTest::addColumn<QString>("scores");

    QTest::newRow("one problem right") << "one 4321 3; all" << "5/0/1 0/0/0 0/0/0";
    QTest::newRow("wrong digits and a key") << "one 4321 3; ok 2; bad; key; bad; all" << "5/3/1 0/0/0 0/0/0";
    // Three digits were written, so there are 3 points, but the solved count stays 0 because the
    // problem was never finished.
    QTest::newRow("a problem left half done") << "one 4321 3; ok 3" << "3/0/0 0/0/0 0/0/0";
    QTest::newRow("gap problem") << "onegap 4321 3 1; all" << "-/0/1 0/0/0 0/0/0";
    // After "memory", the solved count is 1: only the single problem played after it counts.
    QTest::newRow("Memory taken starts the star again")
        << repeated(QStringLiteral("one 1111 2; all"), 18) + "memory; one 1111 2; all" << "76/0/1 0/0/0 0/0/0";
    // The counts are the same as for the problem alone, so the "catching" step adds nothing to
    // points, errors or solved problems.
    QTest::newRow("Zahlfange changes no count") << "one 1111 2; all; catching" << "4/0/1 0/0/0 0/0/0";
    QTest::newRow("two rows, staircase, errors") << "two 5123 47 stair; ok 3; bad; bad; all" << "0/0/0 -/2/1 0/0/0";
    QTest::newRow("three trainers") << "one 4321 3; all; two 5123 47; bad; all; three 4567 238; ok 5; bad"
                                    << "5/0/1 -/1/1 5/1/0";
}

void StoreHistoryTest::replay()
{
    QFETCH(QString, script);
    QFETCH(QString, scores);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("klasse.sqlite"));
    QStringList report;
    std::array<Score, trainerKindCount> live;
    qint64 ada = 0;
    {
        // The store lives only in this block, so it is closed before the same file is opened
        // again, just as a program that ends and is started anew.
        SqliteStore store(file);
        ada = setUp(store);
        Training training;
        PractisingChild child(store.startChild(ada, training));
        child.play(script);
        report = child.report();
        // The live scores are copied while the child still exists, for the comparison after the
        // reopen.
        live = child.live.scores;
    }
    SqliteStore reopened(file);
    QVERIFY2(reopened.isStoring(), qPrintable(reopened.problem()));
    Training training;
    // A point is placed in training beforehand, so a startChild that added to it instead of
    // replacing it would show one point too many.
    training.score(TrainerKind::OneRow).awardPoint(); // whatever was on before goes
    QVERIFY(reopened.startChild(ada, training));
    const QStringList expected = scores.split(QLatin1Char(' '));
    for (TrainerKind t : trainerKinds()) {
        // The scores column lists the one-, two- and three-row trainers in that order, and int(t)
        // picks the matching part.
        const QStringList e = expected[int(t)].split(QLatin1Char('/'));
        const Score &s = training.score(t);
        // "-": as many points as the problem had digits to write, which the trainer's
        // layout decides.
        if (e[0] != QLatin1String("-"))
            QCOMPARE(s.points(), e[0].toInt());
        // Even when the exact number is "-", the rebuilt points must equal what the live child
        // had.
        QCOMPARE(s.points(), live[std::size_t(t)].points());
        QCOMPARE(training.errors(t), e[1].toInt());
        QCOMPARE(s.solvedSinceMemory(), e[2].toInt());
    }
    // The statistics report must come back line for line as the live child left it.
    QCOMPARE(reportLines(training.statistics), report);
}

void StoreHistoryTest::childrenAreApart()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("klasse.sqlite"));
    {
        SqliteStore store(file);
        setUp(store);
        const QList<ChildEntry> children = store.children();
        Training a, b;
        PractisingChild(store.startChild(children[0].id, a)).play(QStringLiteral("one 4321 3; all"));
        PractisingChild(store.startChild(children[1].id, b)).play(QStringLiteral("one 4321 3; bad; ok 2"));
        // Back to the first child in the same run: what it did a moment ago is back.
        Training again;
        store.startChild(children[0].id, again);
        // The first child gets back the 5 points of "one 4321 3; all" from earlier in this same
        // run, untouched by the second child's play.
        QCOMPARE(again.score(TrainerKind::OneRow).points(), 5);
        QVERIFY(store.removeChild(children[0].id));
    }
    SqliteStore store(file);
    QCOMPARE(store.children().size(), 1);
    QCOMPARE(store.children()[0].name, QStringLiteral("Ben"));
    Training b;
    store.startChild(store.children()[0].id, b);
    // Ben's "bad; ok 2" gives 2 points and 1 error, and it survives both Ada's removal and the
    // restart.
    QCOMPARE(b.score(TrainerKind::OneRow).points(), 2);
    QCOMPARE(b.errors(TrainerKind::OneRow), 1);
    QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
    raw.setDatabaseName(file);
    QVERIFY(raw.open());
    QSqlQuery orphans(raw);
    // This adds the events and sessions whose child no longer exists. A sum of 0 means the removal
    // took all of Ada's rows with it.
    QVERIFY(orphans.exec(QStringLiteral("SELECT (SELECT count(*) FROM event WHERE child_id NOT IN (SELECT id FROM child))"
                                        " + (SELECT count(*) FROM session WHERE child_id NOT IN (SELECT id FROM child))")));
    QVERIFY(orphans.next());
    QCOMPARE(orphans.value(0).toInt(), 0);
    orphans.finish();
    raw.close();
    // The handle is dropped before removeDatabase, because Qt warns when a connection is removed
    // while a QSqlDatabase still refers to it.
    raw = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
}

void StoreHistoryTest::firstSchemaMigrates()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("klasse.sqlite"));
    // A file as the first version wrote it: its schema copied here, never from the code.
    const QStringList firstVersion = {
        "CREATE TABLE class (id INTEGER PRIMARY KEY CHECK (id = 1), name TEXT NOT NULL, pin_salt BLOB NOT NULL,"
        " pin_hash BLOB NOT NULL, pin_rounds INTEGER NOT NULL, created_ms INTEGER NOT NULL)",
        "CREATE TABLE child (id INTEGER PRIMARY KEY, name TEXT NOT NULL, colour TEXT NOT NULL,"
        " initial TEXT NOT NULL, created_ms INTEGER NOT NULL)",
        "CREATE TABLE session (id INTEGER PRIMARY KEY, child_id INTEGER NOT NULL REFERENCES child(id) ON DELETE CASCADE,"
        " started_ms INTEGER NOT NULL, journal TEXT NOT NULL, number INTEGER NOT NULL, UNIQUE (journal, number))",
        "CREATE TABLE event (seq INTEGER PRIMARY KEY, child_id INTEGER NOT NULL REFERENCES child(id) ON DELETE CASCADE,"
        " session_id INTEGER NOT NULL, kind INTEGER NOT NULL, ms INTEGER NOT NULL, trainer INTEGER NOT NULL,"
        " cell INTEGER, digit INTEGER, right INTEGER, first_try INTEGER, reward INTEGER, problem BLOB)",
        "CREATE INDEX event_of_child ON event (child_id, seq)",
        "CREATE TABLE journal_moved (journal TEXT PRIMARY KEY, upto INTEGER NOT NULL)",
        // PIN 4711, salt "salz", one round: SHA-256("salz4711").
        QStringLiteral("INSERT INTO class VALUES (1, '4b', 'salz', X'%1', 1, 0)")
            .arg(QString::fromLatin1(QCryptographicHash::hash("salz4711", QCryptographicHash::Sha256).toHex())),
        "INSERT INTO child VALUES (7, 'Zoe', '#ffb3b3', 'Z', 0)",
        "INSERT INTO child VALUES (3, 'Max', '#a8d1ff', 'M', 0)",
        "INSERT INTO session VALUES (1, 7, 0, 'j', 1)",
        "PRAGMA user_version = 1",
    };
    {
        // The connection has a name of its own, so this raw writing never touches a default
        // connection.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("first"));
        raw.setDatabaseName(file);
        QVERIFY(raw.open());
        for (const QString &statement : firstVersion) {
            QSqlQuery q(raw);
            QVERIFY2(q.exec(statement), qPrintable(statement));
        }
        // Zoe's one problem, 4321 · 3 all right, as the first version stored it.
        const Exercise exercise = oneRowSingle(WrittenMultiplication(4321, {3}));
        QSqlQuery q(raw);
        q.prepare(QStringLiteral("INSERT INTO event (child_id, session_id, kind, ms, trainer, problem)"
                                 " VALUES (7, 1, 1, 1, 0, ?)"));
        // Kind 1 is the event that opens the problem; its blob is the encoded problem record.
        q.addBindValue(problemCode(problemRecordOf(TrainerKind::OneRow, exercise)));
        QVERIFY(q.exec());
        int ms = 2;
        // One kind-2 event is written for each field that is not a carry, each marked right on the
        // first try, with ms counting up from 2.
        for (const Cell &field : exercise.fields()) {
            if (isCarry(field))
                continue;
            q.prepare(QStringLiteral("INSERT INTO event (child_id, session_id, kind, ms, trainer, cell, digit, right,"
                                     " first_try) VALUES (7, 1, 2, ?, 0, ?, ?, 1, 1)"));
            q.addBindValue(ms++);
            q.addBindValue(cellCode(field));
            q.addBindValue(exercise.expectedDigit(field));
            QVERIFY(q.exec());
        }
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("first"));

    // Opening the file of the first version must upgrade it and still report that it is storing.
    SqliteStore store(file);
    QVERIFY2(store.isStoring(), qPrintable(store.problem()));
    QCOMPARE(store.className(), QStringLiteral("4b"));
    QVERIFY(store.checkPin(QStringLiteral("4711")));
    QCOMPARE(store.retentionMonths(), 0);
    // The order of the menu is the order the children were entered in.
    QCOMPARE(store.children().size(), 2);
    QCOMPARE(store.children()[0].name, QStringLiteral("Max"));
    Training zoe;
    QVERIFY(store.startChild(7, zoe));
    // The rebuilt history gives Zoe 5 points and one solved problem, the same as a live run of
    // 4321 · 3 in the replay test.
    QCOMPARE(zoe.score(TrainerKind::OneRow).points(), 5);
    QCOMPARE(zoe.score(TrainerKind::OneRow).solvedSinceMemory(), 1);
    // The steps after the first add what later versions keep: the children's Memory games.
    QVERIFY(store.keptMemory(7).isEmpty());
    store.keepMemory(7, "1:123456789123456789:111111111111111111:4:0:4");
    QCOMPARE(store.keptMemory(7), QByteArray("1:123456789123456789:111111111111111111:4:0:4"));
}

void StoreHistoryTest::pin()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("klasse.sqlite"));
    SqliteStore store(file);
    // A three-digit PIN is refused, and so is one containing a letter.
    QVERIFY(!store.setUpClass(QStringLiteral("3a"), QStringLiteral("123"), {}));
    QVERIFY(!store.setUpClass(QStringLiteral("3a"), QStringLiteral("12a4"), {}));
    // Refused setups must leave no file behind.
    QVERIFY(!QFileInfo::exists(file));
    QVERIFY(store.setUpClass(QStringLiteral("3a"), QStringLiteral("0815"), {}));
    QVERIFY(store.checkPin(QStringLiteral("0815")));
    QVERIFY(!store.checkPin(QStringLiteral("0816")));
    // A longer string that begins with the right PIN is still rejected.
    QVERIFY(!store.checkPin(QStringLiteral("08150")));
    QFile bytes(file);
    // The flush comes before reading the raw bytes, so whatever the store wrote is on disk when
    // the file is searched for the PIN in plain text.
    QVERIFY(store.flush());
    QVERIFY(bytes.open(QIODevice::ReadOnly));
    QVERIFY(!bytes.readAll().contains("0815"));
}

void StoreHistoryTest::snapshotAndHistoryAgree()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("klasse.sqlite"));
    const QStringList sittings = {
        repeated(QStringLiteral("one 4321 3; bad; all; two 5123 47; ok 4; bad; all"), 6),
        QStringLiteral("three 4567 238; bad; bad; all; one 1111 2; key; all; memory"),
        repeated(QStringLiteral("two 5123 47 stair; bad; all; one 9876 5; ok 3"), 4),
    };
    qint64 ada = 0;
    {
        SqliteStore store(file);
        ada = setUp(store);
    }
    for (const QString &sitting : sittings) {
        // Each store opened here writes one more sitting to the same file.
        SqliteStore store(file); // each sitting in a run of its own, as in school
        Training training;
        PractisingChild(store.startChild(ada, training)).play(sitting);
    }
    SqliteStore store(file);
    Training fromSnapshot, fromHistory;
    store.startChild(ada, fromSnapshot);
    // replayInto rebuilds the child from the events alone, whereas startChild uses the snapshot.
    // Every count below must agree between the two.
    store.replayInto(ada, fromHistory);
    QCOMPARE(reportLines(fromSnapshot.statistics), reportLines(fromHistory.statistics));
    for (TrainerKind t : trainerKinds()) {
        QCOMPARE(fromSnapshot.score(t).points(), fromHistory.score(t).points());
        QCOMPARE(fromSnapshot.errors(t), fromHistory.errors(t));
        QCOMPARE(fromSnapshot.score(t).solvedSinceMemory(), fromHistory.score(t).solvedSinceMemory());
        QCOMPARE(fromSnapshot.statistics.trainer(t).rightDigits, fromHistory.statistics.trainer(t).rightDigits);
    }
    for (int i = 0; i < skillCount; ++i) {
        const Skill skill = Skill::fromIndex(i);
        QCOMPARE(fromSnapshot.statistics.skills().known(skill), fromHistory.statistics.skills().known(skill));
        QCOMPARE(fromSnapshot.statistics.skills().observations(skill), fromHistory.statistics.skills().observations(skill));
    }
    // One snapshot, renewed at this opening to the whole history.
    QVERIFY(store.flush());
    QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("snap"));
    raw.setDatabaseName(file);
    QVERIFY(raw.open());
    QSqlQuery q(raw);
    // The query checks for exactly one snapshot row and whether its upto reaches the newest
    // event's seq.
    QVERIFY(q.exec(QStringLiteral("SELECT count(*), max(upto) = (SELECT max(seq) FROM event) FROM snapshot")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QVERIFY(q.value(1).toBool());
    q.finish();
    raw.close();
    raw = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("snap"));
}


void StoreHistoryTest::progressBySitting_data()
{
    QTest::addColumn<QString>("sittings"); // the child's scripts, one a sitting, "|" between
    // Per sitting that left events: digits on their first try / of them right, counted by hand.
    QTest::addColumn<QString>("firstTries");
    // Whether each sitting ends with more skills "sicher" than the one before (and some).
    QTest::addColumn<bool>("sureGrows");
    QTest::newRow("one sitting") << "one 4321 3; all" << "5/5" << false;
    QTest::newRow("a wrong digit and a key count once") << "one 4321 3; all | one 4321 3; ok 2; bad; key; bad; all"
                                                         << "5/5 5/4" << false;
    // The empty sitting between the two bars leaves no events, so only two sittings are counted.
    QTest::newRow("a sitting without a digit is left out") << "one 4321 3; ok 1 | | one 1111 2; bad; all"
                                                            << "1/1 4/3" << false;
    // The problem begun in the first sitting is carried on in the second, and each sitting counts
    // only the digits it wrote.
    QTest::newRow("a problem goes on in the next sitting")
        << "two 5123 47; ok 2; bad | three 4567 238; ok 3 | one 4321 3; all" << "3/2 3/3 5/5" << false;
    // Enough right digits for a fact to become "sicher" in each sitting.
    QTest::newRow("skills become sure") << repeated(QStringLiteral("one 2222 3; all"), 3) + "|"
                                               + repeated(QStringLiteral("one 3333 4; all"), 3)
                                        << "12/12 15/15" << true;
}

void StoreHistoryTest::progressBySitting()
{
    QFETCH(QString, sittings);
    QFETCH(QString, firstTries);
    QFETCH(bool, sureGrows);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("klasse.sqlite"));
    QList<int> sureAfter; // the live tutor's skills "sicher" after each sitting with events
    qint64 ada = 0;
    {
        SqliteStore store(file);
        ada = setUp(store);
        // One child object is kept for all the sittings, so its live statistics build up as a
        // tutor's would. Each sitting gets a fresh log from startChild, and the scratch Training
        // is thrown away.
        PractisingChild child(nullptr);
        for (const QString &sitting : sittings.split(QLatin1Char('|'))) {
            Training scratch;
            child.live.practiceLog = store.startChild(ada, scratch);
            // An empty sitting still opens through startChild but adds nothing to sureAfter. This
            // matches progress(), which leaves such sittings out, so the two lists line up by
            // index.
            if (!sitting.trimmed().isEmpty()) {
                child.play(sitting);
                int sure = 0;
                for (int i = 0; i < skillCount; ++i)
                    sure += child.live.statistics.skills().state(Skill::fromIndex(i)) == SkillState::Mastered;
                sureAfter << sure;
            }
        }
    }
    SqliteStore reopened(file);
    const QList<SittingProgress> progress = reopened.progress(ada);
    QStringList counted;
    for (const SittingProgress &p : progress)
        counted << QStringLiteral("%1/%2").arg(p.firstTries).arg(p.firstTriesRight);
    QCOMPARE(counted.join(QLatin1Char(' ')), firstTries);
    for (int i = 0; i < progress.size(); ++i) {
        QCOMPARE(progress[i].skillsSure, sureAfter[i]);
        // The sittings have to come back in the order they started.
        QVERIFY(i == 0 || progress[i].startedMsecs >= progress[i - 1].startedMsecs);
    }
    for (int i = 0; sureGrows && i < progress.size(); ++i)
        QVERIFY(progress[i].skillsSure > (i == 0 ? 0 : progress[i - 1].skillsSure));
    // An id with no child gives an empty list.
    QVERIFY(reopened.progress(ada + 1000).isEmpty());
}

void StoreHistoryTest::memoryBelongsToTheChild()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("klasse.sqlite"));
    // Written as the game writes it, with marks that stand out among the file's bytes.
    const QByteArray adaFirst("1:123456789123456789:111111111111111111:4:0:4");
    const QByteArray adaLater("1:987654321987654321:011111111011111111:2:3:2");
    const QByteArray ben("1:918273645918273645:111111111111111111:7:0:7");
    qint64 adaId = 0, benId = 0;
    {
        SqliteStore store(file);
        adaId = setUp(store);
        benId = store.children()[1].id;
        store.keepMemory(adaId, adaFirst);
        store.keepMemory(benId, ben);
        // Ada's second game replaces her first, so only adaLater is expected after the restart.
        store.keepMemory(adaId, adaLater);
    }
    {
        // After a restart each child's last game is back, and "Auskunft" tells of it.
        SqliteStore store(file);
        QCOMPARE(store.keptMemory(adaId), adaLater);
        QCOMPARE(store.keptMemory(benId), ben);
        QVERIFY(store.disclosure(adaId).contains(QStringLiteral("Memory-Spiel")));
        QVERIFY(store.disclosure(adaId).contains(QString::fromLatin1(adaLater)));
        QVERIFY(!store.disclosure(adaId).contains(QString::fromLatin1(ben)));
        // Ada wins hers.
        store.keepMemory(adaId, QByteArray());
        QVERIFY(store.keptMemory(adaId).isEmpty());
    }
    SqliteStore store(file);
    QVERIFY(store.keptMemory(adaId).isEmpty());
    QVERIFY(!store.disclosure(adaId).contains(QStringLiteral("Memory")));
    QCOMPARE(store.keptMemory(benId), ben);
    // Ben is deleted: his game goes with him, also from the file's bytes, and one handed on
    // for him afterwards is not kept.
    QVERIFY(store.removeChild(benId));
    // The child has been removed, so this game must not be kept.
    store.keepMemory(benId, ben);
    QVERIFY(store.keptMemory(benId).isEmpty());
    QVERIFY(store.isStoring());
    QVERIFY(store.flush());
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("games"));
        raw.setDatabaseName(file);
        QVERIFY(raw.open());
        QSqlQuery q(raw);
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM memory")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        q.finish();
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("games"));
    // The main file and its "-wal" companion are both searched for Ben's game; a companion that
    // does not open is skipped.
    for (const char *companion : {"", "-wal"}) {
        QFile bytes(file + QLatin1String(companion));
        if (bytes.open(QIODevice::ReadOnly))
            QVERIFY2(!bytes.readAll().contains("918273645"), companion);
    }
}

QTEST_GUILESS_MAIN(StoreHistoryTest)
#include "tst_store_history.moc"

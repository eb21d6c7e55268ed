// The class on this computer as the teacher and the children meet it: nothing without a
// class, "Klasse einrichten" in the info window, "Wer rechnet?" on the menu, a child's
// progress back after a restart, the PIN, "Kind wechseln", "Auskunft" and deleting.
#include "../store/practising_child.h"
#include "games/memory/memory_window.h"
#include "shell/child_picker.h"
#include "shell/class_child_page.h"
#include "shell/class_dialogs.h"
#include "shell/class_overview.h"
#include "shell/class_room.h"
#include "shell/info_window.h"
#include "shell/main_menu.h"
#include "shell/report_window.h"
#include "test_program.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The text of a PDF file as pdftotext (poppler-utils) reads it, lines simplified.
QString pdfText(const QString &pdf)
{
    // Runs pdftotext with -layout, writing to standard output ("-"). It returns an empty string if
    // the process does not finish within 30 seconds or exits non-zero, so every later contains()
    // check on that text then fails and prints the empty text.
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    QStringList lines;
    // simplified() collapses the column padding that -layout inserts into single spaces, so an
    // expected phrase matches however wide the printed columns were.
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n')))
        lines << line.simplified();
    return lines.join(QLatin1Char('\n'));
}

// Formats a date as dd.MM.yyyy. childPageAndPrintouts builds the expected "vom … bis …" span with
// it, so it must match the format the report heading uses.
QString day(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// Each slot runs against a fresh temporary data home from init(). A TestProgram built in one block
// and a second one built afterwards therefore share the same files, which is how a restart is
// simulated.
class ClassRoomTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before every test function, so no test sees another test's class file.
    void init();
    void withoutClassNothingIsWritten();
    void setUpPickAndComeBack();
    void setUpRefusals_data();
    void setUpRefusals();
    void pinWaitsAfterThreeWrong();
    void disclosureAndDeleting();
    void overview();
    void childPageAndPrintouts();
    void memoryBelongsToTheChild();
    void progressPlot_data();
    void progressPlot();

private:
    // The class database the program writes under the temporary home; tests check that it exists
    // after setup and is gone after the class is deleted.
    QString dataFile() const { return m_home->filePath(QStringLiteral("malrechnen/klasse.sqlite")); }
    void setUpClass(TestProgram &program, const QString &children);
    QList<QPushButton *> childButtons(TestProgram &program);

    // Owned here and replaced in each init(); replacing it destroys the previous QTemporaryDir,
    // which by default removes its directory.
    std::unique_ptr<QTemporaryDir> m_home;
};

void ClassRoomTest::init()
{
    // The directory must exist before XDG_DATA_HOME points at it, and both must happen before any
    // TestProgram is built. Only then does the program's data land where dataFile() and the
    // isEmpty() checks look.
    m_home = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home->path()));
}

void ClassRoomTest::setUpClass(TestProgram &program, const QString &children)
{
    // The info window is opened first because the setup dialog is parented to it, as it is when
    // the teacher opens it from there.
    auto *info = program.open<InfoWindow>(WindowId::Info);
    ClassSetupDialog setup(program.app.classRoom(), program.dialogs, info);
    setup.findChild<QLineEdit *>(QStringLiteral("Klassenname"))->setText(QStringLiteral("3a"));
    setup.findChild<QLineEdit *>(QStringLiteral("PIN"))->setText(QStringLiteral("2468"));
    setup.findChild<QLineEdit *>(QStringLiteral("PINWiederholung"))->setText(QStringLiteral("2468"));
    setup.findChild<QPlainTextEdit *>(QStringLiteral("Kinder"))->setPlainText(children);
    // accept() runs the dialog's own checks. The QCOMPARE stops the test at once if the fixed name
    // "3a" and PIN 2468 were refused, instead of letting later steps run without a class.
    setup.accept();
    QCOMPARE(setup.result(), int(QDialog::Accepted));
}

QList<QPushButton *> ClassRoomTest::childButtons(TestProgram &program)
{
    // Returns only buttons visible relative to the menu, so the result is empty while the picker
    // is hidden. Hidden buttons are skipped, so the count equals the children a pupil actually
    // sees.
    auto *menu = qobject_cast<MainMenu *>(program.menu());
    QList<QPushButton *> shown;
    if (!menu->childPicker()->isVisibleTo(menu))
        return shown;
    for (QPushButton *b : menu->childPicker()->buttons()) {
        if (b->isVisibleTo(menu))
            shown << b;
    }
    return shown;
}

void ClassRoomTest::withoutClassNothingIsWritten()
{
    // Without a class, opening the info window, a trainer and the menu must leave the temporary
    // home completely empty; the info label says "nichts gespeichert".
    TestProgram program;
    auto *info = program.open<InfoWindow>(WindowId::Info);
    QCOMPARE(info->findChild<QPushButton *>(QStringLiteral("KlasseEinrichten"))->text(), QStringLiteral("Klasse einrichten"));
    QCOMPARE(info->findChild<QPushButton *>(QStringLiteral("NeuesKind"))->text(), QStringLiteral("Neues Kind"));
    QVERIFY(info->findChild<QLabel *>(QStringLiteral("Speicherstand"))->text().contains(QStringLiteral("nichts gespeichert")));
    QVERIFY(childButtons(program).isEmpty());
    program.open(WindowId::OneRow);
    program.open(WindowId::Menu);
    QVERIFY(QDir(m_home->path()).isEmpty());
}

void ClassRoomTest::setUpPickAndComeBack()
{
    // Declared outside the inner block so Ben's id, points and errors survive the destruction of
    // the first program and can be compared after the restart.
    qint64 ben = 0;
    int points = 0, errors = 0;
    {
        TestProgram program;
        setUpClass(program, QStringLiteral("Ada\nBen\nCem"));
        QVERIFY(QFileInfo::exists(dataFile()));
        const QList<QPushButton *> buttons = childButtons(program);
        QCOMPARE(buttons.size(), 3);
        // Buttons follow the entered order, so index 1 is Ben. The accessible name carries the
        // full name, while the visible text is only checked to start with his initial.
        QCOMPARE(buttons[1]->accessibleName(), QStringLiteral("Ben"));
        QVERIFY(buttons[1]->text().startsWith(QLatin1Char('B')));
        auto *info = qobject_cast<InfoWindow *>(program.app.registry().window(WindowId::Info));
        QCOMPARE(info->findChild<QPushButton *>(QStringLiteral("NeuesKind"))->text(), QStringLiteral("Kind wechseln"));
        QVERIFY(info->findChild<QLabel *>(QStringLiteral("Speicherstand"))->text().contains(QStringLiteral("3a")));

        // Picking a child hides the list and sets the current child, whose id is kept for the
        // check after the restart.
        buttons[1]->click();
        QVERIFY(childButtons(program).isEmpty());
        ben = program.app.classRoom().child()->id;
        // The trainers' sessions hand what the child does to the class's log.
        QVERIFY(program.app.services().training.practiceLog);
        QCOMPARE(program.app.services().training.practiceLog, program.app.classRoom().practiceLog());
        // What the session hands on: the trainers do so once the session records.
        PractisingChild child(program.app.classRoom().practiceLog());
        // The points and errors this script produces are recorded live, so the restarted program
        // must reproduce exactly these numbers from the file.
        child.play(QStringLiteral("one 4321 3; bad; all; one 1111 2; ok 2"));
        points = child.live.score(TrainerKind::OneRow).points();
        errors = child.live.errors(TrainerKind::OneRow);

        // "Kind wechseln": the list again, nobody's points on screen.
        info->findChild<QPushButton *>(QStringLiteral("NeuesKind"))->click();
        // "Kind wechseln" shows all three buttons again, clears the current child, detaches the
        // practice log and shows zero points, so no child sees another's score.
        QCOMPARE(childButtons(program).size(), 3);
        QVERIFY(!program.app.classRoom().child());
        QVERIFY(!program.app.services().training.practiceLog);
        QCOMPARE(program.app.services().training.score(TrainerKind::OneRow).points(), 0);
    }
    // A new program over the same data home: Ben's score, errors and reward counter must come back
    // from disk alone.
    TestProgram again;
    const QList<QPushButton *> buttons = childButtons(again);
    QCOMPARE(buttons.size(), 3);
    buttons[1]->click();
    QCOMPARE(again.app.classRoom().child()->id, ben);
    const Score &score = again.app.services().training.score(TrainerKind::OneRow);
    QCOMPARE(score.points(), points);
    QCOMPARE(again.app.services().training.errors(TrainerKind::OneRow), errors);
    QCOMPARE(score.solvedSinceMemory(), 1);
}

void ClassRoomTest::setUpRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QString>("again");
    QTest::addColumn<QString>("children");
    QTest::addColumn<QString>("said");
    // Each row breaks one rule while the other fields stay valid; "said" is a substring the
    // returned message must contain.
    QTest::newRow("no name") << "" << "2468" << "2468" << "Ada" << "Namen für die Klasse";
    QTest::newRow("short PIN") << "3a" << "246" << "246" << "Ada" << "mindestens 4 Ziffern";
    QTest::newRow("letters") << "3a" << "24a8" << "24a8" << "Ada" << "mindestens 4 Ziffern";
    QTest::newRow("PINs differ") << "3a" << "2468" << "2469" << "Ada" << "stimmen nicht";
    QTest::newRow("no children") << "3a" << "2468" << "2468" << "\n \n" << "Kinder eintragen";
}

void ClassRoomTest::setUpRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, pin);
    QFETCH(QString, again);
    QFETCH(QString, children);
    QFETCH(QString, said);
    TestProgram program;
    // setUpClass returns no value on success and the refusal message otherwise; here a message is
    // required.
    const std::optional<QString> wrong = program.app.classRoom().setUpClass(name, pin, again, children);
    QVERIFY(wrong);
    QVERIFY2(wrong->contains(said), qPrintable(*wrong));
    QVERIFY(!program.app.classRoom().hasClass());
    // A refused setup must not create the data file or any directory.
    QVERIFY(QDir(m_home->path()).isEmpty());
}

void ClassRoomTest::pinWaitsAfterThreeWrong()
{
    TestProgram program;
    ClassRoom &room = program.app.classRoom();
    QVERIFY(!room.setUpClass(QStringLiteral("3a"), QStringLiteral("2468"), QStringLiteral("2468"), QStringLiteral("Ada")).has_value());
    // The lambda captures now by reference, so advancing now later moves the room's clock forward
    // without any real waiting.
    QDateTime now = QDateTime::currentDateTimeUtc();
    room.setClock([&now] { return now; });
    // The correct PIN first succeeds, so the lockout below is caused only by the three wrong
    // tries.
    QVERIFY(room.unlock(QStringLiteral("2468")));
    for (int i = 0; i < 3; ++i)
        QVERIFY(!room.unlock(QStringLiteral("1357")));
    // After three wrong PINs in a row the room reports a 60-second wait.
    QCOMPARE(room.waitSeconds(), 60);
    QVERIFY(!room.unlock(QStringLiteral("2468"))); // even the right one waits
    // 61 seconds lies just past the 60-second wait, so the right PIN is accepted again.
    now = now.addSecs(61);
    QVERIFY(room.unlock(QStringLiteral("2468")));
    // The PIN appears in no message the program showed.
    for (const FakeDialogs::Call &call : std::as_const(program.dialogs.calls))
        QVERIFY(!call.text.contains(QStringLiteral("2468")));
}

void ClassRoomTest::disclosureAndDeleting()
{
    TestProgram program;
    // The first line "Name;Klasse" is a heading row; only the two lines below it become children.
    setUpClass(program, QStringLiteral("Name;Klasse\nAda;3a\nBen;3a\n"));
    ClassRoom &room = program.app.classRoom();
    QCOMPARE(room.children().size(), 2); // the heading is no child
    childButtons(program)[0]->click();
    // Ada practises, then the child is changed, so no child is at the computer while the class is
    // managed.
    PractisingChild(room.practiceLog()).play(QStringLiteral("one 4321 3; all"));
    program.app.changeChild();

    ClassDialog manage(room, program.app.services());
    auto *list = manage.findChild<QListWidget *>(QStringLiteral("Kinderliste"));
    list->setCurrentRow(0);
    const QString file = m_home->filePath(QStringLiteral("auskunft.txt"));
    // The queued file name answers the save dialog that disclose() opens for the selected row 0,
    // Ada.
    program.dialogs.fileNames << file;
    manage.disclose();
    QFile text(file);
    QVERIFY(text.open(QIODevice::ReadOnly));
    const QString disclosed = QString::fromUtf8(text.readAll());
    QVERIFY(disclosed.contains(QStringLiteral("Name: Ada")));
    QVERIFY(disclosed.contains(QStringLiteral("Aufgabe 4321 · 3")));
    // The disclosure covers only the selected child; Ben's name must not appear in it.
    QVERIFY(!disclosed.contains(QStringLiteral("Ben")));

    // The answers are consumed in order: No for the first removeChild, which keeps both children,
    // then Yes for the second.
    program.dialogs.answers << Answer::No << Answer::Yes;
    manage.removeChild(); // asked, "Nein"
    QCOMPARE(room.children().size(), 2);
    manage.removeChild();
    QCOMPARE(room.children().size(), 1);
    QCOMPARE(childButtons(program).size(), 1);

    program.dialogs.answers << Answer::Yes;
    // Deleting the class after a Yes also removes the data file, and the menu shows no child list
    // any more.
    manage.removeClass();
    QVERIFY(!room.hasClass());
    QVERIFY(!QFileInfo::exists(dataFile()));
    QVERIFY(childButtons(program).isEmpty());
}

void ClassRoomTest::overview()
{
    TestProgram program;
    setUpClass(program, QStringLiteral("Ada\nBen"));
    ClassRoom &room = program.app.classRoom();
    childButtons(program)[0]->click();
    PractisingChild ada(room.practiceLog());
    ada.play(QStringLiteral("one 4321 3; all; one 1111 2; all; one 2222 3; ok 2"));
    program.app.changeChild();

    ClassOverview overview(room, program.app.services());
    // SkipEmptyParts drops the trailing newline, leaving a heading line and one line per child:
    // three in all.
    const QStringList lines = overview.csv().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].startsWith(QStringLiteral("Kind;Zuletzt geübt;Aufgaben diese Woche;")));
    const QStringList first = lines[1].split(QLatin1Char(';'));
    QCOMPARE(first[0], QStringLiteral("Ada"));
    QCOMPARE(first[1], QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(first[2], QStringLiteral("2"));
    const QStringList ben = lines[2].split(QLatin1Char(';'));
    // Ben never practised: "noch nie", 0 tasks this week, "noch nicht gesehen" in some column, and
    // "0 von 80" in the second-to-last column.
    QCOMPARE(ben.mid(0, 3), (QStringList{QStringLiteral("Ben"), QStringLiteral("noch nie"), QStringLiteral("0")}));
    QVERIFY(ben.contains(QStringLiteral("noch nicht gesehen")));
    QCOMPARE(ben.value(ben.size() - 2), QStringLiteral("0 von 80"));

    const QString file = m_home->filePath(QStringLiteral("klasse.csv"));
    program.dialogs.fileNames << file;
    overview.saveCsv();
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The first three bytes of the saved file are skipped; the rest must equal csv() exactly.
    QCOMPARE(QString::fromUtf8(saved.readAll().mid(3)), overview.csv());
}

void ClassRoomTest::childPageAndPrintouts()
{
    TestProgram program;
    setUpClass(program, QStringLiteral("Ada\nBen"));
    ClassRoom &room = program.app.classRoom();
    // Ada's first lesson was a month ago; today she practises again.
    childButtons(program)[0]->click();
    PractisingChild ada(room.practiceLog());
    ada.play(QStringLiteral("one 4321 3; ok 2; bad; all"));
    program.app.changeChild();
    {
        // A separate connection named "raw" writes into the class file directly and does not touch
        // the program's own connection.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        raw.setDatabaseName(dataFile());
        QVERIFY(raw.open());
        QSqlQuery earlier(raw);
        // Moves every session start and event time back 30 days (86 400 000 ms per day), so Ada's
        // first lesson lies a month before today.
        QVERIFY(earlier.exec(QStringLiteral("UPDATE session SET started_ms = started_ms - 30 * 86400000")));
        QVERIFY(earlier.exec(QStringLiteral("UPDATE event SET ms = ms - 30 * 86400000")));
        // Query and connection are finished inside the braces. When removeDatabase runs, no
        // QSqlDatabase object still uses "raw"; otherwise Qt warns that the connection is still in
        // use.
        earlier.finish();
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    // The expected report span runs from 30 days ago to today, for example "vom <today−30> bis
    // <today>" in dd.MM.yyyy.
    const QString span = QStringLiteral("vom %1 bis %2").arg(day(QDate::currentDate().addDays(-30)), day(QDate::currentDate()));

    childButtons(program)[0]->click();
    // Picking Ada again gives a new practice log. The helper is pointed at it, so the second
    // lesson is recorded in today's session.
    ada.live.practiceLog = room.practiceLog();
    ada.play(QStringLiteral("one 1111 2; all"));
    // The report of the child at the computer says which days it covers, not the program's start.
    auto *info = qobject_cast<InfoWindow *>(program.app.registry().window(WindowId::Info));
    // Only the first line of the report is compared: it must give the days Ada's records cover,
    // not the time the program started.
    const QString heading = info->showReport()->text().section(QLatin1Char('\n'), 0, 0);
    QCOMPARE(heading, QStringLiteral("Auswertung: Malrechnen ") + span);
    info->showReport()->hide();
    program.app.changeChild();

    ClassOverview overview(room, program.app.services());
    QCOMPARE(overview.rows().size(), 2);
    // Row 0 is Ada. Her page's heading carries the same span, and the remaining lines must equal
    // the helper's own report.
    ClassChildPage page(room, program.app.services(), overview.rows()[0].child);
    QCOMPARE(page.reportText().first(), QStringLiteral("Auswertung: Malrechnen ") + span);
    QCOMPARE(page.reportText().mid(1), ada.report().mid(1));
    // Two sittings: 5 digits on their first try (4 right), then 4 (all right).
    QCOMPARE(page.sittings().size(), 2);
    QCOMPARE(page.sittings()[0].firstTries, 5);
    QCOMPARE(page.sittings()[0].firstTriesRight, 4);
    QCOMPARE(page.sittings()[1].firstTries, 4);
    QCOMPARE(page.sittings()[1].firstTriesRight, 4);

    // Printed: asked first, then the job and the message; nothing without "Ja".
    program.dialogs.answers << Answer::No << Answer::Yes << Answer::Yes;
    overview.print();
    QCOMPARE(program.printer.jobs.size(), 0);
    overview.print();
    page.print();
    QCOMPARE(program.printer.jobs.size(), 2);
    QVERIFY(program.dialogs.calls.last().text.startsWith(QStringLiteral("Die Seite von Ada wird gedruckt")));

    // On paper, through the same layout as a real printer: a name and date line, the class,
    // the children, the child's report.
    const QString overviewPdf = m_home->filePath(QStringLiteral("klasse.pdf"));
    // Saved without an extension; the text is later read from pagePdf plus ".pdf", so saving must
    // add the suffix.
    const QString pagePdf = m_home->filePath(QStringLiteral("ada"));
    program.dialogs.fileNames << overviewPdf << pagePdf;
    overview.savePdf();
    page.savePdf();
    const QString overviewText = pdfText(overviewPdf);
    for (const QString &expected : {QStringLiteral("Klassenübersicht 3a"), QStringLiteral("Name: ____"),
                                    QStringLiteral("Datum: ____"), QStringLiteral("Ada"), QStringLiteral("Ben"),
                                    QStringLiteral("noch nie")})
        QVERIFY2(overviewText.contains(expected), qPrintable(expected + QLatin1String(" in:\n") + overviewText));
    const QString pageText = pdfText(pagePdf + QStringLiteral(".pdf"));
    // The fourth report line is simplified the same way pdfText simplifies, so spacing differences
    // do not matter.
    for (const QString &expected : {QStringLiteral("Ada · Klasse 3a"), QStringLiteral("Name: ____"), span,
                                    QStringLiteral("Verlauf über die Sitzungen"), QStringLiteral("2 Sitzungen"),
                                    page.reportText().value(3).simplified()})
        QVERIFY2(pageText.contains(expected), qPrintable(expected + QLatin1String(" in:\n") + pageText));
}

void ClassRoomTest::memoryBelongsToTheChild()
{
    QStringList ben;
    {
        TestProgram program;
        setUpClass(program, QStringLiteral("Ada\nBen\nCem"));
        ClassRoom &room = program.app.classRoom();
        // Looked up again on every call, so each check reads whichever window the registry holds
        // at that moment.
        const auto memory = [&] { return qobject_cast<MemoryWindow *>(program.app.registry().window(WindowId::Memory)); };
        const auto game = [&] { return QStringList{memory()->game().board(), memory()->game().openState()}; };
        // changeChild first, so the picker is visible and the given button can be clicked; then
        // Memory is opened for that child.
        const auto pick = [&](int child) {
            program.app.changeChild();
            childButtons(program)[child]->click();
            program.open(WindowId::Memory);
        };
        // Ada finds a pair, then Ben starts a game of his own.
        pick(0);
        // The first click deals the board, so board() is only read afterwards.
        memory()->clickField(1);
        QVERIFY(memory()->game().isDealt());
        const QString adaBoard = memory()->game().board();
        // Searches for the card of field 1 (index 0) again from index 1; adding 1 turns the
        // 0-based index into a field number. For example, a match at index 7 means field 8.
        const int partner = int(adaBoard.indexOf(adaBoard.at(0), 1)) + 1;
        memory()->clickField(partner);
        const QStringList ada = game();
        // After the pair, exactly two fields are marked '0' in the open state.
        QCOMPARE(ada[1].count(QLatin1Char('0')), 2);
        pick(1);
        QVERIFY(!memory()->game().isDealt()); // not Ada's game
        // Ben uncovers only field 3, leaving a half-played game whose first open field is checked
        // later.
        memory()->clickField(3);
        ben = game();
        // Cem has none; Ada's and Ben's games are back as they left them.
        pick(2);
        QVERIFY(!memory()->game().isDealt());
        pick(0);
        QCOMPARE(game(), ada);
        pick(1);
        QCOMPARE(game(), ben);
        QCOMPARE(memory()->game().first(), 3);
        // A child deleted takes its game along; the others keep theirs.
        program.app.changeChild();
        // Ada (index 0) is deleted; the picker then lists Ben first, and his game stays untouched.
        QVERIFY(room.removeChild(room.children()[0].id));
        childButtons(program)[0]->click();
        QCOMPARE(game(), ben);
    }
    {
        // After a restart Ben's half-played game is back, his open field still uncovered.
        TestProgram again;
        // After Ada's deletion, index 0 is Ben in the restarted program.
        childButtons(again)[0]->click();
        MemoryWindow *memory = again.open<MemoryWindow>(WindowId::Memory);
        QCOMPARE((QStringList{memory->game().board(), memory->game().openState()}), ben);
        QCOMPARE(memory->game().first(), 3);
        QVERIFY(!memory->game().caption(3).isEmpty());
        ClassRoom &room = again.app.classRoom();
        // While a game is stored, the child's disclosure mentions it.
        QVERIFY(room.store()->disclosure(room.child()->id).contains(QStringLiteral("Memory-Spiel")));
        // He plays it to the end: a game won is not kept.
        const QString board = memory->game().board();
        // Takes a 1-based field k and finds the first field with the same card. If that is k
        // itself, it searches again from index k. Example: a card at fields 2 and 9 gives
        // partnerOf(2) = 9 and partnerOf(9) = 2.
        const auto partnerOf = [&](int k) {
            const int first = int(board.indexOf(board.at(k - 1))) + 1;
            return first == k ? int(board.indexOf(board.at(k - 1), k)) + 1 : first;
        };
        // Matching field 3 first closes Ben's open card, so the loop starts with no card
        // uncovered.
        memory->clickField(partnerOf(3));
        for (int k = 1; k <= MemoryGame::fieldCount; ++k) {
            // Only fields still marked '1' are played; fields already matched are skipped.
            if (memory->game().openState().at(k - 1) == QLatin1Char('1')) {
                memory->clickField(k);
                memory->clickField(partnerOf(k));
            }
        }
        // A won game is dropped: nothing is dealt, and the disclosure no longer mentions it.
        QVERIFY(!memory->game().isDealt());
        QVERIFY(!room.store()->disclosure(room.child()->id).contains(QStringLiteral("Memory-Spiel")));
    }
    // A third start confirms that the won game was not written back to disk.
    TestProgram third;
    childButtons(third)[0]->click();
    QVERIFY(!third.open<MemoryWindow>(WindowId::Memory)->game().isDealt());
}

// The metatype declaration lets QList<SittingProgress> serve as a column type in
// progressPlot_data.
Q_DECLARE_METATYPE(QList<SittingProgress>)

void ClassRoomTest::progressPlot_data()
{
    QTest::addColumn<QList<SittingProgress>>("sittings");
    QTest::newRow("rising") << QList<SittingProgress>{{0, 10, 5, 0}, {0, 8, 6, 20}, {0, 4, 4, 43}};
    // The middle sitting has no first tries and is checked by the else branch below; the last row
    // of data has a single sitting.
    QTest::newRow("a sitting without first tries") << QList<SittingProgress>{{0, 10, 2, 5}, {0, 0, 0, 5}, {0, 5, 5, 86}};
    QTest::newRow("one sitting") << QList<SittingProgress>{{0, 3, 1, 10}};
}

void ClassRoomTest::progressPlot()
{
    QFETCH(QList<SittingProgress>, sittings);
    // Drawn as on paper, twice its design size: the line passes where each share says, the
    // bar of each sitting stands as high as its skills "sicher".
    const QRectF area(QPointF(0, 0), progressPlotSize * 2);
    QImage image(area.size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own scope and finishes before the image's pixels are read.
        QPainter painter(&image);
        drawProgress(painter, area, sittings);
    }
    const auto blue = [&](const QPointF &at) {
        const QColor c = image.pixelColor(at.toPoint());
        return c.blue() > 120 && c.red() < 120 && c.green() < 140;
    };
    const auto green = [&](const QPointF &at) {
        const QColor c = image.pixelColor(at.toPoint());
        return c.green() > c.red() + 30 && c.green() > c.blue() + 30;
    };
    const int n = int(sittings.size());
    // bottom is the 0 % point. full is the pixel height from 0 % to 100 %, the scale for both the
    // line and the bars.
    const QPointF bottom = progressPoint(area, 0, n, 0);
    const qreal full = bottom.y() - progressPoint(area, 0, n, 100).y();
    for (int i = 0; i < n; ++i) {
        const SittingProgress &s = sittings[i];
        if (s.firstTries > 0) {
            // The probe lies where the share puts the line; for example, 6 right out of 8 first
            // tries puts it at 75 %.
            const QPointF at = progressPoint(area, i, n, 100.0 * s.firstTriesRight / s.firstTries);
            QVERIFY2(blue(at), qPrintable(QStringLiteral("sitting %1: no line at its share").arg(i)));
        } else {
            // No share is no 0 %: the line goes past above.
            QVERIFY(!blue(progressPoint(area, i, n, 0) - QPointF(0, 4)));
        }
        // The bar: green halfway up, and not above its top.
        const qreal top = bottom.y() - full * s.skillsSure / skillCount;
        // Probed 4 pixels left of the sitting's x, where its bar stands.
        const qreal x = progressPoint(area, i, n, 0).x() - 4;
        // Only bars of more than two skills are probed at their middle. Every bar is checked not
        // to be green 3 pixels above its top.
        if (s.skillsSure > 2)
            QVERIFY2(green(QPointF(x, (top + bottom.y()) / 2)), qPrintable(QStringLiteral("sitting %1: no bar").arg(i)));
        QVERIFY2(!green(QPointF(x, top - 3)), qPrintable(QStringLiteral("sitting %1: bar too high").arg(i)));
    }
}

// QTEST_MAIN builds the application object and runs every private slot in declaration order.
QTEST_MAIN(ClassRoomTest)
#include "tst_class_room.moc"

/*
 * Tests printing by sending print documents through QtPrinter into a PDF and reading that PDF back
 * with poppler's command-line tools. pdfToText feeds pagesOf, which gives the text lines of each
 * page, and wordsOf, which gives word boxes; firstPage renders page one to an image so pixelsNear
 * can count colours. printedSheet checks a built worksheet for line content, page breaks and font
 * size on several papers. printedFromTheTrainer and printedReport drive the real windows through
 * TestProgram and script the FakeDialogs answers before each click. chosenPrinter checks
 * choosePrinter against a table of default and installed printers.
 */
#include "platform/qt_printer.h"
#include "pupil_actions.h"
#include "scripted_random.h"
#include "shell/info_window.h"
#include "shell/report_pictures.h"
#include "shell/report_window.h"
#include "test_program.h"
#include "trainers/common/trainer_window.h"
#include "training/report.h"
#include "worksheets/worksheet.h"

#include <QCheckBox>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(SheetKind)
Q_DECLARE_METATYPE(SheetPass)

// The print job rendered into a PDF by the same code that drives a real printer, and read
// back with pdftotext (poppler-utils).
namespace {

// Passes the PDF and "-" after the options so the text arrives on standard output. A start
// failure, a run longer than 30 seconds or a non-zero exit all give an empty string, so callers
// then find no pages or words instead of an error.
QString pdfToText(const QString &pdf, const QStringList &options)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), options + QStringList{pdf, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The written lines of each page, blanks run together as pdftotext approximates them.
QList<QStringList> pagesOf(const QString &pdf)
{
    QList<QStringList> pages;
    // pdftotext ends every page with a form feed, so the last split piece is empty and the isEmpty
    // check below drops it.
    for (const QString &page : pdfToText(pdf, {QStringLiteral("-layout")}).split(QLatin1Char('\f'))) {
        QStringList lines;
        for (const QString &line : page.split(QLatin1Char('\n'))) {
            // simplified() collapses the column spacing that -layout reconstructs, so "12  *   3"
            // compares equal to "12 * 3" in the document's lines.
            if (!line.trimmed().isEmpty())
                lines.append(line.simplified());
        }
        if (!lines.isEmpty())
            pages.append(lines);
    }
    return pages;
}

// Applies the same normalisation as pagesOf to expected lines, so both sides of a comparison drop
// blank lines and collapse spaces alike.
QStringList written(const QStringList &lines)
{
    QStringList result;
    for (const QString &line : lines) {
        if (!line.trimmed().isEmpty())
            result.append(line.simplified());
    }
    return result;
}

// One word from pdftotext -bbox, with its box in PDF points measured from the page's top left.
struct Word
{
    QRectF box;
    QString text;
};

QList<Word> wordsOf(const QString &pdf)
{
    // Captures 1 to 4 are xMin, yMin, xMax and yMax, and capture 5 is the word's text. The
    // expression is static, so it is compiled only once across calls.
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> words;
    for (auto it = word.globalMatch(pdfToText(pdf, {QStringLiteral("-bbox")})); it.hasNext();) {
        const auto m = it.next();
        words.append({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                      m.captured(5)});
    }
    return words;
}

// The first page rendered by pdftoppm (poppler-utils) at `dpi`.
QImage firstPage(const QString &pdf, int dpi)
{
    // With -singlefile, pdftoppm writes exactly prefix plus ".png" with no page-number suffix,
    // which is the file loaded below.
    const QString prefix = pdf + QStringLiteral("-page");
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-singlefile"),
                   QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf, prefix});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QImage();
    return QImage(prefix + QStringLiteral(".png"));
}

// Counts pixels whose red, green and blue each lie within 10 of the colour, ignoring alpha. For
// example, (205, 25, 38) matches (200, 30, 30) because the channel differences are 5, 5 and 8.
int pixelsNear(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) <= 10 && qAbs(c.green() - colour.green()) <= 10
                && qAbs(c.blue() - colour.blue()) <= 10)
                ++count;
        }
    }
    return count;
}

// Gives the paint rectangle of a PDF QPrinter with default margins for that paper, in points,
// which is the same unit the -bbox word boxes use.
QRectF printableArea(QPageSize::PageSizeId size)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(size));
    return printer.pageLayout().paintRect(QPageLayout::Point);
}

} // namespace

class TestPrintPdf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void printedSheet_data();
    void printedSheet();
    void printedFromTheTrainer();
    void printedReport();
    void chosenPrinter_data();
    void chosenPrinter();
};

void TestPrintPdf::initTestCase()
{
    // Stops the whole run early, because without pdftotext every read-back would be empty and each
    // test would fail for the wrong reason.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext (poppler-utils) is needed to read the printed sheets back");
}

void TestPrintPdf::printedSheet_data()
{
    // The rows mix sheet kind, pass and paper; A5 appears only once, for one-row problems, which
    // is the case the final size check exempts.
    QTest::addColumn<SheetKind>("kind");
    QTest::addColumn<SheetPass>("pass");
    QTest::addColumn<QPageSize::PageSizeId>("paper");

    QTest::newRow("one-row problems A4") << SheetKind::OneRow << SheetPass::Problems << QPageSize::A4;
    QTest::newRow("one-row solutions Letter") << SheetKind::OneRow << SheetPass::Solutions << QPageSize::Letter;
    QTest::newRow("one-row problems A5") << SheetKind::OneRow << SheetPass::Problems << QPageSize::A5;
    QTest::newRow("two-row problems A4") << SheetKind::TwoRow << SheetPass::Problems << QPageSize::A4;
    QTest::newRow("two-row solutions Letter") << SheetKind::TwoRow << SheetPass::Solutions << QPageSize::Letter;
    QTest::newRow("three-row problems Letter") << SheetKind::ThreeRow << SheetPass::Problems << QPageSize::Letter;
    QTest::newRow("three-row solutions A4") << SheetKind::ThreeRow << SheetPass::Solutions << QPageSize::A4;
}

void TestPrintPdf::printedSheet()
{
    QFETCH(SheetKind, kind);
    QFETCH(SheetPass, pass);
    QFETCH(QPageSize::PageSizeId, paper);

    ScriptedRandom random;
    const QStringList sheet = buildSheet(kind, random);
    // The print document is built from the same sheet for the chosen pass; its blocks and lines
    // are the expected values for every check below.
    const PrintDocument document = printDocument(kind, sheet, pass);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    QtPrinter printer(pdf, QPageSize(paper));
    const PrintResult result = printer.print(document);
    // When printing fails, result.failure goes into the test log as the reason.
    QVERIFY2(result.printed, qPrintable(result.failure));

    // Every line complete and in order, the title first, the answer rules in place of the
    // products on the problem sheet.
    const QList<QStringList> pages = pagesOf(pdf);
    QVERIFY(!pages.isEmpty());
    QStringList all;
    for (const QStringList &page : pages)
        all += page;
    // Comparing the joined pages with the document proves that no line was lost, split or
    // reordered across page breaks.
    QCOMPARE(all, written(document.lines()));
    QCOMPARE(pages.first().first(), pageTitle(kind, pass));
    // On the problem pass every answer rule must appear; on the solutions pass none may appear.
    const QStringList rules = written(answerRules(kind).values());
    for (const QString &rule : rules)
        QCOMPARE(all.contains(rule), pass == SheetPass::Problems);

    // Pages end only where a problem group ends.
    QList<int> groupEnds;
    // groupEnds holds running totals of written lines per block. For blocks of 4, 5 and 3 lines
    // these are 4, 9 and 12, so pages of 9 and 3 lines pass, while a 6-line first page fails and
    // names its last line.
    int count = 0;
    for (const QStringList &block : document.blocks) {
        count += int(written(block).size());
        groupEnds.append(count);
    }
    count = 0;
    for (const QStringList &page : pages) {
        count += int(page.size());
        QVERIFY2(groupEnds.contains(count), qPrintable(page.last()));
    }

    // Nothing outside the printable area, at 18 pt or the largest size that fits.
    const QRectF area = printableArea(paper);
    const QList<Word> words = wordsOf(pdf);
    QVERIFY(!words.isEmpty());
    double pitch = 0;
    int widest = 0;
    for (const Word &w : words) {
        // The half-point tolerance absorbs rounding in pdftotext's coordinates.
        QVERIFY2(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box), qPrintable(w.text));
        // pitch is one character's advance, taken from the last word that contains '*'; it stays 0
        // when no word does.
        if (w.text.contains(QLatin1Char('*')))
            pitch = w.box.width() / w.text.size();
    }
    for (const QString &line : document.lines())
        widest = std::max(widest, int(line.trimmed().size() + line.indexOf(line.trimmed())));
    // For example, a pitch of 10.8 points gives 10.8 / 0.6 = 18 points.
    const double size = pitch / 0.6; // Courier and its lookalikes are 0.6 em wide
    QVERIFY(size <= 18.05);
    QVERIFY2(widest * pitch <= area.width(), qPrintable(QString::number(size)));
    // Below full size, the sheet must be at the largest size that fits: half a point more must
    // overflow. With a width of 400, 40 columns and pitch 9.6 (size 16), the line is 384 wide; at
    // 16.5 it would be 396, still inside, so this check fails.
    if (size < 17.95)
        QVERIFY2(widest * pitch * (size + 0.5) / size > area.width(), qPrintable(QString::number(size)));
    // One-row sheets on A4 and Letter must reach the full 18 points.
    if (kind == SheetKind::OneRow && paper != QPageSize::A5)
        QVERIFY2(size > 17.95, qPrintable(QString::number(size)));
}

// "Aufgaben drucken" in the trainer, through the print lock and the question, into a PDF.
void TestPrintPdf::printedFromTheTrainer()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("rechenblatt.pdf"));
    QtPrinter printer(pdf, QPageSize(QPageSize::A4));
    // The program prints into the PDF, so the click below exercises the same path a real printer
    // would take.
    TestProgram program(&printer);
    FakeDialogs &dialogs = program.dialogs;
    auto *trainer = program.open<TrainerWindow>(WindowId::OneRow);
    trainer->findChild<QPushButton *>(QStringLiteral("Befehl14"))->click();

    // The entry answers the lock's prompt, and Yes answers the question that follows. The random
    // run treats an entry equal to the points shown on screen as opening the lock, and this fresh
    // trainer starts with no points.
    dialogs.entries = {QStringLiteral("0")};
    dialogs.answers = {Answer::Yes};
    trainer->findChild<QPushButton *>(QStringLiteral("Befehl17"))->click();
    QCOMPARE(dialogs.last().text, QStringLiteral("Das Rechenblatt wird gedruckt ...\r\r"));

    QStringList all;
    for (const QStringList &page : pagesOf(pdf))
        all += page;
    // The expected text is rebuilt from the worksheet the trainer holds, on the problem pass.
    QCOMPARE(all, written(printDocument(SheetKind::OneRow, trainer->worksheet(), SheetPass::Problems).lines()));
    // The answer-rule line of a one-row sheet must be on paper, in place of the products.
    QVERIFY(all.contains(QStringLiteral("_____ _____ _____ _____ _____ _____")));
}

// "Drucken" in the report: its lines in order, before them the two pictures in colour.
void TestPrintPdf::printedReport()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("auswertung.pdf"));
    QtPrinter printer(pdf, QPageSize(QPageSize::A4));
    TestProgram program(&printer);
    // 2213 · 4: the tens first wrong with a times-table slip, the rest right.
    for (auto [value, n, k] : {std::tuple{2, 9, 1}, {2, 10, 0}, {1, 10, 0}, {3, 9, 1}, {4, 8, 2}})
        program.random.pushInt(value, n, k);
    auto *trainer = program.open<TrainerWindow>(WindowId::OneRow);
    // Bezeichnung13 receives '9' before '5', so the report records exactly one slip on that field.
    for (auto [field, digit] : {std::pair{"Bezeichnung17", '2'}, {"Bezeichnung13", '9'}, {"Bezeichnung13", '5'},
                                {"Bezeichnung12", '8'}, {"Bezeichnung11", '8'}})
        dropOnField(trainer, QLatin1String(field), QChar(digit));
    // The session ends before the info window shows, so the statistics the report reads include
    // it.
    trainer->EndTraining();
    program.app.registry().showInfo();
    auto *info = qobject_cast<InfoWindow *>(program.app.registry().window(WindowId::Info));
    // Unchecking Kontroll1 lifts the print lock, so only a Yes answer, and no entry, is scripted
    // before Drucken.
    info->findChild<QCheckBox *>(QStringLiteral("Kontroll1"))->setChecked(false);
    ReportWindow *report = info->showReport();
    program.dialogs.answers = {Answer::Yes};
    report->findChild<QPushButton *>(QStringLiteral("Drucken"))->click();
    QCOMPARE(program.dialogs.last().text, QStringLiteral("Die Auswertung wird gedruckt ...\r\r"));

    // The printed lines must contain the expected lines as an ordered subsequence. Extra lines,
    // such as picture captions, are allowed between them; on a failure the message names the first
    // expected line not found.
    QStringList printed;
    for (const QStringList &page : pagesOf(pdf))
        printed += page;
    // The report's text after its heading, the trainers not practised in one line at the end.
    QStringList shown = reportLines(program.app.services().training.statistics);
    // Keeps the report from the one-row trainer's heading up to, but not including, the two-row
    // section. That section is replaced by the single "Nicht geübt" line, which is how unpractised
    // trainers appear on paper.
    shown = shown.mid(shown.indexOf(QStringLiteral("Einreihige Multiplikation")));
    shown = shown.mid(0, shown.indexOf(QStringLiteral("Zweireihige Multiplikation")));
    shown << QStringLiteral("Nicht geübt: Zweireihige Multiplikation, Dreireihige Multiplikation");
    const QStringList lines = written(shown);
    qsizetype at = 0;
    for (const QString &line : printed) {
        if (at < lines.size() && line == lines.at(at))
            ++at;
    }
    QVERIFY2(at == lines.size(), qPrintable(lines.value(at)));
    const qsizetype firstTrainer = printed.indexOf(QStringLiteral("Einreihige Multiplikation"));
    // Above the pictures the heading, with a line for the child's name and the date.
    const QString above = printed.mid(0, printed.indexOf(QStringLiteral("Einmaleins"))).join(QLatin1Char(' '));
    for (const char *words : {"Auswertung: Malrechnen", "seit dem Programmstart", "Name: ___", "Datum: ___"})
        QVERIFY2(above.contains(QLatin1String(words)), qPrintable(above));
    for (const char *word : {"Einmaleins", "Fehler nach Art"})
        QVERIFY2(printed.indexOf(QLatin1String(word)) > 0 && printed.indexOf(QLatin1String(word)) < firstTrainer, word);
    QVERIFY(printed.mid(0, firstTrainer).join(QLatin1Char(' ')).contains(QStringLiteral("Übertrag vergessen")));

    // At 50 dpi an A4 page is about 413 by 585 pixels, which keeps the scan in pixelsNear small.
    const QImage page = firstPage(pdf, 50);
    QVERIFY(!page.isNull());
    // More than 20 pixels near each skill state's colour counts as that state drawn in colour.
    for (SkillState state : {SkillState::Practising, SkillState::Improving, SkillState::Mastered})
        QVERIFY2(pixelsNear(page, skillStateColour(state)) > 20, qPrintable(skillStateName(state)));
}

// Which of the installed printers a sheet goes to, or what the teacher is told instead.
void TestPrintPdf::chosenPrinter_data()
{
    QTest::addColumn<QString>("defaultPrinter");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QString>("failure");

    // Shared by two rows. Instance names such as "Klasse-3b/quer" are not listed in the message,
    // only the printers themselves.
    const QString severalWithoutDefault = QStringLiteral(
        "Es ist kein Standarddrucker festgelegt (eingerichtet sind: „Klasse-3b“, „Lehrerzimmer“).\r"
        "Einen Standarddrucker legt man in den Druckereinstellungen des Systems fest oder im "
        "Terminal mit „lpoptions -d Druckername“.");
    QTest::newRow("none") << QString() << QStringList() << QString()
                          << QStringLiteral("Es ist kein Drucker eingerichtet.");
    QTest::newRow("the default of several")
        << QStringLiteral("Lehrerzimmer") << QStringList{QStringLiteral("Klasse-3b"), QStringLiteral("Lehrerzimmer")}
        << QStringLiteral("Lehrerzimmer") << QString();
    // Names with a slash are instances; a default instance is returned whole, slash included.
    QTest::newRow("a default instance")
        << QStringLiteral("Klasse-3b/quer") << QStringList{QStringLiteral("Klasse-3b"), QStringLiteral("Klasse-3b/quer")}
        << QStringLiteral("Klasse-3b/quer") << QString();
    QTest::newRow("the only one, no default") << QString() << QStringList{QStringLiteral("Klasse-3b")}
                                              << QStringLiteral("Klasse-3b") << QString();
    // One printer with its instances still counts as the only printer, and the base name is
    // chosen.
    QTest::newRow("one with its instances, no default")
        << QString() << QStringList{QStringLiteral("Klasse-3b"), QStringLiteral("Klasse-3b/quer")}
        << QStringLiteral("Klasse-3b") << QString();
    QTest::newRow("several, no default")
        << QString() << QStringList{QStringLiteral("Klasse-3b"), QStringLiteral("Lehrerzimmer")}
        << QString() << severalWithoutDefault;
    QTest::newRow("several with instances, no default")
        << QString()
        << QStringList{QStringLiteral("Klasse-3b"), QStringLiteral("Klasse-3b/quer"), QStringLiteral("Lehrerzimmer")}
        << QString() << severalWithoutDefault;
}

void TestPrintPdf::chosenPrinter()
{
    QFETCH(QString, defaultPrinter);
    QFETCH(QStringList, installed);
    QFETCH(QString, printer);
    QFETCH(QString, failure);
    // choosePrinter needs no printer system, so the table covers every case without any installed
    // queues.
    const PrinterChoice choice = choosePrinter(defaultPrinter, installed);
    QCOMPARE(choice.printer, printer);
    QCOMPARE(choice.failure, failure);
}

QTEST_MAIN(TestPrintPdf)
#include "tst_print_pdf.moc"

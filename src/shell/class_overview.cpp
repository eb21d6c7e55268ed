/*
 * Builds the teacher's class overview dialog. `fill` reads each child's training state and
 * activity from the class store once, keeps them as `OverviewRow` values in `m_rows` and mirrors
 * them into a read-only table. `csv` exports the table's cells. `document` turns `m_rows` into a
 * heading picture followed by table pictures of at most `rowsPerPicture` rows, each drawn by
 * `drawOverviewTable`. `print` and `savePdf` hand that document to the shared teacher printing
 * helpers. A row index from the table is used directly as an index into `m_rows`, so both are
 * filled in the same order by the same loop.
 */
#include "shell/class_overview.h"

#include "seams/dialogs.h"
#include "seams/services.h"
#include "shell/class_child_page.h"
#include "shell/class_printing.h"
#include "shell/class_room.h"
#include "shell/report_pictures.h"
#include "training/report.h"
#include "training/session_statistics.h"
#include "training/skills.h"
#include "worksheets/worksheet.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The printed columns: the name, the last day, the week's problems, the steps of the
// method, the facts, what stands out.
constexpr qreal nameWidth = 110;
constexpr qreal lastWidth = 74;
constexpr qreal weekWidth = 62;
constexpr qreal stepWidth = 72;
constexpr qreal factsWidth = 64;
// The last column takes whatever the fixed columns leave of the table width: 880 - 110 - 74 - 62 -
// 64 = 570, minus 72 per method step. The assert therefore allows at most 6 steps (570 - 432 =
// 138), while 7 would leave 66 and stop the build.
constexpr qreal strikingWidth = overviewTableWidth - nameWidth - lastWidth - weekWidth - methodSkillCount * stepWidth
                                - factsWidth;
static_assert(strikingWidth >= 120);

// A class's rows on one printed page; a page holds more, but a row stays readable this way.
constexpr int rowsPerPicture = 24;

// A sign for each state (its colour and the legend say the rest), so the printout reads in
// black and white too.
QString stateSign(SkillState state)
{
    switch (state) {
    case SkillState::Mastered: return QStringLiteral("\u2713");
    case SkillState::Improving: return QStringLiteral("\u2197");
    case SkillState::Practising: return QStringLiteral("!");
    // An unseen step stays an empty cell, which the printed legend explains as blank.
    case SkillState::NotSeen: return QString();
    }
    // Reached only if the enum holds a value outside the listed cases.
    return QString();
}

// The size is set in pixels of the painter's coordinates, so it shrinks and grows with the scale
// `drawOverviewTable` applies.
QFont tableFont(int pixels, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The day.month.year form shared by the dialog's title line and the printed heading.
QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// Draws in design units (880 wide, 52 for the heading plus 22 per row), then scales by the smaller
// of the two ratios so the whole table fits `area` without distortion. For example, 24 rows give a
// 880 × 580 design; in a 520-wide area made by `document` the scale is 520/880 ≈ 0.59 both ways.
void drawOverviewTable(QPainter &painter, const QRectF &area, const QList<OverviewRow> &rows, int first, int count)
{
    const QSizeF design(overviewTableWidth, overviewHeaderHeight + count * overviewRowHeight);
    const qreal scale = std::min(area.width() / design.width(), area.height() / design.height());
    // The translation and scale must be undone by `restore` at the end, or they would shift
    // everything the caller draws afterwards.
    painter.save();
    painter.translate(area.topLeft());
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // `widths` and `headings` are parallel lists, indexed by the same column. Their order must
    // match the headings in `fill`, so the printout and the dialog show the same columns.
    QList<qreal> widths{nameWidth, lastWidth, weekWidth};
    QStringList headings{ClassOverview::tr("Kind"), ClassOverview::tr("Zuletzt geübt"),
                         ClassOverview::tr("Aufgaben diese Woche")};
    for (int i = 0; i < methodSkillCount; ++i) {
        widths << stepWidth;
        headings << skillName(Skill::method(MethodSkill(i)));
    }
    widths << factsWidth << strikingWidth;
    headings << ClassOverview::tr("Einmaleins sicher") << ClassOverview::tr("Auffällig");

    const QPen grid(QColor(150, 150, 150), 0.8);
    qreal left = 0;
    painter.setFont(tableFont(9, true));
    for (int c = 0; c < headings.size(); ++c) {
        const QRectF cell(left, 0, widths[c], overviewHeaderHeight);
        painter.setPen(grid);
        painter.setBrush(QColor(235, 235, 235));
        painter.drawRect(cell);
        painter.setPen(Qt::black);
        painter.drawText(cell.adjusted(3, 2, -3, -2), Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, headings[c]);
        left += widths[c];
    }
    // Stops at the end of `rows`, even if `count` asks for more.
    for (int r = 0; r < count && first + r < rows.size(); ++r) {
        const OverviewRow &row = rows[first + r];
        const qreal top = overviewHeaderHeight + r * overviewRowHeight;
        QStringList texts{row.child.name, row.lastPractised, row.solvedThisWeek};
        // `states` runs parallel to `texts`. Only the step columns carry a state, and that state
        // alone picks the coloured fill, the white text, the larger centred font and bold type.
        QList<std::optional<SkillState>> states{std::nullopt, std::nullopt, std::nullopt};
        for (SkillState state : row.steps) {
            texts << stateSign(state);
            states << state;
        }
        texts << row.factsSure << row.striking;
        states << std::nullopt << std::nullopt;
        left = 0;
        for (int c = 0; c < texts.size(); ++c) {
            const QRectF cell(left, top, widths[c], overviewRowHeight);
            painter.setPen(grid);
            painter.setBrush(states[c] ? skillStateColour(*states[c]) : QColor(Qt::white));
            painter.drawRect(cell);
            // Mastered and Practising use dark fills, so their sign is drawn in white, as `fill`
            // does for the on-screen cells.
            const bool dark = states[c] && (*states[c] == SkillState::Mastered || *states[c] == SkillState::Practising);
            painter.setPen(dark ? Qt::white : Qt::black);
            // Step signs are 14 px, the name is 12 px, the rest is 10 px; the name and the step
            // signs are bold.
            painter.setFont(tableFont(states[c] ? 14 : c == 0 ? 12 : 10, c == 0 || states[c]));
            // Long texts end in "…" rather than run into the next cell.
            const QRectF inner = cell.adjusted(3, 0, -3, 0);
            painter.drawText(inner, (states[c] ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter,
                             QFontMetricsF(painter.font()).elidedText(texts[c], Qt::ElideRight, inner.width()));
            left += widths[c];
        }
    }
    painter.restore();
}

// The class name is read once here. The title and the printed document keep this value, while the
// CSV and PDF file names ask `m_room` again when they are saved.
ClassOverview::ClassOverview(ClassRoom &room, Services &services, QWidget *parent)
    : QDialog(parent)
    , m_room(room)
    , m_services(services)
    , m_className(room.className())
{
    setObjectName(QStringLiteral("Klassenuebersicht"));
    setWindowTitle(tr("Klassenübersicht"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(this);
    title->setObjectName(QStringLiteral("Kopfzeile"));
    title->setText(tr("Klasse %1, Stand %2").arg(m_className, today()));
    layout->addWidget(title);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("Tabelle"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // The clicked column is ignored; any cell of a row opens that child.
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { showChild(row); });
    layout->addWidget(m_table, 1);
    auto *buttons = new QHBoxLayout;
    // Makes a named button, connects it to a member slot and adds it to the button row in the
    // order called. The stretch therefore pushes only the close button to the far side.
    const auto button = [&](const QString &text, const char *name, void (ClassOverview::*action)()) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
        return b;
    };
    auto *page = new QPushButton(tr("Seite des Kindes …"), this);
    page->setObjectName(QStringLiteral("Kinderseite"));
    page->setToolTip(tr("Auswertung und Verlauf des gewählten Kindes (auch per Doppelklick)"));
    // `currentRow` is -1 when nothing is selected, and `showChild` then does nothing.
    connect(page, &QPushButton::clicked, this, [this] { showChild(m_table->currentRow()); });
    buttons->addWidget(page);
    button(tr("Als CSV speichern …"), "CsvSpeichern", &ClassOverview::saveCsv);
    button(tr("Drucken"), "Drucken", &ClassOverview::print);
    button(tr("Als PDF speichern …"), "PdfSpeichern", &ClassOverview::savePdf);
    buttons->addStretch();
    button(tr("Schließen"), "Schliessen", &ClassOverview::accept);
    layout->addLayout(buttons);
    fill();
    // Falls back to the primary screen when there is no parent or it has no screen. The dialog is
    // capped at 1100 × 600, or the available screen less 40 × 60 when that is smaller.
    const QRect screen = (parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen())
                             ->availableGeometry();
    resize(std::min(1100, screen.width() - 40), std::min(600, screen.height() - 60));
}

// Rebuilds both `m_rows` and the table. Cells are placed in the same column order as
// `drawOverviewTable` and as the headings built here; without a store no rows are added.
void ClassOverview::fill()
{
    ClassStore *store = m_room.store();
    const QList<ChildEntry> children = m_room.children();
    QStringList headings = {tr("Kind"), tr("Zuletzt geübt"),
                            tr("Aufgaben diese Woche")};
    for (int i = 0; i < methodSkillCount; ++i)
        headings << skillName(Skill::method(MethodSkill(i)));
    headings << tr("Einmaleins sicher") << tr("Auffällig");
    m_table->setColumnCount(int(headings.size()));
    m_table->setHorizontalHeaderLabels(headings);
    m_table->setRowCount(int(children.size()));
    m_rows.clear();
    const QDate today = QDate::currentDate();
    // Midnight at the start of this week's Monday in local time. On a Thursday (day 4), it adds 1
    // - 4 = -3 days; on a Sunday (day 7), it goes back 6 days.
    const qint64 weekStart = today.addDays(1 - today.dayOfWeek()).startOfDay().toMSecsSinceEpoch();
    for (int r = 0; r < children.size() && store; ++r) {
        OverviewRow row;
        row.child = children[r];
        Training training;
        // Loads the child's stored state into a fresh `Training`, whose statistics supply the
        // skill states and error patterns below.
        store->childState(row.child.id, training);
        const ChildActivity activity = store->activity(row.child.id, weekStart);
        // A `lastMsecs` of zero counts as never having practised.
        row.lastPractised = activity.lastMsecs
                                ? QDateTime::fromMSecsSinceEpoch(activity.lastMsecs).toString(QStringLiteral("dd.MM.yyyy"))
                                : tr("noch nie");
        row.solvedThisWeek = QString::number(activity.solvedSince);
        const SkillEstimates &skills = training.statistics.skills();
        for (int i = 0; i < methodSkillCount; ++i)
            row.steps[std::size_t(i)] = skills.state(Skill::method(MethodSkill(i)));
        int facts = 0;
        // The comparison adds 1 for each fact whose state is Mastered, giving a count such as "37
        // von <factCount>".
        for (int i = 0; i < Skill::factCount; ++i)
            facts += skills.state(Skill::fromIndex(i)) == SkillState::Mastered;
        row.factsSure = tr("%1 von %2").arg(facts).arg(Skill::factCount);
        QStringList striking;
        // Collects the error kinds of every trainer's named pattern into one list. Duplicates are
        // dropped, and the kinds keep the order in which they were first met.
        for (TrainerKind t : trainerKinds()) {
            if (const std::optional<ErrorEvidence::Pattern> pattern = namedPattern(training.statistics.trainer(t))) {
                for (ErrorKind kind : pattern->kinds) {
                    if (!striking.contains(errorKindName(kind)))
                        striking << errorKindName(kind);
                }
            }
        }
        row.striking = striking.join(QStringLiteral(", "));
        m_rows << row;

        // `put` advances `column` after each cell, so the order of the calls below defines the
        // columns.
        int column = 0;
        const auto put = [&](const QString &text, std::optional<QColor> colour = std::nullopt) {
            auto *item = new QTableWidgetItem(text);
            if (colour)
                item->setBackground(*colour);
            m_table->setItem(r, column++, item);
        };
        auto *name = new QTableWidgetItem(row.child.name);
        name->setData(Qt::DecorationRole, QColor(row.child.colour));
        m_table->setItem(r, column++, name);
        put(row.lastPractised);
        put(row.solvedThisWeek);
        for (SkillState state : row.steps) {
            put(skillStateName(state), skillStateColour(state));
            // White text on the dark Mastered and Practising backgrounds.
            if (state == SkillState::Mastered || state == SkillState::Practising)
                m_table->item(r, column - 1)->setForeground(Qt::white); // dark ground
        }
        put(row.factsSure);
        put(row.striking);
    }
    m_table->resizeColumnsToContents();
}

// Exports what the table shows, not `m_rows`. A cell is quoted only if it contains ";", a double
// quote or a newline, and its inner quotes are doubled: `Zahl "7"` becomes `"Zahl ""7"""`. Each
// line, the last one included, ends in a newline.
QString ClassOverview::csv() const
{
    const auto cell = [](QString text) {
        if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n')))
            text = QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        return text;
    };
    QStringList lines;
    QStringList heading;
    for (int c = 0; c < m_table->columnCount(); ++c)
        heading << cell(m_table->horizontalHeaderItem(c)->text());
    lines << heading.join(QLatin1Char(';'));
    for (int r = 0; r < m_table->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < m_table->columnCount(); ++c)
            row << cell(m_table->item(r, c) ? m_table->item(r, c)->text() : QString());
        lines << row.join(QLatin1Char(';'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Proposes "Klasse <name>.csv" in the home folder. When the dialog returns nothing, the export is
// skipped.
void ClassOverview::saveCsv()
{
    const std::optional<QString> file = m_services.dialogs.saveFileName(
        tr("Klassenübersicht speichern"),
        QDir::home().filePath(tr("Klasse %1.csv").arg(m_room.className())),
        tr("CSV-Dateien (*.csv)"));
    if (!file)
        return;
    QFile out(*file);
    // With a byte order mark, so that spreadsheets read the umlauts right.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write("\xEF\xBB\xBF" + csv().toUtf8()) < 0)
        m_services.dialogs.message(tr("Klassenübersicht"),
                                   tr("Die Datei „%1“ kann nicht geschrieben werden.").arg(*file),
                                   MessageIcon::Warning);
}

// The two text blocks carry the legend, and the pictures are the heading followed by the table
// parts. Each part is sized to a 520-point width, in proportion to its own row count.
PrintDocument ClassOverview::document() const
{
    PrintDocument document;
    document.name = tr("Malrechnen Klasse %1").arg(m_className);
    document.fontFamily = QString::fromUtf8(sheetFontFamily);
    document.pointSize = 11;
    // The legend is the only text; the heading and the table stand before it.
    document.blocks << QStringList{QString()}
                    << QStringList{QString(),
                                   tr("\u2713 sicher   \u2197 wird sicherer   ! übt noch   "
                                      "(leer: noch nicht gesehen)")};
    document.pictures << classHeadingPicture(tr("Klassenübersicht %1").arg(m_className),
                                             tr("Stand %1 · %2 Kinder").arg(today()).arg(m_rows.size()));
    // The drawing lambdas capture this copy by value, so the pictures can be drawn without the
    // dialog.
    const QList<OverviewRow> rows = m_rows;
    for (int first = 0; first < rows.size(); first += rowsPerPicture) {
        // Splits the rows into parts of 24. With 30 children, this gives one part of 24 rows and
        // one of 6.
        const int count = std::min<int>(rowsPerPicture, int(rows.size()) - first);
        // At most the width of a page in points: the table fills it.
        const QSizeF design(overviewTableWidth, overviewHeaderHeight + count * overviewRowHeight);
        // Scales the design to 520 points wide. A full part of 24 rows becomes about 520 × 343
        // points.
        document.pictures << PrintPicture{0, design * (520 / overviewTableWidth),
                                          [rows, first, count](QPainter &painter, const QRectF &area) {
                                              drawOverviewTable(painter, area, rows, first, count);
                                          }};
    }
    return document;
}

void ClassOverview::print()
{
    printForTeacher(m_services, tr("Klassenübersicht"), tr("Die Klassenübersicht"),
                    document());
}

void ClassOverview::savePdf()
{
    savePdfForTeacher(m_services, tr("Klassenübersicht speichern"),
                      tr("Klasse %1.pdf").arg(m_room.className()), document());
}

// Out-of-range rows, including -1 for no selection, are ignored. The child's page opens modally
// over this dialog.
void ClassOverview::showChild(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    ClassChildPage page(m_room, m_services, m_rows[row].child, this);
    page.exec();
}

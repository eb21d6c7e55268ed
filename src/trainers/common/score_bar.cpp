/*
 * Lays out a trainer's point and error counters and a star that climbs a track, then rewrites them
 * after each change. The constructor parents every label to the window and keeps only pointers and
 * the scaler. Each counter gets a caption, a value label and a hidden mirror label. show writes
 * the same text to each value and its mirror, then moves the star to a height set by the problems
 * solved since the last Memory reward.
 */
#include "trainers/common/score_bar.h"

#include "training/score.h"
#include "widgets/design_scaler.h"
#include "widgets/reading_font.h"
#include "widgets/twips.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace {

// This exists only to give tr() the "ScoreBar" context that the QT_TRANSLATE_NOOP captions are
// marked with.
struct ScoreText
{
    Q_DECLARE_TR_FUNCTIONS(ScoreBar)
};


// The star climbs its track one step per solved problem.
constexpr int markerBottom = 4680; // twips
constexpr int markerStep = 240;
// After problemsPerMemory steps of 240 twips up from markerBottom, the star reaches this height
// and goes no higher.
constexpr int markerTopmost = markerBottom - Score::problemsPerMemory * markerStep;
constexpr int markerSize = 24;
constexpr int markerLeft = 14;

QPixmap markerPixmap(int size)
{
    // The star is painted at four times its size, and the device pixel ratio keeps its logical
    // size at `size`.
    const qreal ratio = 4.0; // stays sharp in a maximised window
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPolygonF star;
    // There are ten points, 36° apart, starting straight up, with outer and inner radii in turn.
    // At size 24 the outer radius is 11 and the inner one about 5.3.
    for (int i = 0; i < 10; ++i) {
        const double radius = (i % 2 == 0) ? size / 2.0 - 1 : size / 4.5;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        star << QPointF(size / 2.0 + radius * std::cos(angle), size / 2.0 + radius * std::sin(angle));
    }
    painter.setPen(QPen(QColor(160, 100, 0), 1.5));
    painter.setBrush(QColor(255, 200, 0));
    painter.drawPolygon(star);
    return pixmap;
}

// A counter: its caption, its value and the hidden mirror of the value.
std::pair<QLabel *, QLabel *> addCounter(QWidget *window, const char *caption, const char *name,
                                         const char *mirror, QPoint at)
{
    auto *title = new QLabel(ScoreText::tr(caption), window);
    title->setGeometry(at.x(), at.y(), 60, 28);
    QFont font = title->font();
    font.setPixelSize(15);
    title->setFont(font);
    auto *value = new QLabel(QStringLiteral("0"), window);
    value->setObjectName(QLatin1String(name));
    value->setGeometry(at.x() + 64, at.y(), 60, 28);
    QFont digits = readingFont(true);
    digits.setPixelSize(20);
    value->setFont(digits);
    // chopped(1) drops the last character, the colon of the caption, so "Punkte:" becomes
    // "Punkte".
    value->setAccessibleDescription(ScoreText::tr(caption).chopped(1));
    auto *copy = new QLabel(QStringLiteral("0"), window);
    copy->setObjectName(QLatin1String(mirror));
    copy->hide();
    return {value, copy};
}

} // namespace

ScoreBar::ScoreBar(QWidget *window, DesignScaler &scaler, QPoint points, QPoint errors)
    : m_scaler(scaler)
{
    std::tie(m_points, m_pointsMirror) = addCounter(window, QT_TRANSLATE_NOOP("ScoreBar", "Punkte:"), "Bezeichnung16", "Bezeichnung22", points);
    std::tie(m_errors, m_errorsMirror) = addCounter(window, QT_TRANSLATE_NOOP("ScoreBar", "Fehler:"), "Bezeichnung15", "Bezeichnung23", errors);

    auto *track = new QFrame(window);
    track->setObjectName(QStringLiteral("progressTrack"));
    // The track is 6 px wide and centred under the star, at x = 14 + 12 − 3 = 23. It runs from the
    // topmost step down to the lowest star's bottom edge.
    track->setGeometry(markerLeft + markerSize / 2 - 3, twipsToPx(markerTopmost), 6,
                       twipsToPx(markerBottom - markerTopmost) + markerSize);
    track->setStyleSheet(QStringLiteral("background-color: rgb(200, 210, 230); border-radius: 3px;"));
    m_marker = new QLabel(window);
    m_marker->setObjectName(QStringLiteral("Bild1"));
    m_marker->setPixmap(markerPixmap(markerSize));
    m_marker->setScaledContents(true);
    m_marker->setToolTip(ScoreText::tr("Gelöste Aufgaben"));
}

void ScoreBar::show(const Score &score, int errorCount)
{
    const QString points = QString::number(score.points());
    const QString errors = QString::number(errorCount);
    m_points->setText(points);
    m_pointsMirror->setText(points);
    m_errors->setText(errors);
    m_errorsMirror->setText(errors);
    // A pupil who leaves the Memory notice alone keeps solving: the count goes on, the
    // marker waits at the top of its track instead of leaving the window.
    const int goal = Score::problemsPerMemory;
    // Extra solved problems keep counting but add no steps.
    const int steps = qMin(score.solvedSinceMemory(), goal);
    // The position goes through the scaler, so it follows the window's scaling. With three steps
    // the star's top stands at 4680 − 720 = 3960 twips.
    m_scaler.setDesignGeometry(m_marker, QRect(markerLeft, twipsToPx(markerBottom - steps * markerStep),
                                               markerSize, markerSize));
    m_marker->setAccessibleDescription(
        ScoreText::tr("Fortschritt: %1 von %2 Aufgaben gelöst").arg(steps).arg(goal));
}

// The puzzle sheet's painting: one routine for paper, PDF, PNG and SVG.
#include "view/sheet_painter.h"

#include <QFontMetricsF>
#include <QPen>

#include <algorithm>

namespace board {
namespace {

QRectF rectOf(const play::SheetRect& r) { return QRectF(r.x, r.y, r.w, r.h); }

// A sans face whose digits ("25", the widest a line of 26 gives) fill about 60 % of a box's height and
// at most 72 % of its width.
QFont digitFont(double cell)
{
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(std::max(1, static_cast<int>(cell * 0.6)));
    const QFontMetricsF fm(f);
    const double wide = fm.tightBoundingRect(QStringLiteral("88")).width();
    if (wide > cell * 0.72)
        f.setPixelSize(std::max(1, static_cast<int>(f.pixelSize() * cell * 0.72 / wide)));
    return f;
}

// The header's text at most as wide as its box.
void drawHeaderLine(QPainter& p, const QRectF& box, const QString& text, bool first)
{
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(std::max(1, static_cast<int>(box.height() * (first ? 0.7 : 0.55))));
    if (first)
        f.setBold(true);
    const double wide = QFontMetricsF(f).horizontalAdvance(text);
    if (wide > box.width())
        f.setPixelSize(std::max(1, static_cast<int>(f.pixelSize() * box.width() / wide)));
    p.setFont(f);
    p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
}

} // namespace

void paintSheet(QPainter& p, const play::SheetLayout& s, const SheetContent& content)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setPen(Qt::black);

    for (int i = 0; i < static_cast<int>(s.headerLines.size()) && i < content.header.size(); ++i)
        drawHeaderLine(p, rectOf(s.headerLines[i]), content.header[i], i == 0);

    p.setFont(digitFont(s.cell));
    for (const play::ClueBox& c : s.clues)
        p.drawText(rectOf(c.box), Qt::AlignCenter, QString::number(c.number));

    if (content.solution) {
        for (int x = 0; x < s.size; ++x)
            for (int y = 0; y < s.size; ++y)
                if ((*content.solution)(x, y) == 1)
                    p.fillRect(QRectF(s.grid.x + x * s.cell, s.grid.y + y * s.cell, s.cell, s.cell), Qt::black);
    }

    // Thin lines first, so the heavy ones lie over their crossings.
    for (int heavy = 0; heavy < 2; ++heavy) {
        QPen pen(Qt::black, heavy ? s.heavyLine : s.thinLine);
        pen.setCapStyle(Qt::SquareCap);
        p.setPen(pen);
        for (int i = 0; i <= s.size; ++i) {
            if ((i % 5 == 0 || i == s.size) != (heavy == 1))
                continue;
            const double at = i * s.cell;
            p.drawLine(QPointF(s.grid.x + at, s.grid.y), QPointF(s.grid.x + at, s.grid.bottom()));
            p.drawLine(QPointF(s.grid.x, s.grid.y + at), QPointF(s.grid.right(), s.grid.y + at));
        }
    }
    p.restore();
}

} // namespace board

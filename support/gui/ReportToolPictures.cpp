/*
 * Paints the tool bar pictures as vector shapes on a 20 by 20 grid. ReportToolIcon is the way in:
 * for each of two densities it clears a pixmap, opens a painter on it and calls Draw, which picks
 * the function for the picture. Those functions share a few helpers and fixed colours, and set
 * their pens and brushes anew, since the painter keeps whatever the last step left. Shapes are
 * layered, so the order of the calls decides what stays visible.
 */
#include "support/gui/ReportToolPictures.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

#include <algorithm>

namespace {

// The side of the grid in logical units. The coordinates below are written for it and do not scale
// when it changes.
constexpr int Size = 20;

const QColor Ink(0x3c, 0x3c, 0x3c);
const QColor Paper(0xff, 0xff, 0xff);
const QColor Rule(0x9a, 0xa4, 0xb0);
const QColor Blue(0x23, 0x5a, 0xb4);
const QColor LightBlue(0xc8, 0xd8, 0xf0);
const QColor Folder(0xf0, 0xc0, 0x48);
const QColor FolderBack(0xc8, 0x96, 0x28);
const QColor Metal(0xa0, 0xa4, 0xa8);
const QColor Lamp(0x30, 0xb0, 0x40);

// Many coordinates end in .5 because a pen one unit wide then covers exactly one row or column of
// pixels; on whole numbers antialiasing would smear it over two.
QPen Outline(qreal width = 1)
{
    QPen pen(Ink, width);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// A sheet of paper with its top right corner folded down.
void Sheet(QPainter& p, const QRectF& r)
{
    // The fold follows the shorter side: a sheet of 11 × 15 gets 3.3, one of 9 × 7 gets 2.1.
    const qreal fold = std::min(r.width(), r.height()) * 0.3;
    p.setPen(Outline());
    p.setBrush(Paper);
    p.drawPolygon(QPolygonF{r.topLeft(), {r.right() - fold, r.top()}, {r.right(), r.top() + fold}, r.bottomRight(),
                            r.bottomLeft()});
    // The outline above cuts the corner off; this open line adds the flap's two inner edges.
    p.drawPolyline(QPolygonF{{r.right() - fold, r.top()}, {r.right() - fold, r.top() + fold}, {r.right(), r.top() + fold}});
}

// Lines of text across a rectangle, one every two pixels.
void TextRules(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(Rule, 1));
    // Both ends count, so a height of 3 from 12.5 gives two lines, at 12.5 and 14.5.
    for (qreal y = r.top(); y <= r.bottom(); y += 2)
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
}

// A solid arrow head with its tip at `tipX`, its base at `baseX`, across the middle.
void ArrowHead(QPainter& p, qreal tipX, qreal baseX)
{
    // The order of the two x values sets the direction: tip 5.5 with base 14 points left, tip 14.5
    // with base 6 points right.
    p.setPen(QPen(Blue.darker(130), 1));
    p.setBrush(Blue);
    p.drawPolygon(QPolygonF{{baseX, 4.5}, {baseX, 15.5}, {tipX, 10}});
}

// Shares the arrow head's pen and its height, 4.5 to 15.5, so that the two line up when drawn side
// by side.
void Bar(QPainter& p, qreal left)
{
    p.setPen(QPen(Blue.darker(130), 1));
    p.setBrush(Blue);
    p.drawRect(QRectF(left, 4.5, 2, 11));
}

void Pencil(QPainter& p)
{
    p.setPen(Outline());
    p.setBrush(Folder);
    // The whole pencil comes first in the body colour; the bare tip and then the lead are painted
    // over its lower left end.
    p.drawPolygon(QPolygonF{{3, 17}, {4.5, 12.5}, {14, 3}, {17, 6}, {7.5, 15.5}});
    p.setBrush(Paper);
    p.drawPolygon(QPolygonF{{3, 17}, {4.5, 12.5}, {7.5, 15.5}});
    p.setBrush(Ink);
    p.drawPolygon(QPolygonF{{3, 17}, {3.6, 15.2}, {4.8, 16.4}});
    p.drawLine(QPointF(12, 5), QPointF(15, 8));
}

void Diskette(QPainter& p)
{
    p.setPen(Outline());
    p.setBrush(Blue);
    p.drawPolygon(QPolygonF{{2.5, 2.5}, {15.5, 2.5}, {17.5, 4.5}, {17.5, 17.5}, {2.5, 17.5}});
    // From here on the shutter, its slot and the label cover parts of the blue case.
    p.setBrush(LightBlue);
    p.drawRect(QRectF(5.5, 2.5, 8, 5));
    p.setBrush(Ink);
    p.drawRect(QRectF(10.5, 3.5, 2, 3));
    p.setBrush(Paper);
    p.drawRect(QRectF(4.5, 10.5, 11, 7));
    TextRules(p, QRectF(6, 12.5, 8, 3));
}

void OpenFolder(QPainter& p)
{
    p.setPen(Outline());
    p.setBrush(FolderBack);
    p.drawPolygon(QPolygonF{{1.5, 4.5}, {6.5, 4.5}, {8.5, 6.5}, {16.5, 6.5}, {16.5, 16.5}, {1.5, 16.5}});
    // The front flap is drawn after the back and hides its lower part, which makes the folder look
    // open.
    p.setBrush(Folder);
    p.drawPolygon(QPolygonF{{1.5, 16.5}, {4.5, 9.5}, {19, 9.5}, {16.5, 16.5}});
}

void Printer(QPainter& p)
{
    // The body drawn next starts at 7.5 and covers the foot of this sheet, which ends at 8.5, so
    // the paper seems to stand in the printer.
    Sheet(p, QRectF(5.5, 1.5, 9, 7));
    p.setPen(Outline());
    p.setBrush(Metal);
    p.drawRoundedRect(QRectF(1.5, 7.5, 17, 7), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Lamp);
    p.drawEllipse(QPointF(15.5, 9.8), 1, 1);
    // The lamp was drawn without a pen, so the outline has to be set again for the sheet coming
    // out.
    p.setPen(Outline());
    p.setBrush(Paper);
    p.drawRect(QRectF(5.5, 12.5, 9, 6));
    TextRules(p, QRectF(7, 14.5, 6, 3));
}

// Corner marks of a view, two pixels in from the edges.
void ViewCorners(QPainter& p)
{
    p.setPen(QPen(Blue, 1.5));
    constexpr qreal In = 1.5, Out = 18.5, Arm = 4;
    for (qreal x : {In, Out})
        for (qreal y : {In, Out}) {
            // The arms point inwards: from 1.5 they run to 5.5, from 18.5 back to 14.5. Comparing
            // for equality is exact here, as x and y are copies of In and Out.
            const qreal dx = x == In ? Arm : -Arm, dy = y == In ? Arm : -Arm;
            p.drawPolyline(QPolygonF{{x + dx, y}, {x, y}, {x, y + dy}});
        }
}

void WholePage(QPainter& p)
{
    ViewCorners(p);
    Sheet(p, QRectF(6.5, 4.5, 7, 11));
    TextRules(p, QRectF(8, 8.5, 4, 5));
}

void PageWidth(QPainter& p)
{
    Sheet(p, QRectF(4.5, 2.5, 11, 15));
    TextRules(p, QRectF(6, 5.5, 7, 10));
    p.setPen(QPen(Blue, 1.5));
    // The line stops at 2 and 18, inside the two arrow heads, so its thick ends do not show beyond
    // the tips at 0.5 and 19.5.
    p.drawLine(QPointF(2, 10), QPointF(18, 10));
    p.setBrush(Blue);
    p.setPen(QPen(Blue, 1));
    p.drawPolygon(QPolygonF{{0.5, 10}, {4, 7}, {4, 13}});
    p.drawPolygon(QPolygonF{{19.5, 10}, {16, 7}, {16, 13}});
}

void Magnifier(QPainter& p)
{
    // The handle goes first: its round end reaches under the rim of the lens, which is then
    // painted over it.
    p.setPen(QPen(Ink, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12.5, 12.5), QPointF(18, 18));
    p.setPen(Outline(1.5));
    p.setBrush(Paper);
    p.drawEllipse(QPointF(8, 8), 6, 6);
    // "1:1"
    p.setPen(QPen(Blue, 1.5));
    p.drawLine(QPointF(5.5, 5), QPointF(5.5, 11));
    p.drawLine(QPointF(10.5, 5), QPointF(10.5, 11));
    p.setPen(Qt::NoPen);
    p.setBrush(Blue);
    p.drawEllipse(QPointF(8, 6.8), 0.8, 0.8);
    p.drawEllipse(QPointF(8, 9.6), 0.8, 0.8);
}

// An enumerator without a case here would give an empty, transparent icon.
void Draw(QPainter& p, ReportToolPicture picture)
{
    switch (picture) {
    case ReportToolPicture::Edit: Pencil(p); break;
    case ReportToolPicture::Save: Diskette(p); break;
    case ReportToolPicture::Open: OpenFolder(p); break;
    case ReportToolPicture::Print: Printer(p); break;
    case ReportToolPicture::WholePage: WholePage(p); break;
    case ReportToolPicture::PageWidth: PageWidth(p); break;
    case ReportToolPicture::ActualSize: Magnifier(p); break;
    // First and Last mirror each other about x = 10: the bar's outer edge lies at 3.5 here and at
    // 16.5 there, the arrow's tip at 7 and at 13.
    case ReportToolPicture::First:
        Bar(p, 3.5);
        ArrowHead(p, 7, 15.5);
        break;
    case ReportToolPicture::Prior: ArrowHead(p, 5.5, 14); break;
    case ReportToolPicture::Next: ArrowHead(p, 14.5, 6); break;
    case ReportToolPicture::Last:
        ArrowHead(p, 13, 4.5);
        Bar(p, 14.5);
        break;
    }
}

} // namespace

// Needs a running QGuiApplication, as QPixmap does.
QIcon ReportToolIcon(ReportToolPicture picture)
{
    QIcon icon;
    for (int ratio : {1, 2}) {
        QPixmap pixmap(Size * ratio, Size * ratio);
        // Set before the painter starts, so that it scales the logical coordinates: at ratio 2 the
        // point (10, 10) lands on pixel (20, 20) of 40.
        pixmap.setDevicePixelRatio(ratio);
        // A new pixmap has undefined contents, so it must be cleared before shapes are drawn that
        // leave parts of it bare.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        Draw(painter, picture);
        // Painting has to be finished before the pixmap is copied into the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

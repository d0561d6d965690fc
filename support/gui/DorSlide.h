#pragma once
// The slide picture control: paints a slide, scaled to its own size, from the module's
// resources (":/slides/<name>") or from compiled resource files. The drawing itself is the
// display list of the slide core; a malformed slide ends the list there, and what was drawn
// stays without a message (a box from a paint would come back with every repaint).

#include "support/core/SlidePicture.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class QPainter;

class TDorSlide : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString SlideName READ SlideName WRITE SetSlideName)
    Q_PROPERTY(int Margin READ Margin WRITE SetMargin)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(QFont Font READ Font WRITE SetFont)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE SetFontColor)
    Q_PROPERTY(QString ResFileName READ ResFileName WRITE SetResFileName)
public:
    // 120 x 120 pixels, white, font "GOST type A" in maroon, italic; margin 5.
    explicit TDorSlide(QWidget* owner = nullptr);

    QString SlideName() const { return FSlideName; }
    void SetSlideName(const QString& name);
    int Margin() const { return FMargin; }
    void SetMargin(int margin);
    QColor Color() const { return FColor; }
    void SetColor(const QColor& color);
    // The font of all texts; its colour is FontColor.
    QFont Font() const { return FFont; }
    void SetFont(const QFont& font);
    QColor FontColor() const { return FFontColor; }
    void SetFontColor(const QColor& color);
    // Empty (the module's resources) or a "*.RES" name or mask; any other name beeps and is
    // kept out.
    QString ResFileName() const { return FResFileName; }
    void SetResFileName(const QString& name);

    // What a paint draws for the present properties and size.
    SlidePicture Picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A new value repaints.
    template <class T>
    void Change(T& property, const T& value)
    {
        if (property != value) {
            property = value;
            update();
        }
    }
    QFont FontFor(const SlideFont& font) const;
    std::string SlideBytes() const;

    QString FSlideName;
    int FMargin = 5;
    QColor FColor = Qt::white;
    QFont FFont;
    QColor FFontColor;
    QString FResFileName;
};

// Writes the text with the canvas's font turned by the escapement (tenths of a degree,
// counter-clockwise); (x, y) is the text's top-left corner before the turn.
void TextOutRotated(QPainter& canvas, int x, int y, const QString& text, int escapement);

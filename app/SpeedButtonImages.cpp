#include "SpeedButtonImages.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>

namespace {

// The transparent colour; it fills the bottom-left pixel of every picture.
const QColor Transparent(0x80, 0x80, 0x00);

// Pixel art in the 16 colours of a classic palette.
const QColor Black(0, 0, 0), Navy(0, 0, 128), Grey(128, 128, 128), Silver(192, 192, 192),
    White(255, 255, 255), Red(255, 0, 0), Maroon(128, 0, 0), Green(0, 128, 0);

QImage NewImage()
{
    QImage Image(16, 16, QImage::Format_RGB32);
    Image.fill(Transparent);
    return Image;
}

void DrawSave(QImage &Image)
{
    QPainter Painter(&Image);
    // the diskette, lower right
    Painter.fillRect(4, 5, 11, 11, Navy);
    Painter.fillRect(6, 5, 7, 4, White);        // label
    Painter.fillRect(7, 12, 5, 4, Silver);      // shutter
    Painter.fillRect(10, 13, 1, 2, Navy);
    // the page, upper left
    Painter.fillRect(0, 0, 6, 8, White);
    Painter.setPen(Black);
    Painter.drawRect(0, 0, 5, 7);
    Painter.setPen(Grey);
    Painter.drawLine(1, 2, 4, 2);
    Painter.drawLine(1, 4, 4, 4);
    // the red arrow from the page into the diskette
    Painter.setPen(Red);
    Painter.drawLine(5, 3, 9, 3);
    Painter.drawLine(9, 3, 9, 8);
    Painter.drawLine(7, 6, 11, 6);
    Painter.drawLine(8, 7, 10, 7);
    Painter.drawPoint(9, 8);
    Painter.setPen(Maroon);
    Painter.drawPoint(9, 9);
}

void DrawPrint(QImage &Image)
{
    QPainter Painter(&Image);
    // the sheet coming out of the top
    Painter.fillRect(4, 0, 8, 7, White);
    Painter.setPen(Black);
    Painter.drawRect(4, 0, 7, 6);
    Painter.setPen(Grey);
    Painter.drawLine(5, 2, 10, 2);
    Painter.drawLine(5, 4, 10, 4);
    // the printer's body
    Painter.fillRect(1, 7, 14, 6, Silver);
    Painter.setPen(Black);
    Painter.drawRect(1, 7, 13, 6);
    Painter.fillRect(3, 13, 10, 2, Grey);
    Painter.setPen(Black);
    Painter.drawLine(3, 15, 12, 15);
    Painter.fillRect(11, 9, 2, 1, Red);        // the lamp
    Painter.setPen(White);
    Painter.drawLine(2, 8, 13, 8);
}

void DrawChart(QImage &Image)
{
    QPainter Painter(&Image);
    // the bars, in the colours of the chart's copies a, b and c
    Painter.fillRect(3, 8, 3, 6, Navy);
    Painter.fillRect(7, 3, 3, 11, Red);
    Painter.fillRect(11, 6, 3, 8, Green);
    // the axes
    Painter.setPen(Black);
    Painter.drawLine(1, 1, 1, 14);
    Painter.drawLine(1, 14, 15, 14);
}

// The grey twin: the outline in grey, with a white shadow, as a disabled
// button shows its picture.
QImage GreyTwin(const QImage &Normal)
{
    QImage Grey = NewImage();
    for (int Y = 0; Y < 16; ++Y) {
        for (int X = 0; X < 16; ++X) {
            const QColor Pixel = Normal.pixelColor(X, Y);
            if (Pixel == Transparent || qGray(Pixel.rgb()) > 200)
                continue;
            if (X + 1 < 16 && Y + 1 < 16)
                Grey.setPixelColor(X + 1, Y + 1, White);
        }
    }
    for (int Y = 0; Y < 16; ++Y) {
        for (int X = 0; X < 16; ++X) {
            const QColor Pixel = Normal.pixelColor(X, Y);
            if (Pixel != Transparent && qGray(Pixel.rgb()) <= 200)
                Grey.setPixelColor(X, Y, ::Grey);
        }
    }
    return Grey;
}

QPixmap TwoImagePicture(void (*Draw)(QImage &))
{
    QImage Normal = NewImage();
    Draw(Normal);
    // keep the bottom-left pixel transparent
    Normal.setPixelColor(0, 15, Transparent);
    QImage Picture(32, 16, QImage::Format_RGB32);
    QPainter Painter(&Picture);
    Painter.drawImage(0, 0, Normal);
    Painter.drawImage(16, 0, GreyTwin(Normal));
    Painter.end();
    return QPixmap::fromImage(Picture);
}

QPixmap Half(const QPixmap &Picture, int Index)
{
    QPixmap Image = Picture.copy(Index * 16, 0, 16, 16);
    const QColor Key = Picture.toImage().pixelColor(0, 15);
    Image.setMask(Image.createMaskFromColor(Key, Qt::MaskInColor));
    return Image;
}

void DrawWindowIcon(QImage &Image)
{
    QPainter Painter(&Image);
    // the crown and the button on top of the watch
    Painter.fillRect(13, 1, 6, 2, Black);
    Painter.fillRect(15, 3, 2, 3, Black);
    Painter.fillRect(24, 5, 3, 3, Black);
    // the case and the dial
    Painter.setPen(Black);
    Painter.setBrush(Silver);
    Painter.drawEllipse(3, 6, 25, 25);
    Painter.setBrush(White);
    Painter.drawEllipse(6, 9, 19, 19);
    Painter.setBrush(Qt::NoBrush);
    // the marks of the quarters
    Painter.setPen(Navy);
    Painter.drawLine(15, 10, 15, 11);
    Painter.drawLine(15, 26, 15, 27);
    Painter.drawLine(7, 18, 8, 18);
    Painter.drawLine(23, 18, 24, 18);
    // the red hand at a quarter past
    Painter.setPen(Red);
    Painter.drawLine(15, 18, 21, 12);
    Painter.setPen(Maroon);
    Painter.drawPoint(15, 18);
    // the tick of a passed validation, lower right
    Painter.setPen(QPen(Green, 3));
    Painter.drawLine(18, 25, 22, 29);
    Painter.drawLine(22, 29, 30, 19);
}

} // namespace

QIcon WindowIcon()
{
    QImage Image(32, 32, QImage::Format_RGB32);
    Image.fill(Transparent);
    DrawWindowIcon(Image);
    Image.setPixelColor(0, 31, Transparent);
    QPixmap Picture = QPixmap::fromImage(Image);
    Picture.setMask(Picture.createMaskFromColor(Transparent, Qt::MaskInColor));
    return QIcon(Picture);
}

QPixmap SaveReportPicture()
{
    return TwoImagePicture(DrawSave);
}

QPixmap PrintReportPicture()
{
    return TwoImagePicture(DrawPrint);
}

QPixmap ChartPicture()
{
    return TwoImagePicture(DrawChart);
}

QIcon SpeedButtonIcon(const QPixmap &Picture)
{
    QIcon Icon;
    Icon.addPixmap(Half(Picture, 0), QIcon::Normal);
    Icon.addPixmap(Half(Picture, 1), QIcon::Disabled);
    return Icon;
}

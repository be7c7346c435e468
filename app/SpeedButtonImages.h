#pragma once
// The pictures of the speed buttons.  Each is one 32 x 16 picture that
// holds two 16 x 16 images side by side, the normal one and a grey one for
// the disabled state; the colour of its bottom-left pixel is transparent.
#include <QIcon>
#include <QPixmap>

QPixmap SaveReportPicture();    // a page with a red arrow into a diskette
QPixmap PrintReportPicture();   // a printer with a sheet
QPixmap ChartPicture();         // bars of three colours on two axes

// The icon of a speed button from its two-image picture.
QIcon SpeedButtonIcon(const QPixmap &Picture);

// The window's icon, a stopwatch over a tick, drawn in the same palette and
// with the same transparent bottom-left colour as the speed-button pictures.
QIcon WindowIcon();

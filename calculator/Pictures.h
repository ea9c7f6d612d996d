// The window's pictures in the resources, and how a bitmap among them is read.
#pragma once

#include <QPixmap>
#include <QString>

namespace quelin4::pictures {

inline const QString kNew = QStringLiteral(":/pictures/new.svg");
inline const QString kWaxingCrescent = QStringLiteral(":/pictures/waxing-crescent.bmp");
inline const QString kFirstQuarter = QStringLiteral(":/pictures/first-quarter.svg");
inline const QString kWaxingGibbous = QStringLiteral(":/pictures/waxing-gibbous.bmp");
inline const QString kFull = QStringLiteral(":/pictures/full.svg");
inline const QString kWaningGibbous = QStringLiteral(":/pictures/waning-gibbous.svg");
inline const QString kLastQuarter = QStringLiteral(":/pictures/last-quarter.svg");
inline const QString kWaningCrescent = QStringLiteral(":/pictures/waning-crescent.svg");
inline const QString kEmblem = QStringLiteral(":/pictures/emblem.png");  // also the program's icon
inline const QString kGlobe = QStringLiteral(":/pictures/globe.png");    // the window's icon
inline const QString kGlyph = QStringLiteral(":/pictures/glyph.bmp");

bool IsVectorDrawing(const QString& resource);

// Reads a bitmap in the format its name ends with, without sniffing: Qt would
// otherwise load every image plugin to ask it, a good part of start-up.
QPixmap LoadBitmap(const QString& resource);

}  // namespace quelin4::pictures

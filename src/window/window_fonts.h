#pragma once
// The windows' fonts, given in pixels so that they do not scale with the
// screen. Where Arial is not installed the metric-compatible Liberation faces
// take its place, so texts keep the widths the fixed layouts were made for.

#include <QFont>

inline QFont WindowFont(const QString &family, int pixel_size)
{
    QFont font;
    font.setFamilies({family, family == QLatin1String("Arial Narrow")
                                  ? QStringLiteral("Liberation Sans Narrow")
                                  : QStringLiteral("Liberation Sans")});
    font.setPixelSize(pixel_size);
    return font;
}

inline QFont ArialFont(int pixel_size)
{
    return WindowFont(QStringLiteral("Arial"), pixel_size);
}

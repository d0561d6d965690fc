#pragma once
// The pictures of the report preview's tool bar, 20 × 20 pixels, drawn here rather than taken
// from an icon theme, so that they look the same wherever the module runs.

#include <QIcon>

enum class ReportToolPicture {
    Edit,       // "Редактировать отчет": a pencil
    Save,       // "Сохранить": a diskette
    Open,       // "Открыть": an open folder
    Print,      // "Печать": a printer
    WholePage,  // "Страница целиком": a sheet inside the corners of the view
    PageWidth,  // "По ширине страницы": a sheet under an arrow from side to side
    ActualSize, // "100%": a magnifying glass over 1:1
    First,      // "Перейти к первой странице": an arrow to a bar on the left
    Prior,      // "Перейти к предыдущей странице": an arrow to the left
    Next,       // "Перейти к следующей странице": an arrow to the right
    Last,       // "Перейти к последней странице": an arrow to a bar on the right
};

// The picture at 20 × 20 and, for screens of twice the density, at 40 × 40.
QIcon ReportToolIcon(ReportToolPicture picture);

// The step labels of the instruction pages, made from their table rows.
#pragma once

#include <span>

#include "look.h"

class QLabel;

// The height of a label of one line; two-line labels are taller.
inline constexpr int kOneLineLabelTwips = 255;

// Makes the row's label. A label one line high keeps its text on that line: a wrapped second line
// would fall below the label's bottom and vanish. Taller labels wrap their text inside.
QLabel* MakeStepLabel(QWidget* page, const LabelRow& row);
void MakeStepLabels(QWidget* page, std::span<const LabelRow> rows);

// Makes the instruction pages' step labels, wrapping only those tall enough for a second line.
#include "step_labels.h"

#include <QLabel>

QLabel* MakeStepLabel(QWidget* page, const LabelRow& row) {
  QLabel* label = MakeLabel(page, row);
  label->setWordWrap(row.rect.height > kOneLineLabelTwips);
  return label;
}

void MakeStepLabels(QWidget* page, std::span<const LabelRow> rows) {
  for (const LabelRow& row : rows) MakeStepLabel(page, row);
}

// QtDropData: a drop as Qt delivers it, the local files among its addresses making the file list.
#pragma once

#include <QStringList>

#include "drop_data.h"

class QMimeData;

class QtDropData final : public DropData {
 public:
  explicit QtDropData(const QMimeData& data);

  bool HasFormat(int format) const override;
  int FileCount() const override;
  std::string FileAt(int i) const override;

 private:
  QStringList files_;
};

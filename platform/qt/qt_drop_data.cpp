// Reads the local files of a Qt drop once, so the page sees one fixed list.
#include "qt_drop_data.h"

#include <QDir>
#include <QMimeData>
#include <QUrl>

QtDropData::QtDropData(const QMimeData& data) {
  if (!data.hasUrls()) return;
  // Web links dragged from a browser carry addresses too, but no file to read.
  for (const QUrl& url : data.urls()) {
    if (url.isLocalFile()) files_.append(QDir::toNativeSeparators(url.toLocalFile()));
  }
}

bool QtDropData::HasFormat(int format) const { return format == FileListFormat && !files_.isEmpty(); }

int QtDropData::FileCount() const { return static_cast<int>(files_.size()); }

std::string QtDropData::FileAt(int i) const {
  if (i < 1 || i > files_.size()) return {};
  return files_.at(i - 1).toStdString();
}

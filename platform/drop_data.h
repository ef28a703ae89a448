// What a drop of files delivers to a page: the file-list format and the dropped paths.
#pragma once

#include <QString>
#include <QStringList>

class QMimeData;

class DropData {
 public:
  // The system's format number of a list of dropped files.
  static constexpr int FileListFormat = 15;

  virtual ~DropData() = default;
  virtual bool HasFormat(int format) const = 0;
  virtual int FileCount() const = 0;
  // The full path of dropped file i, 1 to FileCount, in the system's native form.
  virtual QString FileAt(int i) const = 0;
};

// A drop as Qt delivers it: the local files among its addresses make the file list.
class QtDropData final : public DropData {
 public:
  explicit QtDropData(const QMimeData& data);

  bool HasFormat(int format) const override;
  int FileCount() const override;
  QString FileAt(int i) const override;

 private:
  QStringList files_;
};

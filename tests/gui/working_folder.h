// A temporary folder that is the process's current directory for one test, where the merge and the export write.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <filesystem>

class WorkingFolder {
 public:
  WorkingFolder() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(std::filesystem::path(dir_.path().toStdU16String()));
  }
  ~WorkingFolder() { std::filesystem::current_path(previous_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

  bool valid() const { return dir_.isValid(); }
  QString Path(const QString& relative) const { return dir_.filePath(relative); }

  // Writes the bytes as they are, making the folders on the way.
  bool Write(const QString& relative, const QByteArray& bytes) const {
    const QString path = Path(relative);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
  }
  bool Exists(const QString& relative) const { return QFileInfo::exists(Path(relative)); }
  QByteArray Read(const QString& relative) const {
    QFile file(Path(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

 private:
  QTemporaryDir dir_;
  std::filesystem::path previous_;
};

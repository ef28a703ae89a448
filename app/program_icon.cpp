// Builds the program's icon from the sizes in the resources.
#include "program_icon.h"

#include <QDir>

using namespace Qt::StringLiterals;

QIcon ProgramIcon() {
  QIcon icon;
  const QDir sizes(u":/program-icon"_s);
  for (const QString& name : sizes.entryList(QDir::Files)) icon.addFile(sizes.filePath(name));
  return icon;
}

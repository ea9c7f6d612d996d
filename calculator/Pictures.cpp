#include "Pictures.h"

#include <QImageReader>

namespace quelin4::pictures {

bool IsVectorDrawing(const QString& resource) {
  return resource.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
}

QPixmap LoadBitmap(const QString& resource) {
  QImageReader reader(resource, resource.section(u'.', -1).toLower().toLatin1());
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

}  // namespace quelin4::pictures

// Drops on a page's list as the desktop delivers them: enter, move, then the drop itself.
#pragma once

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <memory>

struct DropReply {
  bool enterAccepted = false;
  bool dropAccepted = false;
  Qt::DropAction action = Qt::IgnoreAction;  // what the drag source is told was done
};

// Qt hands a drop only to the widget that took the drag's enter, so all three events go.
inline DropReply DropOn(QWidget* viewport, const QMimeData& mime,
                        Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction,
                        Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  DropReply reply;
  const QPointF at = viewport->rect().center();
  QDragEnterEvent enter(at.toPoint(), offered, &mime, Qt::LeftButton, modifiers);
  QCoreApplication::sendEvent(viewport, &enter);
  reply.enterAccepted = enter.isAccepted();
  QDragMoveEvent move(at.toPoint(), offered, &mime, Qt::LeftButton, modifiers);
  QCoreApplication::sendEvent(viewport, &move);
  QDropEvent drop(at, offered, &mime, Qt::LeftButton, modifiers);
  QCoreApplication::sendEvent(viewport, &drop);
  reply.dropAccepted = drop.isAccepted();
  reply.action = drop.dropAction();
  return reply;
}

inline std::unique_ptr<QMimeData> FileDrop(const QStringList& paths) {
  auto mime = std::make_unique<QMimeData>();
  QList<QUrl> urls;
  for (const QString& path : paths) urls.append(QUrl::fromLocalFile(path));
  mime->setUrls(urls);
  return mime;
}

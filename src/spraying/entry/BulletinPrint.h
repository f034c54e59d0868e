#pragma once
// The bulletin report over the bulletins a screen lists, opened through the registry.

#include "spraying/records/bulletins/BulletinKey.h"

#include <QList>

class QWidget;

namespace vetra::spraying {

void previewBulletins(QWidget *parent, const QList<BulletinKey> &bulletins);

} // namespace vetra::spraying

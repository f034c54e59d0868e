#pragma once
// The Qt headers most sources include, without widgets: the precompiled header of the libraries
// built without Qt Widgets (the records and what they build on). Kept small so that loading it
// stays cheap.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>
#include <functional>

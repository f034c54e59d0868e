#pragma once
// The code-and-name lookups of the treatment screens, always within the district the screen
// shows: coverage areas of zk740030 and staff of zk740006.

#include <QString>
#include <QVariant>
#include <functional>

class QWidget;
class TDBLookUpEdit;

namespace vetra::larval {

// The district code the screen shows now; null when none is chosen (nothing is found then).
using DistrictOfScreen = std::function<QVariant()>;

// By name: every area of the district, by name (the typed name is not used). By code: the area
// of that number in the district.
TDBLookUpEdit *makeAreaLookup(QWidget *parent, const QString &name, const QString &codeEdit, DistrictOfScreen district);
// By name: the district's staff whose name starts with the typed text, by name. By code: the
// district's person of that code.
TDBLookUpEdit *makeStaffLookup(QWidget *parent, const QString &name, const QString &codeEdit,
                               const QString &accessibleName, DistrictOfScreen district);

} // namespace vetra::larval

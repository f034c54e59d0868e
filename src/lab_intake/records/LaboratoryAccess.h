#pragma once
// Who works in the laboratory: the unit of the user's staff row (zk740006.Distrito) is the
// laboratory's, 10. Never a name or another editable text.

#include <QString>
#include <QVariant>

namespace vetra::db {
class Database;
}

namespace vetra::lab_intake {

constexpr int laboratoryUnit = 10;

// The staff row of userCode belongs to the laboratory.
bool isLaboratoryUser(vetra::db::Database &db, const QVariant &userCode);

// The logged-in user may open the laboratory's screens and write through them: a laboratory
// user or a central-level user (district "0").
bool mayUseLaboratoryScreens(vetra::db::Database &db);

// What a user who may not gets, from a screen or from a save.
inline const QString laboratoryOnlyMessage = QStringLiteral("Acesso permitido somente ao laboratório e ao nível central.");

} // namespace vetra::lab_intake

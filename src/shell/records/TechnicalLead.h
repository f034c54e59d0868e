#pragma once
// The laboratory's technical lead among the staff (zk740006): the central-level staff with a
// council code are its technicians, and the one marked ResponsavelTecnico "SIM" signs as the
// responsible technician. Choosing another marks it alone, in one transaction.

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace vetra::db {
class Database;
}

namespace vetra::shell {

class TechnicalLead
{
public:
    struct Technician
    {
        QVariant code;      // cdauxsan
        QString name;       // Nome, trimmed
        QString council;    // the council's Nome, trimmed
        QString councilCode; // CodigoConselho, trimmed
    };

    // Every technician, by name.
    static QList<Technician> technicians(vetra::db::Database &db);
    // The technician marked responsible (the lowest code when several are); none when none is.
    static std::optional<Technician> current(vetra::db::Database &db);
    // Marks the technician of that code responsible and every other one not.
    static void choose(vetra::db::Database &db, const QVariant &code);
};

} // namespace vetra::shell

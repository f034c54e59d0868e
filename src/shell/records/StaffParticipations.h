#pragma once
// The staff's participations, one row per person and choice: the vaccinations (UsuarioVacina,
// per vaccine and year) and the course participations (UsuarioCurso, per course), with the
// catalogues they choose from (Vacina, Curso). A tick list saves a district's ticks in one
// transaction under the table's lock: a ticked person without a row gets one, numbered with the
// lowest free code from 0; an unticked person loses theirs; nobody else's rows and no other
// choice's rows are touched.

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace vetra::db {
class Database;
class Query;
} // namespace vetra::db

namespace vetra::shell {

// A participation table: its key column and the columns that hold the choice, fixed names.
struct ParticipationTable
{
    QString name;
    QString keyColumn;
    QStringList choiceColumns;
};

class StaffParticipations
{
public:
    using Person = QPair<int, int>; // cdauxsan, nridedis

    // UsuarioVacina by CodVacina and Ano; UsuarioCurso by CodCurso.
    static ParticipationTable vaccinations();
    static ParticipationTable courses();

    // The catalogues' statements into query (not opened): CodVacina, Nome of Vacina and
    // CodCurso, Nome of Curso, by name.
    static void selectVaccines(vetra::db::Query &query);
    static void selectCourses(vetra::db::Query &query);

    // The people of the district that have a row for the choice (one value per choice column).
    static QSet<Person> peopleWithRows(vetra::db::Database &db, const ParticipationTable &table, int district,
                                       const QVariantList &choice);
    // The lowest key from 0 that no row uses, in one statement.
    static qint64 lowestFreeCode(vetra::db::Database &db, const ParticipationTable &table);

    struct Tick
    {
        Person person;
        bool ticked = false;
        bool listedTicked = false; // as the list was read
    };
    // Saves the ticks of the district's list for the choice, as the header says; lowestFree
    // gives the first key tried for a new row (a clash moves on to the next). The list is saved
    // only as it was read: a person whose row another user added or deleted since refuses the
    // whole walk (DbError::rowChanged). Throws on a failure, and then nothing of the walk is
    // saved.
    static void save(vetra::db::Database &db, const ParticipationTable &table, int district, const QVariantList &choice,
                     const QList<Tick> &ticks, const std::function<qint64()> &lowestFree);
};

} // namespace vetra::shell

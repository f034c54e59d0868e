#pragma once
// The access profiles (UsuarioGrupo) and their rights per form (UsuarioGrupoFrm, over the form
// catalogue formulario): what the deployment creates, what the profile register reads and
// deletes, and the rows the menu rights are made of.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace vetra::db {
class AsRead;
class Database;
class Query;
} // namespace vetra::db

namespace vetra::shell {

class AccessProfiles
{
public:
    // --- The deployment (in the caller's transaction)

    // A new profile in use (ind_inativo 'NAO'), numbered highest + 1; answers its code.
    static int createProfile(vetra::db::Database &db, const QString &name, const QString &description,
                             const QDateTime &insertedAt);
    // Every flag ('SIM') on each form whose class (NomeReal) is in classNames, each right row
    // numbered highest + 1, in form code order.
    static void grantEveryRight(vetra::db::Database &db, int profile, const QStringList &classNames);

    // --- The profile register (TfrmPerfil)

    // Whether a profile has the name, any case.
    static bool nameTaken(vetra::db::Database &db, const QString &name);
    // Deletes the profile as it was read; another user's change since throws DbError::rowChanged.
    static void deleteProfile(vetra::db::Database &db, int profile, const vetra::db::AsRead &asRead);
    // The forms of a module (its digit in Modulo) into query (opened): CodFormulario, NomeReal,
    // nome ("Tag-Nome"), Tag, NomeAntigo, Descricao, TipoFrm, by Tag and code.
    static void openModuleForms(vetra::db::Query &query, int module);
    // The rights rows of the profile on the module's forms into query (opened), with the form's
    // nome, descricao and TipoFrm, by Tag and row code; profile 0 opens it empty.
    static void openRights(vetra::db::Query &query, int profile, int module);
    // Deletes a rights row as it was read (rightColumns()).
    static void deleteRight(vetra::db::Database &db, const QVariant &rightRow, const vetra::db::AsRead &asRead);
    // The flags of a rights row: what a change writes and a delete compares.
    static QStringList rightColumns();

    // --- The menu rights

    struct MenuRight
    {
        std::optional<int> tag; // nothing: the form has no Tag
        QString visualizar;
    };
    // Every rights row of the profile, in row code order, with its form's Tag.
    static QList<MenuRight> menuRights(vetra::db::Database &db, int profile);
};

} // namespace vetra::shell

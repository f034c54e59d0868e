/*
 * Reads and writes the access profiles in UsuarioGrupo and their rights per form in
 * UsuarioGrupoFrm, joined to the form catalogue formulario. The two deployment methods get their
 * keys from insertWithNextKey, handing it a reader of the table's highest code and an insert that
 * uses the key it is given. The register's openers reset and reopen a query the caller owns, and
 * its deletes run through the AsRead the caller kept when reading the row.
 */
#include "shell/records/AccessProfiles.h"

#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/NextKey.h"
#include "platform/db/Query.h"

namespace vetra::shell {

using vetra::db::Query;

int AccessProfiles::createProfile(vetra::db::Database &db, const QString &name, const QString &description,
                                  const QDateTime &insertedAt)
{
    // What insertWithNextKey answers is returned as the new profile's code, narrowed from qint64
    // to int.
    const qint64 group = vetra::db::insertWithNextKey(
        db, QStringLiteral("UsuarioGrupo"), {},
        [&] { return vetra::db::readHighestKey(db, QStringLiteral("select max(CodUsuarioGrupo) from UsuarioGrupo")); },
        [&](qint64 key) {
            Query q(db);
            q.setSql(QStringLiteral("insert into UsuarioGrupo (CodUsuarioGrupo, Nome, Descricao, InseridoEm, ind_inativo) "
                                    "values (:pcod, :pnome, :pdescricao, :pem, 'NAO')"));
            q.bind(QStringLiteral("pcod"), key);
            q.bind(QStringLiteral("pnome"), name);
            q.bind(QStringLiteral("pdescricao"), description);
            q.bind(QStringLiteral("pem"), insertedAt);
            q.exec();
        });
    return int(group);
}

void AccessProfiles::grantEveryRight(vetra::db::Database &db, int profile, const QStringList &classNames)
{
    // With no names the where clause below would be empty, so nothing is queried or granted.
    if (classNames.isEmpty())
        return;
    QStringList names;
    // One numbered parameter per class name, joined with or: two names give NomeReal = :pnome0 or
    // NomeReal = :pnome1. A name given twice still selects its form once, since the rows come from
    // formulario.
    for (int i = 0; i < classNames.size(); ++i)
        names << QStringLiteral("NomeReal = :pnome%1").arg(i);
    Query forms(db);
    forms.setSql(QStringLiteral("select CodFormulario, TipoFrm from formulario where ") + names.join(QStringLiteral(" or "))
                 + QStringLiteral(" order by CodFormulario"));
    for (int i = 0; i < classNames.size(); ++i)
        forms.bind(QStringLiteral("pnome%1").arg(i), classNames.at(i));
    forms.open();
    // Each matched form gets its own insertWithNextKey call, in CodFormulario order. The lambda
    // reads CodFormulario and TipoFrm from forms' current row, so it must run before next().
    for (forms.first(); !forms.eof(); forms.next()) {
        vetra::db::insertWithNextKey(
            db, QStringLiteral("UsuarioGrupoFrm"), {},
            [&] { return vetra::db::readHighestKey(db, QStringLiteral("select max(CodUsuarioGrupoFrm) from UsuarioGrupoFrm")); },
            [&](qint64 key) {
                Query q(db);
                q.setSql(QStringLiteral("insert into UsuarioGrupoFrm (CodUsuarioGrupoFrm, CodUsuarioGrupo, CodFormulario, "
                                        "Inserir, Alterar, Excluir, Consultar, Visualizar, TipoFrm) values (:pcod, :pgrupo, "
                                        ":pform, 'SIM', 'SIM', 'SIM', 'SIM', 'SIM', :ptipo)"));
                q.bind(QStringLiteral("pcod"), key);
                q.bind(QStringLiteral("pgrupo"), profile);
                q.bind(QStringLiteral("pform"), forms.field(QStringLiteral("CodFormulario")).asInt());
                q.bind(QStringLiteral("ptipo"), forms.field(QStringLiteral("TipoFrm")).asString());
                q.exec();
            });
    }
}

bool AccessProfiles::nameTaken(vetra::db::Database &db, const QString &name)
{
    Query q(db);
    // Both sides are upper-cased, so Admin and ADMIN are the same name; limit 1 because only
    // existence matters.
    q.add(QStringLiteral("select nome from UsuarioGrupo"));
    q.add(QStringLiteral("where UPPER(nome) = UPPER(:pNome)"));
    q.add(QStringLiteral("limit 1"));
    q.bind(QStringLiteral("pNome"), name);
    q.open();
    return !q.isEmpty();
}

void AccessProfiles::deleteProfile(vetra::db::Database &db, int profile, const vetra::db::AsRead &asRead)
{
    Query q(db);
    q.add(QStringLiteral("delete from UsuarioGrupo"));
    q.add(QStringLiteral("where CodUsuarioGrupo = :pCodUsuarioGrupo"));
    q.bind(QStringLiteral("pCodUsuarioGrupo"), profile);
    // Run through asRead rather than q.exec, so the delete is checked against the profile row as
    // it was read.
    asRead.exec(q);
}

void AccessProfiles::openModuleForms(vetra::db::Query &f, int module)
{
    // Closed and cleared first, so the same query can be reopened for another module.
    f.close();
    f.clear();
    // nome joins the Tag, cast to text, with the form's Nome: Tag 12 and Nome Cadastro give
    // 12-Cadastro.
    f.add(QStringLiteral("select CodFormulario, NomeReal, CAST(Tag AS VARCHAR(4)) || '-' || Nome as nome, Tag,"));
    f.add(QStringLiteral("NomeAntigo, Descricao, TipoFrm"));
    f.add(QStringLiteral("from formulario"));
    f.add(QStringLiteral("where Modulo like :pModulo"));
    f.add(QStringLiteral("order by Tag, CodFormulario"));
    // arg fills %1 and keeps the outer percent signs: module 3 gives %3%, which matches any Modulo
    // holding a 3, such as 3 or 13.
    f.bind(QStringLiteral("pModulo"), QStringLiteral("%%1%").arg(module));
    f.open();
}

void AccessProfiles::openRights(vetra::db::Query &g, int profile, int module)
{
    g.close();
    g.clear();
    g.add(QStringLiteral("select a.CodUsuarioGrupoFrm, a.CodUsuarioGrupo, a.CodFormulario, a.Inserir,"));
    g.add(QStringLiteral("a.Alterar, a.Excluir, a.Consultar, a.Visualizar, b.nome, b.descricao, b.TipoFrm"));
    g.add(QStringLiteral("from UsuarioGrupoFrm a"));
    g.add(QStringLiteral("left join formulario b on (a.CodFormulario = b.CodFormulario)"));
    // Profile 0 still opens the query, through a condition that is never true, so the caller gets
    // the columns with no rows and no parameters are bound.
    if (profile == 0) {
        g.add(QStringLiteral("where 1=2"));
    } else {
        // The test on b.Modulo drops rights rows whose form is missing from formulario despite the
        // left join, since their Modulo is null.
        g.add(QStringLiteral("where a.CodUsuarioGrupo = :pCodUsuarioGrupo and b.Modulo like :pModulo"));
        g.add(QStringLiteral("order by b.Tag, a.CodUsuarioGrupoFrm"));
        g.bind(QStringLiteral("pCodUsuarioGrupo"), profile);
        g.bind(QStringLiteral("pModulo"), QStringLiteral("%%1%").arg(module));
    }
    g.open();
}

void AccessProfiles::deleteRight(vetra::db::Database &db, const QVariant &rightRow, const vetra::db::AsRead &asRead)
{
    Query q(db);
    q.add(QStringLiteral("delete from UsuarioGrupoFrm"));
    q.add(QStringLiteral("where CodUsuarioGrupoFrm = :pCodUsuarioGrupoFrm"));
    q.bind(QStringLiteral("pCodUsuarioGrupoFrm"), rightRow);
    asRead.exec(q);
}

QStringList AccessProfiles::rightColumns()
{
    return {QStringLiteral("Inserir"), QStringLiteral("Alterar"), QStringLiteral("Excluir"), QStringLiteral("Consultar"),
            QStringLiteral("Visualizar")};
}

QList<AccessProfiles::MenuRight> AccessProfiles::menuRights(vetra::db::Database &db, int profile)
{
    Query q(db);
    q.add(QStringLiteral("select a.CodUsuarioGrupoFrm, a.Visualizar, b.Tag"));
    q.add(QStringLiteral("from UsuarioGrupoFrm a"));
    q.add(QStringLiteral("left join formulario b on (a.CodFormulario = b.CodFormulario)"));
    q.add(QStringLiteral("where a.CodUsuarioGrupo = :pCodUsuarioGrupo"));
    q.add(QStringLiteral("order by a.CodUsuarioGrupoFrm"));
    q.bind(QStringLiteral("pCodUsuarioGrupo"), profile);
    q.open();
    QList<MenuRight> rows;
    rows.reserve(q.recordCount());
    const int tagColumn = q.fieldIndex(QStringLiteral("Tag"));
    const int seeColumn = q.fieldIndex(QStringLiteral("Visualizar"));
    for (int r = 0; r < q.recordCount(); ++r) {
        const QVariant tag = q.value(r, tagColumn);
        // A null Tag, from a form without one or a rights row with no matching form, becomes
        // nullopt rather than 0.
        rows.append({tag.isNull() ? std::nullopt : std::optional<int>(tag.toInt()), q.value(r, seeColumn).toString()});
    }
    return rows;
}

} // namespace vetra::shell

/*
 * Reads one group's permissions for one form from UsuarioGrupoFrm, joined to formulario by Tag,
 * and turns each column into a flag; when no row matches, the defaults stand.
 */
#include "framework/FormRights.h"

#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "framework/Session.h"

namespace vetra::framework {

namespace {
bool allowed(vetra::db::Query &q, const char *flag)
{
    // The text is trimmed and upper-cased first, so " nao" denies; any other text allows.
    return q.field(QString::fromLatin1(flag)).asString().trimmed().toUpper() != QLatin1String("NAO");
}
} // namespace

FormRights FormRights::forForm(int formNumber)
{
    bool ok = false;
    const int group = session().vCodUsuarioGrupo.trimmed().toInt(&ok);
    auto *db = vetra::db::findMainConnection();
    // A group code that is not a number, or a missing main connection, gives the defaults without
    // running a query.
    if (!ok || !db)
        return {};
    return forForm(*db, group, formNumber);
}

FormRights FormRights::forForm(vetra::db::Database &db, int userGroup, int formNumber)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select a.Inserir, a.Alterar, a.Excluir, a.Consultar, a.Visualizar"));
    q.add(QStringLiteral("from UsuarioGrupoFrm a"));
    q.add(QStringLiteral("join formulario b on (a.CodFormulario = b.CodFormulario)"));
    q.add(QStringLiteral("where a.CodUsuarioGrupo = :pCodUsuarioGrupo and b.Tag = :pTag"));
    q.bind(QStringLiteral("pCodUsuarioGrupo"), userGroup);
    q.bind(QStringLiteral("pTag"), formNumber);
    q.open();
    FormRights rights;
    // When several rows match, only the current one is read.
    if (q.isEmpty())
        return rights;
    rights.inserir = allowed(q, "Inserir");
    rights.alterar = allowed(q, "Alterar");
    rights.excluir = allowed(q, "Excluir");
    rights.consultar = allowed(q, "Consultar");
    rights.visualizar = allowed(q, "Visualizar");
    return rights;
}

} // namespace vetra::framework

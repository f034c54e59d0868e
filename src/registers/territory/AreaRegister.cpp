#include "registers/territory/AreaRegister.h"

#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbMemo.h"
#include "registers/records/AreaBulletins.h"
#include "framework/Session.h"

#include <QAction>
#include <QKeyEvent>

namespace vetra::registers {

namespace {

using vetra::framework::session;
using Action = vetra::ui::DatasetActions::Action;

const QString numIncaColumn = QStringLiteral("NumInca");
const QString districtColumn = QStringLiteral("NumDistrito");

} // namespace

AreaRegister::AreaRegister(int formNumber, const Table &table, const QString &caption, const Bulletins &bulletins,
                           QWidget *parent)
    : ActionListScreen(formNumber, table, parent)
    , m_bulletins(bulletins)
{
    setNewRowOnEmptyList(true);
    setWindowTitle(caption + QStringLiteral("  - Usuário logado: ") + session().vNmauxsan + QLatin1Char(' '));

    vetra::ui::DatasetActions &a = datasetActions();
    a.action(Action::New)->setText(QStringLiteral("&Novo"));
    a.action(Action::Edit)->setText(QStringLiteral("&Alterar"));
    a.action(Action::Delete)->setText(QStringLiteral("&Deletar"));
    a.action(Action::Delete)->setObjectName(QStringLiteral("actDeletar"));
    a.action(Action::Refresh)->setText(QStringLiteral("&Atualizar"));
    a.action(Action::Post)->setText(QStringLiteral("&Gravar"));
    a.action(Action::Cancel)->setText(QStringLiteral("&Cancelar"));
    actFechar()->setText(QStringLiteral("&Fechar"));
}

int AreaRegister::numInca()
{
    return AreaBulletins::numInca();
}

int AreaRegister::sessionDistrict()
{
    return session().vNridedis.trimmed().toInt();
}

void AreaRegister::rowConditions(QStringList &conditions, QVariantMap &params) const
{
    conditions << numIncaColumn + QStringLiteral(" = :pnuminca");
    params.insert(QStringLiteral("pnuminca"), numInca());
    if (!listsEveryDistrict()) {
        conditions << districtColumn + QStringLiteral(" = :pnumdistrito");
        params.insert(QStringLiteral("pnumdistrito"), sessionDistrict());
    }
}

void AreaRegister::actAlterarExecute()
{
    if (!qryPrincipal().isEmpty())
        ActionListScreen::actAlterarExecute();
}

void AreaRegister::fillRecord(bool inserting, const QDateTime &)
{
    if (inserting)
        qryPrincipal().field(numIncaColumn).setValue(numInca());
}

qint64 AreaRegister::newKey()
{
    vetra::db::Query &aux = qryAuxiliar();
    aux.close();
    aux.clear();
    aux.add(QStringLiteral("select max(") + table().newKeyColumn + QStringLiteral(") as Maior from ") + table().name);
    aux.add(QStringLiteral("where ") + numIncaColumn + QStringLiteral(" = :pnuminca and ") + districtColumn
            + QStringLiteral(" = :pnumdistrito"));
    aux.bind(QStringLiteral("pnuminca"), numInca());
    aux.bind(QStringLiteral("pnumdistrito"), qryPrincipal().field(districtColumn).asVariant());
    aux.open();
    const qint64 highest = aux.field(QStringLiteral("Maior")).asInt64();
    aux.close();
    return highest + 1;
}

QVariantList AreaRegister::numberingScope()
{
    return {numInca(), qryPrincipal().field(districtColumn).asVariant()};
}

int AreaRegister::keyAttempts() const
{
    return boundedKeyAttempts;
}

bool AreaRegister::deleteRefused()
{
    vetra::db::Query &q = qryPrincipal();
    const bool used = AreaBulletins::used(qryAuxiliar(), m_bulletins.category, q.field(table().newKeyColumn).asVariant(),
                                          numInca(), q.field(districtColumn).asVariant());
    if (used)
        info(m_bulletins.usedMessage);
    return used;
}

bool AreaRegister::memoOverflows(vetra::ui::DbMemo *memo, QEvent *event, int limit)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const QString text = static_cast<QKeyEvent *>(event)->text();
    const bool typesCharacter = !text.isEmpty() && text.at(0).isPrint();
    const bool replacesSelection = memo->textCursor().hasSelection();
    if (!typesCharacter || replacesSelection || memo->toPlainText().size() < limit)
        return false;
    info(QStringLiteral("Você extravasou o limite máximo de caracter para este campo!"));
    return true;
}

} // namespace vetra::registers

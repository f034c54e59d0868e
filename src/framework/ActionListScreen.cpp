#include "framework/ActionListScreen.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LockTable.h"
#include "platform/db/NextKey.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MessageService.h"
#include "framework/BrazilianStates.h"
#include "framework/Session.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace vetra::framework {

namespace {

const QString mainAlias = QStringLiteral("Vetra_ZPDR");

using vetra::db::Query;
using Action = vetra::ui::DatasetActions::Action;

} // namespace

ActionListScreen::ActionListScreen(int formNumber, const Table &table, QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_formNumber(formNumber)
    , m_rights(FormRights::forForm(formNumber))
    , m_table(table)
    , m_qryPrincipal(std::make_unique<Query>(mainAlias))
    , m_qryAuxiliar(std::make_unique<Query>(mainAlias))
{
    m_qryPrincipal->setObjectName(QStringLiteral("qryPrincipal"));
    m_qryAuxiliar->setObjectName(QStringLiteral("qryAuxiliar"));
    buildUpdateStatements();

    m_actions = new vetra::ui::DatasetActions(*m_qryPrincipal, this);
    m_actions->setHandler(Action::New, [this] { actNovoExecute(); });
    m_actions->setHandler(Action::Edit, [this] { actAlterarExecute(); });
    m_actions->setHandler(Action::Delete, [this] { actExcluirExecute(); });
    m_actions->setHandler(Action::Refresh, [this] { actAtualizarExecute(); });
    m_actions->setHandler(Action::Post, [this] { actGravarExecute(); });
    m_actions->setHandler(Action::Cancel, [this] { actCancelarExecute(); });
    m_actions->setAllowed(Action::New, m_rights.inserir);
    m_actions->setAllowed(Action::Edit, m_rights.alterar);
    m_actions->setAllowed(Action::Delete, m_rights.excluir);

    m_actFechar = new QAction(QStringLiteral("Fechar"), this);
    m_actFechar->setObjectName(QStringLiteral("actFechar"));
    connect(m_actFechar, &QAction::triggered, this, [this] { actFecharExecute(); });

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_pages, 1);
    layout->addWidget(createStatusBar(QStringLiteral("StatusBar1"), 2));
    setStatusPanel(0, session().vRegional);
    setStatusPanel(1, session().vTituloInquerito);

    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
}

ActionListScreen::~ActionListScreen() = default;

void ActionListScreen::buildUpdateStatements()
{
    const Table &t = m_table;
    QStringList params;
    QStringList sets;
    for (const QString &c : t.columns) {
        params << QLatin1Char(':') + c;
        if (t.writeOnly.contains(c))
            sets << c + QStringLiteral(" = COALESCE(:") + c + QStringLiteral(", ") + c + QLatin1Char(')');
        else
            sets << c + QStringLiteral(" = :") + c;
    }
    QStringList keys;
    for (const QString &k : t.keyColumns)
        keys << k + QStringLiteral(" = :OLD_") + k;
    const QString where = QStringLiteral(" where ") + keys.join(QStringLiteral(" and "));
    m_qryPrincipal->setInsertSql(QStringLiteral("insert into ") + t.name + QStringLiteral(" (") + t.columns.join(QStringLiteral(", "))
                                 + QStringLiteral(") values (") + params.join(QStringLiteral(", ")) + QLatin1Char(')'));
    m_qryPrincipal->setModifySql(QStringLiteral("update ") + t.name + QStringLiteral(" set ") + sets.join(QStringLiteral(", ")) + where);
    m_qryPrincipal->setDeleteSql(QStringLiteral("delete from ") + t.name + where);
}

QString ActionListScreen::selectList() const
{
    QStringList list;
    for (const QString &c : m_table.columns) {
        if (m_table.writeOnly.contains(c))
            list << QStringLiteral("CAST(NULL AS VARCHAR(255)) AS ") + c;
        else
            list << c;
    }
    return list.join(QStringLiteral(", "));
}

void ActionListScreen::reopen(const Filter &extra)
{
    Query &q = *m_qryPrincipal;
    q.close();
    QStringList conditions;
    QVariantMap params;
    rowConditions(conditions, params);
    if (!extra.condition.isEmpty()) {
        conditions << extra.condition;
        params.insert(extra.params);
    }
    q.clear();
    q.add(QStringLiteral("select ") + selectList() + QStringLiteral(" from ") + m_table.name);
    if (!conditions.isEmpty())
        q.add(QStringLiteral("where ") + conditions.join(QStringLiteral(" and ")));
    if (!m_table.orderBy.isEmpty())
        q.add(QStringLiteral("order by ") + m_table.orderBy);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
    q.open();
}

void ActionListScreen::reopenEmpty()
{
    Query &q = *m_qryPrincipal;
    q.close();
    q.clear();
    q.add(QStringLiteral("select ") + selectList() + QStringLiteral(" from ") + m_table.name);
    q.add(QStringLiteral("where 1=2"));
    q.open();
}

void ActionListScreen::done(int result)
{
    if (isEditing() && !mayDropPending())
        return;
    m_qryPrincipal->cancel();
    m_qryPrincipal->close();
    vetra::ui::Screen::done(result);
}

void ActionListScreen::setToolBarActions(const QList<QAction *> &actions)
{
    m_toolBar->clear();
    for (QAction *a : actions) {
        if (a)
            m_toolBar->addAction(a);
        else
            m_toolBar->addSeparator();
    }
}

QWidget *ActionListScreen::addFieldsPage(const QString &objectName, const QString &title, QWidget *content)
{
    auto *page = new QWidget;
    page->setObjectName(objectName);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(content);
    layout->addStretch(1);
    auto *navigator = new vetra::ui::DbNavigator(page);
    navigator->setObjectName(QStringLiteral("DBNavigator%1").arg(++m_navigators));
    navigator->bind(*m_qryPrincipal);
    layout->addWidget(navigator, 0, Qt::AlignLeft);
    m_pages->addTab(page, title);
    return page;
}

vetra::ui::DbGrid *ActionListScreen::addGridPage(const QString &objectName, const QString &title,
                                                 const QList<vetra::ui::DbGrid::Column> &columns)
{
    auto *page = new QWidget;
    page->setObjectName(objectName);
    auto *layout = new QVBoxLayout(page);
    auto *grid = new vetra::ui::DbGrid(page);
    grid->setObjectName(QStringLiteral("dbgPrincipal"));
    grid->setColumns(columns);
    grid->bind(*m_qryPrincipal);
    layout->addWidget(grid);
    m_pages->addTab(page, title);
    return grid;
}

vetra::ui::DbEdit *ActionListScreen::makeDbEdit(const QString &objectName, const QString &field, int maxLength,
                                                bool upperCase)
{
    auto *edit = makeField<vetra::ui::DbEdit>(objectName);
    edit->setUpperCase(upperCase);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    edit->bind(*m_qryPrincipal, field);
    return edit;
}

ActionListScreen::AddressFields ActionListScreen::makeAddressFields(vetra::db::Query &streetTypes)
{
    AddressFields f;
    f.tipo = makeField<vetra::ui::DbLookupCombo>(QStringLiteral("dblLogradouroTipo"));
    f.tipo->setLookup(streetTypes, QStringLiteral("Tip_logr"), QStringLiteral("Des_tip_logr"));
    f.tipo->bind(*m_qryPrincipal, QStringLiteral("LogradouroTipo"));
    f.logradouro = makeDbEdit(QStringLiteral("dbeLogradouro"), QStringLiteral("Logradouro"), 60);
    f.numero = makeDbEdit(QStringLiteral("dbeNumero"), QStringLiteral("Numero"), 9);
    f.numero->setKind(vetra::ui::DbEdit::Kind::Integer);
    f.complemento = makeDbEdit(QStringLiteral("dbeComplemento"), QStringLiteral("Complemento"), 30);
    f.bairro = makeDbEdit(QStringLiteral("dbeBairro"), QStringLiteral("Bairro"), 50);
    f.cidade = makeDbEdit(QStringLiteral("dbeCidade"), QStringLiteral("Cidade"), 60);
    f.uf = makeField<vetra::ui::DbComboBox>(QStringLiteral("dbcUF"));
    f.uf->addItems(stateAbbreviations());
    f.uf->bind(*m_qryPrincipal, QStringLiteral("UF"));
    return f;
}

void ActionListScreen::addAddressRows(QFormLayout *form, const AddressFields &f)
{
    form->addRow(makeLabel(QStringLiteral("Tipo Logr."), f.tipo), f.tipo);
    form->addRow(makeLabel(QStringLiteral("Logradouro"), f.logradouro), f.logradouro);
    form->addRow(makeLabel(QStringLiteral("Número"), f.numero), f.numero);
    form->addRow(makeLabel(QStringLiteral("Complemento"), f.complemento), f.complemento);
    form->addRow(makeLabel(QStringLiteral("Bairro"), f.bairro), f.bairro);
    form->addRow(makeLabel(QStringLiteral("Cidade"), f.cidade), f.cidade);
    form->addRow(makeLabel(QStringLiteral("UF"), f.uf), f.uf);
}

vetra::ui::DbEdit *ActionListScreen::makeCodeEdit(const QString &objectName, const QString &field)
{
    auto *edit = makeDbEdit(objectName, field, 0, false);
    edit->setKind(vetra::ui::DbEdit::Kind::Integer);
    edit->link().setReadOnly(true);
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::Text, pal.color(QPalette::ToolTipText));
    edit->setPalette(pal);
    return edit;
}

void ActionListScreen::rowConditions(QStringList &, QVariantMap &) const {}

bool ActionListScreen::mayDropPending()
{
    return true;
}

bool ActionListScreen::isEditing() const
{
    return m_qryPrincipal->isEditing();
}

void ActionListScreen::info(const QString &text)
{
    vetra::ui::messages().info(text, this);
}

void ActionListScreen::actNovoExecute()
{
    if (isEditing() && !mayDropPending())
        return;
    m_qryPrincipal->cancel();
    reopen();
    m_qryPrincipal->insert();
    m_pages->setCurrentIndex(0);
    if (QWidget *w = firstField())
        w->setFocus(Qt::OtherFocusReason);
}

void ActionListScreen::actAlterarExecute()
{
    m_qryPrincipal->cancel();
    m_qryPrincipal->edit();
    m_pages->setCurrentIndex(0);
    if (QWidget *w = firstField())
        w->setFocus(Qt::OtherFocusReason);
}

void ActionListScreen::actAtualizarExecute()
{
    if (isEditing() && !mayDropPending())
        return;
    m_qryPrincipal->cancel();
    reopen();
}

void ActionListScreen::actCancelarExecute()
{
    m_qryPrincipal->cancel();
    reopen();
}

void ActionListScreen::actFecharExecute()
{
    reject();
}

QString ActionListScreen::deleteQuestion() const
{
    return QStringLiteral("O registro será excluído definitivamente. Confirma a exclusão?");
}

void ActionListScreen::actExcluirExecute()
{
    if (m_qryPrincipal->isEmpty() || deleteRefused())
        return;
    if (vetra::ui::messages().confirm(deleteQuestion(), this))
        deleteCurrent();
    reopen();
}

void ActionListScreen::deleteCurrent()
{
    Query &q = *m_qryPrincipal;
    QStringList keys;
    QVariantMap values;
    for (const QString &k : m_table.keyColumns) {
        keys << k + QStringLiteral(" = :p") + k;
        // The row as stored, not an unsaved change to it.
        values.insert(QStringLiteral("p") + k, q.value(q.row(), q.fieldIndex(k)));
    }
    Query &aux = *m_qryAuxiliar;
    aux.close();
    aux.clear();
    aux.add(QStringLiteral("delete from ") + m_table.name);
    aux.add(QStringLiteral("where ") + keys.join(QStringLiteral(" and ")));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        aux.bind(it.key(), it.value());
    q.cancel();
    aux.exec();
}

void ActionListScreen::actGravarExecute()
{
    if (!isEditing() || !checkRecord())
        return;
    const bool inserting = m_qryPrincipal->state() == Query::State::Insert;
    if (!inserting && !confirmChange()) {
        m_qryPrincipal->cancel();
        return;
    }
    save(inserting);
}

void ActionListScreen::save(bool inserting)
{
    Query &q = *m_qryPrincipal;
    const int row = q.row();
    QVariantList typed;
    for (int c = 0; c < q.fieldCount(); ++c)
        typed << q.field(c).asVariant();
    try {
        vetra::db::Database &db = q.database();
        const QDateTime now = db.serverNow();
        vetra::db::Transaction tx(db);
        stampAudit(inserting, now);
        fillRecord(inserting, now);
        if (inserting) {
            insertNumbered();
        } else {
            q.post();
            q.applyUpdates();
        }
        tx.commit();
        q.commitUpdates();
        forgetWriteOnly();
    } catch (const std::exception &e) {
        // The transaction is gone; the user gets the row back to correct or save again.
        restoreTyped(inserting, row, typed);
        saveFailed();
        showSaveError(e);
        return;
    }
    afterSave(inserting);
}

void ActionListScreen::showSaveError(const std::exception &error)
{
    vetra::ui::Application::showError(error, this);
}

void ActionListScreen::insertNumbered()
{
    Query &q = *m_qryPrincipal;
    // Another workstation numbering the same rows now waits for this save's commit.
    vetra::db::lockTable(q.database(), m_table.name, numberingScope());
    for (int attempt = 1;; ++attempt) {
        q.field(m_table.newKeyColumn).setValue(newKey());
        q.post();
        try {
            q.applyUpdates(); // under a savepoint: a clash leaves the transaction usable
            return;
        } catch (const vetra::db::DbError &e) {
            if (!e.isKeyViolation() || attempt >= keyAttempts())
                throw;
        }
        q.edit(); // the posted row is still the pending insert: number it again
    }
}

void ActionListScreen::restoreTyped(bool inserting, int row, const QVariantList &typed)
{
    Query &q = *m_qryPrincipal;
    q.cancelUpdates();
    if (inserting) {
        q.insert();
    } else {
        q.moveTo(row);
        q.edit();
    }
    for (int c = 0; c < typed.size() && c < q.fieldCount(); ++c)
        q.field(c).setValue(typed.at(c));
}

void ActionListScreen::forgetWriteOnly()
{
    if (m_table.writeOnly.isEmpty())
        return;
    // The saved row keeps no copy of what it wrote there, as a reopened one would not.
    Query &q = *m_qryPrincipal;
    q.edit();
    for (const QString &c : m_table.writeOnly)
        q.field(c).setNull();
    q.post();
    q.commitUpdates();
}

void ActionListScreen::stampAudit(bool inserting, const QDateTime &serverTime)
{
    Query &q = *m_qryPrincipal;
    const QString by = inserting ? QStringLiteral("InseridoPor") : QStringLiteral("ModificadoPor");
    const QString at = inserting ? QStringLiteral("InseridoEm") : QStringLiteral("ModificadoEm");
    if (q.fieldIndex(by) >= 0)
        q.field(by).setValue(session().userCode());
    if (q.fieldIndex(at) >= 0)
        q.field(at).setValue(serverTime);
}

void ActionListScreen::fillRecord(bool, const QDateTime &) {}

qint64 ActionListScreen::newKey()
{
    Query &aux = *m_qryAuxiliar;
    aux.close();
    aux.clear();
    aux.add(QStringLiteral("select max(") + m_table.newKeyColumn + QStringLiteral(") as Maior from ") + m_table.name);
    aux.open();
    const qint64 highest = aux.field(QStringLiteral("Maior")).asInt64();
    aux.close();
    return highest + 1;
}

void ActionListScreen::afterSave(bool)
{
    info(QStringLiteral("Operação realizada com sucesso!"));
}

} // namespace vetra::framework

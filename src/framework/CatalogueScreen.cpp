/*
 * Extends ActionListScreen with four extra actions, a pop-up menu and a focus watcher. The
 * constructor wires the actions and listens to the application's focusChanged. focusMoved queues
 * saveAndNew when the user moves from elsewhere on the screen into the principal page while an
 * edited row has a non-blank first field. m_movingFocus and m_saveQueued keep programmatic moves
 * and repeated signals from queuing it. The destructor drops that connection.
 */
#include "framework/CatalogueScreen.h"

#include "platform/db/Query.h"
#include "platform/ui/MessageService.h"
#include "framework/TfrmInformacoesRegistro.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

namespace vetra::framework {

using vetra::db::Query;

namespace {

QAction *makeAction(QObject *parent, const char *name, const QString &text)
{
    auto *action = new QAction(text, parent);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

CatalogueScreen::CatalogueScreen(int formNumber, const Table &table, const Catalogue &catalogue, QWidget *parent)
    : ActionListScreen(formNumber, table, parent)
    , m_catalogue(catalogue)
    , m_actConsultar(makeAction(this, "actConsultar", QStringLiteral("Consultar")))
    , m_actImprimir(makeAction(this, "actImprimir", QStringLiteral("Imprimir")))
    , m_actAjuda(makeAction(this, "actAjuda", QStringLiteral("Ajuda")))
    , m_actInformacoes(makeAction(this, "actInformacoes", QStringLiteral("Informações do Registro")))
{
    // Novo starts on an empty list.
    setNewRowOnEmptyList(true);
    // Deletes are checked against table zk740006 through the member's staff column, with its
    // message.
    setInUse({{QStringLiteral("zk740006"), catalogue.staffColumn, catalogue.inUseMessage}});
    m_actConsultar->setEnabled(rights().consultar);
    // Any pending edit is cancelled before the member's search opens.
    connect(m_actConsultar, &QAction::triggered, this, [this] {
        qryPrincipal().cancel();
        openSearch();
    });
    connect(m_actImprimir, &QAction::triggered, this, [this] { openReport(); });
    connect(m_actAjuda, &QAction::triggered, this, [this] { vetra::ui::messages().notImplemented(this); });
    connect(m_actInformacoes, &QAction::triggered, this, &CatalogueScreen::actInformacoesExecute);
    // Every focus change in the application reaches focusMoved, which ignores those not made
    // within this screen.
    connect(qApp, &QApplication::focusChanged, this, &CatalogueScreen::focusMoved);
}

CatalogueScreen::~CatalogueScreen()
{
    // Focus moves while the widgets go must not reach a half-destroyed screen.
    disconnect(qApp, &QApplication::focusChanged, this, &CatalogueScreen::focusMoved);
}

void CatalogueScreen::setPopupActions(const QList<QAction *> &actions)
{
    // The menu is made once and cleared on each call, so a second call replaces the list instead
    // of adding to it.
    if (!m_popup) {
        m_popup = new QMenu(this);
        m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    }
    m_popup->clear();
    for (QAction *a : actions) {
        if (a)
            m_popup->addAction(a);
        else
            m_popup->addSeparator();
    }
}

void CatalogueScreen::setPrincipalPage(QWidget *page)
{
    m_principal = page;
}

void CatalogueScreen::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_popup)
        m_popup->popup(event->globalPos());
    // The event is accepted even without a menu, so it does not go on to the parent.
    event->accept();
}

void CatalogueScreen::focusFirstField()
{
    pageControl()->setCurrentIndex(0);
    QWidget *field = firstField();
    if (!field)
        return;
    // The flag is raised only around setFocus, so the focus change it causes is ignored by
    // focusMoved.
    m_movingFocus = true;
    field->setFocus(Qt::OtherFocusReason);
    m_movingFocus = false;
}

void CatalogueScreen::focusMoved(QWidget *old, QWidget *now)
{
    // Only the user's move from another control of this screen into the page counts.
    if (m_movingFocus || m_saveQueued || !m_principal || !old || !now || old->window() != this
        || m_principal->isAncestorOf(old) || !m_principal->isAncestorOf(now) || !isEditing())
        return;
    // Only a QLineEdit first field holding text other than spaces lets the move save; any other
    // first field never triggers it.
    auto *required = qobject_cast<QLineEdit *>(firstField());
    if (!required || required->text().trimmed().isEmpty())
        return;
    // Saving asks and shows messages: not from inside the focus change.
    m_saveQueued = true;
    // The call is queued, so Gravar and its dialogs run after the focus change has finished, and
    // m_saveQueued blocks a second queue until saveAndNew clears it.
    QMetaObject::invokeMethod(this, &CatalogueScreen::saveAndNew, Qt::QueuedConnection);
}

void CatalogueScreen::saveAndNew()
{
    m_saveQueued = false;
    if (!isEditing())
        return;
    actGravarExecute();
    // A failed save keeps what the user typed.
    if (!isEditing())
        actNovoExecute();
}

void CatalogueScreen::actAlterarExecute()
{
    Query &q = qryPrincipal();
    if (!q.isOpen() || q.isEmpty())
        return;
    // Cancelling drops any pending edit or insert before the current row goes into edit.
    q.cancel();
    q.edit();
    focusFirstField();
}

bool CatalogueScreen::confirmChange()
{
    return vetra::ui::messages().confirm(QStringLiteral("Confirma a alteração deste registro?"), this);
}

void CatalogueScreen::fillRecord(bool inserting, const QDateTime &)
{
    // The server time is ignored, and only the operation's date column is written: a save at 15:40
    // stores today's date at 00:00.
    const QString &at = inserting ? AuditColumns::insertedAt : AuditColumns::modifiedAt;
    qryPrincipal().field(at).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
}

void CatalogueScreen::afterSave(bool inserted)
{
    // After a change, the base's after-save runs only when the catalogue asks for the message.
    if (inserted || m_catalogue.messageAfterChange)
        ActionListScreen::afterSave(inserted);
}

QString CatalogueScreen::deleteQuestion() const
{
    // qryPrincipal is reached through a const_cast because this method is const.
    auto &q = const_cast<CatalogueScreen *>(this)->qryPrincipal();
    return QStringLiteral("O registro nº ") + q.field(table().newKeyColumn).asString()
        + QStringLiteral(", será excluido definitivamente!  Deseja continuar? ");
}

void CatalogueScreen::actInformacoesExecute()
{
    Query &q = qryPrincipal();
    // A closed list or a pending edit is cancelled and reopened first, so the dialog reads stored
    // values.
    if (!q.isOpen() || isEditing()) {
        q.cancel();
        reopen();
    }
    if (q.isEmpty()) {
        info(QStringLiteral("Não há registro!"));
        return;
    }
    TfrmInformacoesRegistro dialog(this);
    dialog.setAudit(q.field(AuditColumns::insertedBy).asVariant(), q.field(AuditColumns::insertedAt).asVariant(),
                    q.field(AuditColumns::modifiedBy).asVariant(), q.field(AuditColumns::modifiedAt).asVariant());
    dialog.exec();
}

} // namespace vetra::framework

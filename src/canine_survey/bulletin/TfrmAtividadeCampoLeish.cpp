/*
 * The bulletin screen of the field activity survey runs over table zk740041. Its header page
 * (TabSheet1) edits the bulletin row of qryPrincipal, and its sample page (TabSheet2) shows the
 * samples of whichever bulletin that query is on. Each scroll of the query reloads both pages,
 * except while m_saving is set around save(); afterSave clears the flag and reloads them itself.
 * Search, refresh and delete reopen the query with m_filter, combined with rowConditions. A saved
 * new bulletin moves on to its first sample, and the sample page can ask for a following bulletin
 * that copies this one's header columns.
 */
#include "canine_survey/bulletin/TfrmAtividadeCampoLeish.h"

#include "canine_survey/bulletin/BulletinChoice.h"
#include "canine_survey/bulletin/FieldExamGroup.h"
#include "canine_survey/bulletin/SampleAddressLookups.h"
#include "canine_survey/bulletin_parts/HeaderValues.h"
#include "canine_survey/records/bulletin/BulletinProtocol.h"
#include "canine_survey/records/bulletin/BulletinRelease.h"
#include "canine_survey/records/bulletin/DeletionLog.h"
#include "canine_survey/records/bulletin/DeliveryChange.h"
#include "canine_survey/records/samples/SampleDeletion.h"
#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/SaveFileDialog.h"

#include <QAction>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <optional>

using vetra::canine_survey::blank;
using vetra::canine_survey::BulletinHeaderPage;
using vetra::canine_survey::BulletinKey;
using vetra::canine_survey::DeliveryChange;
using vetra::db::Query;
using vetra::framework::session;
using vetra::ui::messages;
using Action = vetra::ui::DatasetActions::Action;

namespace {

// Every column of the bulletin. The laboratory's columns and the first save's stamp are never
// written back by a change, so a protocol or reception that lands while the header is altered
// stays; a protocol leaves only through BulletinProtocol.
vetra::framework::MasterDetailScreen::Table bulletinTable()
{
    // The three key columns; rowConditions pins numinca and numdistrito, so within this screen
    // bulletins differ only by numboletim.
    const QStringList keys{QStringLiteral("numinca"), QStringLiteral("numdistrito"), QStringLiteral("numboletim")};
    vetra::framework::MasterDetailScreen::Table t;
    t.name = QStringLiteral("zk740041");
    t.keyColumns = keys;
    t.columns = QStringList{QStringLiteral("numboletim"),   QStringLiteral("numdistrito"), QStringLiteral("numinca"),
                            QStringLiteral("dtdigboletim"), QStringLiteral("nrideaab"),    QStringLiteral("dtcoleta"),
                            QStringLiteral("dtentrega"),    QStringLiteral("cdauxsandig"), QStringLiteral("cdauxsan1"),
                            QStringLiteral("cdauxsan2"),    QStringLiteral("cdauxsan3"),   QStringLiteral("nridesep"),
                            QStringLiteral("catboletim"),   QStringLiteral("numsuperv"),   QStringLiteral("tipomat"),
                            QStringLiteral("sitboletim"),   QStringLiteral("numproto"),    QStringLiteral("codlab"),
                            QStringLiteral("emirelat"),     QStringLiteral("RaioCensitario"), QStringLiteral("id_catboletim")};
    t.orderBy = QStringLiteral("numboletim");
    // fillRecord sets dtdigboletim and cdauxsandig only when inserting, which matches these
    // columns being written on the first save alone.
    t.insertOnly = QStringList{QStringLiteral("dtdigboletim"), QStringLiteral("cdauxsandig"), QStringLiteral("numproto"),
                               QStringLiteral("codlab"),       QStringLiteral("emirelat"),    QStringLiteral("id_catboletim")};
    return t;
}

namespace text {
const QString success = QStringLiteral("Operação realizada com sucesso!");
const QString deleteFailed = QStringLiteral("Um erro ocorreu durante a exclusão do boletim!");
} // namespace text

} // namespace

TfrmAtividadeCampoLeish::TfrmAtividadeCampoLeish(QWidget *parent)
    : MasterDetailScreen(formTag, bulletinTable(), parent)
{
    setObjectName(QStringLiteral("frmAtividadeCampoLeish"));
    setWindowTitle(QStringLiteral("030 - Atividade de campo leishmaniose."));
    qryPrincipal().setObjectName(QStringLiteral("qryBoletim"));

    useControlShortcuts();
    datasetActions().useActionListNames();

    actExportar = new QAction(QStringLiteral("Exportar dados..."), this);
    actExportar->setObjectName(QStringLiteral("actExportar"));
    connect(actExportar, &QAction::triggered, this, [this] {
        // nothing is written
        vetra::ui::askSaveFile(this, {QStringLiteral("SaveDialog1"), QStringLiteral("Exportar dados"),
                                      vetra::os::exportFolder()});
    });
    actPesquisar = new QAction(QStringLiteral("Pesquisar"), this);
    actPesquisar->setObjectName(QStringLiteral("actPesquisar"));
    actPesquisar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(actPesquisar, &QAction::triggered, this, &TfrmAtividadeCampoLeish::actPesquisarExecute);
    actFechar()->setText(QStringLiteral("Sair"));
    actFechar()->setObjectName(QStringLiteral("actSair"));
    // Ctrl+S closes the screen here; saving goes only through the Post action or the header page's
    // save request.
    actFechar()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));

    buildPages();
    // The slot uses both pages, so it is connected only after buildPages has created them.
    connect(&qryPrincipal(), &Query::afterScroll, this, &TfrmAtividadeCampoLeish::qryBoletimAfterScroll);
    TabSheet1->openLists();
    // No bulletin until the user searches, refreshes or starts one.
    reopenEmpty();
}

TfrmAtividadeCampoLeish::~TfrmAtividadeCampoLeish() = default;

void TfrmAtividadeCampoLeish::buildPages()
{
    // The toolbar leaves the screen's layout because the header page receives it and holds it from
    // then on.
    screenLayout()->removeWidget(toolBar());
    // The three callbacks refuse a field with a plain, a Warning or a Marked refusal, so the
    // header page's checks report through the screen.
    TabSheet1 = new BulletinHeaderPage(qryPrincipal(), toolBar(),
                                       {[this](QWidget *f, const QString &m) { return refuse(f, m); },
                                        [this](QWidget *f, const QString &m) { return refuse(f, m, Refusal::Warning); },
                                        [this](QWidget *f, const QString &m) { return refuse(f, m, Refusal::Marked); }});
    // The header page's own save request runs the same Post action as the toolbar button.
    connect(TabSheet1, &BulletinHeaderPage::saveRequested, this,
            [this] { datasetActions().action(Action::Post)->trigger(); });
    const vetra::ui::DatasetActions &a = datasetActions();
    setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Delete), a.action(Action::Refresh),
                       a.action(Action::Post), a.action(Action::Cancel), nullptr, a.action(Action::First),
                       a.action(Action::Prior), a.action(Action::Next), a.action(Action::Last), nullptr, actExportar,
                       actPesquisar, actFechar()});
    pageControl()->addTab(TabSheet1, QStringLiteral("&Boletim diário"));

    QStatusBar *bar = createStatusBar(QStringLiteral("StatusBar1"), 2);
    vetra::db::Database &db = qryPrincipal().database();
    // The header is passed as a callback, so the sample page reads the header's current values
    // each time rather than a copy taken here.
    TabSheet2 = new vetra::canine_survey::SampleEntryPage(db, session(), [this] { return header(); }, bar);
    pageControl()->addTab(TabSheet2, QStringLiteral("&Atividade de campo"));
    // The exam group shows for every district; only those that type exams in the field get it enabled.
    auto *exam = new vetra::canine_survey::FieldExamGroup(db, session(), TabSheet2);
    // The exam group is both the part the page calls and the widget it places.
    TabSheet2->attachExamPart(exam, exam);
    // The look-ups get only the address fields and are parented to the screen, so no pointer to
    // them is kept.
    new vetra::canine_survey::SampleAddressLookups(db, session(), TabSheet2->addressFields(), this);
    connect(TabSheet2, &vetra::canine_survey::SampleEntryPage::nextBulletinRequested, this,
            &TfrmAtividadeCampoLeish::nextBulletin);
    screenLayout()->addWidget(bar);
    pageControl()->setCurrentIndex(0);
    resize(900, 640);
}

// These conditions join every reopen, so showBulletin can filter on numboletim alone and still
// reach only this inquiry's and this district's bulletin.
void TfrmAtividadeCampoLeish::rowConditions(QStringList &conditions, QVariantMap &params) const
{
    // Never another inquiry's or another district's bulletins.
    conditions << QStringLiteral("numinca = :pnuminca") << QStringLiteral("numdistrito = :pnumdistrito");
    params.insert(QStringLiteral("pnuminca"), BulletinHeaderPage::inquiry());
    params.insert(QStringLiteral("pnumdistrito"), BulletinHeaderPage::userDistrict());
}

// ---- Moving between bulletins -----------------------------------------------------------------------

void TfrmAtividadeCampoLeish::qryBoletimAfterScroll()
{
    // Posting during a save can scroll the query; the pages are not reloaded mid-save, and
    // afterSave reloads them once.
    if (m_saving)
        return;
    TabSheet1->showRow();
    TabSheet2->showBulletin();
}

void TfrmAtividadeCampoLeish::showBulletin(const BulletinKey &key)
{
    qryPrincipal().cancel();
    TabSheet1->keepProtocol();
    // The filter is kept in m_filter, so a later delete reopens the same selection; after a delete
    // from a search that selection is empty.
    m_filter = {QStringLiteral("numboletim = :pnumboletim"), {{QStringLiteral("pnumboletim"), key.numboletim}}};
    reopen(m_filter);
}

// ---- Actions ----------------------------------------------------------------------------------------

void TfrmAtividadeCampoLeish::actNovoExecute()
{
    Query &q = qryPrincipal();
    // Any pending change is dropped first, and the sample page is emptied because the new row has
    // no samples yet.
    q.cancel();
    TabSheet1->keepProtocol();
    TabSheet2->clear();
    pageControl()->setCurrentIndex(0);
    q.append();
    // An empty category starts the new bulletin with none chosen; nextBulletin may choose one
    // again afterwards.
    TabSheet1->selectCategory(QString());
    TabSheet1->dbeBoletim->setFocus(Qt::OtherFocusReason);
}

void TfrmAtividadeCampoLeish::actAlterarExecute()
{
    Query &q = qryPrincipal();
    const BulletinKey key = TabSheet1->storedKey();
    // A numboletim of 0 means no bulletin is shown, so the search opens instead of an edit.
    if (key.numboletim == 0) {
        messages().info(QStringLiteral("Localise a registro a ser alterado."), this);
        actPesquisarExecute();
        return;
    }
    // BulletinRelease decides whether the stored bulletin may still be changed; when it refuses,
    // its message is shown and the row stays unedited.
    const auto decision = vetra::canine_survey::BulletinRelease::check(q.database(), key);
    if (!decision.allowed()) {
        messages().info(decision.message(), this);
        return;
    }
    TabSheet1->keepProtocol();
    q.edit();
    TabSheet1->dbeCodArea->setFocus(Qt::OtherFocusReason);
}

void TfrmAtividadeCampoLeish::actExcluirExecute()
{
    Query &q = qryPrincipal();
    // About the stored bulletin; a change being typed to it is dropped only once the delete is confirmed.
    const BulletinKey key = TabSheet1->storedKey();
    // Either key part being 0 stops the delete before any question is asked.
    if (key.numinca == 0 || key.numboletim == 0) {
        messages().info(QStringLiteral("Falta informação para a exclusão deste boletim.\rOperação cancelada."), this);
        return;
    }
    const QVariant numproto = q.value(q.row(), q.fieldIndex(QStringLiteral("numproto")));
    // A bulletin carrying a protocol number is never deleted here.
    if (!blank(numproto)) {
        messages().info(QStringLiteral("Boletim protocolado não pode ser excluído.\rProtocolo: ") + numproto.toString()
                            + QStringLiteral("  Boletim: ") + QString::number(key.numboletim),
                        this);
        return;
    }
    if (!messages().confirm(QStringLiteral("O boletim será excluído definitivamente!\rDeseja continuar?"), this))
        return;
    // The bulletin as it was read: one another workstation changed or deleted since stays.
    const vetra::db::AsRead asRead = storedAsRead();
    q.cancel();
    const vetra::canine_survey::DeletionOutcome outcome = vetra::canine_survey::SampleDeletion::deleteBulletin(
        q.database(), key, vetra::canine_survey::DeletionActor::fromSession(), asRead);
    // A row changed by another workstation gets the database's row-changed text, and any other
    // failure gets the generic delete message.
    if (!outcome.deleted) {
        messages().info(outcome.rowChanged ? vetra::db::DbError::rowChangedText() : text::deleteFailed, this);
        return;
    }
    // Reopening with the last filter drops the deleted bulletin from the list before success is
    // reported.
    reopen(m_filter);
    messages().info(text::success, this);
}

void TfrmAtividadeCampoLeish::actAtualizarExecute()
{
    try {
        // Category rules are applied before the refresh; any std::exception they throw is turned
        // into a database error by rethrowing inside the catch.
        TabSheet1->applyCategoryRules();
    } catch (const std::exception &) {
        vetra::db::rethrowDatabaseError();
    }
    qryPrincipal().cancel();
    TabSheet1->keepProtocol();
    // A refresh clears the search filter, so every bulletin of the inquiry and district is listed.
    m_filter = {};
    reopen(m_filter);
}

void TfrmAtividadeCampoLeish::actCancelarExecute()
{
    qryPrincipal().cancel();
    TabSheet1->keepProtocol();
    // Cancel also clears the category chosen in the header, which the dropped change may have set.
    TabSheet1->clearCategory();
}

bool TfrmAtividadeCampoLeish::mayDropPending()
{
    // Cancel is the default button, so Enter keeps the unsaved record; only Ok lets it be dropped.
    return messages().question(
               QStringLiteral("O Registro não foi gravado. \rDeseja realmente sair e cancelar a operação?"),
               QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, this)
        == QMessageBox::Ok;
}

void TfrmAtividadeCampoLeish::actPesquisarExecute()
{
    // chosen is set only if the dialog calls back before open returns; with no choice the shown
    // bulletin stays.
    std::optional<BulletinKey> chosen;
    const vetra::canine_survey::BulletinChoice choice{[&chosen](const BulletinKey &key) { chosen = key; }};
    vetra::framework::screens().open(QStringLiteral("TfrmPesq_AtividadeCampoLeish"), this,
                                     [&](QWidget *dialog) { vetra::framework::handOver(dialog, choice); });
    if (chosen)
        showBulletin(*chosen);
}

// ---- Saving -----------------------------------------------------------------------------------------

void TfrmAtividadeCampoLeish::actGravarExecute()
{
    // Nothing is saved unless a row is being edited and the header's checks all pass.
    if (!isEditing() || !TabSheet1->check())
        return;
    m_saving = true;
    const bool saved = save();
    m_saving = false;
    if (!saved)
        clearMark(TabSheet1->dbeCod_Encarregado);
}

void TfrmAtividadeCampoLeish::fillRecord(bool inserting, const QDateTime &serverTime)
{
    Query &q = qryPrincipal();
    // Every save resets sitboletim to 0 and writes the header's category, both on insert and on
    // change.
    q.field(QStringLiteral("sitboletim")).setValue(0);
    q.field(QStringLiteral("catboletim")).setValue(TabSheet1->category());
    if (inserting) {
        q.field(QStringLiteral("dtdigboletim")).setValue(serverTime);
        q.field(QStringLiteral("numinca")).setValue(BulletinHeaderPage::inquiry());
        q.field(QStringLiteral("numdistrito")).setValue(BulletinHeaderPage::userDistrict());
        // The session's code is trimmed and converted, so " 12 " stores 12; text that is not a
        // number stores 0.
        q.field(QStringLiteral("cdauxsandig")).setValue(session().vCdauxsan.trimmed().toInt());
    } else if (TabSheet1->detachProtocol()) {
        // The protocol as the bulletin was read (the row itself is compared by the save).
        vetra::canine_survey::BulletinProtocol::detach(
            q.database(), TabSheet1->storedKey(),
            vetra::db::AsRead::fromCurrentRow(q, vetra::canine_survey::BulletinProtocol::versionColumns()));
        // numproto is an insert-only column, so clearing it here only changes the row in memory;
        // the stored protocol goes through the detach call above.
        q.field(QStringLiteral("numproto")).setNull();
    }
}

void TfrmAtividadeCampoLeish::showSaveError(const std::exception &error)
{
    // Another workstation saved a bulletin of this number first; the bulletin's key is the
    // table's only one.
    const auto *db = dynamic_cast<const vetra::db::DbError *>(&error);
    // Compiled once. It allows leading spaces and any case, and the word boundary keeps a longer
    // table name from matching. "  INSERT INTO zk740041 (...)" is refused as a taken number, while
    // a key violation from an update or another table gets the generic message.
    static const QRegularExpression bulletinInsert(QStringLiteral("^\\s*insert\\s+into\\s+zk740041\\b"),
                                                   QRegularExpression::CaseInsensitiveOption);
    if (db && db->isKeyViolation() && bulletinInsert.match(db->statement()).hasMatch()) {
        TabSheet1->refuseTakenNumber();
        return;
    }
    messages().info(vetra::db::saveFailureText(error, QStringLiteral("Erro ao gravar!")), this);
}

void TfrmAtividadeCampoLeish::afterSave(bool inserted)
{
    // Cleared here as well because qryBoletimAfterScroll is called next and would return at once
    // while the flag is set.
    m_saving = false;
    // Read before keepProtocol is called, so the delivery message below still reflects this save.
    const bool detached = TabSheet1->detachProtocol();
    TabSheet1->keepProtocol();
    qryBoletimAfterScroll();
    if (!inserted) {
        messages().info(text::success, this);
        if (detached)
            messages().info(DeliveryChange::detached(), this);
        return;
    }
    // A new bulletin goes straight to the sample page and starts its first sample.
    messages().info(QStringLiteral("Operação realizada com sucesso!\rA seguencia do boletim será iniciada."), this);
    pageControl()->setCurrentWidget(TabSheet2);
    TabSheet2->startFirstSample();
}

// ---- Chaining ---------------------------------------------------------------------------------------

void TfrmAtividadeCampoLeish::nextBulletin(bool selectCategoryAgain)
{
    Query &q = qryPrincipal();
    // The header's chosen category wins; otherwise the current row's stored one is used, so an
    // empty choice and a stored "CA " give "CA".
    const QString chosen = TabSheet1->category();
    const QString category =
        chosen.isEmpty() && q.row() >= 0 ? q.field(QStringLiteral("catboletim")).asString().trimmed() : chosen;
    const QStringList copied{QStringLiteral("nrideaab"),  QStringLiteral("RaioCensitario"), QStringLiteral("tipomat"),
                             QStringLiteral("dtcoleta"),  QStringLiteral("dtentrega"),      QStringLiteral("nridesep"),
                             QStringLiteral("cdauxsan1"), QStringLiteral("cdauxsan2"),      QStringLiteral("cdauxsan3"),
                             QStringLiteral("numsuperv")};
    QVariantList values;
    // Values are read before actNovoExecute, which cancels and appends and would lose them; with
    // no row and no edit each value is null.
    for (const QString &column : copied)
        values << (q.row() >= 0 || q.isEditing() ? q.field(column).asVariant() : QVariant());

    actNovoExecute();
    // actNovoExecute leaves no category chosen, so one is chosen again only when the sample page
    // asked for it.
    if (selectCategoryAgain)
        TabSheet1->selectCategory(category);
    // The values go into the new row's fields by position, so copied and values must stay in the
    // same order.
    for (int i = 0; i < copied.size(); ++i)
        q.field(copied.at(i)).setValue(values.at(i));
    TabSheet1->dbeBoletim->setFocus(Qt::OtherFocusReason);
}

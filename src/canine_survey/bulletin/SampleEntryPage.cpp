/*
 * Builds and runs a bulletin's samples page: a query of the bulletin's samples bound to edit
 * fields, a toolbar of dataset actions, a group used only at the central level, and a slot for an
 * optional exam part. The public class keeps all its state in Private. build creates the queries,
 * widgets and layout, and routes New, Edit, Delete, Post and Cancel to novo, alterar, excluir,
 * gravar and cancelar. The bulletin header comes from a callback that is read again each time it
 * is needed. The exam part is attached later and is reloaded whenever the sample row moves or the
 * list closes, except while holdExam is set during append, save and restore.
 */
#include "canine_survey/bulletin/SampleEntryPage.h"

#include "canine_survey/records/bulletin/BulletinRelease.h"
#include "canine_survey/records/bulletin/CanineCodes.h"
#include "canine_survey/records/samples/BulletinSamples.h"
#include "canine_survey/records/samples/SampleCode.h"
#include "canine_survey/records/samples/SampleDeletion.h"
#include "canine_survey/records/samples/SampleSave.h"
#include "framework/FormBuilder.h"
#include "framework/Session.h"
#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"

#include <QAction>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <optional>

namespace vetra::canine_survey {

namespace {

using vetra::framework::FormBuilder;
using Action = vetra::ui::DatasetActions::Action;
using vetra::ui::messages;

// Column names of the sample query; the fields are bound to these names, and the save and chaining
// code reads and writes the same ones.
const QString cCodAmostra = QStringLiteral("codamostra");
const QString cNumBoletim = QStringLiteral("numboletim");
const QString cNumDistrito = QStringLiteral("numdistrito");
const QString cNumInca = QStringLiteral("numinca");
const QString cCdAuxDig = QStringLiteral("cdauxdig");
const QString cDtDig = QStringLiteral("dtdigsequencia");
const QString cSetor = QStringLiteral("num_setr");
const QString cQuadra = QStringLiteral("numquart");
const QString cProprietario = QStringLiteral("nompropri");
const QString cCodLograd = QStringLiteral("codlograd");
const QString cSeqLograd = QStringLiteral("seqlograd");
const QString cTipoLograd = QStringLiteral("tipolograd");
const QString cDescLograd = QStringLiteral("desclograd");
const QString cNumImovel = QStringLiteral("numendprop");
const QString cComplemento = QStringLiteral("aptocomprop");
const QString cNomeCao = QStringLiteral("nomecao");
const QString cSexo = QStringLiteral("CaoSexo");
const QString cColeira = QStringLiteral("tamanhoColeira");
const QString cCCZDistrito = QStringLiteral("CCZDistrito");
const QString cCCZCategoria = QStringLiteral("CCZCategoria");
// The collar value meaning no collar: novo presets it when no collars are ready, and checkSample
// tests the category rules against it.
const QString nenhum = QStringLiteral("NENHUM");

// Both null and all-space text count as blank; 0 does not, because its text is "0".
bool isBlank(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

// A leader code that does not parse, empty text included, gives nullopt, so warnCollars and the
// save get no leader.
std::optional<int> codeOf(const QVariant &v)
{
    bool ok = false;
    const int code = v.toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(code) : std::nullopt;
}

} // namespace

struct SampleEntryPage::Private
{
    SampleEntryPage *page = nullptr;
    vetra::db::Database &db;
    const vetra::framework::Session &session;
    // Read again at each use, so every action sees the header as it currently stands.
    std::function<BulletinHeader()> header;
    QStatusBar *status = nullptr;

    // Created in build with the page as parent, so the page owns them.
    vetra::db::Query *qrySequencia = nullptr;
    vetra::db::Query *qryTipoLograd = nullptr;
    vetra::db::Query *qryCCZDistrito = nullptr;
    vetra::ui::DatasetActions *actions = nullptr;

    QLabel *DBText1 = nullptr;
    vetra::ui::DbEdit *dbeCodAmostra = nullptr;
    vetra::ui::DbEdit *dbeSetor = nullptr;
    vetra::ui::DbEdit *dbeQuadra = nullptr;
    QPushButton *bmpLocalizaQuadra = nullptr;
    vetra::ui::DbEdit *dbeProprietario = nullptr;
    vetra::ui::DbEdit *dbeCodLograd = nullptr;
    vetra::ui::DbEdit *dbeSeqLograd = nullptr;
    vetra::ui::DbLookupCombo *dblTipoLograd = nullptr;
    vetra::ui::DbEdit *dbeDescLograd = nullptr;
    vetra::ui::DbEdit *dbeNumImovel = nullptr;
    vetra::ui::DbEdit *dbeComplemento = nullptr;
    vetra::ui::DbEdit *dbeNomeCao = nullptr;
    vetra::ui::DbComboBox *dbcSexoCao = nullptr;
    vetra::ui::DbComboBox *dbcTamanhoColeira = nullptr;
    QGroupBox *gpbDigitacaoExclusivaCCZ = nullptr;
    vetra::ui::DbLookupCombo *dblDistritoCCZ = nullptr;
    vetra::ui::DbComboBox *dbcCategoriaCCZ = nullptr;
    QPushButton *BitBtn5 = nullptr;
    QVBoxLayout *examSlot = nullptr;

    // Not owned by the page; attachExamPart sets it, and the destructor drops it.
    SampleExamPart *exam = nullptr;
    // While set, moving the sample row does not reload the exam part (a save posts the row
    // before the exam is written; a failed save puts the typed row back).
    bool holdExam = false;

    Private(SampleEntryPage *p, vetra::db::Database &d, const vetra::framework::Session &s,
            std::function<BulletinHeader()> h, QStatusBar *bar)
        : page(p), db(d), session(s), header(std::move(h)), status(bar)
    {
    }

    // A session district of "0" is the central level: it opens the centre group, and it may leave
    // sector and block empty.
    bool centralLevel() const { return session.vNridedis.trimmed() == QLatin1String("0"); }
    int district() const { return session.vNridedis.trimmed().toInt(); }
    bool examsTyped() const { return exam && exam->typesExams(); }

    // Both read and write the current row of the sample query.
    QVariant value(const QString &column) const { return qrySequencia->field(column).asVariant(); }
    void set(const QString &column, const QVariant &v) { qrySequencia->field(column).setValue(v); }

    void setStatus(const QString &text)
    {
        if (!status)
            return;
        // A label child of the bar, named after the bar plus "Panel0", takes the text; without
        // one, the bar shows it as a message.
        if (auto *panel = status->findChild<QLabel *>(status->objectName() + QStringLiteral("Panel0")))
            panel->setText(text);
        else
            status->showMessage(text);
    }

    void build();
    vetra::ui::DbEdit *edit(const QString &name, const QString &column, int maxLength = 0, bool upper = false);
    void openList(const BulletinKey &key);
    void reloadList(const BulletinKey &key, const QString &keepCode);
    std::optional<SampleKey> currentKey() const;
    void loadExam();

    bool warnCollars(const BulletinHeader &h);
    void novo();
    void alterar();
    void cancelar();
    void gravar();
    void excluir();
    bool checkSample(const BulletinHeader &h);
    bool refuse(QWidget *field, const QString &message);
    void restoreTyped(bool inserting, int row, const QVariantList &typed);
    void chain(const QString &code);
};

vetra::ui::DbEdit *SampleEntryPage::Private::edit(const QString &name, const QString &column, int maxLength, bool upper)
{
    // A maxLength of 0 leaves the length unset. The edit is bound to qrySequencia, so build must
    // create that query before calling this.
    auto *e = new vetra::ui::DbEdit(page);
    e->setObjectName(name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    if (upper)
        e->setUpperCase(true);
    e->bind(*qrySequencia, column);
    return e;
}

void SampleEntryPage::Private::build()
{
    qrySequencia = new vetra::db::Query(db, page);
    qrySequencia->setObjectName(QStringLiteral("qrySequencia"));
    // The sample query is made editable before any field is bound to it.
    BulletinSamples::makeEditable(*qrySequencia);

    qryTipoLograd = new vetra::db::Query(db, page);
    qryTipoLograd->setObjectName(QStringLiteral("qryTipoLograd"));
    BulletinSamples::prepareStreetTypes(*qryTipoLograd);
    qryCCZDistrito = new vetra::db::Query(db, page);
    qryCCZDistrito->setObjectName(QStringLiteral("qryCCZDistrito"));
    BulletinSamples::prepareDistricts(*qryCCZDistrito);

    actions = new vetra::ui::DatasetActions(*qrySequencia, page);
    const std::pair<Action, const char *> names[] = {
        {Action::New, "actNovoSeguencia"},          {Action::Edit, "actAlterarSeguencia"},
        {Action::Delete, "actDeletarSeguencia"},    {Action::Post, "actGravarSeguencia"},
        {Action::Cancel, "actCancelarSeguencia"},   {Action::First, "actPrimeiroSeguencia"},
        {Action::Prior, "actAnteriorSeguencia"},    {Action::Next, "actProximoSeguencia"},
        {Action::Last, "actUltimoSeguencia"},       {Action::Refresh, "actAtualizarSeguencia"}};
    // Each action gets its object name, and its short cut is removed.
    for (const auto &[which, name] : names) {
        QAction *a = actions->action(which);
        a->setObjectName(QString::fromLatin1(name));
        // The header's actions own the usual short cuts of the same window.
        a->setShortcut(QKeySequence());
    }
    // Only these five get handlers here; First, Prior, Next, Last and Refresh get none.
    actions->setHandler(Action::New, [this] { novo(); });
    actions->setHandler(Action::Edit, [this] { alterar(); });
    actions->setHandler(Action::Delete, [this] { excluir(); });
    actions->setHandler(Action::Post, [this] { gravar(); });
    actions->setHandler(Action::Cancel, [this] { cancelar(); });

    auto *bar = new QToolBar(page);
    bar->setObjectName(QStringLiteral("tlbSequencia"));
    for (Action which : {Action::New, Action::Edit, Action::Delete, Action::Post, Action::Cancel})
        bar->addAction(actions->action(which));
    bar->addSeparator();
    for (Action which : {Action::First, Action::Prior, Action::Next, Action::Last})
        bar->addAction(actions->action(which));

    DBText1 = new QLabel(QStringLiteral("Nº boletim: "), page);
    DBText1->setObjectName(QStringLiteral("DBText1"));

    // Created in the order Enter and Tab go through them.
    dbeCodAmostra = edit(QStringLiteral("dbeCodAmostra"), cCodAmostra);
    // The code is only shown: novo fills it from SampleCode::next, and it can be focused by
    // clicking but not by tabbing.
    dbeCodAmostra->link().setReadOnly(true);
    dbeCodAmostra->setFocusPolicy(Qt::ClickFocus);
    dbeSetor = edit(QStringLiteral("dbeSetor"), cSetor);
    dbeSetor->setKind(vetra::ui::DbEdit::Kind::Integer);
    // The block takes at most 5 characters and is upper-cased, matching the padding the look-ups
    // give it.
    dbeQuadra = edit(QStringLiteral("dbeQuadra"), cQuadra, 5, true);
    bmpLocalizaQuadra = new QPushButton(QStringLiteral("..."), page);
    bmpLocalizaQuadra->setObjectName(QStringLiteral("bmpLocalizaQuadra"));
    bmpLocalizaQuadra->setAutoDefault(false);
    bmpLocalizaQuadra->setFocusPolicy(Qt::NoFocus);
    bmpLocalizaQuadra->setAccessibleName(QStringLiteral("Localizar logradouro"));
    dbeProprietario = edit(QStringLiteral("dbeProprietario"), cProprietario, 60, true);
    dbeCodLograd = edit(QStringLiteral("dbeCodLograd"), cCodLograd);
    dbeCodLograd->setKind(vetra::ui::DbEdit::Kind::Integer);
    dbeSeqLograd = edit(QStringLiteral("dbeSeqLograd"), cSeqLograd);
    dbeSeqLograd->setKind(vetra::ui::DbEdit::Kind::Integer);
    // The street sequence is filled only by the street look-ups, so the user cannot type it.
    dbeSeqLograd->link().setReadOnly(true);
    dbeSeqLograd->setFocusPolicy(Qt::ClickFocus);
    dbeSeqLograd->setAccessibleName(QStringLiteral("Seqüência do logradouro"));
    dblTipoLograd = new vetra::ui::DbLookupCombo(page);
    dblTipoLograd->setObjectName(QStringLiteral("dblTipoLograd"));
    dblTipoLograd->setAccessibleName(QStringLiteral("Tipo do logradouro"));
    // The list shows DES_TIP_LOGR and stores TIP_LOGR in the sample's type column.
    dblTipoLograd->setLookup(*qryTipoLograd, QStringLiteral("TIP_LOGR"), QStringLiteral("DES_TIP_LOGR"));
    dblTipoLograd->bind(*qrySequencia, cTipoLograd);
    dbeDescLograd = edit(QStringLiteral("dbeDescLograd"), cDescLograd, 50, true);
    dbeDescLograd->setAccessibleName(QStringLiteral("Logradouro"));
    dbeNumImovel = edit(QStringLiteral("dbeNumImovel"), cNumImovel);
    dbeNumImovel->setKind(vetra::ui::DbEdit::Kind::Integer);
    dbeComplemento = edit(QStringLiteral("dbeComplemento"), cComplemento, 250);
    dbeNomeCao = edit(QStringLiteral("dbeNomeCao"), cNomeCao, 100, true);
    dbcSexoCao = new vetra::ui::DbComboBox(page);
    dbcSexoCao->setObjectName(QStringLiteral("dbcSexoCao"));
    dbcSexoCao->addItems({QStringLiteral("M"), QStringLiteral("F")});
    dbcSexoCao->bind(*qrySequencia, cSexo);
    dbcTamanhoColeira = new vetra::ui::DbComboBox(page);
    dbcTamanhoColeira->setObjectName(QStringLiteral("dbcTamanhoColeira"));
    // NENHUM comes first, before the sizes G, M and P.
    dbcTamanhoColeira->addItems({nenhum, QStringLiteral("G"), QStringLiteral("M"), QStringLiteral("P")});
    dbcTamanhoColeira->bind(*qrySequencia, cColeira);

    gpbDigitacaoExclusivaCCZ = new QGroupBox(QStringLiteral("De uso do CCZ"), page);
    gpbDigitacaoExclusivaCCZ->setObjectName(QStringLiteral("gpbDigitacaoExclusivaCCZ"));
    dblDistritoCCZ = new vetra::ui::DbLookupCombo(gpbDigitacaoExclusivaCCZ);
    dblDistritoCCZ->setObjectName(QStringLiteral("dblDistritoCCZ"));
    dblDistritoCCZ->setLookup(*qryCCZDistrito, QStringLiteral("codJVX"), QStringLiteral("Descricao"));
    dblDistritoCCZ->bind(*qrySequencia, cCCZDistrito);
    dbcCategoriaCCZ = new vetra::ui::DbComboBox(gpbDigitacaoExclusivaCCZ);
    dbcCategoriaCCZ->setObjectName(QStringLiteral("dbcCategoriaCCZ"));
    // The entries are the shown texts of the centre's category codes, in the order
    // centreCategories gives them.
    for (const QString &code : centreCategories())
        dbcCategoriaCCZ->addItem(CanineCodes::category(code)->shown);
    dbcCategoriaCCZ->bind(*qrySequencia, cCCZCategoria);
    FormBuilder::grid(gpbDigitacaoExclusivaCCZ)
        .row({{QStringLiteral("Distrito:"), dblDistritoCCZ}})
        .row({{QStringLiteral("Categoria:"), dbcCategoriaCCZ}});
    // Only the central level loads the district list. Elsewhere the group is disabled, and
    // checkSample skips its two fields.
    if (centralLevel())
        qryCCZDistrito->open();
    else
        gpbDigitacaoExclusivaCCZ->setEnabled(false);

    BitBtn5 = new QPushButton(QStringLiteral("&Gravar"), page);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    BitBtn5->setAutoDefault(false);
    QObject::connect(BitBtn5, &QPushButton::clicked, page, [this] { actions->action(Action::Post)->trigger(); });

    try {
        qryTipoLograd->open();
    } catch (const vetra::db::DbError &e) {
        // A street database the engine cannot read leaves the samples to be seen; a server out of
        // reach stops the opening with its one box.
        if (e.isConnectionLost() || e.isWaitCancelled())
            throw;
        // The error is shown, and the page is still built, with an empty type list.
        vetra::ui::Application::showError(e, page);
    }

    auto *fields = new QFormLayout;
    FormBuilder(fields, page)
        .row(QStringLiteral("Cód. amostra:"), dbeCodAmostra)
        .row({{QStringLiteral("Setor/Quadra:"), dbeSetor}, dbeQuadra, bmpLocalizaQuadra})
        .row(QStringLiteral("Propriet.:"), dbeProprietario)
        .row({{QStringLiteral("Cód. lograd.:"), dbeCodLograd}, dbeSeqLograd, dblTipoLograd, dbeDescLograd})
        .row(QStringLiteral("Nº Imovel:"), dbeNumImovel)
        .row(QStringLiteral("Complemento:"), dbeComplemento)
        .row(QStringLiteral("Nome cão:"), dbeNomeCao)
        .row(QStringLiteral("Sexo:"), dbcSexoCao)
        .row(QStringLiteral("Coleira:"), dbcTamanhoColeira);
    dbeQuadra->setAccessibleName(QStringLiteral("Quadra"));
    // The street's name takes the width its code, sequence and type leave.
    static_cast<QBoxLayout *>(fields->itemAt(3, QFormLayout::FieldRole)->layout())->setStretchFactor(dbeDescLograd, 1);

    // Left empty here; attachExamPart adds the exam group to it.
    examSlot = new QVBoxLayout;
    auto *column = new QVBoxLayout(page);
    column->addWidget(bar);
    column->addWidget(DBText1);
    column->addLayout(fields);
    column->addWidget(gpbDigitacaoExclusivaCCZ);
    column->addLayout(examSlot);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn5);
    column->addLayout(buttons);
    column->addStretch(1);

    // Enter moves on, unless the window's own navigator or a look-up already took the key.
    for (QWidget *w : std::initializer_list<QWidget *>{
             dbeCodAmostra, dbeSetor, dbeQuadra, dbeProprietario, dbeCodLograd, dbeSeqLograd, dblTipoLograd, dbeDescLograd,
             dbeNumImovel, dbeComplemento, dbeNomeCao, dbcSexoCao, dbcTamanhoColeira, dblDistritoCCZ, dbcCategoriaCCZ}) {
        // Enter is turned into a Tab sent to the field and consumed; any other key passes through.
        vetra::ui::FieldHooks::of(page).onKeyPress(w, [w](const QKeyEvent *key) {
            if (!vetra::ui::Screen::isEnter(key))
                return false;
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &tab);
            return true;
        });
    }

    // A new row or a closed list reloads the exam part for the current key, or for none.
    QObject::connect(qrySequencia, &vetra::db::Query::afterScroll, page, [this] { loadExam(); });
    QObject::connect(qrySequencia, &vetra::db::Query::afterClose, page, [this] { loadExam(); });
}

void SampleEntryPage::Private::openList(const BulletinKey &key)
{
    BulletinSamples::open(*qrySequencia, key);
}

void SampleEntryPage::Private::reloadList(const BulletinKey &key, const QString &keepCode)
{
    openList(key);
    // After the list reopens, the row with the kept code is selected again.
    if (!keepCode.isEmpty())
        qrySequencia->locate(cCodAmostra, keepCode);
}

std::optional<SampleKey> SampleEntryPage::Private::currentKey() const
{
    const vetra::db::Query &q = *qrySequencia;
    // A closed or empty list, or a row still being inserted, has no stored sample to key the exam
    // on.
    if (!q.isOpen() || q.isEmpty() || q.state() == vetra::db::Query::State::Insert)
        return std::nullopt;
    auto &query = const_cast<vetra::db::Query &>(q);
    const QVariant code = query.field(cCodAmostra).asVariant();
    const QVariant inca = query.field(cNumInca).asVariant();
    const QVariant dist = query.field(cNumDistrito).asVariant();
    const QVariant bol = query.field(cNumBoletim).asVariant();
    // A blank code, or a null institute, district or bulletin, gives no key. For example, code "A"
    // with a null bulletin gives nullopt.
    if (isBlank(code) || inca.isNull() || dist.isNull() || bol.isNull())
        return std::nullopt;
    return SampleKey{{inca.toInt(), dist.toInt(), bol.toInt()}, code.toString().trimmed()};
}

void SampleEntryPage::Private::loadExam()
{
    // While holdExam is set, a scroll caused by append, post or restore leaves the exam part as it
    // is.
    if (exam && !holdExam)
        exam->load(currentKey());
}

bool SampleEntryPage::Private::warnCollars(const BulletinHeader &h)
{
    try {
        const std::optional<int> leader = codeOf(h.leader);
        // With one or more collars ready, nothing is shown and false is returned. Otherwise the
        // message names the leader when the header has a parsable leader code.
        if (SampleSave::readyCollars(db, district(), leader) >= 1)
            return false;
        const QString text =
            leader ? QStringLiteral("Não hà coleiras disponível, certifique com o encarreg. ") + h.leaderName
                         + QStringLiteral(" ou preecha \"nenhum\" no campo coleira.")
                   : QStringLiteral("ATENÇÃO: Não encontramos coleiras disponível, certifique caso o boletin tenha "
                                    "encoleiramento ou preecha \"nenhum\" no campo coleira.");
        setStatus(text);
        dbcTamanhoColeira->setToolTip(text);
        return true;
    } catch (const std::exception &) {
        // Only a warning: its own failures are ignored, but not the server's.
        vetra::db::rethrowDatabaseError();
        // Reached only when the failure is not a database error; false means novo does not preset
        // NENHUM.
        return false;
    }
}

void SampleEntryPage::Private::novo()
{
    const BulletinHeader h = header();
    // With no bulletin, or a row already being edited, New does nothing.
    if (h.key.numboletim == 0 || qrySequencia->isEditing())
        return;
    // The collar check runs before the code is drawn, so its message is already showing when the
    // new row appears.
    const bool noCollars = warnCollars(h);
    const std::optional<QString> code = SampleCode::next(db, h.key, session.vNridedis.trimmed(), SampleScreen::Current);
    // No next code means the bulletin's sequence is full, and no row is appended.
    if (!code) {
        messages().warning(QStringLiteral("Seguencia conpleta.\rNão pode ser inserido mais amostras."), page);
        return;
    }
    // The list is opened first if it is closed, so that append has a dataset to add to.
    if (!qrySequencia->isOpen())
        openList(h.key);
    // holdExam keeps the scroll from append from loading the exam part for a half-filled row; the
    // exam is started explicitly below.
    holdExam = true;
    qrySequencia->append();
    set(cCodAmostra, *code);
    if (noCollars)
        set(cColeira, nenhum);
    holdExam = false;
    // A page that types exams starts a new exam for the collection date; otherwise the exam part
    // is emptied.
    if (examsTyped())
        exam->startNew(h.collection);
    else if (exam)
        exam->load(std::nullopt);
    dbeQuadra->setFocus(Qt::OtherFocusReason);
}

void SampleEntryPage::Private::alterar()
{
    vetra::db::Query &q = *qrySequencia;
    if (!q.isOpen() || q.isEmpty() || q.isEditing())
        return;
    // The bulletin's release state decides whether its samples may still be altered.
    const BulletinRelease::Decision decision = BulletinRelease::check(db, header().key);
    if (!decision.allowed()) {
        messages().info(decision.message(), page);
        return;
    }
    // The row enters edit mode before the exam part does, so both are editing together.
    q.edit();
    if (examsTyped())
        exam->beginEdit();
    dbeSetor->setFocus(Qt::OtherFocusReason);
}

void SampleEntryPage::Private::cancelar()
{
    const BulletinHeader h = header();
    // The exam part drops its changes first. With no bulletin, only the row's changes are
    // cancelled.
    if (exam)
        exam->cancel();
    if (h.key.numboletim == 0) {
        qrySequencia->cancel();
        return;
    }
    QString code;
    // Only an edited, stored row has a code to return to; after a cancelled insert the code stays
    // empty.
    if (qrySequencia->state() == vetra::db::Query::State::Edit)
        code = value(cCodAmostra).toString().trimmed();
    reloadList(h.key, code);
}

bool SampleEntryPage::Private::refuse(QWidget *field, const QString &message)
{
    // Returns false so that checkSample can return the call directly.
    messages().info(message, page);
    vetra::ui::focusField(field);
    return false;
}

bool SampleEntryPage::Private::checkSample(const BulletinHeader &h)
{
    struct Required
    {
        QWidget *field;
        QString column;
        QString message;
        bool districtOnly;
    };
    // Checked in this order, and the first blank one stops the save. Entries marked true, the
    // sector and the block, are skipped at the central level.
    const Required required[] = {
        {dbeCodAmostra, cCodAmostra, QStringLiteral("Falta informar o número do boletim."), false},
        {dbeSetor, cSetor, QStringLiteral("Falta informar o número do setor."), true},
        {dbeQuadra, cQuadra, QStringLiteral("Falta informar o número da quadra."), true},
        {dbeProprietario, cProprietario, QStringLiteral("Falta informar o nome do proprietário."), false},
        {dbeCodLograd, cCodLograd, QStringLiteral("Falta informar o código do logradouro."), false},
        {dbeSeqLograd, cSeqLograd, QStringLiteral("Falta informar a seqüência do logradouro."), false},
        {dblTipoLograd, cTipoLograd, QStringLiteral("Falta selecionar o tipo do logradouro."), false},
        {dbeDescLograd, cDescLograd, QStringLiteral("Falta informar o logradouro."), false},
        {dbeNumImovel, cNumImovel, QStringLiteral("Falta informar o número do imóvel."), false},
        {dbeNomeCao, cNomeCao, QStringLiteral("Falta informar o nome do animal."), false},
        {dbcSexoCao, cSexo, QStringLiteral("Falta informar o sexo do animal."), false},
        {dbcTamanhoColeira, cColeira, QStringLiteral("Selecione o campo coleira."), false},
    };
    const bool central = centralLevel();
    for (const Required &r : required) {
        if (r.districtOnly && central)
            continue;
        if (isBlank(value(r.column)))
            return refuse(r.field, r.message);
    }
    // The centre group is enabled only at the central level; there, its district and category are
    // both required.
    if (gpbDigitacaoExclusivaCCZ->isEnabled()) {
        if (isBlank(value(cCCZDistrito)))
            return refuse(dblDistritoCCZ, QStringLiteral("Falta informar o distrito."));
        if (isBlank(value(cCCZCategoria)))
            return refuse(dbcCategoriaCCZ, QStringLiteral("Falta informar a categoria."));
    }
    // The exam part is checked after the sample's own fields and before the collar rules.
    if (examsTyped() && !exam->check())
        return false;
    // Only the first two letters of the category count. For example, "TC" with NENHUM is refused,
    // and "CE" or "DE" with size "M" is refused.
    const QString category = h.category.left(2);
    const bool noCollar = value(cColeira).toString().trimmed() == nenhum;
    if (category == QLatin1String("TC") && noCollar)
        return refuse(dbcTamanhoColeira, QStringLiteral("Para a categoria TR é necessário informar o tamanho da coleira "
                                                        "utilizada\rA operação não pode ser concluída."));
    if ((category == QLatin1String("CE") || category == QLatin1String("DE")) && !noCollar)
        return refuse(dbcTamanhoColeira,
                      QStringLiteral("Para as categorias CE e DE não é permitido coleiras.\rA operação não pode ser concluída."));
    return true;
}

void SampleEntryPage::Private::restoreTyped(bool inserting, int row, const QVariantList &typed)
{
    vetra::db::Query &q = *qrySequencia;
    // Unsent changes are dropped, and the row is re-created or re-entered in edit mode. The typed
    // values are then copied back field by field, up to the shorter of the two lists.
    holdExam = true;
    q.cancelUpdates();
    if (inserting) {
        q.append();
    } else {
        q.moveTo(row);
        q.edit();
    }
    for (int c = 0; c < typed.size() && c < q.fieldCount(); ++c)
        q.field(c).setValue(typed.at(c));
    holdExam = false;
}

void SampleEntryPage::Private::gravar()
{
    vetra::db::Query &q = *qrySequencia;
    // With no row being edited there is nothing to save.
    if (!q.isEditing())
        return;
    try {
        // Field text is pushed into the record first; text that cannot be converted stops the save
        // before any check.
        vetra::ui::FieldLink::updateRecord(q);
    } catch (const vetra::ui::ConversionError &e) {
        vetra::ui::Application::showError(e, page);
        return;
    }
    const BulletinHeader h = header();
    if (!checkSample(h))
        return;

    // State, row and values are captured before saving, because post leaves edit mode, and
    // restoreTyped needs them if the save fails.
    const bool inserting = q.state() == vetra::db::Query::State::Insert;
    const int row = q.row();
    QVariantList typed;
    for (int c = 0; c < q.fieldCount(); ++c)
        typed << q.field(c).asVariant();
    const QString code = value(cCodAmostra).toString().trimmed();
    // The session's user code is recorded as the typist and passed to the exam write.
    const int user = session.vCdauxsan.trimmed().toInt();

    SampleSaveRequest request;
    request.bulletin = h.key;
    request.codamostra = code;
    request.isNew = inserting;
    request.leader = codeOf(h.leader);
    request.collar = value(cColeira);
    request.numInca = session.vNumInca.trimmed();
    request.user = user;
    const bool writesExam = examsTyped();

    // The fields show nothing of the attempt: a refused save gives them back as the user left them,
    // caret and all.
    std::optional<vetra::ui::DisplayHold> shown(std::in_place, QList<vetra::db::Query *>{&q});
    holdExam = true;
    // A new sample gets the bulletin key, the typist and the server time. Post, applyUpdates and
    // the exam write all run inside the save callback, so they belong to the same save.
    const SampleSaveOutcome outcome = SampleSave::save(db, request, [&](const QDateTime &now) {
        if (inserting) {
            set(cNumBoletim, h.key.numboletim);
            set(cNumInca, h.key.numinca);
            set(cNumDistrito, h.key.numdistrito);
            set(cCdAuxDig, user);
            set(cDtDig, now);
        }
        q.post();
        q.applyUpdates();
        if (writesExam)
            exam->write(db, SampleKey{h.key, code}, now, user);
    });
    holdExam = false;

    // Only a row that post has taken out of edit mode needs restoring; one still being edited
    // already holds what was typed.
    if (!outcome.saved()) {
        // Nothing was written; the user gets the sample back as typed.
        if (!q.isEditing())
            restoreTyped(inserting, row, typed);
        shown.reset();
        // A refusal puts the focus on the collar field; any other failure only shows its message.
        if (outcome.result == SampleSaveOutcome::Result::Refused)
            refuse(dbcTamanhoColeira, outcome.message);
        else
            messages().info(outcome.message, page);
        return;
    }
    // Only after a successful save are the held fields shown again and the cached updates
    // committed, followed by the exam part.
    shown->showAll();
    shown.reset();
    q.commitUpdates();
    if (writesExam)
        exam->committed();
    setStatus(QString());
    dbcTamanhoColeira->setToolTip(QString());
    // An insert goes on to chaining; an alteration only reports success.
    if (inserting)
        chain(code);
    else
        messages().info(QStringLiteral("Operação realizada com sucesso!"), page);
}

void SampleEntryPage::Private::chain(const QString &code)
{
    // A code whose letter is 'O' is the bulletin's last sample: the page asks for the next
    // bulletin, passing false.
    if (SampleCode::letterOf(code) == QLatin1Char('O')) {
        messages().info(QStringLiteral("Operação realizada com sucesso!\rUltima amostra do boletim cadastrada."), page);
        emit page->nextBulletinRequested(false);
        return;
    }
    // Declining to add another sample asks for the next bulletin, passing true.
    if (!messages().confirm(QStringLiteral("Operação realizada com sucesso.\rDeseja continuar cadastrando mais amostra?"),
                            page)) {
        emit page->nextBulletinRequested(true);
        return;
    }
    // The next dog is usually in the same house: its address comes along, the complement not.
    QVariantList copied;
    // The address is read before novo, because novo appends a fresh row and these values would
    // then be gone.
    const QStringList carried{cSetor, cQuadra, cProprietario, cCodLograd, cSeqLograd, cDescLograd, cTipoLograd, cNumImovel};
    for (const QString &c : carried)
        copied << value(c);
    novo();
    // If novo appended nothing, for example because the sequence is full, nothing is copied.
    if (qrySequencia->state() != vetra::db::Query::State::Insert)
        return;
    for (int i = 0; i < carried.size(); ++i)
        set(carried.at(i), copied.at(i));
    dbeNomeCao->setFocus(Qt::OtherFocusReason);
}

void SampleEntryPage::Private::excluir()
{
    vetra::db::Query &q = *qrySequencia;
    // Deleting needs a selected, stored row that is not being edited.
    if (!q.isOpen() || q.isEmpty() || q.isEditing())
        return;
    const BulletinHeader h = header();
    const BulletinRelease::Decision decision = BulletinRelease::check(db, h.key);
    if (!decision.allowed()) {
        messages().info(decision.message(), page);
        return;
    }
    const QString code = value(cCodAmostra).toString().trimmed();
    // Without an institute, a bulletin or a code, nothing is deleted.
    if (h.key.numinca == 0 || h.key.numboletim == 0 || code.isEmpty()) {
        messages().info(QStringLiteral("Falta informação para a exclusão desta amostra.\rOperação cancelada."), page);
        return;
    }
    const QString last = SampleCode::lastCode(db, h.key).trimmed();
    if (last != code) {
        // No later sample stored, nor this one: another workstation deleted it since it was read.
        const bool gone = last.isEmpty() || last < code;
        messages().info(gone ? vetra::db::DbError::rowChangedText()
                             : QStringLiteral("Só poderá ser excluído a ultima amostra do boletim!"),
                        page);
        return;
    }
    if (!messages().confirmCancel(QStringLiteral("A amostra ") + code + QStringLiteral(" será excluído definitivamente!")
                                      + QStringLiteral("\r") + QStringLiteral("Deseja continuar?"),
                                  page))
        return;
    const DeletionActor actor{session.vCdauxsan.trimmed().toInt(), district(), session.vNumInca.trimmed().toInt()};
    // The sample as the list read it: one another workstation changed or deleted since stays.
    const DeletionOutcome outcome =
        SampleDeletion::deleteSample(db, h.key, code, actor, vetra::db::AsRead::fromCurrentRow(q, q.versionColumns()));
    if (!outcome.deleted) {
        messages().info(outcome.rowChanged ? vetra::db::DbError::rowChangedText()
                                           : QStringLiteral("Um erro ocorreu durante a exclusão do boletim!"),
                        page);
        return;
    }
    // The list is reopened so that it no longer shows the deleted sample.
    openList(h.key);
    messages().info(QStringLiteral("Operação realizada com sucesso!"), page);
}

SampleEntryPage::SampleEntryPage(vetra::db::Database &db, const vetra::framework::Session &session,
                                 std::function<BulletinHeader()> header, QStatusBar *status, QWidget *parent)
    : QWidget(parent), d(new Private(this, db, session, std::move(header), status))
{
    setObjectName(QStringLiteral("TabSheet2"));
    d->build();
}

SampleEntryPage::~SampleEntryPage()
{
    // The exam part is not ours; nothing may reach the private part once it is gone.
    d->exam = nullptr;
    // The query is a child of the page and is destroyed after this body has run; disconnecting
    // stops its close signal from calling loadExam through the deleted private part.
    disconnect(d->qrySequencia, nullptr, this, nullptr);
    delete d;
    d = nullptr;
}

void SampleEntryPage::showBulletin()
{
    const BulletinHeader h = d->header();
    // Bulletin number 0 shows only the label.
    d->DBText1->setText(QStringLiteral("Nº boletim: ") + (h.key.numboletim ? QString::number(h.key.numboletim) : QString()));
    if (d->exam)
        d->exam->setBulletinMaterial(h.material);
    // With no bulletin the list is closed, and that close reloads the exam part as empty.
    if (h.key.numboletim == 0) {
        d->qrySequencia->close();
        return;
    }
    d->openList(h.key);
}

void SampleEntryPage::clear()
{
    d->qrySequencia->close();
    d->DBText1->setText(QStringLiteral("Nº boletim: "));
}

void SampleEntryPage::startFirstSample()
{
    // The list is opened for the current header before novo appends the first sample.
    showBulletin();
    d->novo();
}

bool SampleEntryPage::isEditing() const { return d->qrySequencia->isEditing(); }

void SampleEntryPage::attachExamPart(SampleExamPart *part, QWidget *group)
{
    d->exam = part;
    // The group is placed in the slot even when part is null; with no part, nothing is loaded.
    if (group)
        d->examSlot->addWidget(group);
    if (!part)
        return;
    // The part gets the bulletin's material before its first load, since the material narrows its
    // lists.
    part->setBulletinMaterial(d->header().material);
    d->loadExam();
}

SampleAddressFields SampleEntryPage::addressFields()
{
    SampleAddressFields f;
    f.sample = d->qrySequencia;
    f.setor = d->dbeSetor;
    f.quadra = d->dbeQuadra;
    f.localizaQuadra = d->bmpLocalizaQuadra;
    f.proprietario = d->dbeProprietario;
    f.codLograd = d->dbeCodLograd;
    f.seqLograd = d->dbeSeqLograd;
    f.tipoLograd = d->dblTipoLograd;
    f.descLograd = d->dbeDescLograd;
    f.numImovel = d->dbeNumImovel;
    f.complemento = d->dbeComplemento;
    f.nomeCao = d->dbeNomeCao;
    f.sexoCao = d->dbcSexoCao;
    // Both callbacks hold this page, so the returned fields must not be used after the page is
    // destroyed.
    f.area = [this] { return d->header().area; };
    f.status = [this](const QString &text) { d->setStatus(text); };
    return f;
}

} // namespace vetra::canine_survey

#include "spraying/items/TfrmBorrifaItens.h"

#include "framework/FormBuilder.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/MessageService.h"
#include "registers/records/territory/BlockNumber.h"
#include "registers/records/streets/StreetChoice.h"
#include "registers/records/streets/StreetHandBack.h"
#include "registers/records/streets/StreetLists.h"
#include "registers/records/streets/StreetViewSearch.h"
#include "registers/street_prompts/StreetOffer.h"
#include "spraying/records/bulletins/SprayedHouses.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolBar>

using vetra::db::Query;
using vetra::framework::session;
using vetra::registers::StreetHandBack;
using vetra::ui::DbEdit;
using vetra::ui::messages;
using Action = vetra::ui::DatasetActions::Action;

namespace sp = vetra::spraying;

namespace {

const QString cSeqbole = QStringLiteral("seqbole");
const QString cSetor = QStringLiteral("nrsetctm");
const QString cQuadra = QStringLiteral("numquat");
const QString cProprietario = QStringLiteral("nomprop");
const QString cCodLograd = QStringLiteral("codlogr");
const QString cSeqLograd = QStringLiteral("seqlogr");
const QString cTipoLograd = QStringLiteral("tiplogr");
const QString cDescLograd = QStringLiteral("deslogr");
const QString cNumero = QStringLiteral("numende");
const QString cComplemento = QStringLiteral("numapto");
const QString cCarga = QStringLiteral("quacarg");
const QString cProduto = QStringLiteral("proutil");
const QString cUnidade = QStringLiteral("uniborr");
const QString cMotivo = QStringLiteral("motirec");
const QString cSituacao = QStringLiteral("SituacaoBoletim");

const QString bulletinFullMessage =
    QStringLiteral("Já foi atingida a quantidade máxima de imóvel por boletim.\rOperação cancelada!");
const QString minimumLoadMessage = QStringLiteral(
    "A quantidade de carga de inseticida mínima utilizada na borrifação não pode ser menor ou igual a (0) zero.");
const QString maximumLoadMessage = QStringLiteral(
    "A quantidade máxima utilizada na borrifação de um imóvel não pode ultrapassar a (10)dez carga de inseticida.");
const QString lastOfSequenceMessage = QStringLiteral("Fim da inserção da seqüência!");

// The two looks of a spraying field: in use (clBtnHighlight) or not used by the situation (cl3DLight).
const QColor inUseColour(255, 255, 255);
const QColor idleColour(227, 227, 227);

void setLook(QWidget *control, bool inUse)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, inUse ? inUseColour : idleColour);
    palette.setColor(QPalette::Button, inUse ? inUseColour : idleColour);
    control->setPalette(palette);
    control->setEnabled(inUse);
    control->setFocusPolicy(inUse ? Qt::StrongFocus : Qt::NoFocus);
}

bool inUse(const QWidget *control)
{
    return control->isEnabled();
}

QStringList listTexts(const QList<sp::CodeLabel> &list)
{
    QStringList texts;
    for (const sp::CodeLabel &c : list)
        texts << QString::number(c.code) + QStringLiteral(" - ") + c.label;
    return texts;
}

// Codes and sectors go to integer columns as numbers on both engines.
QVariant asNumber(const QString &text)
{
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (ok)
        return n;
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed());
}

// The code a list item starts with ("1 - Peri" -> 1); null for an empty item or none.
QVariant leadingCode(const QComboBox *list, int characters)
{
    const QString code = list->currentText().left(characters).trimmed();
    bool ok = false;
    const int n = code.toInt(&ok);
    return ok ? QVariant(n) : QVariant();
}

// Selects the item of code (0 also for a null code); other codes leave the list as it is.
void selectCode(QComboBox *list, const QVariant &code, int codes)
{
    const QString text = vetra::db::FieldValue::toText(code).trimmed();
    bool ok = true;
    const int n = text.isEmpty() ? 0 : text.toInt(&ok);
    if (ok && n >= 0 && n < codes)
        list->setCurrentIndex(n);
}

// The houses are part of the bulletin of menu entry 506: the group's rights there gate them.
constexpr int bulletinForm = 506;

} // namespace

TfrmBorrifaItens::TfrmBorrifaItens(QWidget *parent)
    : MasterDetailScreen(bulletinForm, {QStringLiteral("zk740052"),
                             {cSeqbole, QStringLiteral("numbole"), QStringLiteral("num_idto_oper"), QStringLiteral("nridedis")},
                             {},
                             sp::sprayedHouseColumns(),
                             {},
                             QStringLiteral("seqbole")},
                         parent)
{
    setObjectName(QStringLiteral("frmBorrifaItens"));
    setWindowTitle(QStringLiteral("Unidades borrifadas."));
    qryPrincipal().setObjectName(QStringLiteral("qryItens"));

    // The actions under their names on this screen.
    auto &actions = datasetActions();
    actions.useActionListNames();
    useControlShortcuts();
    actFechar()->setObjectName(QStringLiteral("actSair"));
    actFechar()->setText(QStringLiteral("Sair"));
    actFechar()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    setToolBarActions({actions.action(Action::New), actions.action(Action::Edit), actions.action(Action::Delete),
                       actions.action(Action::Refresh), actions.action(Action::Post), actions.action(Action::Cancel),
                       nullptr, actions.action(Action::First), actions.action(Action::Prior),
                       actions.action(Action::Next), actions.action(Action::Last), nullptr, actFechar()});

    Query &q = qryPrincipal();
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("pnlItens"));
    auto *grid = new QGridLayout(page);
    vetra::framework::FormBuilder rows(grid, page);
    const auto edit = [&](const char *name, const QString &label, const QString &column, DbEdit::Kind kind,
                          bool upper = false) {
        auto *e = makeField<DbEdit>(QString::fromLatin1(name));
        e->setKind(kind, kind == DbEdit::Kind::Decimal ? 2 : -1);
        e->setUpperCase(upper);
        e->bind(q, column);
        rows.row(label, e);
        return e;
    };
    const auto list = [&](const char *name, const QString &label, const QStringList &items) {
        auto *c = makeField<QComboBox>(QString::fromLatin1(name));
        c->addItems(items);
        c->setCurrentIndex(-1);
        rows.row(label, c);
        return c;
    };

    dbeSeguencia = edit("dbeSeguencia", QStringLiteral("Sequência:"), cSeqbole, DbEdit::Kind::Text);
    dbeSeguencia->link().setReadOnly(true);
    dbeSeguencia->setFocusPolicy(Qt::NoFocus);
    {
        QPalette grey = dbeSeguencia->palette();
        grey.setColor(QPalette::Base, idleColour);
        dbeSeguencia->setPalette(grey);
    }
    dbeSetorCTM = edit("dbeSetorCTM", QStringLiteral("Setor:"), cSetor, DbEdit::Kind::Integer);
    // Only digits: characters above "9" are refused.
    dbeSetorCTM->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[ -9]*")), dbeSetorCTM));
    dbeQuarteirao = edit("dbeQuarteirao", QStringLiteral("Quadra:"), cQuadra, DbEdit::Kind::Text, true);
    dbeQuarteirao->setMaxLength(6);
    dbeProprietario = edit("dbeProprietario", QStringLiteral("Proprietário:"), cProprietario, DbEdit::Kind::Text, true);
    dbeCodLograd = edit("dbeCodLograd", QStringLiteral("Nº Lograd.:"), cCodLograd, DbEdit::Kind::Integer);
    dbeSelLograd = edit("dbeSelLograd", QStringLiteral("Seg.:"), cSeqLograd, DbEdit::Kind::Integer);
    dbeSelLograd->link().setReadOnly(true);
    dbeSelLograd->setFocusPolicy(Qt::NoFocus);
    dbeTipoLograd = edit("dbeTipoLograd", QStringLiteral("Tipo:"), cTipoLograd, DbEdit::Kind::Text, true);
    dbeDescLograd = edit("dbeDescLograd", QStringLiteral("Descrição Lograd.:"), cDescLograd, DbEdit::Kind::Text);
    bmpLocalizaLograd = makeButton(QStringLiteral("bmpLocalizaLograd"), QStringLiteral("..."));
    bmpLocalizaLograd->setFocusPolicy(Qt::NoFocus);
    bmpLocalizaLograd->setAccessibleName(QStringLiteral("Localizar logradouro"));
    rows.place(rows.currentRow() - 1, 2, bmpLocalizaLograd);
    dbeNumLograd = edit("dbeNumLograd", QStringLiteral("Número:"), cNumero, DbEdit::Kind::Integer);
    dbeComplemento = edit("dbeComplemento", QStringLiteral("Complemento:"), cComplemento, DbEdit::Kind::Text, true);
    cbbSituacao = list("cbbSituacao", QStringLiteral("Situação: "), listTexts(sp::houseSituations()));
    cbbMotivo = list("cbbMotivo", QStringLiteral("Motivo:"), listTexts(sp::notSprayedReasons()) << QString() << QString());
    cbbUnidadeBorrifada =
        list("cbbUnidadeBorrifada", QStringLiteral("Unidade Borrifada:"), listTexts(sp::sprayedPartsShort()) << QString());
    dbeCarga = edit("dbeCarga", QStringLiteral("Qt. carga:"), cCarga, DbEdit::Kind::Decimal);
    dbeCarga->setMaxLength(4);
    dbcProdUtil = makeField<vetra::ui::DbComboBox>(QStringLiteral("dbcProdUtil"));
    dbcProdUtil->addItems(sp::insecticideProducts());
    dbcProdUtil->bind(q, cProduto);
    rows.row(QStringLiteral("Produto Utilizado:"), dbcProdUtil);
    dbeObs = edit("dbeObs", QStringLiteral("Observações:"), QStringLiteral("obsborr"), DbEdit::Kind::Text);
    grid->setRowStretch(rows.currentRow(), 1);
    grid->setColumnStretch(1, 1);

    pageControl()->setTabBarAutoHide(true);
    pageControl()->addTab(page, QStringLiteral("Unidades borrifadas"));

    for (QWidget *w : {static_cast<QWidget *>(dbeSetorCTM), static_cast<QWidget *>(dbeQuarteirao),
                       static_cast<QWidget *>(dbeProprietario), static_cast<QWidget *>(dbeCodLograd),
                       static_cast<QWidget *>(dbeTipoLograd), static_cast<QWidget *>(dbeDescLograd),
                       static_cast<QWidget *>(dbeNumLograd), static_cast<QWidget *>(dbeComplemento),
                       static_cast<QWidget *>(cbbSituacao), static_cast<QWidget *>(cbbMotivo),
                       static_cast<QWidget *>(cbbUnidadeBorrifada), static_cast<QWidget *>(dbeCarga),
                       static_cast<QWidget *>(dbcProdUtil), static_cast<QWidget *>(dbeObs)})
        setLook(w, true);
    QWidget::setTabOrder(dbeSetorCTM, dbeQuarteirao);
    QWidget::setTabOrder(dbeQuarteirao, dbeProprietario);
    QWidget::setTabOrder(dbeProprietario, dbeCodLograd);
    QWidget::setTabOrder(dbeCodLograd, dbeTipoLograd);
    QWidget::setTabOrder(dbeTipoLograd, dbeDescLograd);
    QWidget::setTabOrder(dbeDescLograd, dbeNumLograd);
    QWidget::setTabOrder(dbeNumLograd, dbeComplemento);
    QWidget::setTabOrder(dbeComplemento, cbbSituacao);
    QWidget::setTabOrder(cbbSituacao, cbbMotivo);
    QWidget::setTabOrder(cbbMotivo, cbbUnidadeBorrifada);
    QWidget::setTabOrder(cbbUnidadeBorrifada, dbeCarga);
    QWidget::setTabOrder(dbeCarga, dbcProdUtil);
    QWidget::setTabOrder(dbcProdUtil, dbeObs);

    // The street fields and the remarks take Enter themselves.
    onEnter(dbeCodLograd, [this] { dbeCodLogradEnter(); });
    onEnter(dbeDescLograd, [this] { dbeDescLogradEnter(); });
    onEnter(dbeObs, [this] {
        if (editing())
            datasetActions().action(Action::Post)->trigger();
        moveFocus(dbeObs);
    });
    // Each exit decides itself where the focus goes.
    onLeave(dbeQuarteirao, [this] { dbeQuarteiraoExit(); return true; });
    onLeave(dbeCarga, [this] { dbeCargaExit(); return true; });
    // Typing that changes the street name, and emptying the owner: no single key.
    onKeyPress(dbeDescLograd, [this](const QKeyEvent *key) {
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (plain && editing() && vetra::registers::changesStreetText(key->key(), key->modifiers()))
            clearStreetBesidesName();
        return false;
    });
    onKeyReleased(dbeProprietario, [this](const QKeyEvent *key) {
        const int k = key->key();
        if ((k == Qt::Key_Backspace || k == Qt::Key_Delete) && editing() && dbeProprietario->text().trimmed().isEmpty())
            clearAddress();
    });

    connect(cbbSituacao, &QComboBox::currentIndexChanged, this, [this] { AjustaSituacao(); });
    connect(bmpLocalizaLograd, &QPushButton::clicked, this, [this] { bmpLocalizaLogradClick(); });
    connect(&q, &Query::afterScroll, this, [this] { followCurrentItem(); });
    connect(&q, &Query::afterOpen, this, [this] { followCurrentItem(); });

    resize(560, 560);
}

TfrmBorrifaItens::~TfrmBorrifaItens() = default;

void TfrmBorrifaItens::receive(const sp::BulletinKey &bulletin)
{
    m_bulletin = bulletin;
    m_area = sp::bulletinArea(qryPrincipal().database(), bulletin).value_or(QVariant());
    reopenItems();
}

void TfrmBorrifaItens::rowConditions(QStringList &conditions, QVariantMap &params) const
{
    conditions << QStringLiteral("nridedis = :pnridedis") << QStringLiteral("num_idto_oper = :poper")
               << QStringLiteral("numbole = :pnumbole");
    params.insert(QStringLiteral("pnridedis"), m_bulletin.nridedis);
    params.insert(QStringLiteral("poper"), m_bulletin.numIdtoOper);
    params.insert(QStringLiteral("pnumbole"), m_bulletin.numbole);
}

QWidget *TfrmBorrifaItens::firstField() const
{
    return dbeSetorCTM;
}

bool TfrmBorrifaItens::editing() const
{
    return isEditing();
}

void TfrmBorrifaItens::setColumn(const QString &column, const QVariant &value)
{
    if (editing())
        qryPrincipal().field(column).setValue(value);
}

void TfrmBorrifaItens::reopenItems(const QString &current)
{
    reopen();
    if (!current.isEmpty())
        qryPrincipal().locate(cSeqbole, current);
    followCurrentItem();
}

// ---- Lists and looks ----------------------------------------------------------------------------

void TfrmBorrifaItens::followCurrentItem()
{
    Query &q = qryPrincipal();
    if (!q.isOpen() || q.isEmpty() || q.state() == Query::State::Insert)
        return;
    selectCode(cbbSituacao, q.field(cSituacao).asVariant(), 2);
    selectCode(cbbUnidadeBorrifada, q.field(cUnidade).asVariant(), 3);
    selectCode(cbbMotivo, q.field(cMotivo).asVariant(), 2);
    AjustaSituacao();
}

void TfrmBorrifaItens::AjustaSituacao()
{
    const QString first = cbbSituacao->currentText().left(1);
    if (first == QLatin1String("0")) {
        setLook(dbeCarga, true);
        setLook(dbcProdUtil, true);
        setLook(cbbUnidadeBorrifada, true);
        cbbMotivo->setCurrentIndex(-1);
        setLook(cbbMotivo, false);
        setColumn(cMotivo, QVariant());
    } else if (first == QLatin1String("1")) {
        setColumn(cCarga, QVariant());
        setLook(dbeCarga, false);
        if (editing())
            dbcProdUtil->setCurrentIndex(-1);
        cbbUnidadeBorrifada->setCurrentIndex(-1);
        setLook(dbcProdUtil, false);
        setLook(cbbUnidadeBorrifada, false);
        setLook(cbbMotivo, true);
        setColumn(cProduto, QVariant());
        setColumn(cUnidade, QVariant());
    }
}

void TfrmBorrifaItens::LimpaListas()
{
    cbbSituacao->setCurrentIndex(-1);
    cbbMotivo->setCurrentIndex(-1);
    cbbUnidadeBorrifada->setCurrentIndex(-1);
}

// ---- Actions ------------------------------------------------------------------------------------

bool TfrmBorrifaItens::startNewItem()
{
    Query &q = qryPrincipal();
    if (!q.isOpen())
        return false;
    if (q.recordCount() >= sp::maxHousesPerBulletin) {
        info(bulletinFullMessage);
        return false;
    }
    // The new house's letter is taken at its save, after the bulletin's highest stored one.
    q.cancel();
    q.last();
    q.append();
    LimpaListas();
    return true;
}

void TfrmBorrifaItens::actNovoExecute()
{
    if (startNewItem())
        focusFirstField();
}

void TfrmBorrifaItens::actAlterarExecute()
{
    Query &q = qryPrincipal();
    if (!q.isOpen() || q.isEmpty() || q.isEditing())
        return;
    q.edit();
    focusFirstField();
}

void TfrmBorrifaItens::actAtualizarExecute()
{
    qryPrincipal().cancel();
    reopenItems();
}

void TfrmBorrifaItens::actCancelarExecute()
{
    LimpaListas();
    qryPrincipal().cancel();
    reopenItems();
}

void TfrmBorrifaItens::actExcluirExecute()
{
    Query &q = qryPrincipal();
    if (!messages().confirm(QStringLiteral("O registro será excluído definitivamente.\rDeseja continuar?"), this))
        return;
    if (q.isEditing()) {
        LimpaListas();
        q.cancel();
        followCurrentItem();
    }
    if (q.isEmpty()) {
        info(QStringLiteral("Não há registro para exclusão!"));
        return;
    }
    const QString code = q.field(cSeqbole).asString().trimmed();
    const QString notLast =
        QStringLiteral("Somente é permitido excluir o ultimo registro!\rSelecione o ultimo registro para exclusão.");
    if (q.row() < q.recordCount() - 1) {
        info(notLast);
        return;
    }
    try {
        sp::deleteLastHouse(q.database(), m_bulletin, code);
    } catch (const sp::NotLastHouse &) {
        // Another workstation added a house after this one meanwhile.
        reopenItems(code);
        info(notLast);
        return;
    }
    reopenItems();
    info(QStringLiteral("Operação realizada com sucesso!"));
}

bool TfrmBorrifaItens::checkItem()
{
    const QString situation = cbbSituacao->currentText();
    if (situation.isEmpty())
        return refuse(cbbSituacao, QStringLiteral("Selecione a situação da unidade borrifada!"));
    if (inUse(dbeCarga) && dbeCarga->text().trimmed().isEmpty())
        return refuse(dbeCarga, QStringLiteral("Digite a quantidade de carga!"));
    if (inUse(dbcProdUtil) && dbcProdUtil->currentText().isEmpty())
        return refuse(dbcProdUtil, QStringLiteral("Selecione o produto utilizado!"));
    if (inUse(cbbUnidadeBorrifada) && cbbUnidadeBorrifada->currentText().isEmpty())
        return refuse(cbbUnidadeBorrifada, QStringLiteral("Selecione a unidade borrifada!"));
    if (situation == listTexts(sp::houseSituations()).at(1) && cbbMotivo->currentText().isEmpty())
        return refuse(cbbMotivo, QStringLiteral("Selecione o campo \"motivo\"!"));
    if (dbeQuarteirao->text().trimmed().isEmpty())
        return refuse(dbeQuarteirao, QStringLiteral("Digite o nº do quarteirão!"));
    if (situation == listTexts(sp::houseSituations()).at(0)
        && listTexts(sp::notSprayedReasons()).contains(cbbMotivo->currentText()))
        return refuse(cbbSituacao, QStringLiteral("Inconsistência de informação!\rCampos casa trabalhada e motivo."));
    if (!dbcProdUtil->currentText().isEmpty() && !dbeCarga->text().trimmed().isEmpty()) {
        bool isNumber = false;
        const double load = QString(dbeCarga->text().trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&isNumber);
        if (isNumber && load <= 0)
            return refuse(dbeCarga, minimumLoadMessage);
        if (isNumber && load > sp::maxLoad)
            return refuse(dbeCarga, maximumLoadMessage);
    }
    return true;
}

void TfrmBorrifaItens::actGravarExecute()
{
    Query &q = qryPrincipal();
    if (!q.isEditing() || !checkItem())
        return;
    const bool inserting = q.state() == Query::State::Insert;

    sp::SprayedHouse house;
    house.numquat = q.field(cQuadra).asString();
    house.nrsetctm = q.field(cSetor).asVariant();
    house.nomprop = q.field(cProprietario).asString();
    house.codlogr = q.field(cCodLograd).asVariant();
    house.seqlogr = q.field(cSeqLograd).asVariant();
    house.tiplogr = q.field(cTipoLograd).asString();
    house.deslogr = q.field(cDescLograd).asString();
    house.numende = q.field(cNumero).asVariant();
    house.numapto = q.field(cComplemento).asString();
    house.obsborr = q.field(QStringLiteral("obsborr")).asString();
    house.situation = leadingCode(cbbSituacao, 2).toInt();
    if (house.situation == int(sp::HouseSituation::Worked)) {
        house.quacarg = inUse(dbeCarga) ? q.field(cCarga).asVariant() : QVariant();
        house.proutil = dbcProdUtil->currentText();
        house.uniborr = leadingCode(cbbUnidadeBorrifada, 1);
    } else {
        house.motirec = leadingCode(cbbMotivo, 1);
    }

    QString code = q.field(cSeqbole).asString().trimmed();
    try {
        if (inserting)
            code = sp::addHouse(q.database(), m_bulletin, house, session().vCdauxsan.toInt());
        else
            sp::alterHouse(q.database(), m_bulletin, code, house, session().vCdauxsan.toInt());
    } catch (const sp::BulletinFull &) {
        info(bulletinFullMessage);
        return;
    } catch (const std::exception &e) {
        // The typed house stays on screen to be corrected or saved again.
        messages().error(QStringLiteral("Erro ao gravar!\rOperação cancelada!"), this);
        vetra::ui::Application::showError(e, this);
        return;
    }
    q.cancel();
    reopenItems(code);
    const bool full = q.recordCount() >= sp::maxHousesPerBulletin;
    if (full) {
        info(lastOfSequenceMessage);
        return;
    }
    if (inserting
        && messages().confirm(QStringLiteral("Operação realizada com sucesso! \rdeseja continuar a inserção?"), this, {},
                              QMessageBox::Yes))
        continueInsertion();
}

void TfrmBorrifaItens::continueInsertion()
{
    Query &q = qryPrincipal();
    const QStringList carried{cSituacao, cCarga, cProduto, cUnidade, cMotivo, cQuadra, cCodLograd, cSeqLograd, cTipoLograd, cDescLograd};
    QVariantList values;
    for (const QString &c : carried)
        values << q.field(c).asVariant();
    if (!startNewItem())
        return;
    for (int i = 0; i < carried.size(); ++i)
        q.field(carried.at(i)).setValue(values.at(i));
    dbcProdUtil->link().refresh();
    selectCode(cbbSituacao, values.at(0), 2);
    if (!values.at(3).isNull())
        selectCode(cbbUnidadeBorrifada, values.at(3), 3);
    if (!values.at(4).isNull())
        selectCode(cbbMotivo, values.at(4), 2);
    AjustaSituacao();
    focusFirstField();
}

bool TfrmBorrifaItens::mayDropPending()
{
    return messages().confirm(QStringLiteral("O registro não foi salvo.\rDeseja realmente sair?"), this);
}

// ---- Block, street and owner --------------------------------------------------------------------

void TfrmBorrifaItens::dbeQuarteiraoExit()
{
    const QString sector = dbeSetorCTM->text().trimmed();
    const QString typed = dbeQuarteirao->text().trimmed();
    if ((sector.isEmpty() && typed.isEmpty()) || !editing())
        return;
    const QString block = vetra::registers::BlockNumber::padded(typed);
    setColumn(cQuadra, block.isEmpty() ? QVariant() : QVariant(block));
    const QString area = vetra::db::FieldValue::toText(m_area).trimmed();
    // With the sector typed the pair stands as typed.
    if (block.isEmpty() || area.isEmpty() || !sector.isEmpty())
        return;

    vetra::db::Database &db = qryPrincipal().database();
    const QList<QVariant> sectors = sp::blockSectorsInArea(db, m_bulletin.nridedis, m_area, block);
    if (sectors.size() == 1) {
        setColumn(cSetor, sectors.first());
        return;
    }
    QString problem;
    if (sectors.isEmpty()) {
        const QList<sp::BlockPlace> places = sp::blockPlacesInDistrict(db, m_bulletin.nridedis, block);
        if (places.size() == 1) {
            setColumn(cSetor, places.first().sector);
            messages().warning(QStringLiteral("Quadra localizada na área ")
                                   + vetra::db::FieldValue::toText(places.first().area).trimmed()
                                   + QStringLiteral(" e não na ") + area + QStringLiteral(" como foi informado."),
                               this);
            return;
        }
        problem = places.isEmpty() ? QStringLiteral("A quadra não encontrada no distrito.")
                                   : QStringLiteral("A quadra foi localizada em mais de um setor dentro de sua regional.");
    } else {
        problem = QStringLiteral("A quadra foi localizada em mais de uma área.");
    }
    messages().warning(problem, this);
    bmpLocalizaLogradClick();
    dbeProprietario->setFocus(Qt::OtherFocusReason);
}

void TfrmBorrifaItens::bmpLocalizaLogradClick()
{
    const auto typed = [](QLineEdit *edit) { return edit->text().trimmed(); };
    // Tag 1: the dialog searches as it shows.
    const vetra::registers::StreetSearch search{1,
                                                typed(dbeSetorCTM),
                                                typed(dbeQuarteirao),
                                                typed(dbeCodLograd),
                                                typed(dbeDescLograd),
                                                [this](const StreetHandBack &street) { takeSearchedStreet(street); }};
    vetra::framework::screens().open(QStringLiteral("TfrmPesquisaLograd2"), this,
                                     [&](QWidget *dialog) { vetra::framework::handOver(dialog, search); });
}

void TfrmBorrifaItens::takeSearchedStreet(const StreetHandBack &street)
{
    if (!editing())
        return;
    if (!street.block.trimmed().isEmpty())
        setColumn(cQuadra, vetra::registers::BlockNumber::padded(street.block.trimmed()));
    setColumn(cSetor, asNumber(street.sector));
    setColumn(cCodLograd, asNumber(street.code));
    setColumn(cDescLograd, street.name);
    setColumn(cSeqLograd, asNumber(street.sequence));
    setColumn(cTipoLograd, street.type);
    dbeNumLograd->setFocus(Qt::OtherFocusReason);
}

void TfrmBorrifaItens::takeAuxiliaryStreet(const StreetHandBack &street)
{
    if (!editing())
        return;
    setColumn(cCodLograd, 0);
    setColumn(cSeqLograd, 0);
    setColumn(cTipoLograd, street.type);
    setColumn(cDescLograd, street.name);
}

void TfrmBorrifaItens::dbeCodLogradEnter()
{
    const QString typed = dbeCodLograd->text().trimmed();
    if (typed.isEmpty() || !editing()) {
        moveFocus(dbeCodLograd);
        return;
    }
    bool isNumber = false;
    const qlonglong code = typed.toLongLong(&isNumber);
    vetra::db::Query qryCodLograd(qryPrincipal().database());
    qryCodLograd.setObjectName(QStringLiteral("qryCodLograd"));
    const vetra::registers::StreetViewSearch search = vetra::registers::StreetViewSearch::byCode(code);
    if (isNumber)
        search.run(qryCodLograd);
    if (!isNumber || qryCodLograd.isEmpty()) {
        info(QStringLiteral("Numero de logradouro não encontrado!"));
        return;
    }
    if (qryCodLograd.recordCount() == 1) {
        const StreetHandBack street = StreetHandBack::fromCurrentRow(qryCodLograd);
        setColumn(cSeqLograd, asNumber(street.sequence));
        setColumn(cTipoLograd, street.type);
        setColumn(cDescLograd, street.name);
        dbeNumLograd->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Several names of the street: the user picks one in the street list of the code.
    bool taken = false;
    const vetra::registers::StreetNameList names{search, QStringLiteral("Logradouro nº: ") + typed,
                                                 [&](const StreetHandBack &street) {
                                                     taken = editing();
                                                     setColumn(cCodLograd, asNumber(street.code));
                                                     setColumn(cSeqLograd, asNumber(street.sequence));
                                                     setColumn(cTipoLograd, street.type);
                                                     setColumn(cDescLograd, street.name);
                                                     // The street code goes into the house number as well.
                                                     setColumn(cNumero, asNumber(street.code));
                                                 }};
    vetra::framework::screens().open(QStringLiteral("TfrmRelacaoLograd"), this,
                                     [&](QWidget *dialog) { vetra::framework::handOver(dialog, names); });
    if (taken) {
        dbeNumLograd->setFocus(Qt::OtherFocusReason);
    } else {
        for (const QString &c : {cCodLograd, cSeqLograd, cTipoLograd, cDescLograd})
            setColumn(c, QVariant());
    }
}

void TfrmBorrifaItens::dbeDescLogradEnter()
{
    const QString typed = dbeDescLograd->text().trimmed();
    if (typed.isEmpty() || !editing()) {
        moveFocus(dbeDescLograd);
        return;
    }
    vetra::db::Query queZPDR(qryPrincipal().database());
    vetra::registers::StreetViewSearch::byNamePrefix(typed).run(queZPDR);
    if (!queZPDR.isEmpty()) {
        bmpLocalizaLogradClick();
        return;
    }
    // Tag 5: the auxiliary register's caller is this screen.
    vetra::registers::offerAuxiliaryStreet(this, 5, dbeDescLograd->text(),
                                           [this](const StreetHandBack &street) { takeAuxiliaryStreet(street); });
}

void TfrmBorrifaItens::dbeCargaExit()
{
    if (!editing() || !inUse(dbeCarga))
        return;
    bool isNumber = false;
    const double load = QString(dbeCarga->text().trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&isNumber);
    if (isNumber && load > sp::maxLoad)
        info(maximumLoadMessage);
    else if (!isNumber || load <= 0)
        info(minimumLoadMessage);
}

void TfrmBorrifaItens::clearStreetBesidesName()
{
    for (const QString &c : {cSeqLograd, cTipoLograd, cCodLograd})
        setColumn(c, QVariant());
}

void TfrmBorrifaItens::clearAddress()
{
    for (const QString &c : {cQuadra, cSetor, cCodLograd, cSeqLograd, cTipoLograd, cDescLograd, cNumero, cComplemento, cCarga})
        setColumn(c, QVariant());
}

void TfrmBorrifaItens::moveFocus(QWidget *from)
{
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(from, &tab);
}

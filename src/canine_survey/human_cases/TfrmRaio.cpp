/*
 * Maintains the Raio register of the current inquiry and the user's district, with rows listed,
 * added, edited and deleted through ActionListScreen. Each row is an address: area, block,
 * neighbourhood, postal code and street. Street data comes from street searches run by Enter in
 * the street name or code, or by leaving the postal code; leaving the block pads it and checks it
 * against the area's blocks. checkRecord demands the address before a save, fillRecord stamps and
 * trims the row and looks up the house's coordinates, and after an insert TfrmInformaCodgo shows
 * the new code.
 */
#include "canine_survey/human_cases/TfrmRaio.h"

#include "framework/FormBuilder.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/MessageService.h"
#include "registers/records/territory/AreaBulletins.h"
#include "registers/records/territory/BlockList.h"
#include "registers/records/territory/BlockNumber.h"
#include "registers/records/streets/StreetAddressSearch.h"
#include "registers/records/streets/StreetHandBack.h"
#include "registers/records/streets/StreetViewSearch.h"
#include "canine_survey/human_cases/TfrmApresentaCodEnd.h"
#include "canine_survey/records/samples/AddressLists.h"
#include "canine_survey/human_cases/TfrmInformaCodgo.h"
#include "framework/Session.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <utility>

using vetra::framework::session;
using vetra::registers::StreetAddressSearch;
using vetra::registers::StreetHandBack;
using Action = vetra::ui::DatasetActions::Action;

namespace {

// Raio column names shared by the bindings, searches, checks and grid.
const QString cCodRaio = QStringLiteral("CodRaio");
const QString cDistrito = QStringLiteral("numDistrito");
const QString cDescricao = QStringLiteral("Descricao");
const QString cCep = QStringLiteral("cep");
const QString cTipo = QStringLiteral("tipoLograd");
const QString cCodLogr = QStringLiteral("CodLogr");
const QString cSeq = QStringLiteral("seqlograd");
const QString cLogradouro = QStringLiteral("Logradouro");
const QString cNumero = QStringLiteral("Numero");
const QString cComplemento = QStringLiteral("Complemento");
const QString cArea = QStringLiteral("nrideaab");
const QString cBairro = QStringLiteral("Bairro");
const QString cCooX = QStringLiteral("cooX");
const QString cCooY = QStringLiteral("cooY");
const QString cQuadra = QStringLiteral("numQuart");

// The Raio table in the form ActionListScreen takes it; numInca, numDistrito and CodRaio lead the
// lists, and every column the screen binds or writes, including the coordinates, is listed.
vetra::framework::ActionListScreen::Table raioTable()
{
    return {QStringLiteral("Raio"),
            {QStringLiteral("numInca"), cDistrito, cCodRaio},
            cCodRaio,
            {QStringLiteral("numInca"), cDistrito, cCodRaio, cDescricao, cCep, cTipo, cCodLogr, cSeq, cLogradouro, cNumero,
             cComplemento, cArea, cBairro, cCooX, cCooY, cQuadra},
            {},
            cCodRaio};
}

// The inquiry number used by the list filter, the numbering, the delete check and insert stamping.
int numInca()
{
    return vetra::registers::AreaBulletins::numInca();
}

int sessionDistrict()
{
    // The session keeps the district as text; toInt gives 0 when the trimmed text is not a number.
    return session().vNridedis.trimmed().toInt();
}

QString digitsOf(const QString &text)
{
    QString digits = text;
    // Keeps only the digits: "01310-100" becomes "01310100", and text with no digits becomes
    // empty.
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return digits;
}

} // namespace

TfrmRaio::TfrmRaio(QWidget *parent)
    : ActionListScreen(formTag, raioTable(), parent)
    , m_qryArea(std::make_unique<vetra::db::Query>(qryPrincipal().database()))
    , m_qryTipoLogradouro(std::make_unique<vetra::db::Query>(qryPrincipal().database()))
    , m_qryLogradouro(std::make_unique<vetra::db::Query>(qryPrincipal().database()))
    , m_qryQuadra(std::make_unique<vetra::db::Query>(qryPrincipal().database()))
{
    setObjectName(QStringLiteral("frmRaio"));
    setWindowTitle(QStringLiteral("Raio Humano  - Usuário logado: ") + session().vNmauxsan + QLatin1Char(' '));
    setNewRowOnEmptyList(true);
    useDeletarCaptions();
    m_qryArea->setObjectName(QStringLiteral("qryArea"));
    m_qryTipoLogradouro->setObjectName(QStringLiteral("qryTipoLogradouro"));
    m_qryLogradouro->setObjectName(QStringLiteral("qryLogradouro"));
    m_qryQuadra->setObjectName(QStringLiteral("qryQuadra"));

    vetra::ui::DatasetActions &a = datasetActions();
    setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Delete), a.action(Action::Refresh),
                       a.action(Action::Post), a.action(Action::Cancel), nullptr, actFechar()});

    // A district user picks among the areas of his health district (1000 -> 1, ... 9000 -> 9);
    // the central level among every area of the city.
    const int district = sessionDistrict();
    // Any other value, such as 1500 or 0, takes the central branch and opens every area.
    vetra::canine_survey::AddressLists::openCityAreas(
        *m_qryArea, district >= 1000 && district <= 9000 && district % 1000 == 0 ? std::optional<int>(district / 1000)
                                                                                  : std::nullopt);
    vetra::canine_survey::AddressLists::openStreetTypes(*m_qryTipoLogradouro);

    dbeCodRaio = makeCodeEdit(QStringLiteral("dbeCodRaio"), cCodRaio);
    // Disabled: a new row's code comes from newKey, not from the user.
    dbeCodRaio->setEnabled(false);
    dbeCodArea = makeDbEdit(QStringLiteral("dbeCodArea"), cArea, 9, false);
    dbeCodArea->setKind(vetra::ui::DbEdit::Kind::Integer);
    dblAreaAbrangencia = makeField<vetra::ui::DbLookupCombo>(QStringLiteral("dblAreaAbrangencia"));
    // The combo shows DES_AREA_ABRN for the code in nrideaab, the column dbeCodArea edits, so a
    // typed code and a picked name change the same value.
    dblAreaAbrangencia->setLookup(*m_qryArea, QStringLiteral("COD_AREA_ABRN"), QStringLiteral("DES_AREA_ABRN"));
    dblAreaAbrangencia->bind(qryPrincipal(), cArea);
    dbeQuadra = makeDbEdit(QStringLiteral("dbeQuadra"), cQuadra, 7);
    dbeBairro = makeDbEdit(QStringLiteral("dbeBairro"), cBairro, 60);
    dbeCEP = makeDbEdit(QStringLiteral("dbeCEP"), cCep, 0, false);
    // Whatever the mask leaves in the field, fillRecord and dbeCEPExit keep only its digits.
    dbeCEP->setInputMask(QStringLiteral("99999-999;_"));
    dblTipoLograd = makeField<vetra::ui::DbLookupCombo>(QStringLiteral("dblTipoLograd"));
    dblTipoLograd->setLookup(*m_qryTipoLogradouro, QStringLiteral("Tip_logr"), QStringLiteral("Des_tip_logr"));
    dblTipoLograd->bind(qryPrincipal(), cTipo);
    dbeCodLograd = makeDbEdit(QStringLiteral("dbeCodLograd"), cCodLogr, 9, false);
    dbeCodLograd->setKind(vetra::ui::DbEdit::Kind::Integer);
    dbeSeqLograd = makeDbEdit(QStringLiteral("dbeSeqLograd"), cSeq, 0, false);
    dbeSeqLograd->setKind(vetra::ui::DbEdit::Kind::Integer);
    // Filled only by the street searches, together with the street code.
    dbeSeqLograd->setEnabled(false);
    dbeSeqLograd->setAccessibleName(QStringLiteral("Seqüência do logradouro"));
    dbeLogradouro = makeDbEdit(QStringLiteral("dbeLogradouro"), cLogradouro, 60);
    dbeNumero = makeDbEdit(QStringLiteral("dbeNumero"), cNumero, 9, false);
    dbeNumero->setKind(vetra::ui::DbEdit::Kind::Integer);
    dbeComplemento = makeDbEdit(QStringLiteral("dbeComplemento"), cComplemento, 20);
    dbmDescricao = makeField<vetra::ui::DbMemo>(QStringLiteral("dbmDescricao"));
    dbmDescricao->bind(qryPrincipal(), cDescricao);

    // The street look-ups take Enter and then move on themselves.
    onEnter(dbeLogradouro, [this] { dbeLogradouroKeyPress(); });
    onEnter(dbeCodLograd, [this] { dbeCodLogradKeyPress(); });
    // Each exit decides itself where the focus goes.
    onLeave(dbeCEP, [this] { dbeCEPExit(); return true; });
    onLeave(dbeQuadra, [this] { dbeQuadraExit(); return true; });
    // Keys are checked against descricaoLimit here; fillRecord also cuts the stored text at that
    // limit.
    onKeyPress(dbmDescricao, [this](const QKeyEvent *key) { return memoOverflows(dbmDescricao, key, descricaoLimit); });
    // Emptying the street name empties what came with the street. Only a key that changed the
    // name counts: the Tab that brings the focus in, an arrow or a shortcut leaves an empty name
    // as it was, and with it the address typed around it.
    connect(dbeLogradouro, &QLineEdit::textEdited, this, [this] { m_nameEdited = true; });
    onKeyReleased(dbeLogradouro, [this](const QKeyEvent *) {
        // std::exchange reads and resets the flag in one step, so an edit clears the fields at
        // most once, on the release of the key that made it.
        const bool edited = std::exchange(m_nameEdited, false);
        if (edited && qryPrincipal().isEditing() && dbeLogradouro->text().trimmed().isEmpty())
            clearFields({cNumero, cSeq, cCodLogr, cBairro, cTipo, cCep});
    });

    auto *endereco = new QGroupBox(QStringLiteral("Endereço"));
    endereco->setObjectName(QStringLiteral("grbEndereco"));
    auto *form = new QFormLayout(endereco);
    vetra::framework::FormBuilder(form, this)
        .row(QStringLiteral("Código:"), dbeCodRaio)
        .row(QStringLiteral("Cód. Área:"), dbeCodArea)
        .row(QStringLiteral("Área de Abrangencia:"), dblAreaAbrangencia)
        .row(QStringLiteral("Quadra:"), dbeQuadra)
        .row(QStringLiteral("Bairro:"), dbeBairro)
        .row(QStringLiteral("CEP:"), dbeCEP)
        .row(QStringLiteral("Tipo Logr.:"), dblTipoLograd);
    auto *street = new QHBoxLayout;
    street->addWidget(dbeCodLograd, 1);
    street->addWidget(dbeSeqLograd);
    form->addRow(makeLabel(QStringLiteral("Cód. Lograd.:"), dbeCodLograd), street);
    vetra::framework::FormBuilder(form, this)
        .row(QStringLiteral("Logradouro:"), dbeLogradouro)
        .row(QStringLiteral("Número:"), dbeNumero)
        .row(QStringLiteral("Complemento:"), dbeComplemento);
    auto *observacoes = new QGroupBox(QStringLiteral(" Observações "));
    observacoes->setObjectName(QStringLiteral("grbObservacoes"));
    auto *obs = new QFormLayout(observacoes);
    vetra::framework::FormBuilder(obs, this).row(QStringLiteral("Descrição:"), dbmDescricao);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(endereco);
    column->addWidget(observacoes);
    addFieldsPage(QStringLiteral("tbsPrincipal"), QStringLiteral("Principal"), content);
    dbgPrincipal = addGridPage(QStringLiteral("tbsGeral"), QStringLiteral("Geral"),
                               {{cCodRaio, QStringLiteral("Código")},
                                {cCep, QStringLiteral("CEP")},
                                {cTipo, QStringLiteral("Tipo Logr.")},
                                {cLogradouro, QStringLiteral("Logradouro")},
                                {cNumero, QStringLiteral("Numero")},
                                {cComplemento, QStringLiteral("Complemento")},
                                {cBairro, QStringLiteral("Bairro")},
                                {cCodLogr, QStringLiteral("Nº Logr.")},
                                {cDescricao, QStringLiteral("Descrição")}});
    resize(640, 600);

    // Opened last, once every field is bound to qryPrincipal.
    reopen();
}

TfrmRaio::~TfrmRaio() = default;

QWidget *TfrmRaio::firstField() const
{
    // dbeCodRaio is disabled, so the area code is the first field that takes input.
    return dbeCodArea;
}

void TfrmRaio::rowConditions(QStringList &conditions, QVariantMap &params) const
{
    // Lists only rows of the current inquiry and the session's district; fillRecord stamps the
    // same two values on insert, so new rows fall inside this list.
    conditions << QStringLiteral("numInca = :pnuminca") << QStringLiteral("numDistrito = :pnumdistrito");
    params.insert(QStringLiteral("pnuminca"), numInca());
    params.insert(QStringLiteral("pnumdistrito"), sessionDistrict());
}

void TfrmRaio::actAlterarExecute()
{
    // With no row there is nothing to edit, and the action does nothing.
    if (!qryPrincipal().isEmpty())
        ActionListScreen::actAlterarExecute();
}

qint64 TfrmRaio::newKey()
{
    // The highest code of this inquiry and the row's district, plus one: with codes up to 41 in
    // use, the new row gets 42.
    return vetra::registers::AreaBulletins::highestCode(qryAuxiliar(), table().name, cCodRaio, numInca(),
                                                       qryPrincipal().field(cDistrito).asVariant())
        + 1;
}

QVariantList TfrmRaio::numberingScope()
{
    // The same inquiry and district that newKey numbers within.
    return {numInca(), qryPrincipal().field(cDistrito).asVariant()};
}

int TfrmRaio::keyAttempts() const
{
    return boundedKeyAttempts;
}

bool TfrmRaio::deleteRefused()
{
    vetra::db::Query &q = qryPrincipal();
    // A code counts as used when a bulletin of the human-case category refers to it in the same
    // inquiry and district; the delete is then refused and the user told why.
    const bool used = vetra::registers::AreaBulletins::used(qryAuxiliar(), vetra::registers::AreaBulletins::humanCaseCategory,
                                                            q.field(cCodRaio).asVariant(), numInca(),
                                                            q.field(cDistrito).asVariant());
    if (used)
        info(QStringLiteral("Este raio faz parte de algum boletim, razão pela qual não é possível exclui-lo!"));
    return used;
}

void TfrmRaio::clearFields(const QStringList &fields)
{
    for (const QString &f : fields)
        qryPrincipal().field(f).setNull();
}

void TfrmRaio::takeStreet(vetra::db::Query &streets, bool withCode, bool withPostalCode)
{
    vetra::db::Query &q = qryPrincipal();
    // No street found: the street's own columns are nulled, and the code and postal code only when
    // the caller asked for them.
    if (streets.isEmpty()) {
        clearFields({cLogradouro, cSeq, cTipo, cBairro});
        if (withCode)
            clearFields({cCodLogr});
        if (withPostalCode)
            clearFields({cCep});
        return;
    }
    const StreetHandBack street = StreetHandBack::fromCurrentRow(streets);
    vetra::registers::writeStreetToRecord(street, q, {withCode ? cCodLogr : QString(), cSeq, cTipo, cLogradouro, {}, {}});
    // An empty neighbourhood or postal code is stored as null, not as an empty string.
    q.field(cBairro).setValue(street.neighbourhood.isEmpty() ? QVariant() : QVariant(street.neighbourhood));
    if (withPostalCode)
        q.field(cCep).setValue(street.postalCode.isEmpty() ? QVariant() : QVariant(street.postalCode));
}

void TfrmRaio::chooseStreet(vetra::db::Query &streets, bool withCodeAndPostalCode)
{
    // Exactly one match is taken at once. None or several clear the street columns and open the
    // pick grid, and whatever row is current when it closes is taken, however it closed.
    if (streets.recordCount() != 1) {
        clearFields({cLogradouro, cSeq, cTipo, cBairro});
        QList<vetra::ui::DbGrid::Column> columns{{QStringLiteral("NUM_LOGR"), QStringLiteral("Nº Lograd.")},
                                                 {QStringLiteral("TIP_LOGR"), QStringLiteral("Tipo")},
                                                 {QStringLiteral("NOM_LOGR"), QStringLiteral("Logradouro")}};
        // The postal code column is added only for the name search, the call that passes true.
        if (withCodeAndPostalCode)
            columns.append({QStringLiteral("NUM_CEP"), QStringLiteral("CEP")});
        columns.append({{QStringLiteral("NOM_BAIR"), QStringLiteral("Bairro")},
                        {QStringLiteral("NUM_SEQU_LOGR"), QStringLiteral("Seqüência")}});
        TfrmApresentaCodEnd pick(this);
        pick.setSource(streets, columns);
        pick.exec();
    }
    takeStreet(streets, withCodeAndPostalCode, withCodeAndPostalCode);
    // The shared street query is closed once its row is taken.
    streets.close();
}

void TfrmRaio::dbeLogradouroKeyPress()
{
    const QString typed = dbeLogradouro->text().trimmed();
    // Searches only while the row is being edited and a name is typed; otherwise Enter just moves
    // on.
    if (qryPrincipal().isEditing() && !typed.isEmpty()) {
        vetra::db::Query &streets = *m_qryLogradouro;
        StreetAddressSearch::byNameWithPostalCode(streets, typed);
        chooseStreet(streets, true);
    }
    // Runs in every case, so Enter always leaves the field.
    focusNextChild();
}

void TfrmRaio::dbeCodLogradKeyPress()
{
    const QString typed = dbeCodLograd->text().trimmed();
    bool isNumber = false;
    // Text that is not a whole number, such as "12a" or empty, sets isNumber false, and no search
    // runs.
    const qint64 code = typed.toLongLong(&isNumber);
    if (qryPrincipal().isEditing() && isNumber) {
        vetra::db::Query &streets = *m_qryLogradouro;
        vetra::registers::StreetViewSearch::byCode(code).run(streets, QStringLiteral("NUM_LOGR"));
        // false: the postal code is left as it was, and the typed code is not cleared when nothing
        // is found.
        chooseStreet(streets, false);
    }
    focusNextChild();
}

void TfrmRaio::dbeCEPExit()
{
    vetra::db::Query &q = qryPrincipal();
    const QString digits = digitsOf(q.field(cCep).asString());
    // Nothing is searched outside editing, or when the field holds no digits, as with a blank
    // mask.
    if (!q.isEditing() || digits.isEmpty())
        return;
    vetra::db::Query &streets = *m_qryLogradouro;
    // Searched as a number: "01310-100" becomes 1310100, losing the leading zero.
    StreetAddressSearch::byPostalCode(streets, digits.toLongLong());
    if (streets.isEmpty()) {
        streets.close();
        info(QStringLiteral("CEP não encontrado!"));
        return;
    }
    // Takes the query's current row, with no pick grid; the neighbourhood is not written here.
    vetra::registers::writeStreetToRecord(StreetHandBack::fromCurrentRow(streets), q,
                                          {cCodLogr, cSeq, cTipo, cLogradouro, {}, {}});
    streets.close();
}

void TfrmRaio::dbeQuadraExit()
{
    vetra::db::Query &q = qryPrincipal();
    if (!q.isEditing())
        return;
    const QString typed = q.field(cQuadra).asString().trimmed();
    // An empty block becomes "00000"; anything else goes through BlockNumber::padded. The value is
    // written back before the area check, so it is kept even with no area.
    const QString block = typed.isEmpty() ? QStringLiteral("00000") : vetra::registers::BlockNumber::padded(typed);
    q.field(cQuadra).setValue(block);
    // Without an area there are no blocks to compare with, and the padded block stays as typed.
    if (q.field(cArea).isNull())
        return;

    vetra::db::Query &blocks = *m_qryQuadra;
    vetra::canine_survey::AddressLists::openAreaBlocks(blocks, q.field(cArea).asVariant());
    for (int r = 0; r < blocks.recordCount(); ++r) {
        // A stored block that begins with the padded one, trimmed, counts as found, even with more
        // characters after it.
        if (blocks.value(r, blocks.fieldIndex(QStringLiteral("cdquactm"))).toString().trimmed().startsWith(block)) {
            blocks.close();
            return;
        }
    }
    const QString question = QStringLiteral("O quarteirão não esta cadastrado nesta área de abrangência! \n"
                                            " Caso você desejar cadastrar assim mesmo digite \"SIM\" ou \"NÃO\" "
                                            "para abrir uma lista de quarteirão.");
    // Confirming keeps the block as typed. Declining opens the area's blocks, and the block
    // current when the grid closes replaces the typed one, unless the list is empty.
    if (!vetra::ui::messages().confirm(question, this)) {
        TfrmApresentaCodEnd pick(this);
        pick.setSource(blocks, {{QStringLiteral("nrideaab"), QStringLiteral("Código")},
                                {QStringLiteral("cdquactm"), QStringLiteral("Descrição")}});
        pick.exec();
        if (!blocks.isEmpty())
            q.field(cQuadra).setValue(blocks.field(QStringLiteral("cdquactm")).asString().trimmed());
    }
    blocks.close();
}

bool TfrmRaio::checkRecord()
{
    vetra::db::Query &q = qryPrincipal();
    const auto blank = [&q](const QString &f) { return q.field(f).asString().trimmed().isEmpty(); };
    if (blank(cArea))
        return refuse(dbeCodArea, QStringLiteral("Falta preencher o código da área de abrangência!"));
    // A code for which the combo shows no area, or an area with a blank name, is refused as well.
    if (dblAreaAbrangencia->currentIndex() < 0 || dblAreaAbrangencia->currentText().trimmed().isEmpty())
        return refuse(dblAreaAbrangencia, QStringLiteral("Falta preencher a descrição da área de abrangência!"));
    if (blank(cQuadra))
        return refuse(dbeQuadra, QStringLiteral("Falta preencher o número da quadra!"));
    if (blank(cBairro))
        return refuse(dbeBairro, QStringLiteral("Falta preencher o bairro!"));
    if (blank(cTipo))
        return refuse(dblTipoLograd, QStringLiteral("Falta selecionar o tipo do logradouro!"));
    if (blank(cCodLogr))
        return refuse(dbeCodLograd, QStringLiteral("Falta preencher o código do logradouro!"));
    if (blank(cLogradouro))
        return refuse(dbeLogradouro, QStringLiteral("Falta preencher o logradouro!"));
    if (blank(cNumero))
        return refuse(dbeNumero, QStringLiteral("Falta preencher o numero do logradouro!"));
    return true;
}

void TfrmRaio::fillRecord(bool inserting, const QDateTime &serverTime)
{
    // The base fills its own columns first; the inquiry, district, postal code, description and
    // coordinates are set after it.
    ActionListScreen::fillRecord(inserting, serverTime);
    vetra::db::Query &q = qryPrincipal();
    if (inserting) {
        // Only on insert: an edited row keeps the inquiry and district it was listed under.
        q.field(QStringLiteral("numInca")).setValue(numInca());
        q.field(cDistrito).setValue(sessionDistrict());
    }
    const QString cep = digitsOf(q.field(cCep).asString());
    // Stored as digits only, or null when there are none: "01310-100" is stored as "01310100".
    q.field(cCep).setValue(cep.isEmpty() ? QVariant() : QVariant(cep));
    const QString descricao = q.field(cDescricao).asString();
    // Cut to descricaoLimit, for text that got past the key check.
    if (descricao.size() > descricaoLimit)
        q.field(cDescricao).setValue(descricao.left(descricaoLimit));

    std::optional<QPointF> at;
    // Coordinates need the street code, its sequence and the house number. If any is null, or the
    // search finds none, both are nulled; they are worked out again on every save, so a changed
    // address moves them.
    if (!q.field(cCodLogr).isNull() && !q.field(cSeq).isNull() && !q.field(cNumero).isNull())
        at = StreetAddressSearch::houseCoordinates(qryAuxiliar(), q.field(cCodLogr).asInt64(), q.field(cSeq).asInt64(),
                                                   q.field(cNumero).asInt64());
    q.field(cCooX).setValue(at ? QVariant(at->x()) : QVariant());
    q.field(cCooY).setValue(at ? QVariant(at->y()) : QVariant());
}

void TfrmRaio::afterSave(bool inserted)
{
    // Only a new row gets the code dialog; a saved edit goes the base way.
    if (!inserted) {
        ActionListScreen::afterSave(inserted);
        return;
    }
    vetra::db::Query &q = qryPrincipal();
    const auto text = [&q](const QString &f) { return q.field(f).asString().trimmed(); };
    TfrmInformaCodgo dialog(this);
    dialog.setContents(QStringLiteral("Operação realizada com sucesso! "),
                       QStringLiteral("Código : ") + text(cCodRaio) + QLatin1Char(' '),
                       {QStringLiteral("Código do registro : 0") + text(cCodRaio),
                        QStringLiteral("Código da área: ") + text(cArea),
                        QStringLiteral("Área de abrabgência: ") + dblAreaAbrangencia->currentText(),
                        QStringLiteral("Quadra : ") + text(cQuadra), QStringLiteral("Bairro : ") + text(cBairro),
                        QStringLiteral("CEP : ") + text(cCep),
                        QStringLiteral("Logradouro : ") + text(cTipo) + QLatin1Char(':') + text(cLogradouro)
                            + QStringLiteral(" Nº:") + text(cNumero) + QStringLiteral(", ") + text(cComplemento)
                            + QLatin1Char(' ')});
    // Modal: the screen goes on only after the dialog closes.
    dialog.exec();
}

/*
 * Builds and runs the header panel of an older bulletin: number, area, situation, collection and
 * delivery dates, three agents, epidemiological week, category with its sub-code, supervisor and
 * collection material. Each code edit is paired with a name lookup through m_codedNames, which is
 * used when leaving a code and when showing a row. The exits run only while the mode callback
 * returns non-empty text; they fill the week, ask about dropping samples or detaching the
 * protocol, and check the delivery period, keeping the answers in m_deleteSamples and
 * m_detachProtocol. showRecord fills the widgets from a query row, readyToSave and validate refuse
 * through the m_refuse callback, and typedFields gathers the values to write.
 */
#include "canine_survey/older_bulletin/OlderBulletinHeader.h"

#include "canine_survey/bulletin/DeliveryQuestion.h"
#include "canine_survey/bulletin_parts/CategoryChoice.h"
#include "canine_survey/bulletin_parts/HeaderLookups.h"
#include "canine_survey/bulletin_parts/HeaderValues.h"
#include "canine_survey/records/bulletin/DeliveryChange.h"
#include "canine_survey/records/bulletin/OlderBulletin.h"
#include "framework/FormBuilder.h"
#include "framework/Session.h"
#include "framework/UpperCaseValidator.h"
#include "platform/db/Query.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/QuietList.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TDBLookUpEdit.h"
#include "registers/records/territory/EpiWeek.h"

#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

using vetra::framework::session;
using vetra::ui::messages;

namespace vetra::canine_survey {

namespace {

// The typed date, or nothing when the text cannot be read as one (blank is a null date).
std::optional<QDate> readDate(const vetra::ui::DateEdit *edit)
{
    try {
        return edit->date();
    } catch (const vetra::ui::ConversionError &) {
        return std::nullopt;
    }
}

// The typed date; null when blank or unreadable.
QDate typedDay(const vetra::ui::DateEdit *edit)
{
    // Blank and unreadable text both become an invalid QDate here, so callers that must tell them
    // apart use readDate instead.
    return readDate(edit).value_or(QDate());
}

QVariant dateValue(const QDate &d)
{
    // An invalid day becomes a null value; a valid one becomes that day at midnight.
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}

} // namespace

// mode yields the current mode text ("i", "a", "e" are tested; empty means browsing); refuse
// reports a message against a field, and its result is what validate and the empty sub-code check
// return.
OlderBulletinHeader::OlderBulletinHeader(vetra::db::Database &db, std::function<QString()> mode,
                                         std::function<bool(QWidget *, const QString &)> refuse, QWidget *parent)
    : QWidget(parent)
    , m_db(db)
    , m_mode(std::move(mode))
    , m_refuse(std::move(refuse))
{
    setObjectName(QStringLiteral("pnlCampos"));
    buildLayout();
}

OlderBulletinHeader::~OlderBulletinHeader() = default;

int OlderBulletinHeader::district()
{
    // The session's district text as a number; text that is not a number gives 0, as does "0000".
    return session().vNridedis2.trimmed().toInt();
}

void OlderBulletinHeader::buildLayout()
{
    const auto named = [this](auto *widget, const char *name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    const auto code = [&](const char *name) {
        auto *e = named(new QLineEdit(this), name);
        // Codes are limited to 0..999999999, so the typed text always fits an int for toInt.
        e->setValidator(new QIntValidator(0, 999999999, e));
        return e;
    };
    const auto staff = [this](const char *name, const char *codeEdit, const QString &member) {
        // The name lookup searches by the named code edit; its caption is "Nome do " plus the
        // member's title.
        return staffLookupEdit(this, QString::fromLatin1(name), QString::fromLatin1(codeEdit), district,
                               QStringLiteral("Nome do ") + member);
    };
    const auto button = [&](const char *name, const QString &caption) {
        auto *b = named(new QPushButton(caption, this), name);
        // With autoDefault off, pressing Enter in a field does not press these buttons.
        b->setAutoDefault(false);
        return b;
    };
    // The central level sees every area.
    const bool central = session().vNridedis2.trimmed() == QLatin1String("0000");

    // Only the exact trimmed text "0000" counts as central; a district such as "0012" passes false
    // to the area lookup.
    txtBoletim = code("txtBoletim");
    txtArea = code("txtArea");
    txtdescarea = areaLookupEdit(this, QStringLiteral("txtdescarea"), QStringLiteral("txtArea"), central, district);
    txtsitboletimc = named(new QComboBox(this), "txtsitboletimc");
    txtsitboletimc->addItems(situationItems());
    txtDtColeta = named(new vetra::ui::DateEdit(this), "txtDtColeta");
    txtdtentrega = named(new vetra::ui::DateEdit(this), "txtdtentrega");
    txtAgSanit1 = code("txtAgSanit1");
    txtdescagsanit1 = staff("txtdescagsanit1", "txtAgSanit1", QStringLiteral("Agente Sanitário 1"));
    txtAgSanit2 = code("txtAgSanit2");
    txtdescagsanit2 = staff("txtdescagsanit2", "txtAgSanit2", QStringLiteral("Agente Sanitário 2"));
    txtAgSanit3 = code("txtAgSanit3");
    txtdescagsanit3 = staff("txtdescagsanit3", "txtAgSanit3", QStringLiteral("Agente Sanitário 3"));
    txtSemEpi = named(new QLineEdit(this), "txtSemEpi");
    // The week is never typed: the collection date's exit and validate fill it.
    txtSemEpi->setReadOnly(true);
    txtSemEpi->setFocusPolicy(Qt::NoFocus);
    txtcategoriac = named(new QComboBox(this), "txtcategoriac");
    edtCodCategoria = named(new QLineEdit(this), "edtCodCategoria");
    edtCodCategoria->setValidator(new vetra::framework::UpperCaseValidator(edtCodCategoria));
    txtSup = code("txtSup");
    txtsupdesc = staff("txtsupdesc", "txtSup", QStringLiteral("Encarregado"));
    txtmatcoletac = named(new QComboBox(this), "txtmatcoletac");
    btnamostra = button("btnamostra", QStringLiteral("&Amostras"));
    SpeedButton1 = button("SpeedButton1", QStringLiteral("&Protocolo"));
    SpeedButton2 = button("SpeedButton2", QStringLiteral("Resumo"));
    // Resumo is built and placed in the row but starts hidden.
    SpeedButton2->hide();
    // Each entry links a code edit, its name lookup and the column showRecord reads the code from.
    m_codedNames = {{txtArea, txtdescarea, "nrideaab"},
                    {txtAgSanit1, txtdescagsanit1, "cdauxsan1"},
                    {txtAgSanit2, txtdescagsanit2, "cdauxsan2"},
                    {txtAgSanit3, txtdescagsanit3, "cdauxsan3"},
                    {txtSup, txtsupdesc, "numsuperv"}};

    using Builder = vetra::framework::FormBuilder;
    Builder rows = Builder::grid(this);
    rows.row(QStringLiteral("Boletim"), txtBoletim)
        .row({{QStringLiteral("Área de Abrangência"), txtArea}, {txtdescarea, 2}})
        .row(QStringLiteral("Situação do Boletim"), txtsitboletimc)
        .row(QStringLiteral("Data Coleta"), txtDtColeta)
        .row(QStringLiteral("Previsão de Entrega KOLVA"), txtdtentrega)
        .row({{QStringLiteral("Agente Sanitário 1"), txtAgSanit1}, {txtdescagsanit1, 2}})
        .row({{QStringLiteral("Agente Sanitário 2"), txtAgSanit2}, {txtdescagsanit2, 2}})
        .row({{QStringLiteral("Agente Sanitário 3"), txtAgSanit3}, {txtdescagsanit3, 2}})
        .row(QStringLiteral("Semana Epidemiológica"), txtSemEpi)
        .row({{QStringLiteral("Categoria"), txtcategoriac},
              {QStringLiteral("Amostral"), edtCodCategoria, 1, QStringLiteral("lblCodCategoria")}})
        .row({{QStringLiteral("Encarregado"), txtSup}, {txtsupdesc, 2}})
        .row(QStringLiteral("Material Coleta"), txtmatcoletac)
        .wide(Builder::buttonRow({btnamostra, SpeedButton1, SpeedButton2}));
    // The third grid column takes the spare width, where the wide name lookups sit.
    static_cast<QGridLayout *>(rows.layout())->setColumnStretch(2, 1);
    lblCodCategoria = rows.labelOf(edtCodCategoria);
    // Starts with olderItems(false); fillLists switches to olderItems(true) when the session's
    // district is 0.
    m_category = std::make_unique<CategoryChoice>(txtcategoriac, lblCodCategoria, edtCodCategoria);
    m_category->setItems(CategoryChoice::olderItems(false));

    // The exits run only in a mode; each decides itself where the focus goes.
    const auto exitOf = [this](QWidget *field, std::function<void()> run) {
        // The hook's result is always true, whatever the action did.
        vetra::ui::FieldHooks::of(this).onLeave(field, [this, action = std::move(run)] {
            // An empty mode means the list is being browsed, so no exit checks run.
            if (!m_mode().isEmpty())
                action();
            return true;
        });
    };
    exitOf(txtDtColeta, [this] { txtDtColetaExit(); });
    exitOf(txtdtentrega, [this] { txtdtentregatesteExit(); });
    exitOf(txtsitboletimc, [this] { txtsitboletimcExit(); });
    exitOf(edtCodCategoria, [this] {
        // Unlike the other exits, the sub-code is checked only while inserting ("i") or altering
        // ("a").
        if (m_mode() == QLatin1String("i") || m_mode() == QLatin1String("a"))
            subCodeChecked();
    });
    // A code without a row empties its name.
    for (const CodedName &c : std::as_const(m_codedNames))
        exitOf(c.code, [c] {
            // A blank code leaves the name untouched; only a typed code that the lookup cannot
            // find clears it.
            if (!c.code->text().trimmed().isEmpty() && !c.name->SearchByReturnField())
                c.name->clear();
        });

    connect(txtsitboletimc, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Not worked: nothing is delivered.
        const bool worked = index != 1;
        if (!worked)
            txtdtentrega->clear();
        // In any other situation the delivery date is editable only while the bulletin number
        // field is enabled.
        txtdtentrega->setEnabled(worked && txtBoletim->isEnabled());
    });
    connect(txtcategoriac, &QComboBox::currentIndexChanged, this, &OlderBulletinHeader::showCodeCaption);
    connect(txtmatcoletac, &QComboBox::activated, this,
            [this](int index) { m_vTipoMat = txtmatcoletac->itemText(index).left(2).trimmed(); });
    showCodeCaption();
}

QList<QWidget *> OlderBulletinHeader::dataFields() const
{
    // The bulletin number, the week and the buttons are left out of this list.
    return {txtArea,         txtdescarea,     txtsitboletimc, txtDtColeta,     txtdtentrega,
            txtAgSanit1,     txtdescagsanit1, txtAgSanit2,    txtdescagsanit2, txtAgSanit3,
            txtdescagsanit3, txtcategoriac,   edtCodCategoria, txtSup,         txtsupdesc,
            txtmatcoletac};
}

BulletinKey OlderBulletinHeader::keyOf(const QString &inquiry) const
{
    // The key is inquiry, session district and typed bulletin number, in that order.
    return {inquiry.trimmed().toInt(), district(), vetra::ui::toInt(txtBoletim)};
}

void OlderBulletinHeader::info(const QString &text)
{
    messages().info(text, window());
}

void OlderBulletinHeader::fillLists()
{
    // This compares vNridedis, not vNridedis2 used for district().
    if (session().vNridedis.trimmed().toInt() == 0)
        m_category->setItems(CategoryChoice::olderItems(true));
    // Materials in the order of their ids; the bulletin stores the position in this list.
    const vetra::ui::QuietList quiet(txtmatcoletac);
    txtmatcoletac->clear();
    txtmatcoletac->addItems(OlderBulletin::materials(m_db));
    // Index -1 leaves no material chosen, so validate refuses the bulletin until one is picked.
    txtmatcoletac->setCurrentIndex(-1);
}

void OlderBulletinHeader::clear()
{
    txtSemEpi->clear();
    // The edit and its label are hidden again until a category's caption shows them.
    dropPending();
    edtCodCategoria->clear();
    edtCodCategoria->hide();
    lblCodCategoria->hide();
}

void OlderBulletinHeader::showCodeCaption()
{
    // Every category change, including the one showRecord makes, empties the sub-code; that is why
    // showRecord refills it afterwards.
    edtCodCategoria->clear();
    m_category->showCode(CategoryChoice::olderCaption(m_category->chosen()));
}

void OlderBulletinHeader::showRecord(vetra::db::Query &q)
{
    const auto text = [&](const char *column) {
        const QVariant v = q.field(QString::fromLatin1(column)).asVariant();
        return v.isNull() ? QString() : v.toString().trimmed();
    };
    const auto index = [&](const char *column) {
        const QVariant v = q.field(QString::fromLatin1(column)).asVariant();
        return v.isNull() ? -1 : v.toInt();
    };
    // The situation first: choosing "not worked" empties the delivery date.
    txtsitboletimc->setCurrentIndex(index("sitboletim"));
    for (const CodedName &c : std::as_const(m_codedNames)) {
        // The name is cleared first, so a row without a code shows no leftover name from the
        // previous row.
        vetra::ui::showText(c.code, text(c.column));
        c.name->clear();
        if (!c.code->text().isEmpty())
            c.name->SearchByReturnField();
    }
    txtDtColeta->setDate(dayOf(q.field(QStringLiteral("dtcoleta")).asVariant()));
    txtdtentrega->setDate(dayOf(q.field(QStringLiteral("dtentrega")).asVariant()));
    vetra::ui::showText(txtSemEpi, text("nridesep"));
    m_category->select(text("catboletim"));
    // The material is shown by position in the list fillLists loaded, and the same column's text
    // is kept as m_vTipoMat.
    txtmatcoletac->setCurrentIndex(index("tipomat"));
    m_vTipoMat = text("tipomat");
    showCodeCaption();
    // The stored sub-code is shown only when the chosen category's caption made its edit visible.
    if (edtCodCategoria->isVisible())
        vetra::ui::showText(edtCodCategoria, text("RaioCensitario"));
}

// ---- Exits ------------------------------------------------------------------------------------------

void OlderBulletinHeader::txtDtColetaExit()
{
    const QDate collection = typedDay(txtDtColeta);
    // A blank or unreadable date leaves the week as it was.
    if (!collection.isValid())
        return;
    if (const auto week = vetra::registers::EpiWeek::ofDate(m_db, collection)) {
        vetra::ui::showText(txtSemEpi, week->label);
    } else {
        txtSemEpi->clear();
        info(QStringLiteral("Semana epidemiológica não cadastrado na base de dados do sistema Vetra!"));
    }
}

void OlderBulletinHeader::txtsitboletimcExit()
{
    // Only when altering a bulletin that has a number.
    if (m_mode() != QLatin1String("a") || txtBoletim->text().trimmed().isEmpty())
        return;
    const std::optional<QVariant> stored = OlderBulletin::storedSituation(m_db, keyOf(session().vNumInca));
    // No stored situation means no stored bulletin with this key, so there are no samples to ask
    // about.
    if (!stored)
        return;
    // A null stored situation is compared as -1, the index of an unset combo.
    if ((stored->isNull() ? -1 : stored->toInt()) == txtsitboletimc->currentIndex()) {
        // Back to the stored situation: the samples stay.
        m_deleteSamples = false;
        return;
    }
    // Once agreed, leaving again asks nothing more; declining leaves the flag false while the
    // combo keeps the new situation.
    if (m_deleteSamples
        || !messages().confirm(QStringLiteral("O registro de situação do boletim foi alterado, as sequências deverão ser "
                                              "excluídas, deseja continuar?"),
                               window()))
        return;
    // The samples go with the alteration, in its transaction; Cancelar keeps them.
    m_deleteSamples = true;
    info(QStringLiteral("As sequencias referentes a este boletim foram excluídas com sucesso, clique em atualizar para "
                        "efetivar a mudança da situação"));
}

void OlderBulletinHeader::txtdtentregatesteExit()
{
    // readDate keeps unreadable text (nothing) apart from a blank date, so only readable text,
    // blank included, starts the question.
    const auto typed = readDate(txtdtentrega);
    const bool changing = m_mode() == QLatin1String("a") || m_mode() == QLatin1String("e");
    if (changing && typed && !txtBoletim->text().trimmed().isEmpty()) {
        using Answer = DeliveryQuestion::Answer;
        const DeliveryQuestion asked =
            askDeliveryChange(m_db, keyOf(session().vNumInca), *typed, !m_detachProtocol, window());
        // Unchanged drops a detach pending from an earlier exit.
        if (asked.answer == Answer::Unchanged)
            m_detachProtocol = false;
        if (asked.answer == Answer::Blocked || asked.answer == Answer::Refused) {
            // The stored date is put back and the period check below is skipped.
            txtdtentrega->setDate(dayOf(asked.stored));
            return;
        }
        if (asked.answer == Answer::Detach) {
            // Detached with the alteration, in its transaction; Cancelar keeps the protocol.
            m_detachProtocol = true;
            info(DeliveryChange::detached());
        }
    }

    // The period check runs whenever the exit runs, not only when altering, and needs both dates
    // readable.
    const QDate collection = typedDay(txtDtColeta);
    const QDate delivery = typedDay(txtdtentrega);
    if (!collection.isValid() || !delivery.isValid())
        return;
    const QString refusal = deliveryPeriodRefusal(deliveryPeriod(collection, delivery), Wording::Capitalised);
    if (refusal.isEmpty())
        return;
    info(refusal);
    // Both dates are emptied and the focus goes back to the collection date so the pair is typed
    // again.
    txtDtColeta->clear();
    txtdtentrega->clear();
    vetra::ui::focusField(txtDtColeta);
}

// ---- Checks before OK ---------------------------------------------------------------------------------

bool OlderBulletinHeader::subCodeChecked()
{
    if (m_category->typedCode().isEmpty())
        return m_refuse(edtCodCategoria,
                        QStringLiteral("Digite o número do ") + txtcategoriac->currentText() + QStringLiteral("!"));
    // Checked against the first four characters of the regional and the session's inquiry number.
    if (m_category->codeRegistered(m_db, session().vRegional.left(4), session().vNumInca.trimmed().toInt()))
        return true;
    m_refuse(edtCodCategoria, QStringLiteral("Código não cadastrado!"));
    // The refused code is emptied and false returned whatever refuse gave back.
    edtCodCategoria->clear();
    return false;
}

bool OlderBulletinHeader::readyToSave()
{
    // A hidden sub-code is emptied so typedFields writes an empty subCode; a visible one must pass
    // subCodeChecked first.
    if (edtCodCategoria->isHidden())
        edtCodCategoria->clear();
    else if (!subCodeChecked())
        return false;
    return validate();
}

bool OlderBulletinHeader::validate()
{
    // The central level's bulletins have no area nor agents.
    const bool district = session().vRegional != QLatin1String("0000 - NEBU CENTRAL / CCZ");
    const auto empty = [](const QLineEdit *e) { return e->text().trimmed().isEmpty(); };
    const QDate collection = typedDay(txtDtColeta);
    // A bound that is blank or not in dd/MM/yyyy form is invalid and does not limit the date.
    const QDate start = QDate::fromString(session().vDtInicioInca.trimmed(), QStringLiteral("dd/MM/yyyy"));
    const QDate end = QDate::fromString(session().vDtFimInca.trimmed(), QStringLiteral("dd/MM/yyyy"));
    const bool outside = collection.isValid()
                         && ((start.isValid() && collection < start) || (end.isValid() && collection > end));
    // The week stored is the one of the collection date stored, whatever leaving the date found.
    if (collection.isValid()) {
        // No week for the date empties the field, which the week check below then refuses against
        // the collection date.
        const std::optional<vetra::registers::EpiWeek> week = vetra::registers::EpiWeek::ofDate(m_db, collection);
        vetra::ui::showText(txtSemEpi, week ? week->label : QString());
    }
    // Every condition is computed first, but only the first failing one in table order is
    // reported, so the order decides which field gets the message.
    const struct
    {
        bool failed;
        QWidget *field;
        const char *message;
    } checks[] = {
        {empty(txtBoletim), txtBoletim, "Número do Boletim Inválido"},
        {district && empty(txtArea), txtArea, "Número da Área de Abrangência Inválida"},
        {district && empty(txtdescarea), txtArea, "Área de Abrangência Inválida"},
        {!collection.isValid(), txtDtColeta, "Data da Coleta Inválida"},
        {outside, txtDtColeta, "Data Fora de Conformidade para o Inquérito Selecionado"},
        {district && empty(txtAgSanit1), txtAgSanit1, "Código do Agente Sanitário 1 Inválido"},
        {district && empty(txtdescagsanit1), txtAgSanit1, "Agente Sanitário 1 Inválido"},
        {district && empty(txtAgSanit2), txtAgSanit2, "Código do Agente Sanitário 2 Inválido"},
        {district && empty(txtdescagsanit2), txtAgSanit2, "Agente Sanitário 2 Inválido"},
        {empty(txtSemEpi), txtDtColeta, "Semana Epidemiológica Inválida"},
        {txtcategoriac->currentIndex() < 0, txtcategoriac, "Categoria Inválida"},
        {empty(txtSup), txtSup, "Código do Supervisor Inválido"},
        {empty(txtsupdesc), txtSup, "Supervisor Inválido"},
        {txtmatcoletac->currentIndex() < 0, txtmatcoletac, "Material da Coleta Inválido"},
        // A bulletin is either worked or not.
        {txtsitboletimc->currentIndex() < 0, txtsitboletimc, "Situação do Boletim Inválida"},
    };
    for (const auto &c : checks) {
        if (c.failed)
            return m_refuse(c.field, QString::fromUtf8(c.message));
    }
    return true;
}

OlderBulletinFields OlderBulletinHeader::typedFields() const
{
    const auto typedInt = [](const QLineEdit *e) {
        // A blank code is written as null, not as 0.
        return e->text().trimmed().isEmpty() ? QVariant() : QVariant(vetra::ui::toInt(e));
    };
    return {.nrideaab = typedInt(txtArea),
            .cdauxsan1 = typedInt(txtAgSanit1),
            .cdauxsan2 = typedInt(txtAgSanit2),
            .cdauxsan3 = typedInt(txtAgSanit3),
            // A typed date that is no day is refused with its field, never written as none.
            .dtcoleta = dateValue(txtDtColeta->date()),
            .dtentrega = dateValue(txtdtentrega->date()),
            .cdauxsandig = session().vCdauxsan2,
            .nridesep = txtSemEpi->text(),
            .catboletim = txtcategoriac->currentText().left(3).trimmed(),
            .numsuperv = typedInt(txtSup),
            .tipomat = txtmatcoletac->currentIndex(),
            .subCode = edtCodCategoria->text().trimmed(),
            .sitboletim = txtsitboletimc->currentIndex()};
}

} // namespace vetra::canine_survey

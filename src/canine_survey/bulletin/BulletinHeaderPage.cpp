/*
 * The header page of the field bulletin: it builds the header's fields, each bound to a column of
 * the bulletin row it shares with its screen, keeps the material list and the delivery date in
 * step with the chosen category's rules, checks fields as the user leaves them, and runs the
 * header's share of the checks of Gravar. The row's state drives what may be typed through
 * stateChanged, and showRow puts the category box back in step after the row moves. openLists
 * fills the lookup lists and the categories; until it runs, the combos and the category box have
 * no items. Warnings go through m_refuse, naming the field at fault; check refuses at the first
 * failing rule.
 */
#include "canine_survey/bulletin/BulletinHeaderPage.h"

#include "canine_survey/bulletin/DeliveryQuestion.h"
#include "canine_survey/bulletin_parts/CategoryChoice.h"
#include "canine_survey/bulletin_parts/HeaderValues.h"
#include "canine_survey/records/bulletin/BulletinCategories.h"
#include "canine_survey/records/bulletin/FieldBulletin.h"
#include "framework/FormBuilder.h"
#include "framework/Session.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"
#include "shell/records/StaffAccounts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

using vetra::db::Query;
using vetra::framework::session;
using vetra::ui::messages;

namespace vetra::canine_survey {

// The row is held by reference, so the Query must outlive the page; stateChanged runs once here so
// the number field and the category box already match the row's state before the row first signals
// a change.
BulletinHeaderPage::BulletinHeaderPage(Query &row, QWidget *toolBar, Refusals refusals, QWidget *parent)
    : QWidget(parent)
    , m_row(row)
    , m_refuse(std::move(refusals))
{
    setObjectName(QStringLiteral("TabSheet1"));
    buildLayout(toolBar);
    connect(&m_row, &Query::stateChanged, this, &BulletinHeaderPage::stateChanged);
    stateChanged();
}

BulletinHeaderPage::~BulletinHeaderPage() = default;

// Every widget is created and bound first, then laid out by FormBuilder; m_category is built only
// after the rows exist, because it needs the label FormBuilder made for the code field.
void BulletinHeaderPage::buildLayout(QWidget *toolBar)
{
    using Kind = vetra::ui::DbEdit::Kind;
    // Fields are integers unless told otherwise; a date also gets a mask of two, two and four
    // digits with '_' in the blanks.
    auto edit = [this](const char *name, const char *field, Kind kind = Kind::Integer) {
        auto *e = new vetra::ui::DbEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setKind(kind);
        if (kind == Kind::Date)
            e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->bind(m_row, QString::fromLatin1(field));
        return e;
    };
    // The combo comes from m_lists, which makes it and binds it to the row for the given list.
    auto combo = [this](HeaderLists::List list, const char *name, const QString &accessible) {
        vetra::ui::DbLookupCombo *c = m_lists.combo(list, this, QString::fromLatin1(name), m_row);
        c->setAccessibleName(accessible);
        return c;
    };

    dbeBoletim = edit("dbeBoletim", "numboletim");
    dbeCodArea = edit("dbeCodArea", "nrideaab");
    dblDesc_area = combo(HeaderLists::Area, "dblDesc_area", QStringLiteral("Nome da área"));
    cbbCategoria = new QComboBox(this);
    cbbCategoria->setObjectName(QStringLiteral("cbbCategoria"));
    // Any change of the category box's index, whether made by the user or by select, reapplies the
    // field rules.
    connect(cbbCategoria, &QComboBox::currentIndexChanged, this, &BulletinHeaderPage::applyCategoryRules);
    dbeCodCategoria = edit("dbeCodCategoria", "RaioCensitario");
    dblMeterialColetado = combo(HeaderLists::Material, "dblMeterialColetado", {});
    dbeDataColeta = edit("dbeDataColeta", "dtcoleta", Kind::Date);
    dbeDataEntrega = edit("dbeDataEntrega", "dtentrega", Kind::Date);
    // Each exit decides itself where the focus goes.
    vetra::ui::FieldHooks &hooks = vetra::ui::FieldHooks::of(this);
    hooks.onLeave(dbeBoletim, [this] { dbeBoletimExit(); return true; });
    hooks.onLeave(dbeDataColeta, [this] { dbeDataColetaExit(); return true; });
    hooks.onLeave(dbeDataEntrega, [this] { dbeDataEntregaExit(); return true; });
    // Only a typed code is checked here; an empty one is left to Gravar, where a category that
    // shows a code requires it.
    hooks.onLeave(dbeCodCategoria, [this] {
        if (!m_category->typedCode().isEmpty() && !codeRegistered())
            m_refuse.warning(dbeCodCategoria, BulletinCategories::codeWrong());
        return true;
    });
    // The week is never typed: it is read-only, takes no focus and is greyed, and only the
    // collection date's exit and weekWorkedOut write it.
    dbeSemanaEpidemiologica = edit("dbeSemanaEpidemiologica", "nridesep", Kind::Text);
    dbeSemanaEpidemiologica->link().setReadOnly(true);
    dbeSemanaEpidemiologica->setFocusPolicy(Qt::NoFocus);
    QPalette pal = dbeSemanaEpidemiologica->palette();
    pal.setColor(QPalette::Base, QColor(Qt::lightGray));
    dbeSemanaEpidemiologica->setPalette(pal);
    dbeCodACE1 = edit("dbeCodACE1", "cdauxsan1");
    // The name lists have no label of their own: each is named after the row it stands on.
    dblNome_ACE1 = combo(HeaderLists::Agent1, "dblNome_ACE1", QStringLiteral("Nome do agente 1"));
    dbeCodACE2 = edit("dbeCodACE2", "cdauxsan2");
    dblNome_ACE2 = combo(HeaderLists::Agent2, "dblNome_ACE2", QStringLiteral("Nome do agente 2"));
    dbeCodACE3 = edit("dbeCodACE3", "cdauxsan3");
    dblNome_ACE3 = combo(HeaderLists::Agent3, "dblNome_ACE3", QStringLiteral("Nome do agente 3"));
    // Clears only the third agent's code column; agents 1 and 2 are required at Gravar for
    // district users, so they have no such button.
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setAccessibleName(QStringLiteral("Limpar agente 3"));
    SpeedButton2->setText(QStringLiteral("X"));
    SpeedButton2->setToolTip(QStringLiteral("Limpa os campo de código e nome do ACE 3."));
    SpeedButton2->setFocusPolicy(Qt::NoFocus);
    connect(SpeedButton2, &QToolButton::clicked, this, &BulletinHeaderPage::SpeedButton2Click);
    dbeCod_Encarregado = edit("dbeCod_Encarregado", "numsuperv");
    dblNome_encarregado = combo(HeaderLists::Leader, "dblNome_encarregado", QStringLiteral("Nome do encarregado/ACE II"));
    cbbSitBoletim = new QComboBox(this);
    cbbSitBoletim->setObjectName(QStringLiteral("cbbSitBoletim"));
    cbbSitBoletim->addItems(situationItems());
    bmpGravarBoletimDiario = new QPushButton(QStringLiteral("&Gravar"), this);
    bmpGravarBoletimDiario->setObjectName(QStringLiteral("bmpGravarBoletimDiario"));
    // Off so that pressing Enter in a field does not press Gravar as a default button.
    bmpGravarBoletimDiario->setAutoDefault(false);
    connect(bmpGravarBoletimDiario, &QPushButton::clicked, this, &BulletinHeaderPage::saveRequested);

    // The screen's tool bar, then the fields.
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->addWidget(toolBar);
    auto *grid = new QGridLayout;
    pageLayout->addLayout(grid);
    vetra::framework::FormBuilder rows(grid, this);
    rows.row({{QStringLiteral("Boletim:"), dbeBoletim}});
    rows.row({{QStringLiteral("Área abrang.:"), dbeCodArea}, {dblDesc_area, 2}});
    rows.row({{QStringLiteral("Categoria:"), cbbCategoria, 2},
              {QStringLiteral("Código:"), dbeCodCategoria, 1, QStringLiteral("lblCodCategoria")}});
    rows.row({{QStringLiteral("1º Mat. biológico:"), dblMeterialColetado, 2}});
    rows.row({{QStringLiteral("Data coleta:"), dbeDataColeta, 1, QStringLiteral("lblDataColeta")}});
    rows.row({{QStringLiteral("Previsão de Entrega:"), dbeDataEntrega}});
    rows.row({{QStringLiteral("Sem. Epid.:"), dbeSemanaEpidemiologica}});
    rows.row({{QStringLiteral("Agente 1:"), dbeCodACE1}, {dblNome_ACE1, 2}});
    rows.row({{QStringLiteral("Agente 2:"), dbeCodACE2}, {dblNome_ACE2, 2}});
    rows.row({{QStringLiteral("Agente 3:"), dbeCodACE3}, dblNome_ACE3, SpeedButton2});
    rows.row({{QStringLiteral("Encarreg./ACE II:"), dbeCod_Encarregado}, {dblNome_encarregado, 2}});
    rows.row({{QStringLiteral("Situação do boletim:"), cbbSitBoletim, 2}});
    lblCodCategoria = rows.labelOf(dbeCodCategoria);
    lblDataColeta = rows.labelOf(dbeDataColeta);
    m_category = std::make_unique<CategoryChoice>(cbbCategoria, lblCodCategoria, dbeCodCategoria);
    // The situation box stays in the grid with its items but is hidden along with its label.
    rows.labelOf(cbbSitBoletim)->hide();
    cbbSitBoletim->hide();
    grid->setColumnStretch(2, 1);
    pageLayout->addStretch(1);
    pageLayout->addWidget(bmpGravarBoletimDiario, 0, Qt::AlignRight);

    // Tab order as the fields stand; the delivery date is the ninth stop.
    vetra::framework::FormBuilder::tabOrder({dbeBoletim, dbeCodArea, dblDesc_area, cbbCategoria, dbeCodCategoria,
                                             dblMeterialColetado, dbeDataColeta, dbeDataEntrega, dbeCodACE1, dblNome_ACE1,
                                             dbeCodACE2, dblNome_ACE2, dbeCodACE3, dblNome_ACE3, dbeCod_Encarregado,
                                             dblNome_encarregado});
}

// Lists are opened for the user's district (central when it is 0), then the categories of the
// session's inquiry and district are loaded. A server failure goes on up; any other failure, like
// a load that answers nothing, leaves the box empty after an information message. The material
// list starts unrestricted.
void BulletinHeaderPage::openLists()
{
    m_lists.open(userDistrict(), isCentral());
    std::optional<QStringList> items;
    try {
        items = BulletinCategories::load(m_row.database(), inquiry(), session().vNridedis.trimmed());
    } catch (const std::exception &) {
        vetra::db::rethrowDatabaseError();
    }
    if (!items)
        messages().info(BulletinCategories::loadFailed(), window());
    m_category->setItems(items.value_or(QStringList()));
    m_lists.showMaterials(false, userDistrict());
}

bool BulletinHeaderPage::isCentral()
{
    // The session's district is padded text: " 0 " is central, "1000" is not.
    return session().vNridedis.trimmed() == QLatin1String("0");
}

int BulletinHeaderPage::userDistrict()
{
    // A district that is not a number converts to 0, the same as the central one.
    return session().vNridedis.trimmed().toInt();
}

int BulletinHeaderPage::inquiry()
{
    return session().vNumInca.trimmed().toInt();
}

// The key stored in the row, not what is typed: with no current row or a new bulletin (Insert) it
// is the session's inquiry and district with number 0. Editing bulletin 17 answers 17 from the
// stored columns.
BulletinKey BulletinHeaderPage::storedKey() const
{
    Query &q = m_row;
    BulletinKey key{inquiry(), userDistrict(), 0};
    if (!q.isOpen() || q.row() < 0 || q.state() == Query::State::Insert)
        return key;
    key.numinca = q.value(q.row(), q.fieldIndex(QStringLiteral("numinca"))).toInt();
    key.numdistrito = q.value(q.row(), q.fieldIndex(QStringLiteral("numdistrito"))).toInt();
    key.numboletim = q.value(q.row(), q.fieldIndex(QStringLiteral("numboletim"))).toInt();
    return key;
}

// With no current row and no edit, only the key is filled. The leader's name is the leader combo's
// text, taken only when a leader code is present.
BulletinHeader BulletinHeaderPage::header() const
{
    BulletinHeader h;
    h.key = storedKey();
    Query &q = m_row;
    if (!q.isOpen() || (q.row() < 0 && !q.isEditing()))
        return h;
    const auto value = [&](const char *name) { return q.field(QString::fromLatin1(name)).asVariant(); };
    h.leader = value("numsuperv");
    h.leaderName = h.leader.isNull() ? QString() : dblNome_encarregado->currentText();
    h.collection = dayOf(value("dtcoleta"));
    h.category = m_category->chosen();
    h.material = value("tipomat");
    h.area = value("nrideaab");
    return h;
}

// ---- Categories -------------------------------------------------------------------------------------

QString BulletinHeaderPage::category() const
{
    return m_category->chosen();
}

// The rules are applied here too, since a selection that leaves the box's index as it was raises
// no index change.
void BulletinHeaderPage::selectCategory(const QString &code)
{
    m_category->select(code);
    applyCategoryRules();
}

void BulletinHeaderPage::clearCategory()
{
    m_category->select(QString());
}

// Worked case: a category whose rules set onlyNoMaterial narrows the material list, takes the
// material combo out of the tab focus and, while editing, writes noMaterial to tipomat; one with
// deliveryDateTyped false disables the delivery date and, while editing, stores today as the
// delivery.
void BulletinHeaderPage::applyCategoryRules()
{
    const QString category = m_category->chosen();
    const CategoryFieldRules rules = BulletinCategories::rules(category);
    m_lists.showMaterials(rules.onlyNoMaterial, userDistrict());
    dblMeterialColetado->setFocusPolicy(rules.onlyNoMaterial ? Qt::NoFocus : Qt::StrongFocus);
    if (rules.onlyNoMaterial && m_row.isEditing())
        m_row.field(QStringLiteral("tipomat")).setValue(BulletinCategories::noMaterial);

    lblDataColeta->setText(rules.dateLabel);
    dbeDataEntrega->link().setReadOnly(!rules.deliveryDateTyped);
    dbeDataEntrega->setEnabled(rules.deliveryDateTyped);
    // A collar exchange is delivered the day it is typed.
    if (!rules.deliveryDateTyped && m_row.isEditing())
        m_row.field(QStringLiteral("dtentrega")).setValue(QDate::currentDate());

    m_category->showCode(CategoryChoice::fieldCaption(category));
}

// The category is read from the row's catboletim column, trimmed; with no row the box is cleared.
void BulletinHeaderPage::showRow()
{
    const bool onRow = m_row.isOpen() && (m_row.row() >= 0 || m_row.isEditing());
    m_category->select(onRow ? m_row.field(QStringLiteral("catboletim")).asString().trimmed() : QString());
    try {
        applyCategoryRules();
    } catch (const std::exception &) {
        // The field rules are a convenience; the bulletin is shown all the same, unless the server
        // is what failed.
        vetra::db::rethrowDatabaseError();
    }
}

// Only Insert and Edit let the category change; in every other state the box is disabled.
void BulletinHeaderPage::stateChanged()
{
    const Query::State state = m_row.state();
    // The number is the key: typed once, for a new bulletin.
    dbeBoletim->link().setReadOnly(state != Query::State::Insert);
    cbbCategoria->setEnabled(state == Query::State::Insert || state == Query::State::Edit);
}

void BulletinHeaderPage::SpeedButton2Click()
{
    // Outside insert or edit the field cannot be written, so the user is told instead.
    if (!m_row.isEditing()) {
        messages().info(QStringLiteral("Para limpar o campo do terceiro ACE o registro deve estar no modo de inserção ou "
                                       "alteração."),
                        window());
        return;
    }
    m_row.field(QStringLiteral("cdauxsan3")).setNull();
}

// ---- Exits ------------------------------------------------------------------------------------------

void BulletinHeaderPage::dbeBoletimExit()
{
    // Only a new bulletin's number is checked; an existing one's is read-only.
    if (m_row.state() != Query::State::Insert)
        return;
    bool isNumber = false;
    // "12a" or an empty field is no number and is not checked here.
    const int number = dbeBoletim->text().trimmed().toInt(&isNumber);
    if (!isNumber) // empty, or a conversion message at Gravar
        return;
    // A number is taken within the session's inquiry and district, so the same number may exist in
    // another district.
    if (FieldBulletin::numberTaken(m_row.database(), {inquiry(), userDistrict(), number}))
        refuseTakenNumber();
}

void BulletinHeaderPage::refuseTakenNumber()
{
    m_refuse.warning(dbeBoletim, QStringLiteral("Boletim já cadastrado!"));
}

// A read-only date always passes; otherwise the answer is what the warning answers when the typed
// text does not convert.
bool BulletinHeaderPage::typedDateValid(vetra::ui::DbEdit *edit)
{
    if (edit->link().isReadOnly())
        return true;
    try {
        edit->typedValue();
        return true;
    } catch (const vetra::ui::ConversionError &) {
        return m_refuse.warning(edit, QStringLiteral("Data invalida!"));
    }
}

void BulletinHeaderPage::dbeDataColetaExit()
{
    if (!typedDateValid(dbeDataColeta) || !m_row.isEditing())
        return;
    try {
        const QDate collection = dayOf(m_row.field(QStringLiteral("dtcoleta")).asVariant());
        // The week is written before the validity test, so an emptied date also replaces the week
        // with weekOf's answer for an invalid date.
        m_row.field(QStringLiteral("nridesep")).setValue(FieldBulletin::weekOf(m_row.database(), collection));
        if (!collection.isValid())
            return;
        // A date outside the inquiry's cycle is only pointed out with plain; the date stays as
        // typed.
        if (!FieldBulletin::inInquiryCycle(m_row.database(), inquiry(), collection))
            m_refuse.plain(dbeDataColeta, QStringLiteral("Data fora do ciclo do inquérito canino!"));
    } catch (const std::exception &) {
        // The rules of the dates never stop the typing; a server that did not answer them does,
        // and the focus comes back to the date. Gravar works the week out again.
        vetra::db::rethrowDatabaseError();
    }
}

// Only an existing bulletin under edit asks about the delivery change, using its stored number.
// Blocked or Refused puts the stored date back; Blocked or Detach skips the period check. Once a
// Detach is answered, m_detachProtocol stays set for the rest of the edit.
void BulletinHeaderPage::dbeDataEntregaExit()
{
    if (!typedDateValid(dbeDataEntrega))
        return;
    try {
        if (m_row.isEditing() && m_row.state() == Query::State::Edit) {
            using Answer = DeliveryQuestion::Answer;
            const DeliveryQuestion asked =
                askDeliveryChange(m_row.database(), {inquiry(), userDistrict(), storedKey().numboletim},
                                  dayOf(m_row.field(QStringLiteral("dtentrega")).asVariant()), true, window());
            // Detached with the save of the new date; Cancelar leaves the protocol.
            m_detachProtocol = m_detachProtocol || asked.answer == Answer::Detach;
            if (asked.answer == Answer::Blocked || asked.answer == Answer::Refused)
                m_row.field(QStringLiteral("dtentrega")).setValue(asked.stored);
            if (asked.answer == Answer::Blocked || asked.answer == Answer::Detach)
                return;
        }
        checkDeliveryPeriod();
    } catch (const std::exception &) {
        vetra::db::rethrowDatabaseError();
    }
}

// The refusal text is empty when the period between collection and delivery is accepted. When it
// is refused during an edit, both dates and the week are cleared and the focus goes to the
// collection date, so the user types the period again from its start.
void BulletinHeaderPage::checkDeliveryPeriod()
{
    if (!m_row.isOpen() || (m_row.row() < 0 && !m_row.isEditing()))
        return;
    const QString refusal =
        deliveryPeriodRefusal(deliveryPeriod(dayOf(m_row.field(QStringLiteral("dtcoleta")).asVariant()),
                                             dayOf(m_row.field(QStringLiteral("dtentrega")).asVariant())),
                              Wording::Sentence);
    if (refusal.isEmpty())
        return;
    messages().info(refusal, window());
    if (!m_row.isEditing())
        return;
    for (const char *column : {"dtentrega", "dtcoleta", "nridesep"})
        m_row.field(QString::fromLatin1(column)).setNull();
    vetra::ui::focusField(dbeDataColeta);
}

bool BulletinHeaderPage::codeRegistered()
{
    // The code is checked against the session's district, as text, and inquiry.
    return m_category->codeRegistered(m_row.database(), session().vNridedis.trimmed(), inquiry());
}

// ---- Checks of Gravar -------------------------------------------------------------------------------

bool BulletinHeaderPage::check()
{
    // A field is empty as blank judges its value; a name list fails with no selection or only
    // blank text.
    const auto empty = [&](const char *column) { return blank(m_row.field(QString::fromLatin1(column)).asVariant()); };
    const auto noName = [](QComboBox *names) { return names->currentIndex() < 0 || names->currentText().trimmed().isEmpty(); };
    // Central users may leave the area and both agents out.
    const bool district = !isCentral();
    // The checks are listed in the order they refuse: the first failing one warns on its field and
    // check stops. The delivery date is required only while the category rules leave it enabled.
    const struct
    {
        bool failed;
        QWidget *field;
        const char *message;
    } checks[] = {
        {empty("numboletim"), dbeBoletim, "Falta preencher o número do boletim."},
        {district && noName(dblDesc_area), dbeCodArea, "Falta preencher a área de abrangência."},
        {empty("dtcoleta"), dbeDataColeta, "Falta informar a data da coleta."},
        {dbeDataEntrega->isEnabled() && empty("dtentrega"), dbeDataEntrega,
         "Falta informar a data de entrega da amostra no laboratório."},
        {district && noName(dblNome_ACE1), dbeCodACE1, "Falta informar o agente sanitário 1."},
        {district && noName(dblNome_ACE2), dbeCodACE2, "Falta informar o agente sanitário 2."},
    };
    for (const auto &c : checks) {
        if (c.failed)
            return m_refuse.warning(c.field, QString::fromUtf8(c.message));
    }
    // The week is worked out again only after the dates have passed their checks.
    if (!weekWorkedOut())
        return false;
    const QString category = m_category->chosen();
    if (category.isEmpty())
        return m_refuse.warning(cbbCategoria, BulletinCategories::categoryMissing());
    // A category that shows a code requires a typed, registered code; any other requires a leader
    // name and a material, the material only when the material list has items.
    if (BulletinCategories::rules(category).showsCode) {
        if (m_category->typedCode().isEmpty())
            return m_refuse.warning(dbeCodCategoria, BulletinCategories::codeMissing());
        if (!codeRegistered())
            return m_refuse.warning(dbeCodCategoria, BulletinCategories::codeWrong());
    } else {
        if (noName(dblNome_encarregado))
            return m_refuse.warning(dbeCod_Encarregado, QStringLiteral("Falta informar o encarregado."));
        if (noName(dblMeterialColetado) && !m_lists.list(HeaderLists::Material).isEmpty())
            return m_refuse.warning(dblMeterialColetado, QStringLiteral("Falta selecionar o material biológico."));
    }
    return leaderChecked();
}

// The week is stored as the collection date being stored gives it, whatever leaving the date
// found then (or failed to find).
bool BulletinHeaderPage::weekWorkedOut()
{
    const QDate collection = dayOf(m_row.field(QStringLiteral("dtcoleta")).asVariant());
    const QVariant week = FieldBulletin::weekOf(m_row.database(), collection);
    // A blank week is laid on the collection date, and the stored week is left as it was.
    if (blank(week))
        return m_refuse.warning(dbeDataColeta, QStringLiteral("Semana Epidemiológica Inválida"));
    m_row.field(QStringLiteral("nridesep")).setValue(week);
    return true;
}

// The leader may be left out, when the user says so, but one typed must be an active member.
bool BulletinHeaderPage::leaderChecked()
{
    // A blank leader is accepted or refused by the user's answer to the question; a typed one must
    // be found in the district's staff.
    const QVariant leader = m_row.field(QStringLiteral("numsuperv")).asVariant();
    if (blank(leader)) {
        return messages().confirm(
            QStringLiteral("O campo \"Encarreg./ACE II:\" não foi preenchido.\rDeseja continuar assim mesmo?"), window());
    }
    const std::optional<vetra::shell::StaffAccounts::Member> member =
        vetra::shell::StaffAccounts::member(m_row.database(), userDistrict(), leader);
    const QString name = member ? member->name : QString();
    // A member whose controle is "E" is refused with the inactive message.
    if (member && member->controle == QLatin1String("E")) {
        return m_refuse.marked(dbeCod_Encarregado, QStringLiteral("O \"Encarreg./ACE II:\"(") + name
                                                       + QStringLiteral(") está cadastrado como inativo.\r")
                                                       + QStringLiteral("A operação não pode ser concluída."));
    }
    // No member found, or one with an empty name, is refused as not found.
    if (name.isEmpty()) {
        return m_refuse.marked(dbeCod_Encarregado,
                               QStringLiteral("O registro do \"Encarreg./ACE II:\" não foi encontrado. \rA operação não "
                                              "pode ser concluída."));
    }
    return true;
}

} // namespace vetra::canine_survey

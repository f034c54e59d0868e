/*
 * Builds and drives a bulletin's house fields over a houses query. makeHouseFields creates the
 * bound edits and the unbound code lists as a HouseFieldsStyle asks, gives them the in-use look,
 * and hooks Enter, key and leave handlers that look up streets, blocks, loads and survey samples.
 * The lookups write the row through setHouseColumn, which does nothing unless the houses query is
 * being edited, so a row that is only browsed is not changed. The situation list decides which of
 * load, product, part and reason are in use, and the checks read that back from the Base palette
 * colour. makeHouseFields sets the screen, query and style the other instance members read, so it
 * runs first.
 */
#include "spraying/bulletin_parts/SprayedHouseFields.h"

#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "platform/db/AsRead.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/QuietList.h"
#include "platform/ui/Screen.h"
#include "registers/records/streets/StreetChoice.h"
#include "registers/records/streets/StreetHandBack.h"
#include "registers/records/streets/StreetLists.h"
#include "registers/records/streets/StreetViewSearch.h"
#include "registers/records/territory/BlockNumber.h"
#include "registers/street_prompts/StreetOffer.h"
#include "spraying/records/bulletins/SprayingEntry.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace vetra::spraying {

namespace c = houseColumn;
using vetra::ui::DbEdit;

// hasInUseLook compares a field's Base colour with this exact colour, so the look set by applyLook
// doubles as the in-use flag the checks rely on.
const QColor SprayedHouseFields::inUseColour(255, 255, 255);
const QColor SprayedHouseFields::idleColour(227, 227, 227);
const QString SprayedHouseFields::maxLoadMessage = QStringLiteral(
    "A quantidade máxima utilizada na borrifação de um imóvel não pode ultrapassar a (10)dez carga de inseticida.");

const QString SprayedHouseFields::minimumLoadMessage = QStringLiteral(
    "A quantidade de carga de inseticida mínima utilizada na borrifação não pode ser menor ou igual a (0) zero.");

bool SprayedHouseFields::hasInUseLook(const QWidget *field)
{
    return field->palette().color(QPalette::Base) == inUseColour;
}

// Fields the style leaves out (sector, sample and inquiry) stay null, and later code tests them
// before use.
void SprayedHouseFields::makeHouseFields(QWidget *screen, vetra::db::Query &houses, const HouseFieldsStyle &style)
{
    m_screen = screen;
    m_houses = &houses;
    m_style = style;
    const auto named = [screen](auto *field, const QString &name) {
        field->setObjectName(name);
        return field;
    };
    const auto edit = [&](const char *name, const QString &column, DbEdit::Kind kind, bool upper = false,
                          int maxLength = 0) {
        auto *e = named(new DbEdit(screen), QString::fromLatin1(name));
        // Decimal fields take two decimals; -1 is passed for every other kind.
        e->setKind(kind, kind == DbEdit::Kind::Decimal ? 2 : -1);
        e->setUpperCase(upper);
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        e->bind(houses, column);
        return e;
    };
    // The code lists are plain combos, not bound: showHouseLists fills them from the row and
    // typedHouse reads them back.
    const auto list = [&](const char *name, const QStringList &items) {
        auto *box = named(new QComboBox(screen), QString::fromLatin1(name));
        box->addItems(items);
        box->setCurrentIndex(-1);
        return box;
    };
    // The style's upper-case choice applies to the street name and the remarks; block, owner,
    // street type, complement and sample are always upper case.
    const bool upper = style.upperNameAndRemarks;
    dbeSeguencia = edit("dbeSeguencia", c::seqbole, DbEdit::Kind::Text);
    dbeSeguencia->link().setReadOnly(true);
    dbeSeguencia->setFocusPolicy(Qt::NoFocus);
    if (style.sector) {
        dbeSetorCTM = edit("dbeSetorCTM", c::sector, DbEdit::Kind::Integer);
        // Only digits: characters above "9" are refused.
        dbeSetorCTM->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[ -9]*")), dbeSetorCTM));
    }
    dbeQuarteirao = edit("dbeQuarteirao", c::block, DbEdit::Kind::Text, true, style.blockLength);
    dbeProprietario = edit("dbeProprietario", c::owner, DbEdit::Kind::Text, true);
    dbeCodLograd = edit("dbeCodLograd", c::streetCode, DbEdit::Kind::Integer);
    dbeSelLograd = edit("dbeSelLograd", c::streetSequence, DbEdit::Kind::Integer);
    dbeSelLograd->link().setReadOnly(true);
    dbeSelLograd->setFocusPolicy(Qt::NoFocus);
    dbeTipoLograd = edit("dbeTipoLograd", c::streetType, DbEdit::Kind::Text, true);
    dbeDescLograd = edit("dbeDescLograd", c::streetName, DbEdit::Kind::Text, upper);
    dbeNumLograd = edit("dbeNumLograd", c::number, DbEdit::Kind::Integer);
    dbeComplemento = edit("dbeComplemento", c::complement, DbEdit::Kind::Text, true);
    cbbSituacao = list("cbbSituacao", listTexts(houseSituations()));
    // E.g. reasonBlanks 2 adds two empty items after the listed reasons.
    QStringList reasons = listTexts(notSprayedReasons());
    for (int i = 0; i < style.reasonBlanks; ++i)
        reasons << QString();
    cbbMotivo = list("cbbMotivo", reasons);
    // One empty item is added after the sprayed parts.
    cbbUnidadeBorrifada =
        list("cbbUnidadeBorrifada", listTexts(style.shortParts ? sprayedPartsShort() : sprayedParts()) << QString());
    dbeCarga = edit("dbeCarga", c::load, DbEdit::Kind::Decimal, false, style.loadLength);
    dbcProdUtil = named(new vetra::ui::DbComboBox(screen), QStringLiteral("dbcProdUtil"));
    dbcProdUtil->addItems(insecticideProducts());
    dbcProdUtil->bind(houses, c::product);
    // Sample and inquiry exist only when the style gives an inquiry list; the combo shows descinca
    // and stores numinca.
    if (style.inquiries) {
        dbeCodAmostraInq = edit("dbeCodAmostraInq", c::sample, DbEdit::Kind::Text, true);
        dblDescInq = named(new vetra::ui::DbLookupCombo(screen), QStringLiteral("dblDescInq"));
        dblDescInq->setLookup(*style.inquiries, QStringLiteral("numinca"), QStringLiteral("descinca"));
        dblDescInq->bind(houses, c::inquiry);
    }
    dbeObs = edit("dbeObs", c::remarks, DbEdit::Kind::Text, upper);
    m_streetButton = named(new QPushButton(QStringLiteral("..."), screen), style.streetButton);
    m_streetButton->setAutoDefault(false);
    m_streetButton->setDefault(false);
    m_streetButton->setAccessibleName(style.streetButtonText);
    m_streetButton->setFocusPolicy(Qt::NoFocus);

    // Null entries, such as a sector the style leaves out, are skipped.
    for (QWidget *w : QList<QWidget *>{dbeSetorCTM, dbeQuarteirao, dbeProprietario, dbeCodLograd, dbeTipoLograd,
                                       dbeDescLograd, dbeNumLograd, dbeComplemento, cbbSituacao, cbbMotivo,
                                       cbbUnidadeBorrifada, dbeCarga, dbcProdUtil, dbeObs}) {
        if (w)
            setLook(w, true);
    }
    // The sequence is greyed by hand rather than by setLook, so it stays enabled and only
    // read-only.
    QPalette grey = dbeSeguencia->palette();
    grey.setColor(QPalette::Base, idleColour);
    dbeSeguencia->setPalette(grey);

    // Enter in the street code looks the street up; a changed street name (or code, where the
    // style says so) no longer names the street found before: typing, no single key.
    vetra::ui::FieldHooks &hooks = vetra::ui::FieldHooks::of(screen);
    hooks.onEnter(dbeCodLograd, [this] { streetCodeEnter(); });
    if (style.codeForgetsStreet)
        hooks.onKeyPress(dbeCodLograd, forgetsStreet({c::streetSequence, c::streetType, c::streetName}));
    // Typing in the name nulls the code, sequence and type, but keeps the name being typed.
    hooks.onKeyPress(dbeDescLograd, forgetsStreet({c::streetSequence, c::streetType, c::streetCode}));
    // The street name takes Enter itself; each exit decides itself where the focus goes.
    hooks.onEnter(dbeDescLograd, [this] { streetNameEnter(); });
    hooks.onLeave(dbeQuarteirao, [this] { blockLeft(); return true; });
    hooks.onLeave(dbeCarga, [this] { loadLeft(); return true; });
    if (style.inquiries) {
        hooks.onLeave(dbeCodAmostraInq, [this] { sampleLeft(); return true; });
        hooks.onLeave(dblDescInq, [this] { sampleLeft(); return true; });
    }
    // Both connections use the screen as context, so they end with it.
    QObject::connect(m_streetButton, &QPushButton::clicked, screen, [this] { streetButtonClick(); });
    QObject::connect(cbbSituacao, &QComboBox::currentIndexChanged, screen, [this] { followSituation(); });
}

bool SprayedHouseFields::houseEditing() const
{
    return m_houses->isEditing();
}

// Every automatic write goes through here and is dropped unless the houses query is inserting or
// changing a row.
void SprayedHouseFields::setHouseColumn(const QString &column, const QVariant &value)
{
    if (houseEditing())
        m_houses->field(column).setValue(value);
}

// Missing values come out of values.value(i) as null, so passing {} nulls every listed column.
void SprayedHouseFields::setHouseColumns(const QStringList &columns, const QVariantList &values)
{
    for (int i = 0; i < columns.size(); ++i)
        setHouseColumn(columns.at(i), values.value(i));
}

QVariantList SprayedHouseFields::houseValues(const QStringList &columns) const
{
    QVariantList values;
    for (const QString &column : columns)
        values << m_houses->field(column).asVariant();
    return values;
}

void SprayedHouseFields::setLook(QWidget *field, bool inUse)
{
    applyLook(field, inUse, m_style.idleDisabled);
}

// Base and Button both take the colour, and the focus policy follows. With disable, or on a widget
// that is neither a DbEdit nor a DbComboBox, the field is enabled or disabled; a bound field only
// switches to read-only.
void SprayedHouseFields::applyLook(QWidget *field, bool inUse, bool disable)
{
    QPalette palette = field->palette();
    const QColor colour = inUse ? inUseColour : idleColour;
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    field->setPalette(palette);
    field->setFocusPolicy(inUse ? Qt::StrongFocus : Qt::NoFocus);
    auto *edit = qobject_cast<DbEdit *>(field);
    auto *combo = qobject_cast<vetra::ui::DbComboBox *>(field);
    // A bound field that is only idle keeps showing its value, read-only.
    if (disable || (!edit && !combo))
        field->setEnabled(inUse);
    else if (edit)
        edit->link().setReadOnly(!inUse);
    else
        combo->link().setReadOnly(!inUse);
}

// Kept for the lookups: blockLeft and sampleLeft use the district, and placeBlockInArea uses both
// the district and the area.
void SprayedHouseFields::setBulletinPlace(int district, const QVariant &area)
{
    m_district = district;
    m_area = area;
}

// Text columns are read from the row, and the situation, part and reason come from the lists'
// leading digit. Load, product and part are taken only for the worked situation, the load only
// while its edit is enabled; any other situation takes the reason instead.
SprayedHouse SprayedHouseFields::typedHouse() const
{
    const auto f = [this](const QString &column) { return m_houses->field(column); };
    SprayedHouse house;
    house.numquat = f(c::block).asString();
    house.nrsetctm = f(c::sector).asVariant();
    house.nomprop = f(c::owner).asString();
    house.codlogr = f(c::streetCode).asVariant();
    house.seqlogr = f(c::streetSequence).asVariant();
    house.tiplogr = f(c::streetType).asString();
    house.deslogr = f(c::streetName).asString();
    house.numende = f(c::number).asVariant();
    house.numapto = f(c::complement).asString();
    house.obsborr = f(c::remarks).asString();
    house.situation = listCode(cbbSituacao).toInt();
    if (house.situation == int(HouseSituation::Worked)) {
        house.quacarg = dbeCarga->isEnabled() ? f(c::load).asVariant() : QVariant();
        house.proutil = dbcProdUtil->currentText();
        house.uniborr = listCode(cbbUnidadeBorrifada);
    } else {
        house.motirec = listCode(cbbMotivo);
    }
    return house;
}

// False on a new row that is not yet inserted, as well as on a closed or empty query.
bool SprayedHouseFields::onStoredHouse() const
{
    return m_houses->isOpen() && !m_houses->isEmpty() && m_houses->state() != vetra::db::Query::State::Insert;
}

// Any pending edit is cancelled before appending at the end. The unbound lists are then cleared
// quietly, since the new row cannot clear them.
void SprayedHouseFields::appendHouse()
{
    m_houses->cancel();
    m_houses->last();
    m_houses->append();
    clearHouseLists();
}

// The leading character decides: "0" is worked, "1" is not, and anything else, such as no choice,
// returns with the looks unchanged. Going to not worked clears the bound product only while
// editing; the unbound part list is always cleared. The columns of the other branch are then
// nulled, which only happens while editing.
void SprayedHouseFields::followSituation()
{
    const QString first = cbbSituacao->currentText().left(1);
    const bool worked = first == QLatin1String("0");
    if (!worked && first != QLatin1String("1"))
        return;
    if (worked) {
        cbbMotivo->setCurrentIndex(-1);
    } else {
        if (houseEditing())
            dbcProdUtil->setCurrentIndex(-1);
        cbbUnidadeBorrifada->setCurrentIndex(-1);
    }
    for (QWidget *w : QList<QWidget *>{dbeCarga, dbcProdUtil, cbbUnidadeBorrifada})
        setLook(w, worked);
    setLook(cbbMotivo, !worked);
    for (const QString &column : worked ? QStringList{c::reason} : QStringList{c::load, c::product, c::part})
        setHouseColumn(column, QVariant());
}

// E.g. code 2 selects index 2 if that item exists and is not empty. An empty code means index 0
// with emptyCodeIsFirst, otherwise -1. A bad or out-of-range code gives -1, except with
// emptyCodeIsFirst, where the list keeps its choice.
void SprayedHouseFields::selectCode(QComboBox *list, const QVariant &code) const
{
    const QString text = vetra::db::FieldValue::toText(code).trimmed();
    bool ok = true;
    const int n = text.isEmpty() ? (m_style.emptyCodeIsFirst ? 0 : -1) : text.toInt(&ok);
    if (ok && n >= 0 && n < list->count() && !list->itemText(n).isEmpty())
        list->setCurrentIndex(n);
    else if (!m_style.emptyCodeIsFirst)
        list->setCurrentIndex(-1);
}

// Only the situation list is quieted, so followSituation runs once, after all three lists are set.
void SprayedHouseFields::showHouseLists()
{
    {
        const vetra::ui::QuietList quiet(cbbSituacao);
        selectCode(cbbSituacao, m_houses->field(c::situation).asVariant());
        selectCode(cbbUnidadeBorrifada, m_houses->field(c::part).asVariant());
        selectCode(cbbMotivo, m_houses->field(c::reason).asVariant());
    }
    followSituation();
}

void SprayedHouseFields::clearHouseLists()
{
    const vetra::ui::QuietList quiet(cbbSituacao);
    cbbSituacao->setCurrentIndex(-1);
    cbbMotivo->setCurrentIndex(-1);
    cbbUnidadeBorrifada->setCurrentIndex(-1);
}

// Only the house columns the query actually has are put in the row image.
vetra::db::AsRead SprayedHouseFields::houseAsRead() const
{
    QStringList listed;
    for (const QString &column : houseColumns()) {
        if (m_houses->fieldIndex(column) >= 0)
            listed << column;
    }
    return vetra::db::AsRead::fromCurrentRow(*m_houses, listed);
}

// Only the last row may go: any earlier row just tells notLast. asked gets the row's sequence code
// and may decline. A NotLastHouse raised by the delete reopens the list on that code and tells
// notLast again; any other exception passes to the caller.
bool SprayedHouseFields::removeLastHouse(const BulletinKey &bulletin, const QString &notLast,
                                         const std::function<bool(const QString &)> &asked,
                                         const std::function<void(const QString &)> &reopenOn)
{
    if (m_houses->row() < m_houses->recordCount() - 1) {
        tell(notLast);
        return false;
    }
    const QString code = m_houses->field(c::seqbole).asString().trimmed();
    if (!asked(code))
        return false;
    try {
        deleteLastHouse(m_houses->database(), bulletin, code, houseAsRead());
    } catch (const NotLastHouse &) {
        // Another workstation added a house after this one meanwhile.
        reopenOn(code);
        tell(notLast);
        return false;
    }
    return true;
}

// Checked in this order: situation chosen, then load, product and part where in use, then the
// reason when the situation starts with "1".
std::optional<FieldRefusal> SprayedHouseFields::missingSpraying(const SprayingWords &words) const
{
    const auto blankInUse = [](QWidget *field, const QString &text) { return hasInUseLook(field) && text.trimmed().isEmpty(); };
    if (cbbSituacao->currentIndex() < 0)
        return FieldRefusal{cbbSituacao, words.situation};
    if (blankInUse(dbeCarga, dbeCarga->text()))
        return FieldRefusal{dbeCarga, words.load};
    if (blankInUse(dbcProdUtil, dbcProdUtil->currentText()))
        return FieldRefusal{dbcProdUtil, words.product};
    if (blankInUse(cbbUnidadeBorrifada, cbbUnidadeBorrifada->currentText()))
        return FieldRefusal{cbbUnidadeBorrifada, words.part};
    if (cbbSituacao->currentText().left(1) == QLatin1String("1") && cbbMotivo->currentText().trimmed().isEmpty())
        return FieldRefusal{cbbMotivo, words.reason};
    return std::nullopt;
}

// A comma counts as the decimal point: "2,5" gives 2.5, while blank or unparseable text gives no
// value.
std::optional<double> SprayedHouseFields::typedLoad() const
{
    bool isNumber = false;
    const double load = QString(dbeCarga->text().trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&isNumber);
    return isNumber ? std::optional<double>(load) : std::nullopt;
}

bool SprayedHouseFields::loadOverLimit() const
{
    // No value counts as 0, so blank or unparseable text is never over the limit.
    return typedLoad().value_or(0) > maxLoad;
}

// An empty code, or a row that is not being edited, only tabs on. Non-numeric text is treated as
// not found. One match fills the sequence, type and name and moves to the number. Several matches
// open the list of that code's names.
void SprayedHouseFields::streetCodeEnter()
{
    const QString typed = dbeCodLograd->text().trimmed();
    if (typed.isEmpty() || !houseEditing()) {
        moveFocus(dbeCodLograd);
        return;
    }
    bool isNumber = false;
    const qlonglong code = typed.toLongLong(&isNumber);
    vetra::db::Query qryCodLograd(m_houses->database());
    qryCodLograd.setObjectName(QStringLiteral("qryCodLograd"));
    const vetra::registers::StreetViewSearch search = vetra::registers::StreetViewSearch::byCode(code);
    if (isNumber)
        search.run(qryCodLograd);
    if (!isNumber || qryCodLograd.isEmpty()) {
        tell(QStringLiteral("Numero de logradouro não encontrado!"), dbeCodLograd);
        return;
    }
    if (qryCodLograd.recordCount() == 1) {
        const auto street = vetra::registers::StreetHandBack::fromCurrentRow(qryCodLograd);
        setHouseColumns({c::streetSequence, c::streetType, c::streetName}, {asNumber(street.sequence), street.type, street.name});
        dbeNumLograd->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Several names of the street: the user picks one in the street list of the code.
    bool taken = false;
    openStreetList(search, QStringLiteral("Logradouro nº: ") + typed, [&](const vetra::registers::StreetHandBack &street) {
        taken = houseEditing();
        if (m_style.listedStreetFillsNumber)
            setHouseColumn(c::number, asNumber(street.code));
    });
    if (!m_style.listedStreetFillsNumber)
        return;
    if (taken)
        dbeNumLograd->setFocus(Qt::OtherFocusReason);
    else
        setHouseColumns({c::streetCode, c::streetSequence, c::streetType, c::streetName}, {});
}

void SprayedHouseFields::streetNameEnter()
{
    // Same guard as the code: blank or browsing just tabs on.
    const QString typed = dbeDescLograd->text().trimmed();
    if (typed.isEmpty() || !houseEditing()) {
        moveFocus(dbeDescLograd);
        return;
    }
    using vetra::registers::StreetViewSearch;
    vetra::db::Query found(m_houses->database());
    if (m_style.streetSearch == HouseFieldsStyle::StreetSearch::NameList) {
        // With the NameList style, matches open the list. With no match, askStreetMissing is
        // asked: yes opens the list anyway, no hands back an empty street, whose blank texts null
        // all four street columns through asNumber.
        StreetViewSearch::byNameContaining(typed).run(found);
        // None: the street-missing box, whose "Sim" looks in the list all the same.
        if (!found.isEmpty() || vetra::registers::askStreetMissing(m_screen))
            openStreetList(StreetViewSearch::byNameContaining(typed), QStringLiteral("Logradouro ") + typed + QStringLiteral("%"));
        else
            takeStreet(vetra::registers::StreetHandBack{});
        return;
    }
    // Otherwise a prefix match opens the register search, and no match offers the auxiliary
    // street, stored with code and sequence 0.
    StreetViewSearch::byNamePrefix(typed).run(found);
    if (!found.isEmpty()) {
        searchRegisterStreet();
        return;
    }
    // Tag 5: the auxiliary register's caller is this screen; its streets have no code.
    vetra::registers::offerAuxiliaryStreet(m_screen, 5, dbeDescLograd->text(), [this](const vetra::registers::StreetHandBack &street) {
        setHouseColumns({c::streetCode, c::streetSequence, c::streetType, c::streetName}, {0, 0, street.type, street.name});
    });
}

void SprayedHouseFields::streetButtonClick()
{
    // The register search opens even while browsing; its hand-back checks editing itself.
    if (m_style.streetSearch == HouseFieldsStyle::StreetSearch::Register) {
        searchRegisterStreet();
        return;
    }
    if (!houseEditing()) {
        tell(QStringLiteral("O registro não esta no modo de inserção ou alteração."));
        return;
    }
    using vetra::registers::StreetViewSearch;
    const QString name = dbeDescLograd->text().trimmed();
    const QString code = dbeCodLograd->text().trimmed();
    vetra::db::Query found(m_houses->database());
    // A code with no name searches by code, and non-numeric or unknown codes are refused on the
    // code field.
    if (name.isEmpty() && !code.isEmpty()) {
        bool isNumber = false;
        const StreetViewSearch search = StreetViewSearch::byCode(code.toLongLong(&isNumber));
        if (isNumber)
            search.run(found);
        if (!isNumber || found.isEmpty())
            tell(QStringLiteral("Código ") + code + QStringLiteral(" do logradouro não encontrado!"), dbeCodLograd);
        else
            openStreetList(search, QStringLiteral("Logradouro "));
        return;
    }
    // A name, or nothing at all: every street of the base.
    StreetViewSearch::byNameContaining(name).run(found);
    if (found.isEmpty())
        tell(QStringLiteral("Logradouro ") + name + QStringLiteral(" não encontrado!"), dbeDescLograd);
    else
        openStreetList(StreetViewSearch::byNameContaining(name), QStringLiteral("Logradouro "));
}

void SprayedHouseFields::searchRegisterStreet()
{
    // The typed lambda gives an empty text for a field the style leaves out.
    const auto typed = [](const QLineEdit *edit) { return edit ? edit->text().trimmed() : QString(); };
    // Tag 1: the dialog searches as it shows. The street chosen comes with its sector and block.
    const vetra::registers::StreetSearch search{
        1, typed(dbeSetorCTM), typed(dbeQuarteirao), typed(dbeCodLograd), typed(dbeDescLograd),
        [this](const vetra::registers::StreetHandBack &street) {
            if (!houseEditing())
                return;
            // A blank block coming back leaves the typed block as it was; the other five columns
            // are always written.
            if (!street.block.trimmed().isEmpty())
                setHouseColumn(c::block, paddedBlock(street.block));
            setHouseColumns({c::sector, c::streetCode, c::streetName, c::streetSequence, c::streetType},
                            {asNumber(street.sector), asNumber(street.code), street.name, asNumber(street.sequence), street.type});
            dbeNumLograd->setFocus(Qt::OtherFocusReason);
        }};
    vetra::framework::screens().open(QStringLiteral("TfrmPesquisaLograd2"), m_screen,
                                     [&](QWidget *dialog) { vetra::framework::handOver(dialog, search); });
}

// Nothing happens while browsing, or when the block is blank, unless blockSectorInArea has a typed
// sector; then a blank block is written as null and nothing more follows.
void SprayedHouseFields::blockLeft()
{
    const QString sector = dbeSetorCTM ? dbeSetorCTM->text().trimmed() : QString();
    const QString typed = dbeQuarteirao->text().trimmed();
    if (!houseEditing() || (typed.isEmpty() && (!m_style.blockSectorInArea || sector.isEmpty())))
        return;
    const QVariant block = paddedBlock(typed);
    setHouseColumn(c::block, block);
    if (m_style.blockSectorInArea) {
        // With the sector typed the pair stands as typed.
        if (!block.isNull() && sector.isEmpty())
            placeBlockInArea(block.toString());
    } else if (blockPlacesInDistrict(m_houses->database(), m_district, block.toString()).isEmpty()) {
        tell(QStringLiteral("Quarteirão não Cadastrado"));
        setHouseColumn(c::block, QVariant());
    }
}

// Does nothing without an area. Exactly one sector of the block in that area fills the sector.
// None in the area looks in the whole district: one place fills its sector and warns which area it
// is really in. Zero or several places, or several sectors in the area, warn, open the register
// search and move to the owner.
void SprayedHouseFields::placeBlockInArea(const QString &block)
{
    const QString area = vetra::db::FieldValue::toText(m_area).trimmed();
    if (area.isEmpty())
        return;
    vetra::db::Database &db = m_houses->database();
    const QList<QVariant> sectors = blockSectorsInArea(db, m_district, m_area, block);
    if (sectors.size() == 1) {
        setHouseColumn(c::sector, sectors.first());
        return;
    }
    QString problem = QStringLiteral("A quadra foi localizada em mais de uma área.");
    if (sectors.isEmpty()) {
        const QList<BlockPlace> places = blockPlacesInDistrict(db, m_district, block);
        if (places.size() == 1) {
            setHouseColumn(c::sector, places.first().sector);
            vetra::ui::messages().warning(QStringLiteral("Quadra localizada na área ")
                                              + vetra::db::FieldValue::toText(places.first().area).trimmed()
                                              + QStringLiteral(" e não na ") + area + QStringLiteral(" como foi informado."),
                                          m_screen);
            return;
        }
        problem = places.isEmpty() ? QStringLiteral("A quadra não encontrada no distrito.")
                                   : QStringLiteral("A quadra foi localizada em mais de um setor dentro de sua regional.");
    }
    vetra::ui::messages().warning(problem, m_screen);
    searchRegisterStreet();
    dbeProprietario->setFocus(Qt::OtherFocusReason);
}

// A load over the limit is told, and nulled unless loadAboveZero is set. Under loadAboveZero a
// blank, unparseable, zero or negative load is told; the value is kept in both of those cases.
void SprayedHouseFields::loadLeft()
{
    if (!houseEditing() || !dbeCarga->isEnabled())
        return;
    const std::optional<double> load = typedLoad();
    if (loadOverLimit()) {
        tell(maxLoadMessage);
        if (!m_style.loadAboveZero)
            setHouseColumn(c::load, QVariant());
    } else if (m_style.loadAboveZero && (!load || *load <= 0)) {
        tell(minimumLoadMessage);
    }
}

void SprayedHouseFields::sampleLeft()
{
    if (!houseEditing())
        return;
    // Runs before the inquiry column is read back below.
    vetra::ui::FieldLink::updateRecord(*m_houses);
    const QString code = dbeCodAmostraInq->text().trimmed();
    const QVariant inquiry = m_houses->field(c::inquiry).asVariant();
    if (code.isEmpty() || inquiry.isNull())
        return;
    const QList<SurveySample> samples = surveySamples(m_houses->database(), inquiry, m_district, code);
    // Exactly one sample fills the eight owner and address columns. Several leave the row as it
    // is.
    if (samples.size() == 1) {
        const SurveySample &s = samples.first();
        setHouseColumns({c::owner, c::block, c::streetCode, c::streetSequence, c::streetType, c::streetName, c::number,
                         c::complement},
                        {s.owner, s.block, s.codlograd, s.seqlograd, s.tipolograd, s.desclograd, s.numendprop, s.aptocomprop});
        return;
    }
    if (!samples.isEmpty())
        return;
    // No sample at all: the reference year of the inquiry is taken from the inquiry list (the last
    // matching row), the miss is told, and sample and inquiry are nulled.
    QString year;
    vetra::db::Query &inq = *m_style.inquiries;
    for (int r = 0; r < inq.recordCount(); ++r) {
        if (inq.value(r, inq.fieldIndex(QStringLiteral("numinca"))).toLongLong() == inquiry.toLongLong())
            year = inq.value(r, inq.fieldIndex(QStringLiteral("AnoReferencia"))).toString().trimmed();
    }
    tell(QStringLiteral("A amostra \"") + code + QStringLiteral("\" não foi encontrada no inquérito de ") + year
         + QStringLiteral("."));
    setHouseColumns({c::sample, c::inquiry}, {});
}

void SprayedHouseFields::takeStreet(const vetra::registers::StreetHandBack &street)
{
    // asNumber turns numeric texts into numbers, blank ones into null, and keeps any other text as
    // it is.
    setHouseColumns({c::streetCode, c::streetSequence, c::streetType, c::streetName},
                    {asNumber(street.code), asNumber(street.sequence), street.type, street.name});
}

void SprayedHouseFields::openStreetList(const vetra::registers::StreetViewSearch &search, const QString &caption,
                                        const std::function<void(const vetra::registers::StreetHandBack &)> &then)
{
    // Each street handed back is taken into the four street columns first, then passed to then
    // when one is given.
    const vetra::registers::StreetNameList names{search, caption, [this, then](const vetra::registers::StreetHandBack &street) {
                                                     takeStreet(street);
                                                     if (then)
                                                         then(street);
                                                 }};
    vetra::framework::screens().open(QStringLiteral("TfrmRelacaoLograd"), m_screen,
                                     [&](QWidget *dialog) { vetra::framework::handOver(dialog, names); });
}

std::function<bool(const QKeyEvent *)> SprayedHouseFields::forgetsStreet(const QStringList &cleared)
{
    return [this, cleared](const QKeyEvent *key) {
        // Only keys without Ctrl, Alt or Meta, and only while editing, null the given columns, and
        // only when changesStreetText accepts the key.
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (plain && houseEditing() && vetra::registers::changesStreetText(key->key(), key->modifiers()))
            setHouseColumns(cleared, {});
        return false;
    };
}

void SprayedHouseFields::tell(const QString &text, QWidget *field) const
{
    // The message is shown over the screen first, then the focus goes to the field.
    vetra::ui::messages().info(text, m_screen);
    vetra::ui::focusField(field);
}

void SprayedHouseFields::moveFocus(QWidget *from)
{
    // A synthetic Tab sent to the field, so the focus moves on as if Tab had been pressed there.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(from, &tab);
}

QStringList SprayedHouseFields::listTexts(const QList<CodeLabel> &list)
{
    QStringList texts;
    for (const CodeLabel &code : list)
        texts << QString::number(code.code) + QStringLiteral(" - ") + code.label;
    return texts;
}

QVariant SprayedHouseFields::asNumber(const QString &text)
{
    // E.g. " 42 " gives 42, "" gives null and "A1" stays "A1".
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (ok)
        return n;
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed());
}

QVariant SprayedHouseFields::listCode(const QComboBox *list)
{
    bool ok = false;
    // E.g. "1 - …" gives 1; no choice, or a non-digit first character, gives null.
    const int n = list->currentText().left(1).toInt(&ok);
    return ok ? QVariant(n) : QVariant();
}

QVariant SprayedHouseFields::paddedBlock(const QString &typed)
{
    // A block that pads to nothing is stored as null rather than as empty text.
    const QString block = vetra::registers::BlockNumber::padded(typed);
    return block.isEmpty() ? QVariant() : QVariant(block);
}

} // namespace vetra::spraying

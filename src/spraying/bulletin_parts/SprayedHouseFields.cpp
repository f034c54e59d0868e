#include "spraying/bulletin_parts/SprayedHouseFields.h"

#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"
#include "registers/records/streets/StreetChoice.h"
#include "registers/records/streets/StreetHandBack.h"
#include "registers/records/streets/StreetLists.h"
#include "registers/records/streets/StreetViewSearch.h"
#include "registers/records/territory/BlockNumber.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace vetra::spraying {

namespace c = houseColumn;
using vetra::ui::DbEdit;

const QColor SprayedHouseFields::inUseColour(255, 255, 255);
const QColor SprayedHouseFields::idleColour(227, 227, 227);
const QString SprayedHouseFields::maxLoadMessage = QStringLiteral(
    "A quantidade máxima utilizada na borrifação de um imóvel não pode ultrapassar a (10)dez carga de inseticida.");

bool SprayedHouseFields::hasInUseLook(const QWidget *field)
{
    return field->palette().color(QPalette::Base) == inUseColour;
}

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
        e->setKind(kind, kind == DbEdit::Kind::Decimal ? 2 : -1);
        e->setUpperCase(upper);
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        e->bind(houses, column);
        return e;
    };
    const auto list = [&](const char *name, const QStringList &items) {
        auto *box = named(new QComboBox(screen), QString::fromLatin1(name));
        box->addItems(items);
        box->setCurrentIndex(-1);
        return box;
    };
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
    QStringList reasons = listTexts(notSprayedReasons());
    for (int i = 0; i < style.reasonBlanks; ++i)
        reasons << QString();
    cbbMotivo = list("cbbMotivo", reasons);
    cbbUnidadeBorrifada =
        list("cbbUnidadeBorrifada", listTexts(style.shortParts ? sprayedPartsShort() : sprayedParts()) << QString());
    dbeCarga = edit("dbeCarga", c::load, DbEdit::Kind::Decimal, false, style.loadLength);
    dbcProdUtil = named(new vetra::ui::DbComboBox(screen), QStringLiteral("dbcProdUtil"));
    dbcProdUtil->addItems(insecticideProducts());
    dbcProdUtil->bind(houses, c::product);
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

    for (QWidget *w : QList<QWidget *>{dbeSetorCTM, dbeQuarteirao, dbeProprietario, dbeCodLograd, dbeTipoLograd,
                                       dbeDescLograd, dbeNumLograd, dbeComplemento, cbbSituacao, cbbMotivo,
                                       cbbUnidadeBorrifada, dbeCarga, dbcProdUtil, dbeObs}) {
        if (w)
            setLook(w, true);
    }
    QPalette grey = dbeSeguencia->palette();
    grey.setColor(QPalette::Base, idleColour);
    dbeSeguencia->setPalette(grey);

    // Enter in the street code looks the street up; a changed street name (or code, where the
    // style says so) no longer names the street found before: typing, no single key.
    vetra::ui::FieldHooks &hooks = vetra::ui::FieldHooks::of(screen);
    hooks.onEnter(dbeCodLograd, [this] { streetCodeEnter(); });
    if (style.codeForgetsStreet)
        hooks.onKeyPress(dbeCodLograd, forgetsStreet({c::streetSequence, c::streetType, c::streetName}));
    hooks.onKeyPress(dbeDescLograd, forgetsStreet({c::streetSequence, c::streetType, c::streetCode}));
    QObject::connect(cbbSituacao, &QComboBox::currentIndexChanged, screen, [this] { followSituation(); });
}

bool SprayedHouseFields::houseEditing() const
{
    return m_houses->isEditing();
}

void SprayedHouseFields::setHouseColumn(const QString &column, const QVariant &value)
{
    if (houseEditing())
        m_houses->field(column).setValue(value);
}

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
    QPalette palette = field->palette();
    const QColor colour = inUse ? inUseColour : idleColour;
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    field->setPalette(palette);
    field->setFocusPolicy(inUse ? Qt::StrongFocus : Qt::NoFocus);
    auto *edit = qobject_cast<DbEdit *>(field);
    auto *combo = qobject_cast<vetra::ui::DbComboBox *>(field);
    // A bound field that is only idle keeps showing its value, read-only.
    if (m_style.idleDisabled || (!edit && !combo))
        field->setEnabled(inUse);
    else if (edit)
        edit->link().setReadOnly(!inUse);
    else
        combo->link().setReadOnly(!inUse);
}

bool SprayedHouseFields::onStoredHouse() const
{
    return m_houses->isOpen() && !m_houses->isEmpty() && m_houses->state() != vetra::db::Query::State::Insert;
}

void SprayedHouseFields::appendHouse()
{
    m_houses->cancel();
    m_houses->last();
    m_houses->append();
    clearHouseLists();
}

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

void SprayedHouseFields::showHouseLists()
{
    {
        const QSignalBlocker block(cbbSituacao);
        selectCode(cbbSituacao, m_houses->field(c::situation).asVariant());
        selectCode(cbbUnidadeBorrifada, m_houses->field(c::part).asVariant());
        selectCode(cbbMotivo, m_houses->field(c::reason).asVariant());
    }
    followSituation();
}

void SprayedHouseFields::clearHouseLists()
{
    const QSignalBlocker block(cbbSituacao);
    cbbSituacao->setCurrentIndex(-1);
    cbbMotivo->setCurrentIndex(-1);
    cbbUnidadeBorrifada->setCurrentIndex(-1);
}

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
        deleteLastHouse(m_houses->database(), bulletin, code);
    } catch (const NotLastHouse &) {
        // Another workstation added a house after this one meanwhile.
        reopenOn(code);
        tell(notLast);
        return false;
    }
    return true;
}

std::optional<double> SprayedHouseFields::typedLoad() const
{
    bool isNumber = false;
    const double load = QString(dbeCarga->text().trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&isNumber);
    return isNumber ? std::optional<double>(load) : std::nullopt;
}

bool SprayedHouseFields::loadOverLimit() const
{
    return typedLoad().value_or(0) > maxLoad;
}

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
        tell(QStringLiteral("Numero de logradouro não encontrado!"));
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

void SprayedHouseFields::takeStreet(const vetra::registers::StreetHandBack &street)
{
    setHouseColumns({c::streetCode, c::streetSequence, c::streetType, c::streetName},
                    {asNumber(street.code), asNumber(street.sequence), street.type, street.name});
}

void SprayedHouseFields::openStreetList(const vetra::registers::StreetViewSearch &search, const QString &caption,
                                        const std::function<void(const vetra::registers::StreetHandBack &)> &then)
{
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
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (plain && houseEditing() && vetra::registers::changesStreetText(key->key(), key->modifiers()))
            setHouseColumns(cleared, {});
        return false;
    };
}

void SprayedHouseFields::tell(const QString &text) const
{
    vetra::ui::messages().info(text, m_screen);
}

void SprayedHouseFields::moveFocus(QWidget *from)
{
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
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (ok)
        return n;
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed());
}

QVariant SprayedHouseFields::listCode(const QComboBox *list)
{
    bool ok = false;
    const int n = list->currentText().left(1).toInt(&ok);
    return ok ? QVariant(n) : QVariant();
}

QVariant SprayedHouseFields::paddedBlock(const QString &typed)
{
    const QString block = vetra::registers::BlockNumber::padded(typed);
    return block.isEmpty() ? QVariant() : QVariant(block);
}

} // namespace vetra::spraying

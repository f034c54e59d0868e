/*
 * Wires the sample page's address fields to look-ups in the block and street registers, and writes
 * what they find into the sample query named in SampleAddressFields. The constructor hooks keys
 * and focus on the street, block and owner fields, and those hooks call the Enter handlers, the
 * block exit and the clearing helpers. Every write goes through setValue or clearCombo, which
 * change the record only while the sample is being edited but always update what the field shows.
 * A street dialog hands its choice to takeStreet or takeAuxiliaryStreet, which write it with
 * writeStreetToRecord and move the focus to the house number.
 */
#include "canine_survey/bulletin/SampleAddressLookups.h"

#include "canine_survey/records/samples/SampleBlock.h"
#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/DbError.h"
#include "platform/db/FieldValue.h"
#include "canine_survey/records/samples/AddressLists.h"
#include "platform/db/Query.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"
#include "registers/records/streets/StreetChoice.h"
#include "registers/records/streets/StreetHandBack.h"
#include "registers/records/streets/StreetViewSearch.h"
#include "registers/street_prompts/StreetOffer.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>

using vetra::registers::StreetHandBack;

namespace vetra::canine_survey {

namespace {

// Column names of the sample query read and cleared here; they are the same names SampleEntryPage
// binds its fields to.
const QString cSetor = QStringLiteral("num_setr");
const QString cQuadra = QStringLiteral("numquart");
const QString cCodLograd = QStringLiteral("codlograd");
const QString cSeqLograd = QStringLiteral("seqlograd");
const QString cTipoLograd = QStringLiteral("tipolograd");
const QString cDescLograd = QStringLiteral("desclograd");
const QString cNumImovel = QStringLiteral("numendprop");
const QString cComplemento = QStringLiteral("aptocomprop");
const QString cNomeCao = QStringLiteral("nomecao");
const QString cSexoCao = QStringLiteral("CaoSexo");

// Shown in the status bar while the street code has the focus, and cleared when it leaves.
const QString codeHint =
    QStringLiteral("Digite o código do lograd. e ENTER para localizar endereço ou TAB para sair do campo.");

// Codes and area numbers go to integer columns as numbers on both engines.
QVariant asNumber(const QVariant &value)
{
    // Text that parses as a whole number becomes a qlonglong, so " 12 " becomes 12. Text that does
    // not parse, such as "A3", comes back unchanged as the original variant.
    bool isNumber = false;
    const qlonglong n = vetra::db::FieldValue::toText(value).trimmed().toLongLong(&isNumber);
    return isNumber ? QVariant(n) : value;
}

} // namespace

SampleAddressLookups::SampleAddressLookups(vetra::db::Database &db, const vetra::framework::Session &session,
                                           const SampleAddressFields &fields, QWidget *screen)
    : QObject(screen)
    , m_db(db)
    , m_session(session)
    , m_fields(fields)
    , m_screen(screen)
{
    setObjectName(QStringLiteral("sampleAddressLookups"));
    // The street fields take Enter, Down and Up themselves.
    vetra::ui::FieldHooks &hooks = vetra::ui::FieldHooks::of(this);
    // Both street fields opt out of the focus navigator, so this hook alone decides what Enter,
    // Down and Up do in them.
    for (QLineEdit *street : {m_fields.codLograd, m_fields.descLograd}) {
        vetra::ui::FocusNavigator::setMovesFocus(street, false);
        hooks.onKeyPress(street, [this, street](const QKeyEvent *key) {
            // Chords with Ctrl, Alt or Meta pass through untouched, so the window's short cuts
            // keep working from these fields.
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
                return false;
            // Enter runs the look-up for the field it was pressed in and is consumed, so the
            // page's own Enter-to-Tab hook never sees it.
            if (vetra::ui::Screen::isEnter(key)) {
                if (street == m_fields.codLograd)
                    dbeCodLogradEnter();
                else
                    dbeDescLogradEnter();
                return true;
            }
            // A key that changes one street field makes the other one stale, so the paired code or
            // name, the sequence and the type are emptied. The key still reaches the field
            // afterwards, because false is returned below.
            if (vetra::registers::changesStreetText(key->key(), key->modifiers()))
                clearPairedStreetFields(street);
            // Down and Up act as Tab and Shift+Tab from inside the street fields.
            if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
                moveFocus(street, key->key() == Qt::Key_Down);
                return true;
            }
            return false;
        });
    }
    // The status callback is optional; without it, the code field shows no hint.
    if (m_fields.status) {
        hooks.onFocusIn(m_fields.codLograd, [this] { m_fields.status(codeHint); });
        hooks.onFocusOut(m_fields.codLograd, [this] { m_fields.status(QString()); });
    }
    // Leaving the field, not the window: a box opened over the screen is no exit.
    hooks.onFocusOut(m_fields.quadra, [this] { dbeQuadraExit(); }, vetra::ui::FieldHooks::FocusChange::WithinWindow);
    // Runs on release, after the key has already erased text. Emptying the owner with Backspace or
    // Delete while editing clears the whole address and the dog's fields.
    hooks.onKeyReleased(m_fields.proprietario, [this](const QKeyEvent *key) {
        const int k = key->key();
        if ((k == Qt::Key_Backspace || k == Qt::Key_Delete) && editing() && m_fields.proprietario->text().isEmpty())
            clearAddressAndDog();
    });
    // The locate button is optional; when present, a click opens the street search dialog.
    if (m_fields.localizaQuadra)
        connect(m_fields.localizaQuadra, &QAbstractButton::clicked, this, [this] { bmpLocalizaQuadraClick(); });
}

SampleAddressLookups::~SampleAddressLookups() = default;

bool SampleAddressLookups::editing() const
{
    // With no sample query, or one that is only being browsed, every record write in this file is
    // skipped.
    return m_fields.sample && m_fields.sample->isEditing();
}

void SampleAddressLookups::setValue(const QString &column, QLineEdit *edit, const QVariant &value)
{
    // The record changes only while editing, but the field's text is refreshed in every case.
    if (editing())
        m_fields.sample->field(column).setValue(value);
    const QString shown = vetra::db::FieldValue::toText(value);
    // A field that already shows the value is not rewritten.
    if (edit && edit->text() != shown)
        vetra::ui::showText(edit, shown);
}

void SampleAddressLookups::clearEdit(const QString &column, QLineEdit *edit)
{
    setValue(column, edit, QVariant());
}

void SampleAddressLookups::clearCombo(const QString &column, QComboBox *combo)
{
    // The column is set to null, and index -1 leaves the combo showing no entry.
    if (editing())
        m_fields.sample->field(column).setNull();
    if (combo)
        combo->setCurrentIndex(-1);
}

QVariant SampleAddressLookups::streetType(const QString &type) const
{
    // Finds the entry whose key, as trimmed text, matches type with case ignored. A DbComboBox
    // gives its bound item value; a plain combo gives its item data or, lacking that, the item's
    // text. For example, " rua" matches an entry keyed "RUA", and the key is returned as the list
    // stores it.
    QComboBox *list = m_fields.tipoLograd;
    if (!list)
        return {};
    auto *bound = qobject_cast<vetra::ui::DbComboBox *>(list);
    const auto keyOf = [list, bound](int i) {
        if (bound)
            return bound->itemValue(i);
        return list->itemData(i).isValid() ? list->itemData(i) : QVariant(list->itemText(i));
    };
    const QString wanted = type.trimmed();
    for (int i = 0; i < list->count(); ++i) {
        const QVariant key = keyOf(i);
        if (vetra::db::FieldValue::toText(key).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return key;
    }
    return {};
}

bool SampleAddressLookups::takeStreet(const StreetHandBack &chosen)
{
    // The chosen street is copied so that its block can be padded before it is written.
    StreetHandBack street = chosen;
    // The sample keeps its block padded, as typed blocks are.
    street.block = SampleBlock::normalized(street.block);
    vetra::registers::StreetRecordFields fields{cCodLograd, cSeqLograd, {}, cDescLograd, {}, {}};
    // The central level keeps the sector and block it typed.
    if (m_session.vNridedis.trimmed() != QStringLiteral("0")) {
        fields.sector = cSetor;
        fields.block = cQuadra;
    }
    // If the record does not take the street, the type is not set and the focus does not move.
    if (!vetra::registers::writeStreetToRecord(street, *m_fields.sample, fields))
        return false;
    // The type is written apart from the other columns, so that it carries the key the type list
    // itself uses.
    m_fields.sample->field(cTipoLograd).setValue(streetType(street.type));
    m_fields.numImovel->setFocus(Qt::OtherFocusReason);
    return true;
}

bool SampleAddressLookups::takeAuxiliaryStreet(const StreetHandBack &street)
{
    // Unlike takeStreet, this path neither pads the block nor maps a sector or block, and the type
    // is upper-cased before it is matched against the list.
    if (!vetra::registers::writeStreetToRecord(street, *m_fields.sample, {cCodLograd, cSeqLograd, {}, cDescLograd, {}, {}}))
        return false;
    m_fields.sample->field(cTipoLograd).setValue(streetType(street.type.toUpper()));
    m_fields.numImovel->setFocus(Qt::OtherFocusReason);
    return true;
}

bool SampleAddressLookups::bmpLocalizaQuadraClick()
{
    // A missing edit reads as empty text.
    const auto typed = [](QLineEdit *edit) { return edit ? edit->text().trimmed() : QString(); };
    bool taken = false;
    // Tag 1: the dialog searches as it shows.
    const vetra::registers::StreetSearch search{1,
                                                typed(m_fields.setor),
                                                typed(m_fields.quadra),
                                                typed(m_fields.codLograd),
                                                typed(m_fields.descLograd),
                                                [&](const StreetHandBack &street) { taken = takeStreet(street); }};
    // The dialog is opened by its registered screen name, and the search is handed over to it
    // before it shows.
    vetra::framework::screens().open(QStringLiteral("TfrmPesquisaLograd2"), m_screen,
                                     [&](QWidget *dialog) { vetra::framework::handOver(dialog, search); });
    return taken;
}

void SampleAddressLookups::dbeQuadraExit()
{
    // While the sample is only being browsed, leaving the block neither pads nor looks up
    // anything.
    if (!editing())
        return;
    const QString sector = m_fields.setor->text().trimmed();
    const QString typed = m_fields.quadra->text().trimmed();
    // With both sector and block empty there is nothing to pad or to find.
    if (sector.isEmpty() && typed.isEmpty())
        return;
    // The padded block is written back before any look-up, so it stays even when the look-up below
    // ends early.
    const QString block = SampleBlock::normalized(typed);
    setValue(cQuadra, m_fields.quadra, block.isEmpty() ? QVariant() : QVariant(block));
    // The area comes from the bulletin header through the callback; with no callback it is null,
    // and the look-up is skipped.
    const QVariant area = m_fields.area ? m_fields.area() : QVariant();
    const QString areaText = vetra::db::FieldValue::toText(area).trimmed();
    // With a sector typed the pair is taken as it stands.
    if (block.isEmpty() || areaText.isEmpty() || !sector.isEmpty())
        return;

    // A district text that is not a number gives 0.
    const int district = m_session.vNridedis.trimmed().toInt();
    const QList<QVariant> sectors = AddressLists::sectorsOfBlock(m_db, district, asNumber(area), block);
    // Exactly one sector holding the block in the bulletin's area fills the sector, with no
    // message.
    if (sectors.size() == 1) {
        setValue(cSetor, m_fields.setor, sectors.first());
        return;
    }
    QString problem;
    // When no sector matches in the area, the block is searched across the whole district. A
    // single match fills its sector and warns that its area differs from the one typed; none, or
    // several, end in the dialog.
    if (sectors.isEmpty()) {
        const QList<std::pair<QVariant, QString>> inDistrict = AddressLists::blockInDistrict(m_db, district, block);
        if (inDistrict.size() == 1) {
            setValue(cSetor, m_fields.setor, inDistrict.first().first);
            vetra::ui::messages().warning(QStringLiteral("Quadra localizada na área ") + inDistrict.first().second
                                              + QStringLiteral(" e não na ") + areaText
                                              + QStringLiteral(" como foi informado."),
                                          m_screen);
            return;
        }
        problem = inDistrict.isEmpty() ? QStringLiteral("A quadra não encontrada no distrito.")
                                      : QStringLiteral("A quadra foi localizada em mais de um setor dentro de sua regional.");
    } else {
        problem = QStringLiteral("A quadra foi localizada em mais de uma área.");
    }
    // After any of the three warnings, the search dialog opens over what was typed, and the focus
    // then goes to the owner.
    vetra::ui::messages().warning(problem, m_screen);
    bmpLocalizaQuadraClick();
    m_fields.proprietario->setFocus(Qt::OtherFocusReason);
}

void SampleAddressLookups::dbeCodLogradEnter()
{
    const QString typed = m_fields.codLograd->text().trimmed();
    bool isNumber = false;
    const qlonglong code = typed.toLongLong(&isNumber);
    // A code that is no number finds no street, as the old statement failed quietly.
    if (editing() && isNumber) {
        vetra::db::Query streets(m_db);
        AddressLists::openStreetByCode(streets, code);
        if (streets.recordCount() == 1) {
            const StreetHandBack street = StreetHandBack::fromCurrentRow(streets);
            vetra::registers::writeStreetToRecord(street, *m_fields.sample, {cCodLograd, cSeqLograd, cTipoLograd, cDescLograd, {}, {}});
        } else if (streets.recordCount() > 1) {
            bmpLocalizaQuadraClick();
            m_fields.numImovel->setFocus(Qt::OtherFocusReason);
        } else {
            clearEdit(cSeqLograd, m_fields.seqLograd);
            clearCombo(cTipoLograd, m_fields.tipoLograd);
            clearEdit(cDescLograd, m_fields.descLograd);
            vetra::ui::messages().info(QStringLiteral("Logradouro não localizado."), m_screen);
            bmpLocalizaQuadraClick();
            m_fields.numImovel->setFocus(Qt::OtherFocusReason);
        }
    }
    // This runs on every path, so the focus ends on the street type even after a dialog has moved
    // it.
    m_fields.tipoLograd->setFocus(Qt::OtherFocusReason);
}

void SampleAddressLookups::dbeDescLogradEnter()
{
    const QString typed = m_fields.descLograd->text().trimmed();
    bool placed = false;
    // An empty name starts no search; the focus just moves on.
    if (!typed.isEmpty()) {
        vetra::db::Query streets(m_db);
        // A prefix search in the standard street register. No match offers the auxiliary register
        // through the street-missing box; any match opens the search dialog.
        vetra::registers::StreetViewSearch::byNamePrefix(typed).run(streets);
        if (streets.isEmpty()) {
            // Tag 7: the register searches the typed name as it shows.
            vetra::registers::offerAuxiliaryStreet(m_screen, 7, m_fields.descLograd->text(),
                                                   [&](const StreetHandBack &street) { placed = takeAuxiliaryStreet(street); });
        } else {
            placed = bmpLocalizaQuadraClick();
        }
    }
    // A placed street has already moved the focus to the house number; otherwise Tab moves on from
    // the name.
    if (!placed)
        moveFocus(m_fields.descLograd, true);
}

void SampleAddressLookups::clearPairedStreetFields(QLineEdit *typedIn)
{
    if (!editing())
        return;
    // Typing in the code empties the name, and typing in the name empties the code; the sequence
    // and type go in both cases.
    if (typedIn == m_fields.codLograd)
        clearEdit(cDescLograd, m_fields.descLograd);
    else
        clearEdit(cCodLograd, m_fields.codLograd);
    clearEdit(cSeqLograd, m_fields.seqLograd);
    clearCombo(cTipoLograd, m_fields.tipoLograd);
}

void SampleAddressLookups::clearAddressAndDog()
{
    // Every address column, the dog's name and its sex are cleared. The sample's other columns are
    // kept.
    clearEdit(cSetor, m_fields.setor);
    clearEdit(cQuadra, m_fields.quadra);
    clearEdit(cCodLograd, m_fields.codLograd);
    clearEdit(cSeqLograd, m_fields.seqLograd);
    clearCombo(cTipoLograd, m_fields.tipoLograd);
    clearEdit(cDescLograd, m_fields.descLograd);
    clearEdit(cNumImovel, m_fields.numImovel);
    clearEdit(cComplemento, m_fields.complemento);
    clearEdit(cNomeCao, m_fields.nomeCao);
    clearCombo(cSexoCao, m_fields.sexoCao);
}

void SampleAddressLookups::moveFocus(QWidget *from, bool forward)
{
    // Tab and Shift+Tab walk the screen's tab order from the field.
    QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab, Qt::NoModifier);
    QCoreApplication::sendEvent(from, &tab);
}

} // namespace vetra::canine_survey

/*
 * Builds the owner, address and dog fields on the screen, and wires their keys, exits and the
 * block's street search through the screen's field hooks. The sector and block exits check what
 * was typed against the database. They share the screen's busy latch through ExitLatch and return
 * early when it is not taken. Enter in the street code or name opens the street offer, and the
 * chosen street is written into the four street edits; typing in the code or name empties the
 * street's other parts. show, showPrevious, typedInto and clear move values between these fields
 * and a sample row or the typed record.
 */
#include "canine_survey/older_samples/OlderSampleHousehold.h"

#include "canine_survey/older_samples/ExitLatch.h"
#include "canine_survey/records/samples/OlderSamples.h"
#include "canine_survey/records/samples/SampleBlock.h"
#include "framework/FormBuilder.h"
#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/UpperCaseValidator.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"
#include "registers/records/streets/StreetChoice.h"
#include "registers/records/streets/StreetHandBack.h"
#include "registers/records/streets/StreetLists.h"
#include "registers/records/streets/StreetViewSearch.h"
#include "registers/street_prompts/StreetEdits.h"
#include "registers/street_prompts/StreetOffer.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

using vetra::registers::StreetHandBack;
using vetra::ui::messages;

namespace vetra::canine_survey {

namespace {

// The sex combo's items. A stored caoSexo is looked up by its position here, so an unknown value
// shows nothing chosen.
const QStringList sexes{QStringLiteral("M"), QStringLiteral("F")};

} // namespace

OlderSampleHousehold::OlderSampleHousehold(vetra::db::Database &db, Host host, bool &busy)
    : m_db(db)
    , m_screen(std::move(host))
    , m_busy(busy)
{
    QWidget *on = m_screen.widget;
    // Every edit is made with the screen widget as its parent; the accessible name is empty unless
    // one is given.
    const auto edit = [on](const char *name, const QString &accessibleName = {}) {
        auto *e = new QLineEdit(on);
        e->setObjectName(QString::fromLatin1(name));
        e->setAccessibleName(accessibleName);
        return e;
    };
    setor = edit("txtsetor");
    quadra = edit("txtQuart", QStringLiteral("Quadra"));
    // The block is upper-cased as it is typed and kept to five characters.
    quadra->setValidator(new vetra::framework::UpperCaseValidator(quadra));
    quadra->setMaxLength(5);
    searchBlock = new QPushButton(QStringLiteral("..."), on);
    searchBlock->setObjectName(QStringLiteral("BitBtn2"));
    searchBlock->setAutoDefault(false);
    searchBlock->setAccessibleName(QStringLiteral("Pesquisar logradouro da quadra"));
    proprietario = edit("txtProprietario");
    codLograd = edit("txtCodLograd");
    seqLograd = edit("txtseqlograd", QStringLiteral("Sequência do logradouro"));
    // Sequence and type cannot be typed; they change only through the street look-ups and the
    // clearing of the street edits.
    seqLograd->setReadOnly(true);
    tipoLograd = edit("txttipolograd", QStringLiteral("Tipo do logradouro"));
    tipoLograd->setReadOnly(true);
    descLograd = edit("txtdesclograd", QStringLiteral("Logradouro"));
    descLograd->setMaxLength(50);
    numero = edit("txtNum");
    apto = edit("txtApto");
    nomeCao = edit("txtNomeCao");
    sexo = new QComboBox(on);
    sexo->setObjectName(QStringLiteral("cbbSexo"));
    sexo->addItems(sexes);
    // -1 leaves no sex chosen until one is picked or loaded.
    sexo->setCurrentIndex(-1);
    // The keys are declared last, once every field they hook exists.
    declareKeys();
}

void OlderSampleHousehold::addRows(vetra::framework::FormBuilder &grid)
{
    // Six columns: the street's parts beside its code.
    grid.row({{QStringLiteral("Setor / Quadra"), setor}, quadra, searchBlock,
              {QStringLiteral("Proprietário"), proprietario}});
    grid.row({{QStringLiteral("Cod. Logradouro"), codLograd}, seqLograd, tipoLograd, {descLograd, 2}});
    grid.row({{QStringLiteral("Número"), numero, 3}, {QStringLiteral("Apto (Comp.)"), apto}});
    grid.row({{QStringLiteral("Nome do Cão"), nomeCao, 3}, {QStringLiteral("Sexo "), sexo}});
}

void OlderSampleHousehold::show(vetra::db::Query &row)
{
    // Each sample column is shown trimmed in its edit. The sector and sex are not listed, so show
    // leaves them as they were.
    const std::pair<const char *, QLineEdit *> columns[] = {
        {"numquart", quadra},     {"nompropri", proprietario},   {"codlograd", codLograd},
        {"seqlograd", seqLograd}, {"tipolograd", tipoLograd},    {"desclograd", descLograd},
        {"numendprop", numero},   {"aptocomprop", apto},         {"nomecao", nomeCao}};
    for (const auto &[column, shown] : columns)
        vetra::ui::showText(shown, row.field(QString::fromLatin1(column)).asString().trimmed());
}

void OlderSampleHousehold::showPrevious(vetra::db::Query &row)
{
    show(row);
    sexo->setCurrentIndex(sexes.indexOf(row.field(QStringLiteral("caoSexo")).asString().trimmed()));
    // The focus moves to the sex only when its combo is enabled.
    if (sexo->isEnabled())
        sexo->setFocus(Qt::OtherFocusReason);
}

void OlderSampleHousehold::typedInto(OlderSampleTyped &t) const
{
    // The address parts are trimmed, while the owner, apartment, dog's name and sex are taken as
    // they stand.
    const auto trimmed = [](const QLineEdit *e) { return e->text().trimmed(); };
    t.quadra = trimmed(quadra);
    t.setor = trimmed(setor);
    t.codLograd = trimmed(codLograd);
    t.seqLograd = trimmed(seqLograd);
    t.tipoLograd = trimmed(tipoLograd);
    t.descLograd = trimmed(descLograd);
    t.numero = trimmed(numero);
    t.proprietario = proprietario->text();
    t.apto = apto->text();
    t.nomeCao = nomeCao->text();
    t.sexo = sexo->currentText();
}

std::pair<QWidget *, QString> OlderSampleHousehold::missingStreet() const
{
    // The sequence comes only with a street chosen by its name.
    if (seqLograd->text().isEmpty())
        return {descLograd, QStringLiteral("Um código no preenchimento do campo de logradouro esta faltando.\r"
                                           "Digite novamente o logradouro.")};
    // The sequence is checked first, so when both are empty the name field is the one reported.
    if (codLograd->text().isEmpty())
        return {codLograd, QStringLiteral("Falta digitar o código do logradouro.")};
    // With both present, the result is a null widget and an empty message.
    return {};
}

void OlderSampleHousehold::clear()
{
    for (QLineEdit *e :
         {setor, quadra, proprietario, codLograd, seqLograd, tipoLograd, descLograd, numero, apto, nomeCao})
        e->clear();
    sexo->setCurrentIndex(-1);
}

void OlderSampleHousehold::declareKeys()
{
    vetra::ui::FieldHooks &hooks = vetra::ui::FieldHooks::of(m_screen.widget);
    // The sector takes digits only.
    hooks.onKeyPress(setor, [](const QKeyEvent *key) {
        // Returning true swallows the key: a one-character text that sorts above '9', such as a
        // letter, never reaches the sector.
        return key->text().size() == 1 && key->text().at(0) > QLatin1Char('9');
    });
    // Both street fields share one watcher, which is told which field was typed in.
    for (QLineEdit *street : {codLograd, descLograd})
        hooks.onKeyPress(street, [this, street](const QKeyEvent *key) { return streetKeyPressed(street, key); });
    // The street fields take Enter, Down and Up themselves.
    hooks.onEnter(codLograd, [this] { codLogradEnter(); });
    hooks.onEnter(descLograd, [this] { descLogradEnter(); });
    // Down and Up in the street name move the focus forward or back through the host's moveFocus.
    hooks.onKey(descLograd, Qt::Key_Down, [this] { m_screen.moveFocus(true); });
    hooks.onKey(descLograd, Qt::Key_Up, [this] { m_screen.moveFocus(false); });
    // Each exit decides itself where the focus goes.
    hooks.onLeave(setor, [this] { setorExit(); return true; });
    hooks.onLeave(quadra, [this] { quadraExit(); return true; });
    // The click is connected with the screen widget as its context.
    QObject::connect(searchBlock, &QPushButton::clicked, m_screen.widget, [this] { searchBlockStreets(); });
}

vetra::registers::StreetEdits OlderSampleHousehold::streetEdits() const
{
    // Code, sequence, type and name, in the order StreetEdits takes them.
    return {codLograd, seqLograd, tipoLograd, descLograd};
}

void OlderSampleHousehold::setorExit()
{
    // The latch is held for the whole exit. When it is not taken, or the sector is empty, nothing
    // is checked.
    const ExitLatch latch(m_busy);
    QString sector = setor->text().trimmed();
    if (!latch || sector.isEmpty())
        return;
    // A single digit gets a leading zero, so "5" becomes "05" and is shown that way.
    if (sector.size() == 1) {
        sector.prepend(QLatin1Char('0'));
        vetra::ui::showText(setor, sector);
    }
    const QString area = m_screen.area().trimmed();
    // Area and sector both go to the look-up as integers.
    if (OlderSamples::sectorInArea(m_db, vetra::ui::toInt(area), vetra::ui::toInt(sector)))
        return;
    // A sector missing from the area is told apart from one registered nowhere. In both cases the
    // field is emptied and takes the focus back.
    const bool anywhere = OlderSamples::sectorExists(m_db, vetra::ui::toInt(sector));
    messages().info(!anywhere ? QStringLiteral("Setor não cadastrado!")
                              : QStringLiteral("Setor não cadastrado na área ") + area + QStringLiteral(" !"),
                    m_screen.widget);
    setor->clear();
    vetra::ui::focusField(setor);
}

void OlderSampleHousehold::quadraExit()
{
    const ExitLatch latch(m_busy);
    if (!latch || quadra->text().trimmed().isEmpty())
        return;
    // The normalized block is written back before the look-ups, so the field shows the form that
    // is searched.
    const QString block = SampleBlock::normalized(quadra->text());
    vetra::ui::showText(quadra, block);
    const int area = vetra::ui::toInt(m_screen.area());
    const QString sectorText = setor->text().trimmed();
    const std::optional<int> sector =
        sectorText.isEmpty() ? std::nullopt : std::optional<int>(vetra::ui::toInt(sectorText));

    const auto found = [&](bool byArea, bool bySector, const QString &status) {
        // A look-up by sector with no sector typed counts as not found.
        if (bySector && !sector)
            return false;
        return OlderSamples::blockFound(m_db, block, byArea ? std::optional<int>(area) : std::nullopt,
                                        bySector ? sector : std::nullopt, status);
    };
    QString problem;
    // The checks run in order: active in this area and sector is accepted silently, then inactive
    // there, then this area in any sector, then this sector in any area, else unregistered. The
    // first match picks the message, and an empty status matches any status.
    if (found(true, true, QStringLiteral("ATIVO")))
        return;
    if (found(true, true, QStringLiteral("INATIVO")))
        problem = QStringLiteral("Quadra inativa!");
    else if (found(true, false, {}))
        problem = QStringLiteral("Quadra em outro setor!");
    else if (found(false, true, {}))
        problem = QStringLiteral("Quadra em outro área!");
    else
        problem = QStringLiteral("Quadra não cadastrada!!");
    // Only a message is shown; unlike the sector, the block is kept in its field.
    messages().info(problem, m_screen.widget);
}

void OlderSampleHousehold::searchBlockStreets()
{
    const QString block = quadra->text().trimmed();
    // Without a block, no search is opened.
    if (block.isEmpty())
        return;
    // Tag 1; the street reaches the sample only while one is being added or changed.
    const vetra::registers::BlockStreetSearch search{1, setor->text().trimmed(), block,
                                                     [this](const StreetHandBack &street) {
                                                         // Editing is checked when the street comes back, not
                                                         // when the search opens.
                                                         if (!m_screen.editing())
                                                             return;
                                                         vetra::registers::writeStreetToEdits(street, streetEdits());
                                                         // The chosen street fills the street edits, and the
                                                         // focus goes to the owner.
                                                         proprietario->setFocus(Qt::OtherFocusReason);
                                                     }};
    // The dialog is handed the search as it is opened.
    vetra::framework::screens().open(QStringLiteral("TfrmPesquisaLograd"), m_screen.widget,
                                     [&](QWidget *dialog) { vetra::framework::handOver(dialog, search); });
}

void OlderSampleHousehold::codLogradEnter()
{
    const QString code = codLograd->text().trimmed();
    // Enter on an empty code moves the focus on instead of searching.
    if (code.isEmpty())
        m_screen.moveFocus(true);
    else
        showStreets(vetra::registers::StreetViewSearch::byCode(vetra::ui::toInt(code)));
}

void OlderSampleHousehold::descLogradEnter()
{
    const QString name = descLograd->text().trimmed();
    // Enter on an empty name moves the focus on; otherwise the street names starting with the
    // typed text are offered.
    if (name.isEmpty())
        m_screen.moveFocus(true);
    else
        showStreets(vetra::registers::StreetViewSearch::byNamePrefix(name));
}

void OlderSampleHousehold::showStreets(const vetra::registers::StreetViewSearch &search)
{
    const auto take = [this](const StreetHandBack &street) {
        vetra::registers::writeStreetToEdits(street, streetEdits());
        numero->setFocus(Qt::OtherFocusReason);
    };
    // Tag 1 and the typed name go with the offer, and take writes the chosen street and moves the
    // focus to the number. A true return ends here; a false one empties all four street parts and
    // sends the focus back to the name.
    if (vetra::registers::offerStreets(m_screen.widget, m_db, search, 1, descLograd->text(), take))
        return;
    vetra::registers::clearStreetEdits(streetEdits());
    descLograd->setFocus(Qt::OtherFocusReason);
}

bool OlderSampleHousehold::streetKeyPressed(const QLineEdit *typedIn, const QKeyEvent *key) const
{
    // Only keys that change the text and come without Ctrl, Alt or Meta count, so shortcuts leave
    // the street as it is.
    if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        && vetra::registers::changesStreetText(key->key(), key->modifiers())) {
        // A nullptr skips that edit. Typing in the code empties sequence, type and name, typing in
        // the name empties code, sequence and type, and the field typed in keeps its text.
        if (typedIn == codLograd)
            vetra::registers::clearStreetEdits({nullptr, seqLograd, tipoLograd, descLograd});
        else
            vetra::registers::clearStreetEdits({codLograd, seqLograd, tipoLograd, nullptr});
    }
    // Always false, so the key still reaches the field.
    return false;
}

} // namespace vetra::canine_survey

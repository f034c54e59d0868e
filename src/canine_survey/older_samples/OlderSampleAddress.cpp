/*
 * Handles the address part of the older sample screen. declareKeys hooks the sector, block and
 * street fields on the host screen. The sector and block exits check the typed values against the
 * area the host reports, under the latch the screen's exits share. Enter on the street code or
 * name looks streets up through offerStreets, and the block button opens the block's street
 * search. Either path writes the chosen street into the four street edits. A key that changes one
 * street field empties the other street edits, so the code and name cannot stay from different
 * streets.
 */
#include "canine_survey/older_samples/OlderSampleAddress.h"

#include "canine_survey/older_samples/ExitLatch.h"
#include "canine_survey/records/samples/OlderSamples.h"
#include "canine_survey/records/samples/SampleBlock.h"
#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"
#include "registers/records/streets/StreetChoice.h"
#include "registers/records/streets/StreetHandBack.h"
#include "registers/records/streets/StreetLists.h"
#include "registers/records/streets/StreetViewSearch.h"
#include "registers/street_prompts/StreetEdits.h"
#include "registers/street_prompts/StreetOffer.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

using vetra::registers::StreetHandBack;
using vetra::ui::messages;

namespace vetra::canine_survey {

OlderSampleAddress::OlderSampleAddress(vetra::db::Database &db, const Fields &fields, Host host, bool &busy)
    : m_db(db)
    , m_f(fields)
    , m_screen(std::move(host))
    , m_busy(busy)
{
    declareKeys();
}

void OlderSampleAddress::declareKeys()
{
    vetra::ui::FieldHooks &hooks = vetra::ui::FieldHooks::of(m_screen.widget);
    // The sector takes digits only.
    hooks.onKeyPress(m_f.setor, [](const QKeyEvent *key) {
        // Returning true swallows the key. A one-character key whose character sorts above '9' is
        // kept out, while keys with no text, such as arrows, pass.
        return key->text().size() == 1 && key->text().at(0) > QLatin1Char('9');
    });
    for (QLineEdit *street : {m_f.codLograd, m_f.descLograd})
        hooks.onKeyPress(street, [this, street](const QKeyEvent *key) { return streetKeyPressed(street, key); });
    // The street fields take Enter, Down and Up themselves.
    hooks.onEnter(m_f.codLograd, [this] { codLogradEnter(); });
    hooks.onEnter(m_f.descLograd, [this] { descLogradEnter(); });
    hooks.onKey(m_f.descLograd, Qt::Key_Down, [this] { m_screen.moveFocus(true); });
    hooks.onKey(m_f.descLograd, Qt::Key_Up, [this] { m_screen.moveFocus(false); });
    // Each exit decides itself where the focus goes.
    hooks.onLeave(m_f.setor, [this] { setorExit(); return true; });
    hooks.onLeave(m_f.quadra, [this] { quadraExit(); return true; });
    QObject::connect(m_f.searchBlock, &QPushButton::clicked, m_screen.widget, [this] { searchBlockStreets(); });
}

vetra::registers::StreetEdits OlderSampleAddress::streetEdits() const
{
    return {m_f.codLograd, m_f.seqLograd, m_f.tipoLograd, m_f.descLograd};
}

void OlderSampleAddress::setorExit()
{
    const ExitLatch latch(m_busy);
    QString sector = m_f.setor->text().trimmed();
    if (!latch || sector.isEmpty())
        return;
    // A one-digit sector is padded before the look-up: "5" becomes "05" and is written back.
    if (sector.size() == 1) {
        sector.prepend(QLatin1Char('0'));
        m_f.setor->setText(sector);
    }
    const QString area = m_screen.area().trimmed();
    // A sector of the host's area ends the exit quietly. Otherwise the message says whether the
    // sector exists nowhere or only outside this area, and the field is emptied with the focus
    // kept on it.
    if (OlderSamples::sectorInArea(m_db, vetra::ui::toInt(area), vetra::ui::toInt(sector)))
        return;
    const bool anywhere = OlderSamples::sectorExists(m_db, vetra::ui::toInt(sector));
    messages().info(!anywhere ? QStringLiteral("Setor não cadastrado!")
                              : QStringLiteral("Setor não cadastrado na área ") + area + QStringLiteral(" !"),
                    m_screen.widget);
    m_f.setor->clear();
    m_f.setor->setFocus(Qt::OtherFocusReason);
}

void OlderSampleAddress::quadraExit()
{
    const ExitLatch latch(m_busy);
    if (!latch || m_f.quadra->text().trimmed().isEmpty())
        return;
    const QString block = SampleBlock::normalized(m_f.quadra->text());
    // The block is normalized and written back, so the field shows exactly the text the look-ups
    // use.
    m_f.quadra->setText(block);
    const int area = vetra::ui::toInt(m_screen.area());
    const QString sectorText = m_f.setor->text().trimmed();
    const std::optional<int> sector =
        sectorText.isEmpty() ? std::nullopt : std::optional<int>(vetra::ui::toInt(sectorText));

    // A sector-bound check with no sector typed answers false without querying. An empty status
    // leaves the status out of the look-up.
    const auto found = [&](bool byArea, bool bySector, const QString &status) {
        if (bySector && !sector)
            return false;
        return OlderSamples::blockFound(m_db, block, byArea ? std::optional<int>(area) : std::nullopt,
                                        bySector ? sector : std::nullopt, status);
    };
    QString problem;
    // The checks narrow in order: active in the area and sector, inactive there, in the area under
    // another sector, in the sector under another area. For example, with the sector left empty,
    // the first two and the fourth answer false, so a block found in the area reads "Quadra em
    // outro setor!".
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
    // Unlike the sector exit, the block is only reported; it is neither emptied nor refocused.
    messages().info(problem, m_screen.widget);
}

void OlderSampleAddress::searchBlockStreets()
{
    const QString block = m_f.quadra->text().trimmed();
    if (block.isEmpty())
        return;
    // Tag 1; the street reaches the sample only while one is being added or changed.
    const vetra::registers::BlockStreetSearch search{1, m_f.setor->text().trimmed(), block,
                                                     [this](const StreetHandBack &street) {
                                                         // Outside an addition or change, the search can be
                                                         // browsed but nothing is written.
                                                         if (!m_screen.editing())
                                                             return;
                                                         vetra::registers::writeStreetToEdits(street, streetEdits());
                                                         // After the block search the focus goes to the
                                                         // owner; after a street offer it goes to the number.
                                                         m_f.proprietario->setFocus(Qt::OtherFocusReason);
                                                     }};
    vetra::framework::screens().open(QStringLiteral("TfrmPesquisaLograd"), m_screen.widget,
                                     [&](QWidget *dialog) { vetra::framework::handOver(dialog, search); });
}

void OlderSampleAddress::codLogradEnter()
{
    const QString code = m_f.codLograd->text().trimmed();
    // An empty code or name makes Enter act as a plain move to the next field.
    if (code.isEmpty())
        m_screen.moveFocus(true);
    else
        showStreets(vetra::registers::StreetViewSearch::byCode(vetra::ui::toInt(code)));
}

void OlderSampleAddress::descLogradEnter()
{
    const QString name = m_f.descLograd->text().trimmed();
    if (name.isEmpty())
        m_screen.moveFocus(true);
    else
        showStreets(vetra::registers::StreetViewSearch::byNamePrefix(name));
}

void OlderSampleAddress::showStreets(const vetra::registers::StreetViewSearch &search)
{
    const auto take = [this](const StreetHandBack &street) {
        vetra::registers::writeStreetToEdits(street, streetEdits());
        m_f.numero->setFocus(Qt::OtherFocusReason);
    };
    // When offerStreets returns false, the street edits are emptied and the focus returns to the
    // name.
    if (vetra::registers::offerStreets(m_screen.widget, m_db, search, 1, m_f.descLograd->text(), take))
        return;
    vetra::registers::clearStreetEdits(streetEdits());
    m_f.descLograd->setFocus(Qt::OtherFocusReason);
}

bool OlderSampleAddress::streetKeyPressed(const QLineEdit *typedIn, const QKeyEvent *key) const
{
    // Keys with Control, Alt or Meta never clear anything. Typing in the code empties the
    // sequence, type and name; typing in the name empties the code, sequence and type. The key
    // always passes on to the field.
    if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        && vetra::registers::changesStreetText(key->key(), key->modifiers())) {
        if (typedIn == m_f.codLograd)
            vetra::registers::clearStreetEdits({nullptr, m_f.seqLograd, m_f.tipoLograd, m_f.descLograd});
        else
            vetra::registers::clearStreetEdits({m_f.codLograd, m_f.seqLograd, m_f.tipoLograd, nullptr});
    }
    return false;
}

} // namespace vetra::canine_survey

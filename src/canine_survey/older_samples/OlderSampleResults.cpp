/*
 * A group box holds a sample's result: method, batch, result and second collection. The methods
 * come from the sample's material and from a district built from the first character of the sample
 * code. Leaving the method looks up its batches: one batch is filled in, more open the batch
 * dialog, and the results of that method are then reloaded. Leaving the batch checks, while a
 * sample is edited, that it is registered for that district and method. Both exits share the
 * screen's busy latch.
 */
#include "canine_survey/older_samples/OlderSampleResults.h"

#include "canine_survey/older_samples/TfrmNumeroLote.h"
#include "canine_survey/records/samples/OlderSamples.h"
#include "framework/FormBuilder.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using vetra::ui::messages;

namespace vetra::canine_survey {

namespace {

QString methodId(const QString &item)
{
    // The method id is the item's text up to its first space.
    return item.section(QLatin1Char(' '), 0, 0);
}

} // namespace

OlderSampleResults::OlderSampleResults(vetra::db::Database &db, Sample sample, bool &busy, QWidget *parent)
    : QGroupBox(QStringLiteral("Resultado:"), parent)
    , m_db(db)
    , m_sample(std::move(sample))
    , m_busy(busy)
{
    setObjectName(QStringLiteral("grbResultdo"));
    const auto named = [this](auto *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    cbbMetodo = named(new QComboBox(this), "cbbMetodo");
    mkeLote = named(new QLineEdit(this), "mkeLote");
    BitBtn3 = named(new QPushButton(QStringLiteral("..."), this), "BitBtn3");
    BitBtn3->setAutoDefault(false);
    BitBtn3->setAccessibleName(QStringLiteral("Lotes disponíveis"));
    cbbResultado = named(new QComboBox(this), "cbbResultado");
    cbbResultado->addItems({QStringLiteral("1 - Reagente"), QStringLiteral("2 - Não Reagente")});
    cbbResultado->setCurrentIndex(-1);
    cbbSegundaColeta = named(new QComboBox(this), "cbbSegundaColeta");
    vetra::framework::FormBuilder::line(this).row({{QStringLiteral("Metodo:"), cbbMetodo},
                                                   {QStringLiteral("Lote:"), mkeLote},
                                                   BitBtn3,
                                                   {QStringLiteral("Resultado:"), cbbResultado},
                                                   {QStringLiteral("Segunda coleta:"), cbbSegundaColeta}});
    for (QWidget *wide : std::initializer_list<QWidget *>{cbbMetodo, cbbResultado, cbbSegundaColeta})
        static_cast<QHBoxLayout *>(layout())->setStretchFactor(wide, 1);
    connect(BitBtn3, &QPushButton::clicked, this, &OlderSampleResults::BitBtn3Click);
    // Each exit decides itself where the focus goes.
    vetra::ui::FieldHooks &hooks = vetra::ui::FieldHooks::of(parent);
    // The exits are hooked on the parent screen's field hooks.
    hooks.onLeave(cbbMetodo, [this] { cbbMetodoExit(); return true; });
    hooks.onLeave(mkeLote, [this] { mkeLoteExit(); return true; });
}

int OlderSampleResults::district() const
{
    // The first character of the sample code followed by "000": a code starting with 3 gives
    // district 3000.
    return vetra::ui::toInt(m_sample.code().left(1) + QStringLiteral("000"));
}

void OlderSampleResults::fillMethods()
{
    // Both lists are emptied first, so an empty material leaves them empty.
    cbbMetodo->clear();
    cbbSegundaColeta->clear();
    const QString material = m_sample.material();
    if (material.isEmpty())
        return;
    const QStringList methods = OlderSamples::methods(m_db, vetra::ui::toInt(material), district());
    // The method list and the second-collection list get the same methods, with nothing chosen.
    for (QComboBox *list : {cbbMetodo, cbbSegundaColeta}) {
        list->addItems(methods);
        list->setCurrentIndex(-1);
    }
}

void OlderSampleResults::clear()
{
    mkeLote->clear();
    // The method lists keep their items; only the choices are cleared.
    for (QComboBox *list : {cbbMetodo, cbbResultado, cbbSegundaColeta})
        list->setCurrentIndex(-1);
}

void OlderSampleResults::batchQuery(vetra::db::Query &q, const QString &methodItem)
{
    OlderSamples::prepareBatches(q, vetra::ui::toInt(methodId(methodItem)), district());
}

void OlderSampleResults::openBatches(const QString &methodItem)
{
    // The dialog writes the picked number into the batch field through the callback, and its query
    // is prepared and opened before the dialog runs.
    TfrmNumeroLote dialog([this](const QString &number) { vetra::ui::showText(mkeLote, number); }, window());
    batchQuery(dialog.qryLote(), methodItem);
    dialog.qryLote().open();
    dialog.exec();
}

void OlderSampleResults::cbbMetodoExit()
{
    const ExitLatch latch(m_busy);
    const QString method = cbbMetodo->currentText();
    // Nothing runs when the latch is not taken or no method is chosen.
    if (!latch || method.isEmpty())
        return;
    vetra::db::Query batches(m_db);
    batchQuery(batches, method);
    batches.open();
    // With no batch, only the message is shown and the results are not reloaded.
    if (batches.isEmpty()) {
        messages().info(QStringLiteral("Nenhum lote cadastrado para este MÉTODO.\r"
                                       "O laboratório deverá cadastrar previamente um lote de exame para ser "
                                       "utilizado em sua regional."),
                        window());
        return;
    }
    // Exactly one batch fills the field from the first column; more than one opens the dialog to
    // pick.
    if (batches.recordCount() == 1)
        vetra::ui::showText(mkeLote, batches.field(0).asString());
    else
        openBatches(method);
    // After a batch is filled or the dialog closes, the results are reloaded for this method.
    refreshResults(method);
}

void OlderSampleResults::refreshResults(const QString &methodItem)
{
    // Cleared first, so the results of an earlier method do not remain.
    cbbResultado->clear();
    cbbResultado->addItems(OlderSamples::results(m_db, vetra::ui::toInt(methodId(methodItem))));
    cbbResultado->setCurrentIndex(-1);
}

void OlderSampleResults::mkeLoteExit()
{
    const ExitLatch latch(m_busy);
    const QString method = cbbMetodo->currentText();
    const QString batch = mkeLote->text().trimmed();
    // The batch is checked only while a sample is being edited and both method and batch are set.
    if (!latch || method.isEmpty() || batch.isEmpty() || !m_sample.editing())
        return;
    const QString code = m_sample.code();
    if (code.trimmed().isEmpty()) {
        messages().info(QStringLiteral("Amostra não localizada! "), window());
        return;
    }
    const QString district = code.left(1) + QStringLiteral("000");
    // The method name is the text from three characters after the first space, so an item "12 - X"
    // gives "X".
    if (!OlderSamples::batchRegistered(m_db, batch, vetra::ui::toInt(district),
                                       method.mid(method.indexOf(QLatin1Char(' ')) + 3)))
        messages().info(QStringLiteral("Número do lote não localizado!\r"
                                       "O lote está relaciondado com o distrito e o método selecionado. Neste caso "
                                       "distrito ")
                            + district + QStringLiteral(" e método ") + method,
                        window());
}

void OlderSampleResults::BitBtn3Click()
{
    // The sample code, which gives the district, and a method must both be set. Each missing one
    // gets a message and its field takes the focus.
    if (m_sample.code().trimmed().isEmpty()) {
        messages().info(QStringLiteral("O código da amostra deve ser informado para localização do número do lote."),
                        window());
        vetra::ui::focusField(m_sample.codeField);
        return;
    }
    if (cbbMetodo->currentText().isEmpty()) {
        messages().info(QStringLiteral("O método deve ser informado para localização do número do lote."), window());
        vetra::ui::focusField(cbbMetodo);
        return;
    }
    openBatches(cbbMetodo->currentText());
}

} // namespace vetra::canine_survey

/*
 * Handles the previous-sample group's code and inquiry. The constructor places both fields on the
 * screen and hooks their keys and exits, fillInquiries loads the inquiry choices, and setAsked
 * opens and marks the group when the category asks for it. Leaving either field runs exit under
 * the screen's shared latch. When both a code and an inquiry are present, exit looks the sample up
 * and hands the row to the found callback; when nothing is found, it tells the user and empties
 * the code. missing reports to OK the first gap, checked in order: code, inquiry, then whether the
 * sample exists.
 */
#include "canine_survey/older_samples/OlderPreviousSample.h"

#include "canine_survey/older_samples/AskedColour.h"
#include "canine_survey/older_samples/ExitLatch.h"
#include "canine_survey/records/samples/OlderSamples.h"
#include "framework/FormBuilder.h"
#include "framework/UpperCaseValidator.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace vetra::canine_survey {

OlderPreviousSample::OlderPreviousSample(vetra::db::Database &db, std::function<void(vetra::db::Query &)> found,
                                         bool &busy, QWidget *screen)
    : QGroupBox(QStringLiteral("Amostra Anterior - Indeterminado / Monitorar / Contra Prova"), screen)
    , m_db(db)
    , m_found(std::move(found))
    , m_busy(busy)
{
    setObjectName(QStringLiteral("GroupBox4"));
    txtCodAmostDuv = new QLineEdit(screen);
    txtCodAmostDuv->setObjectName(QStringLiteral("txtCodAmostDuv"));
    txtCodAmostDuv->setValidator(new vetra::framework::UpperCaseValidator(txtCodAmostDuv));
    dblInquerito = new QComboBox(screen);
    dblInquerito->setObjectName(QStringLiteral("dblInquerito"));
    vetra::framework::FormBuilder::line(this).row(
        {{QStringLiteral(" Cód. Amostra :"), txtCodAmostDuv}, {QStringLiteral("Inquérito :"), dblInquerito}});
    // The inquiry list takes the row's spare width, leaving the code edit at its own size.
    static_cast<QHBoxLayout *>(layout())->setStretchFactor(dblInquerito, 1);
    // Closed until the bulletin's category asks for it.
    setEnabled(false);

    vetra::ui::FieldHooks &hooks = vetra::ui::FieldHooks::of(screen);
    // Typing another code drops the chosen inquiry.
    hooks.onKeyPress(txtCodAmostDuv, [this](const QKeyEvent *key) {
        if (!key->text().isEmpty() && !vetra::ui::Screen::isEnter(key))
            dblInquerito->setCurrentIndex(-1);
        return false;
    });
    // Each exit decides itself where the focus goes.
    hooks.onLeave(txtCodAmostDuv, [this] { exit(); return true; });
    hooks.onLeave(dblInquerito, [this] { exit(); return true; });
}

void OlderPreviousSample::fillInquiries()
{
    dblInquerito->clear();
    for (const auto &[numinca, descinca] : OlderSamples::inquiries(m_db))
        dblInquerito->addItem(descinca, numinca);
    // After filling, no inquiry is chosen, so inquiry() stays null until the user picks one.
    dblInquerito->setCurrentIndex(-1);
}

void OlderPreviousSample::setAsked(bool asked)
{
    setEnabled(asked);
    // Only the code edit is coloured; the inquiry list keeps its look.
    markAsked(txtCodAmostDuv, asked);
}

void OlderPreviousSample::clear()
{
    txtCodAmostDuv->clear();
    dblInquerito->setCurrentIndex(-1);
}

void OlderPreviousSample::showNamedBy(vetra::db::Query &sample)
{
    vetra::ui::showText(txtCodAmostDuv, sample.field(QStringLiteral("codamostduvmon")).asString().trimmed());
    // The inquiry is sought only for a non-empty code. When the stored number is not in the list,
    // findData gives -1 and nothing is chosen.
    dblInquerito->setCurrentIndex(
        code().isEmpty() ? -1 : dblInquerito->findData(sample.field(QStringLiteral("NumincaDuvMon")).asInt()));
}

QString OlderPreviousSample::code() const
{
    return txtCodAmostDuv->text().trimmed();
}

QVariant OlderPreviousSample::inquiry() const
{
    // With nothing chosen this is a null QVariant, not the data of index -1.
    return dblInquerito->currentIndex() >= 0 ? dblInquerito->currentData() : QVariant();
}

void OlderPreviousSample::exit()
{
    const ExitLatch latch(m_busy);
    // The exit returns at once while another exit holds the latch, and also while either the code
    // or the inquiry is missing.
    if (!latch || code().isEmpty() || dblInquerito->currentIndex() < 0)
        return;
    vetra::db::Query q(m_db);
    OlderSamples::openPreviousSample(q, code(), dblInquerito->currentData());
    // When nothing is found, only the code is emptied, the inquiry stays chosen, and found is not
    // called.
    if (q.isEmpty()) {
        vetra::ui::messages().info(QStringLiteral("Amostra não encontrado."), window());
        txtCodAmostDuv->clear();
        return;
    }
    m_found(q);
}

std::pair<QWidget *, QString> OlderPreviousSample::missing() const
{
    if (code().isEmpty())
        return {txtCodAmostDuv, QStringLiteral("Falta preencher o código da amostra anterior!")};
    if (dblInquerito->currentIndex() < 0)
        return {dblInquerito, QStringLiteral("Falta selecionar o inquérito da amostra anterior!")};
    // Existence is checked only once both the code and the inquiry are present, under the chosen
    // inquiry's number.
    if (!OlderSamples::sampleExists(m_db, code(), dblInquerito->currentData()))
        return {txtCodAmostDuv, QStringLiteral("Amostra anterior  não localizada!")};
    return {};
}

} // namespace vetra::canine_survey

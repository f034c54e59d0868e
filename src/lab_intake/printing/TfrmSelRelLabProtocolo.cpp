/*
 * Dialog "044 - Imprimir." with two options (protocol printout, conference report), two upper-case
 * text fields, an OK that runs run and a Cancelar that closes. Clicking either option clears the
 * laboratory-code field and enables or greys it. receive switches to the conference option the
 * same way and then fills the code in. run reads both fields from the ReportFilter by object name
 * and calls the chosen printout. The dialog is left open afterwards.
 */
#include "lab_intake/printing/TfrmSelRelLabProtocolo.h"

#include "framework/UpperCaseValidator.h"
#include "lab_intake/printing/TfrmRelConferencia.h"
#include "lab_intake/printing/TfrmRelProtocolo2.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/Application.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The old form's colours: button face while the code is not asked for, the window colour while it is.
void paintBase(QLineEdit *edit, QPalette::ColorRole role)
{
    QPalette pal = edit->palette();
    // The application palette's colour for role becomes this edit's background.
    pal.setColor(QPalette::Base, QApplication::palette().color(role));
    edit->setPalette(pal);
}

// The values are the options' indices in the order given to addOptions, and filter.option is
// compared against them.
enum Option { ProtocolOption, ConferenceOption };

} // namespace

TfrmSelRelLabProtocolo::TfrmSelRelLabProtocolo(QWidget *parent)
    : ReportSelection(QStringLiteral("044 - Imprimir."), parent)
{
    setObjectName(QStringLiteral("frmSelRelLabProtocolo"));
    // The form number is stored as the widget's "Tag" property.
    setProperty("Tag", formNumber);

    const QList<QRadioButton *> options
        = addOptions({}, {{QStringLiteral("rdbProtocolo"), QStringLiteral("Protocolo (Regionais) ")},
                          {QStringLiteral("rdbConferencia"), QStringLiteral("Formulário de conferência (KOLVA)")}});
    rdbProtocolo = options.at(ProtocolOption);
    rdbConferencia = options.at(ConferenceOption);
    // Enter moves on from the two edits only.
    vetra::ui::FocusNavigator::setMovesFocus(rdbProtocolo, false);
    vetra::ui::FocusNavigator::setMovesFocus(rdbConferencia, false);
    putOptionsAboveFields();

    mkeProtocolo = addText({QStringLiteral("mkeProtocolo"), QStringLiteral("Protocolo")});
    mkeProtocolo->setValidator(new vetra::framework::UpperCaseValidator(mkeProtocolo));
    mkeCodLab = addText({QStringLiteral("mkeCodLab"), QStringLiteral("Código Laboratório")});
    mkeCodLab->setValidator(new vetra::framework::UpperCaseValidator(mkeCodLab));
    // Starts in the button colour, as after a click on the protocol option.
    paintBase(mkeCodLab, QPalette::Button);

    addRunButton(QStringLiteral("BitBtn1"), QStringLiteral("&OK"));
    addCloseButton(QStringLiteral("BitBtn2"), QStringLiteral("&Cancelar"));

    connect(rdbProtocolo, &QRadioButton::clicked, this, &TfrmSelRelLabProtocolo::rdbProtocoloClick);
    connect(rdbConferencia, &QRadioButton::clicked, this, &TfrmSelRelLabProtocolo::rdbConferenciaClick);
    resize(380, 200);
}

void TfrmSelRelLabProtocolo::receive(const vetra::lab_intake::ConferencePreset &preset)
{
    // setChecked does not emit clicked, so the click handler is called directly. The code is shown
    // after it, because the handler clears the field.
    rdbConferencia->setChecked(true);
    rdbConferenciaClick();
    vetra::ui::showText(mkeCodLab, preset.codlab);
}

void TfrmSelRelLabProtocolo::rdbProtocoloClick()
{
    // Clears any code typed under the conference option, so it does not stay in the disabled
    // field.
    mkeCodLab->clear();
    mkeCodLab->setEnabled(false);
    paintBase(mkeCodLab, QPalette::Button);
}

void TfrmSelRelLabProtocolo::rdbConferenciaClick()
{
    mkeCodLab->clear();
    mkeCodLab->setEnabled(true);
    paintBase(mkeCodLab, QPalette::Base);
}

void TfrmSelRelLabProtocolo::run(const vetra::framework::ReportFilter &filter)
{
    // The filter holds the field texts keyed by each edit's object name.
    const QString protocol = filter.text(mkeProtocolo->objectName());
    if (filter.option == ConferenceOption) {
        conferenceSequence(protocol.trimmed(), filter.text(mkeCodLab->objectName()).trimmed());
        return;
    }
    // Under the protocol option an empty number does nothing and shows no message; the number goes
    // to printSequence untrimmed.
    if (filter.option == ProtocolOption && !protocol.trimmed().isEmpty())
        TfrmRelProtocolo2::printSequence(protocol, this, mkeProtocolo);
}

void TfrmSelRelLabProtocolo::conferenceSequence(const QString &protocol, const QString &code)
{
    vetra::lab_intake::ConferenceSelection selection;
    // A protocol number takes precedence: when both fields are filled, the code is ignored.
    if (!protocol.isEmpty()) {
        try {
            selection.numproto = vetra::ui::toInt(protocol);
        } catch (const vetra::ui::ConversionError &e) {
            vetra::ui::Application::showError(vetra::ui::ConversionError(e.message(), mkeProtocolo), this);
            return;
        }
    } else if (!code.isEmpty()) {
        selection.codlab = code;
    } else {
        // Neither field given: the missing-code refusal is aimed at the code field.
        refuse(mkeCodLab, missingCode);
        return;
    }

    const vetra::lab_intake::ConferenceSheet sheet =
        TfrmRelConferencia::read(vetra::db::mainConnection(), selection);
    if (sheet.lines.isEmpty()) {
        // About whichever of the two chose the rows.
        refuse(protocol.isEmpty() ? mkeCodLab : mkeProtocolo, TfrmRelConferencia::nothingFound, Refusal::Warning);
        return;
    }
    // Modal preview; when it closes, control returns to this dialog, which stays open.
    TfrmRelConferencia form(sheet, this);
    form.exec();
}

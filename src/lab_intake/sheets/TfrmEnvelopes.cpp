/*
 * Builds the envelope selection screen and turns the choice made on it into result sheets for a
 * preview. The constructor lays out the district list and two options, bulletin or protocol, each
 * with its own number field. FormShow then locks the list for a district user. On run,
 * chosenSheets checks and converts the number typed for the checked option and reads that
 * district's sheets in the current inquiry. run then opens TfrmRelat0017 on them modally, or shows
 * the conversion error and stops.
 */
#include "lab_intake/sheets/TfrmEnvelopes.h"

#include "framework/Session.h"
#include "lab_intake/IntakeSession.h"
#include "lab_intake/sheets/TfrmRelat0017.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/Application.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "registers/records/territory/HealthDistricts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using vetra::framework::session;

TfrmEnvelopes::TfrmEnvelopes(QWidget *parent)
    : ReportSelection(QStringLiteral("032 - ULQX0018 - Envelopes"), parent)
{
    setObjectName(QStringLiteral("frmEnvelopes"));
    setProperty("Tag", formNumber);

    cbxdistrito = addChoiceList({QStringLiteral("cbxdistrito"), QStringLiteral("Distrito Sanitário")}, districtItems());
    cbxdistrito->setCurrentIndex(0);
    // The number stands beside its option, which names it.
    txtboletim = addText({QStringLiteral("txtboletim"), {}});
    txtboletim->setAccessibleName(QStringLiteral("Boletim"));
    txtprotocolo = addText({QStringLiteral("txtprotocolo"), {}});
    txtprotocolo->setAccessibleName(QStringLiteral("Protocolo"));
    const QList<QRadioButton *> options
        = addOpenChoice({}, {{{QStringLiteral("radioboletim"), QStringLiteral("Boletim")}, {txtboletim}},
                             {{QStringLiteral("radioprotocolo"), QStringLiteral("Protocolo")}, {txtprotocolo}}});
    radioboletim = options.at(0);
    // Bulletin starts checked, which makes option 0 the default that chosenSheets sees.
    radioboletim->setChecked(true);
    radioprotocolo = options.at(1);
    addRunButton(QStringLiteral("btnok"), QStringLiteral("&Ok"));
    addCloseButton(QStringLiteral("btnsair"), QStringLiteral("&Sair"));
    // Esc leaves the screen open, as it always did.
    setCancelButton(nullptr);
}

QStringList TfrmEnvelopes::districtItems()
{
    // The central entry comes first at index 0, ahead of every item HealthDistricts::items()
    // returns.
    return QStringList{QStringLiteral("0000 - NEBU CENTRAL / CCZ")} + vetra::registers::HealthDistricts::items();
}

void TfrmEnvelopes::firstShown()
{
    FormShow();
}

void TfrmEnvelopes::FormShow()
{
    // A nonzero indicator is used as the list index and then disables the list. With 0 the user
    // may pick any entry, the central one included.
    const int own = session().vIndDistrito;
    if (own != 0) {
        cbxdistrito->setCurrentIndex(own);
        cbxdistrito->setEnabled(false);
    }
}

int TfrmEnvelopes::district() const
{
    // A district user's sheets are its own district's, whatever the list shows.
    if (session().vIndDistrito != 0)
        return int(session().vIndDistrito) * 1000;
    // Otherwise the code comes from the text of the chosen entry, resolved by
    // HealthDistricts::code.
    return vetra::registers::HealthDistricts::code(cbxdistrito->currentText());
}

std::optional<vetra::lab_intake::ResultSheets> TfrmEnvelopes::chosenSheets(const vetra::framework::ReportFilter &filter)
{
    // Option 0 is the bulletin option, the first one added in the constructor.
    const bool byBulletin = filter.option == 0;
    QLineEdit *edit = byBulletin ? txtboletim : txtprotocolo;
    // The typed text is taken from the filter by the field's object name, not read from the
    // widget.
    const QString typed = filter.text(edit->objectName());
    // Empty text refuses the run on the field in use, with a message naming bulletin or protocol.
    if (typed.isEmpty()) {
        refuse(edit, byBulletin ? QStringLiteral("Boletim Inválido") : QStringLiteral("Protocolo Inválido"));
        return std::nullopt;
    }
    int number = 0;
    try {
        number = vetra::ui::toInt(typed);
    } catch (const vetra::ui::ConversionError &e) {
        // Rethrown with the field attached, so the error that run shows points at the field
        // holding the bad number.
        throw vetra::ui::ConversionError(e.message(), edit);
    }
    // The same number is read as a bulletin or a protocol number depending on the option, and
    // district() decides whose sheets are read.
    return vetra::lab_intake::readResultSheets(
        vetra::db::mainConnection(),
        byBulletin ? vetra::lab_intake::SheetChoice::Bulletin : vetra::lab_intake::SheetChoice::Protocol,
        vetra::lab_intake::inquiryNumber(), district(), number);
}

void TfrmEnvelopes::run(const vetra::framework::ReportFilter &filter)
{
    std::optional<vetra::lab_intake::ResultSheets> sheets;
    try {
        sheets = chosenSheets(filter);
    } catch (const vetra::ui::ConversionError &e) {
        vetra::ui::Application::showError(e, this);
        return;
    }
    // nullopt means chosenSheets has already refused with a message.
    if (!sheets)
        return;
    // The preview is modal and lives on the stack until it is closed.
    TfrmRelat0017 report(*sheets, this);
    report.exec();
}

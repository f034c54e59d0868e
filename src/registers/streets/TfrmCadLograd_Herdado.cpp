/*
 * Narrows the register for the private-exam screen. Its FormShow replaces the base one, so Tag 3
 * and Tag 7 get no search text and Tag 7 no immediate search. The mode buttons stay disabled
 * unless the session profile trims to "ADM".
 */
#include "registers/streets/TfrmCadLograd_Herdado.h"

#include "framework/Session.h"
#include "platform/ui/FieldText.h"

#include <QLineEdit>
#include <QPushButton>

TfrmCadLograd_Herdado::TfrmCadLograd_Herdado(QWidget *parent)
    : TfrmCadLograd(parent)
{
    setObjectName(QStringLiteral("frmCadLograd_Herdado"));
}

void TfrmCadLograd_Herdado::FormShow()
{
    if (vetra::framework::session().vCdatisan2.trimmed() != QLatin1String("ADM")) {
        for (QPushButton *b : {btnincluir, btnalterar, btnconsultar, btnexcluir})
            b->setEnabled(false);
    }
    if (tag() == 1 || tag() == 2)
        vetra::ui::showText(txtconsultlograd, typedStreet().trimmed().toUpper());
}

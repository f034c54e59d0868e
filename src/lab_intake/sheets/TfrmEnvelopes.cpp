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
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using vetra::framework::session;

TfrmEnvelopes::TfrmEnvelopes(QWidget *parent)
    : vetra::ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmEnvelopes"));
    setWindowTitle(QStringLiteral("032 - ULQX0018 - Envelopes"));
    setProperty("Tag", formNumber);

    cbxdistrito = makeField<QComboBox>(QStringLiteral("cbxdistrito"));
    cbxdistrito->addItems(districtItems());
    cbxdistrito->setCurrentIndex(0);
    radioboletim = makeField<QRadioButton>(QStringLiteral("radioboletim"));
    radioboletim->setText(QStringLiteral("Boletim"));
    radioboletim->setChecked(true);
    radioprotocolo = makeField<QRadioButton>(QStringLiteral("radioprotocolo"));
    radioprotocolo->setText(QStringLiteral("Protocolo"));
    txtboletim = makeField<QLineEdit>(QStringLiteral("txtboletim"), QStringLiteral("Boletim"));
    txtprotocolo = makeField<QLineEdit>(QStringLiteral("txtprotocolo"), QStringLiteral("Protocolo"));
    btnok = makeButton(QStringLiteral("btnok"), QStringLiteral("&Ok"));
    connect(btnok, &QPushButton::clicked, this, &TfrmEnvelopes::btnokClick);
    btnsair = makeButton(QStringLiteral("btnsair"), QStringLiteral("&Sair"));
    connect(btnsair, &QPushButton::clicked, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(makeLabel(QStringLiteral("Distrito Sanitário"), cbxdistrito), cbxdistrito);
    form->addRow(radioboletim, txtboletim);
    form->addRow(radioprotocolo, txtprotocolo);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnok);
    buttons->addWidget(btnsair);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

QStringList TfrmEnvelopes::districtItems()
{
    return QStringList{QStringLiteral("0000 - NEBU CENTRAL / CCZ")} + vetra::registers::HealthDistricts::items();
}

void TfrmEnvelopes::showEvent(QShowEvent *event)
{
    vetra::ui::Screen::showEvent(event);
    FormShow();
}

void TfrmEnvelopes::FormShow()
{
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
    return vetra::registers::HealthDistricts::code(cbxdistrito->currentText());
}

std::optional<vetra::lab_intake::ResultSheets> TfrmEnvelopes::chosenSheets()
{
    const bool byBulletin = radioboletim->isChecked();
    QLineEdit *edit = byBulletin ? txtboletim : txtprotocolo;
    if (edit->text().isEmpty()) {
        vetra::ui::messages().info(byBulletin ? QStringLiteral("Boletim Inválido") : QStringLiteral("Protocolo Inválido"),
                                   this);
        edit->setFocus();
        return std::nullopt;
    }
    const int number = vetra::ui::toInt(edit->text());
    return vetra::lab_intake::readResultSheets(
        vetra::db::mainConnection(),
        byBulletin ? vetra::lab_intake::SheetChoice::Bulletin : vetra::lab_intake::SheetChoice::Protocol,
        vetra::lab_intake::inquiryNumber(), district(), number);
}

void TfrmEnvelopes::btnokClick()
{
    std::optional<vetra::lab_intake::ResultSheets> sheets;
    try {
        sheets = chosenSheets();
    } catch (const vetra::ui::ConversionError &e) {
        vetra::ui::Application::showError(e, this);
        return;
    }
    if (!sheets)
        return;
    TfrmRelat0017 report(*sheets, this);
    report.exec();
}

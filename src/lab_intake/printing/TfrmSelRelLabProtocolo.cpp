#include "lab_intake/printing/TfrmSelRelLabProtocolo.h"

#include "framework/UpperCaseValidator.h"
#include "lab_intake/IntakeSession.h"
#include "lab_intake/printing/TfrmRelConferencia.h"
#include "lab_intake/printing/TfrmRelProtocolo2.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/Application.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The old form's colours: button face while the code is not asked for, the window colour while it is.
void paintBase(QLineEdit *edit, QPalette::ColorRole role)
{
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, QApplication::palette().color(role));
    edit->setPalette(pal);
}

} // namespace

TfrmSelRelLabProtocolo::TfrmSelRelLabProtocolo(QWidget *parent)
    : vetra::ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmSelRelLabProtocolo"));
    setWindowTitle(QStringLiteral("044 - Imprimir."));
    setProperty("Tag", formNumber);

    rdbProtocolo = makeField<QRadioButton>(QStringLiteral("rdbProtocolo"));
    rdbProtocolo->setText(QStringLiteral("Protocolo (Regionais) "));
    rdbConferencia = makeField<QRadioButton>(QStringLiteral("rdbConferencia"));
    rdbConferencia->setText(QStringLiteral("Formulário de conferência (KOLVA)"));
    // Enter moves on from the two edits only.
    vetra::ui::FocusNavigator::setMovesFocus(rdbProtocolo, false);
    vetra::ui::FocusNavigator::setMovesFocus(rdbConferencia, false);

    mkeProtocolo = makeField<QLineEdit>(QStringLiteral("mkeProtocolo"));
    mkeProtocolo->setValidator(new vetra::framework::UpperCaseValidator(mkeProtocolo));
    mkeCodLab = makeField<QLineEdit>(QStringLiteral("mkeCodLab"));
    mkeCodLab->setValidator(new vetra::framework::UpperCaseValidator(mkeCodLab));
    paintBase(mkeCodLab, QPalette::Button);

    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("&OK"));
    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("&Cancelar"));
    setCancelButton(BitBtn2);

    connect(rdbProtocolo, &QRadioButton::clicked, this, &TfrmSelRelLabProtocolo::rdbProtocoloClick);
    connect(rdbConferencia, &QRadioButton::clicked, this, &TfrmSelRelLabProtocolo::rdbConferenciaClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmSelRelLabProtocolo::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmSelRelLabProtocolo::BitBtn2Click);

    auto *fields = new QFormLayout;
    fields->addRow(makeLabel(QStringLiteral("Protocolo"), mkeProtocolo), mkeProtocolo);
    fields->addRow(makeLabel(QStringLiteral("Código Laboratório"), mkeCodLab), mkeCodLab);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rdbProtocolo);
    layout->addWidget(rdbConferencia);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addLayout(buttons);

    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
    resize(380, 200);
}

void TfrmSelRelLabProtocolo::receive(const vetra::lab_intake::ConferencePreset &preset)
{
    rdbConferencia->setChecked(true);
    rdbConferenciaClick();
    mkeCodLab->setText(preset.codlab);
}

void TfrmSelRelLabProtocolo::rdbProtocoloClick()
{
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

void TfrmSelRelLabProtocolo::BitBtn1Click()
{
    if (rdbConferencia->isChecked()) {
        conferenceSequence();
        return;
    }
    if (rdbProtocolo->isChecked() && !mkeProtocolo->text().trimmed().isEmpty())
        TfrmRelProtocolo2::printSequence(mkeProtocolo->text(), this);
}

void TfrmSelRelLabProtocolo::BitBtn2Click()
{
    close();
}

void TfrmSelRelLabProtocolo::conferenceSequence()
{
    vetra::lab_intake::ConferenceSelection selection;
    const QString protocol = mkeProtocolo->text().trimmed();
    const QString code = mkeCodLab->text().trimmed();
    if (!protocol.isEmpty()) {
        try {
            selection.numproto = vetra::ui::toInt(protocol);
        } catch (const vetra::ui::ConversionError &e) {
            vetra::ui::Application::showError(e, this);
            return;
        }
    } else if (!code.isEmpty()) {
        selection.codlab = code;
    } else {
        vetra::ui::messages().info(missingCode, this);
        return;
    }

    const vetra::lab_intake::ConferenceSheet sheet =
        TfrmRelConferencia::read(vetra::db::mainConnection(), selection);
    if (sheet.lines.isEmpty()) {
        vetra::ui::messages().warning(TfrmRelConferencia::nothingFound, this);
        return;
    }
    TfrmRelConferencia form(sheet, this);
    form.exec();
}

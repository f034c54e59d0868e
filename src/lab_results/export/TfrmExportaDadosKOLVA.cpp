/*
 * Dialog that writes one month of a canine inquiry to a file, driven by ExportScreen. FormShow
 * lists the inquiries and picks the session's current one. ready builds the request from the
 * combo, the month and the pressed button, then asks for the path. write hands both to
 * writeLabExport, and failed reports file errors.
 */
#include "lab_results/export/TfrmExportaDadosKOLVA.h"

#include "framework/FormBuilder.h"
#include "framework/Session.h"
#include "platform/db/MainConnection.h"
#include "platform/files/FileError.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/SaveFileDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using vetra::framework::FormBuilder;

TfrmExportaDadosKOLVA::TfrmExportaDadosKOLVA(QWidget *parent)
    : ExportScreen(parent)
{
    setObjectName(QStringLiteral("frmExportaDadosKOLVA"));
    setWindowTitle(QStringLiteral("Exportação de dados KOLVA"));

    dblInquerito = makeField<QComboBox>(QStringLiteral("dblInquerito"));
    mkeMes = makeField<QLineEdit>(QStringLiteral("mkeMes"));
    // Two digits, with blanks shown as underscores.
    mkeMes->setInputMask(QStringLiteral("99;_"));
    mkeMes->setMaximumWidth(40);
    // The order is what runChoice() reports: index 0 is BitBtn1, which ready turns into the
    // released-samples flag.
    makeRunButtons({{QStringLiteral("BitBtn1"), QStringLiteral("Planilha com confirmação de amostra.")},
                    {QStringLiteral("BitBtn2"), QStringLiteral("Planilha sem confirmação de amostra.")}},
                   {QStringLiteral("BitBtn3"), QStringLiteral("&Sair")});
    BitBtn1 = runButton(0);
    BitBtn2 = runButton(1);
    BitBtn3 = leaveButton();

    auto *layout = new QVBoxLayout(this);
    auto *fields = new QGridLayout;
    FormBuilder(fields, this)
        .row(QStringLiteral("Inquerito canino:"), dblInquerito)
        .row(QStringLiteral("Mês:"), mkeMes);
    layout->addLayout(fields);
    layout->addWidget(BitBtn1);
    layout->addWidget(BitBtn2);
    layout->addLayout(FormBuilder::buttonRow({}, {BitBtn3}));
}

void TfrmExportaDadosKOLVA::firstShown()
{
    FormShow();
}

void TfrmExportaDadosKOLVA::FormShow()
{
    dblInquerito->clear();
    for (const vetra::lab_results::ExportInquiry &inquiry : vetra::lab_results::exportInquiries(vetra::db::mainConnection()))
        dblInquerito->addItem(inquiry.description, inquiry.numinca);
    // The current inquiry comes chosen; otherwise the user picks one.
    const QString current = vetra::framework::session().vNumInca.trimmed();
    // -1 leaves nothing chosen when the session has no inquiry or it is not listed. If an inquiry
    // is listed twice, the last match wins.
    int index = -1;
    for (int i = 0; !current.isEmpty() && i < dblInquerito->count(); ++i)
        if (dblInquerito->itemData(i).toString() == current)
            index = i;
    dblInquerito->setCurrentIndex(index);
}

bool TfrmExportaDadosKOLVA::ready()
{
    bool ok = false;
    // A month that does not parse gives ok false, and 0 is passed on for labExportRefusal to
    // judge.
    const int month = mkeMes->text().trimmed().toInt(&ok);
    // With no inquiry chosen the request gets a null QVariant, which labExportRefusal can refuse
    // as labExportNoInquiry.
    m_request = {dblInquerito->currentIndex() < 0 ? QVariant() : dblInquerito->currentData(), ok ? month : 0,
                 runChoice() == 0};
    if (const QString refusal = vetra::lab_results::labExportRefusal(m_request); !refusal.isEmpty()) {
        // The no-inquiry refusal points at the combo; every other refusal points at the month
        // field.
        refuse(refusal == vetra::lab_results::labExportNoInquiry ? static_cast<QWidget *>(dblInquerito) : mkeMes, refusal);
        return false;
    }
    // The copy replaces a table of the chosen name without asking.
    const auto choice = vetra::ui::askSaveFile(
        this, {QStringLiteral("sdgPrincipal"), QString(), vetra::os::exportFolder(), {}, {}, false});
    // A cancelled dialog stops the run before write.
    if (!choice)
        return false;
    m_path = choice->path;
    return true;
}

void TfrmExportaDadosKOLVA::write()
{
    vetra::lab_results::writeLabExport(vetra::db::mainConnection(), m_request, m_path);
}

void TfrmExportaDadosKOLVA::failed(const std::exception &error)
{
    // Only a FileError is shown to the user here, with its own message.
    const auto *failure = dynamic_cast<const vetra::files::FileError *>(&error);
    if (!failure)
        throw;
    vetra::ui::messages().error(failure->message(), this);
}

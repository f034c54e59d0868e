#include "lab_results/export/TfrmExportaDadosKOLVA.h"

#include "framework/Session.h"
#include "platform/db/Database.h"
#include "lab_results/records/reports/LabExport.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/files/FileError.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/SaveFileDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmExportaDadosKOLVA::TfrmExportaDadosKOLVA(QWidget *parent)
    : vetra::ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmExportaDadosKOLVA"));
    setWindowTitle(QStringLiteral("Exportação de dados KOLVA"));

    dblInquerito = makeField<QComboBox>(QStringLiteral("dblInquerito"));
    mkeMes = makeField<QLineEdit>(QStringLiteral("mkeMes"));
    mkeMes->setInputMask(QStringLiteral("99;_"));
    mkeMes->setMaximumWidth(40);
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("Planilha com confirmação de amostra."));
    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("Planilha sem confirmação de amostra."));
    BitBtn3 = makeButton(QStringLiteral("BitBtn3"), QStringLiteral("&Sair"));
    setCancelButton(BitBtn3);

    auto *layout = new QVBoxLayout(this);
    auto *fields = new QGridLayout;
    fields->addWidget(makeLabel(QStringLiteral("Inquerito canino:"), dblInquerito), 0, 0);
    fields->addWidget(dblInquerito, 0, 1);
    fields->addWidget(makeLabel(QStringLiteral("Mês:"), mkeMes), 1, 0);
    fields->addWidget(mkeMes, 1, 1, Qt::AlignLeft);
    layout->addLayout(fields);
    layout->addWidget(BitBtn1);
    layout->addWidget(BitBtn2);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(BitBtn3);
    layout->addLayout(bottom);

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmExportaDadosKOLVA::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmExportaDadosKOLVA::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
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
    int index = -1;
    for (int i = 0; !current.isEmpty() && i < dblInquerito->count(); ++i)
        if (dblInquerito->itemData(i).toString() == current)
            index = i;
    dblInquerito->setCurrentIndex(index);
}

void TfrmExportaDadosKOLVA::BitBtn1Click()
{
    exportMonth(true);
}

void TfrmExportaDadosKOLVA::BitBtn2Click()
{
    exportMonth(false);
}

void TfrmExportaDadosKOLVA::exportMonth(bool released)
{
    bool ok = false;
    const int month = mkeMes->text().trimmed().toInt(&ok);
    const vetra::lab_results::LabExportRequest request{
        dblInquerito->currentIndex() < 0 ? QVariant() : dblInquerito->currentData(), ok ? month : 0, released};
    if (const QString refusal = vetra::lab_results::labExportRefusal(request); !refusal.isEmpty()) {
        refuse(refusal == vetra::lab_results::labExportNoInquiry ? static_cast<QWidget *>(dblInquerito) : mkeMes, refusal);
        return;
    }

    // The copy replaces a table of the chosen name without asking.
    const auto choice = vetra::ui::askSaveFile(
        this, {QStringLiteral("sdgPrincipal"), QString(), vetra::os::exportFolder(), {}, {}, false});
    if (!choice)
        return;
    try {
        vetra::lab_results::writeLabExport(vetra::db::mainConnection(), request, choice->path);
    } catch (const vetra::files::FileError &failure) {
        vetra::ui::messages().error(failure.message(), this);
    }
}

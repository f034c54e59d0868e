/*
 * Builds the export form and runs the export through the ExportScreen hooks: FormShow fills it
 * from the session and the handed-over table, ready settles the district and asks for
 * confirmation, write copies the table, and done or failed end the run. FormShow reads the table
 * number that receive stores, so it must arrive before the screen is first shown; without it the
 * number stays 0.
 */
#include "larval/export/TfrmExpTab.h"

#include "framework/FormBuilder.h"
#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/files/FileError.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"
#include "registers/records/territory/HealthDistricts.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Titles for the session's module 1 (survey) and module 2 (treatment); any other module keeps the
// constructor's generic title.
const QString surveyCaption = QStringLiteral("ZK740220   -   Exporta Tabelas de Produção de Pesquisa");
const QString treatmentCaption = QStringLiteral("ZK740220   -   Exporta Tabelas de Produção de Tratamento");

} // namespace

TfrmExpTab::TfrmExpTab(QWidget *parent)
    : ExportScreen(parent)
{
    setObjectName(QStringLiteral("frmExpTab"));
    setWindowTitle(QStringLiteral("ZK740220   -   Exporta Tabelas de Produção"));

    grbPesq = vetra::framework::FormBuilder::makeGroup(this, QStringLiteral("grbPesq"));
    edtNridepes = makeField<QLineEdit>(QStringLiteral("edtNridepes"), QStringLiteral("Número da campanha"));
    edtDsidepes = makeField<QLineEdit>(QStringLiteral("edtDsidepes"), QStringLiteral("Descrição da campanha"));
    edtNridepes->setReadOnly(true);
    edtDsidepes->setReadOnly(true);
    auto *campaign = new QHBoxLayout(grbPesq);
    campaign->addWidget(edtNridepes);
    campaign->addWidget(edtDsidepes, 1);

    QGroupBox *districtBox = vetra::framework::FormBuilder::makeGroup(this, {}, QStringLiteral("Distrito Sanitário"));
    cbxDsidedis = makeField<QComboBox>(QStringLiteral("cbxDsidedis"), QStringLiteral("Distrito sanitário a exportar"));
    // Item 0 means every district; ready reads a district code only from the items after it.
    cbxDsidedis->addItem(QStringLiteral("0000 - Todos Distritos"));
    cbxDsidedis->addItems(vetra::registers::HealthDistricts::items());
    (new QHBoxLayout(districtBox))->addWidget(cbxDsidedis);

    QGroupBox *fileBox = vetra::framework::FormBuilder::makeGroup(this, {}, QStringLiteral("Arquivo Destino"));
    edtTabela = makeField<QLineEdit>(QStringLiteral("edtTabela"), QStringLiteral("Nome do arquivo destino"));
    edtTabela->setReadOnly(true);
    (new QHBoxLayout(fileBox))->addWidget(edtTabela);

    makeRunButtons(QStringLiteral("bitAtualizar"), QStringLiteral("OK"), QStringLiteral("bitCancelar"),
                   QStringLiteral("&Sair"));
    bitAtualizar = runButton();
    bitCancelar = leaveButton();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grbPesq);
    layout->addWidget(districtBox);
    layout->addWidget(fileBox);
    layout->addLayout(vetra::framework::FormBuilder::buttonRow({}, {bitAtualizar, bitCancelar}));
    resize(560, 260);
}

void TfrmExpTab::receive(const vetra::framework::ExportTable &table)
{
    m_numExportacao = table.value;
}

QString TfrmExpTab::errorFilePath()
{
    return QDir(vetra::os::exportFolder()).filePath(QStringLiteral("ERRO_EXPORT.txt"));
}

void TfrmExpTab::firstShown()
{
    FormShow();
}

void TfrmExpTab::FormShow()
{
    const vetra::framework::Session &s = vetra::framework::session();
    // The session's district index, clamped to the last item: index 7 with 5 items selects item 4.
    // A negative index selects nothing.
    cbxDsidedis->setCurrentIndex(qMin(int(s.vIndDistrito), cbxDsidedis->count() - 1));
    if (s.vModulo == 1) {
        setWindowTitle(surveyCaption);
        grbPesq->setTitle(QStringLiteral("Pesquisa Larvária"));
        vetra::ui::showText(edtNridepes, s.vNridepes);
        vetra::ui::showText(edtDsidepes, s.vDsidepes);
    } else if (s.vModulo == 2) {
        setWindowTitle(treatmentCaption);
        grbPesq->setTitle(QStringLiteral("Tratamento Antivetorial"));
        vetra::ui::showText(edtNridepes, s.vNridetra);
        vetra::ui::showText(edtDsidepes, s.vDsidetra);
    }
    // With no table for this number and module, the file name stays empty and ready refuses OK.
    m_table = vetra::larval::larvalExportTable(m_numExportacao, s.vModulo);
    if (!m_table)
        return;
    m_label = m_table->label;
    // Only shown; write builds the real path from the export folder and the table's file name.
    vetra::ui::showText(edtTabela, QStringLiteral("\\VETRA\\ARQUIVO_EXPORTADO\\") + m_table->fileName);
    // A table not split by district gets an empty, locked combo, so ready finds index -1 and
    // exports every row.
    if (!m_table->byDistrict) {
        cbxDsidedis->setCurrentIndex(-1);
        cbxDsidedis->setEnabled(false);
    }
}

bool TfrmExpTab::ready()
{
    if (!m_table)
        return false;
    // Cleared first so a district chosen in an earlier run does not carry over.
    m_district.reset();
    if (cbxDsidedis->currentIndex() > 0)
        m_district = cbxDsidedis->currentText().left(4).toInt();
    return vetra::ui::messages().confirm(QStringLiteral("O arquivo destino conterá os valores da seleção informada. Continua?"), this);
}

void TfrmExpTab::write()
{
    const vetra::framework::Session &s = vetra::framework::session();
    // Campaign 1 takes the survey number from the session, any other value the treatment number.
    const QString campaign = m_table->campaign == 1 ? s.vNridepes : s.vNridetra;
    vetra::db::Database *db = &vetra::db::mainConnection();
    const vetra::larval::LarvalExport copy(*db, *m_table);
    // An empty m_district exports every district.
    copy.write(QDir(vetra::os::exportFolder()).filePath(m_table->fileName), campaign, m_district);
}

QString TfrmExpTab::doneMessage() const
{
    return QStringLiteral("Processamento efetuado com sucesso.");
}

void TfrmExpTab::done()
{
    // Nothing in this screen enables OK again after a success.
    bitAtualizar->setEnabled(false);
}

void TfrmExpTab::failed(const std::exception &error)
{
    QString failure;
    // Only database and file errors are answered here; any other exception is rethrown as it is
    // being handled.
    if (const auto *db = dynamic_cast<const vetra::db::DbError *>(&error))
        failure = db->message();
    else if (const auto *file = dynamic_cast<const vetra::files::FileError *>(&error))
        failure = file->message();
    else
        throw;
    // A failure to write this file reaches the application's error box.
    vetra::larval::LarvalExport::writeErrorFile(errorFilePath(), failure);
    // A server that could not be reached is told as such, not as the processing's own failure.
    vetra::ui::messages().error(vetra::db::saveFailureText(error, QStringLiteral("Erro no processamento. ") + m_label), this);
}

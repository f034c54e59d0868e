/*
 * Builds the export screen's widgets and supplies the steps the ExportScreen base calls. ready
 * asks for a destination file, write passes the received search result to
 * OlderSprayingExport::write, and doneMessage or failed reports how it ended. The result comes in
 * through receive and is kept in m_result, and m_chosen carries the chosen path from ready to
 * write. During the write a callback shows the coordinates and outcome of the address just handled
 * and advances the progress bar.
 */
#include "spraying/olderexport/TfrmExportacaoBorrifacao.h"

#include "framework/FormBuilder.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/SaveFileDialog.h"
#include "spraying/records/search/OlderSprayingExport.h"
#include "spraying/records/SprayingExport.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using vetra::spraying::GeocodedHouse;
using vetra::spraying::OlderSprayingExport;
using vetra::ui::messages;

namespace {

// Makes an edit display-only and keeps it out of the focus chain, so the coordinate and
// observation fields only show what the export reports.
QLineEdit *readOnly(QLineEdit *edit)
{
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

// Shows six decimals, so -15.7801 appears as "-15.780100"; a missing coordinate leaves the field
// blank rather than showing zero.
QString coordinate(const std::optional<double> &v)
{
    return v ? QString::number(*v, 'f', 6) : QString();
}

} // namespace

TfrmExportacaoBorrifacao::TfrmExportacaoBorrifacao(QWidget *parent)
    : ExportScreen(parent)
{
    setObjectName(QStringLiteral("TfrmExportacaoBorrifacao"));
    setWindowTitle(QStringLiteral("Exportação da dados."));

    Aproximacao = makeField<QLineEdit>(QStringLiteral("Aproximacao"));
    // The tolerance starts at 100 and goes to the export as text, with no check here that it is a
    // number.
    vetra::ui::showText(Aproximacao, QStringLiteral("100"));

    PEndereco = vetra::framework::FormBuilder::makeGroup(this, QStringLiteral("PEndereco"));
    CoordX = readOnly(makeField<QLineEdit>(QStringLiteral("CoordX")));
    CoordY = readOnly(makeField<QLineEdit>(QStringLiteral("CoordY")));
    Observacao = readOnly(makeField<QLineEdit>(QStringLiteral("Observacao")));
    vetra::framework::FormBuilder::form(PEndereco)
        .row(QStringLiteral("Coord. X"), CoordX)
        .row(QStringLiteral("Coord. Y"), CoordY)
        .row(QStringLiteral("Observação :"), Observacao);

    GaugePrincipal = makeProgress(QStringLiteral("GaugePrincipal"), QStringLiteral("Exportação"));
    lblContagem = makeCounter(QStringLiteral("lblContagem"));
    // The base creates both buttons; runButton and leaveButton hand them back so the named fields
    // can hold them.
    makeRunButtons(QStringLiteral("BitBtn3"), QStringLiteral("&Exportar..."), QStringLiteral("BitBtn1"),
                   QStringLiteral("&Sair"));
    BitBtn3 = runButton();
    BitBtn1 = leaveButton();

    auto *layout = new QVBoxLayout(this);
    auto *tolerance = new QFormLayout;
    vetra::framework::FormBuilder(tolerance, this).row(QStringLiteral("Aproximação em Metros :"), Aproximacao);
    layout->addLayout(tolerance);
    layout->addWidget(PEndereco);
    layout->addWidget(lblContagem);
    layout->addWidget(GaugePrincipal);
    layout->addLayout(vetra::framework::FormBuilder::buttonRow({}, {BitBtn3, BitBtn1}));
    resize(420, 260);
}

void TfrmExportacaoBorrifacao::receive(const vetra::spraying::OlderSearchResult &result)
{
    m_result = result;
}

bool TfrmExportacaoBorrifacao::ready()
{
    // The dialog opens in the export folder and offers only dBase files.
    const auto choice = vetra::ui::askSaveFile(this, {QStringLiteral("sdlPrincipal"), QStringLiteral("Salvar como"),
                                                      vetra::os::exportFolder(), {QStringLiteral("*.dbf")}});
    // A cancelled dialog returns false and leaves m_chosen as it was.
    if (!choice)
        return false;
    m_chosen = choice->path;
    return true;
}

void TfrmExportacaoBorrifacao::write()
{
    // The progress range is the row count held in the result that the search handed over.
    startProgress(m_result.rows);
    vetra::db::Database *db = &vetra::db::mainConnection();
    // sprayingExportPath turns the chosen name into the path that is written. The callback
    // receives the number of rows done and, when there is one, the address just handled.
    OlderSprayingExport::write(*db, m_result, Aproximacao->text(), vetra::os::binFolder(),
                               vetra::spraying::sprayingExportPath(m_chosen),
                               [this](qint64 done, const GeocodedHouse *address) { showRow(done, address); });
    finishProgress();
}

QString TfrmExportacaoBorrifacao::doneMessage() const
{
    return QStringLiteral("Operação concluída!");
}

void TfrmExportacaoBorrifacao::failed(const std::exception &error)
{
    // saveFailureText builds the message from the error, and the generic text is passed along with
    // it.
    messages().error(vetra::db::saveFailureText(error, QStringLiteral("Um erro ocorreu.\rA operação não pode ser concluída.")),
                     this);
}

void TfrmExportacaoBorrifacao::showRow(qint64 done, const GeocodedHouse *address)
{
    // A null address only advances the count, and the fields keep showing the last address.
    if (address) {
        vetra::ui::showText(CoordX, coordinate(address->x));
        vetra::ui::showText(CoordY, coordinate(address->y));
        vetra::ui::showText(Observacao, address->outcome);
    }
    showProgress(done);
    // The repaint happens at once, so the group shows the new values while the write is still
    // running inside this call.
    PEndereco->repaint();
}

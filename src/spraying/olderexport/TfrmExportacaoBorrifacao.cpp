#include "spraying/olderexport/TfrmExportacaoBorrifacao.h"

#include "framework/FormBuilder.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/SaveFileDialog.h"
#include "spraying/records/search/OlderSprayingExport.h"
#include "spraying/records/SprayingExport.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

using vetra::spraying::GeocodedHouse;
using vetra::spraying::OlderSprayingExport;
using vetra::ui::messages;

namespace {

const QString failed = QStringLiteral("Um erro ocorreu.\rA operação não pode ser concluída.");

QLineEdit *readOnly(QLineEdit *edit)
{
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

QString coordinate(const std::optional<double> &v)
{
    return v ? QString::number(*v, 'f', 6) : QString();
}

} // namespace

TfrmExportacaoBorrifacao::TfrmExportacaoBorrifacao(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("TfrmExportacaoBorrifacao"));
    setWindowTitle(QStringLiteral("Exportação da dados."));

    Aproximacao = makeField<QLineEdit>(QStringLiteral("Aproximacao"));
    Aproximacao->setText(QStringLiteral("100"));

    PEndereco = new QGroupBox(this);
    PEndereco->setObjectName(QStringLiteral("PEndereco"));
    CoordX = readOnly(makeField<QLineEdit>(QStringLiteral("CoordX")));
    CoordY = readOnly(makeField<QLineEdit>(QStringLiteral("CoordY")));
    Observacao = readOnly(makeField<QLineEdit>(QStringLiteral("Observacao")));
    auto *address = new QFormLayout(PEndereco);
    vetra::framework::FormBuilder(address, PEndereco)
        .row(QStringLiteral("Coord. X"), CoordX)
        .row(QStringLiteral("Coord. Y"), CoordY)
        .row(QStringLiteral("Observação :"), Observacao);

    GaugePrincipal = makeField<QProgressBar>(QStringLiteral("GaugePrincipal"), QStringLiteral("Exportação"));
    GaugePrincipal->setRange(0, 1);
    GaugePrincipal->setValue(0);
    lblContagem = new QLabel(this);
    lblContagem->setObjectName(QStringLiteral("lblContagem"));

    BitBtn3 = makeButton(QStringLiteral("BitBtn3"), QStringLiteral("&Exportar..."));
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("&Sair"));
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmExportacaoBorrifacao::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    setCancelButton(BitBtn1);

    auto *tolerance = new QFormLayout;
    vetra::framework::FormBuilder(tolerance, this).row(QStringLiteral("Aproximação em Metros :"), Aproximacao);
    QHBoxLayout *buttons = vetra::framework::FormBuilder::buttonRow({}, {BitBtn3, BitBtn1});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tolerance);
    layout->addWidget(PEndereco);
    layout->addWidget(lblContagem);
    layout->addWidget(GaugePrincipal);
    layout->addLayout(buttons);
    resize(420, 260);
}

void TfrmExportacaoBorrifacao::receive(const vetra::spraying::OlderSearchResult &result)
{
    m_result = result;
}

void TfrmExportacaoBorrifacao::BitBtn3Click()
{
    const auto choice = vetra::ui::askSaveFile(this, {QStringLiteral("sdlPrincipal"), QStringLiteral("Salvar como"),
                                                      vetra::os::exportFolder(), {QStringLiteral("*.dbf")}});
    if (!choice)
        return;
    if (exportTo(choice->path))
        messages().info(QStringLiteral("Operação concluída!"), this);
}

bool TfrmExportacaoBorrifacao::exportTo(const QString &chosen)
{
    GaugePrincipal->setRange(0, int(std::clamp<qint64>(m_result.rows, 1, INT_MAX)));
    GaugePrincipal->setValue(0);
    try {
        vetra::db::Database *db = &vetra::db::mainConnection();
        OlderSprayingExport::write(*db, m_result, Aproximacao->text(), vetra::os::binFolder(),
                                   vetra::spraying::sprayingExportPath(chosen),
                                   [this](qint64 done, const GeocodedHouse *address) { showRow(done, address); });
    } catch (const std::exception &) {
        messages().error(failed, this);
        return false;
    }
    GaugePrincipal->setValue(GaugePrincipal->maximum());
    return true;
}

void TfrmExportacaoBorrifacao::showRow(qint64 done, const GeocodedHouse *address)
{
    lblContagem->setText(QStringLiteral("%1 de %2.").arg(done).arg(m_result.rows));
    if (done > GaugePrincipal->maximum())
        GaugePrincipal->setMaximum(int(qMin<qint64>(done, INT_MAX)));
    GaugePrincipal->setValue(int(qMin<qint64>(done, INT_MAX)));
    if (address) {
        CoordX->setText(coordinate(address->x));
        CoordY->setText(coordinate(address->y));
        Observacao->setText(address->outcome);
    }
    // The export runs on this thread: painting now is what lets the counter move meanwhile.
    lblContagem->repaint();
    GaugePrincipal->repaint();
    PEndereco->repaint();
}

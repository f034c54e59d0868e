/*
 * Shows, captures and stores one staff member's signature through a single query on the assinatura
 * row. The image widget is bound to that query's imagen field. A capture writes the picture into
 * the query's buffer, appending a row or editing the existing one, and only Gravar stores it,
 * through StaffSignatures::replace, which checks against the row as it was read. Gravar is enabled
 * only while the query is editing, and closing the dialog cancels any unsaved capture.
 */
#include "shell/staff/TfrmAssinaturaDigital.h"

#include "platform/db/AsRead.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "shell/records/StaffSignatures.h"
#include "platform/ui/DbImage.h"
#include "platform/ui/MessageService.h"

#include <QBuffer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString mainAlias = QStringLiteral("Vetra_ZPDR");
const QString readError = QStringLiteral("Erro na tentativa ler o arquivo. Veja se ele é um BMP de 16bitis.");
const QString saveError = QStringLiteral("Erro na tentativa de gravar. Veja o tipo de arquivo, ele deverá ser um BMP de 16bitis.");

using vetra::db::Query;

} // namespace

TfrmAssinaturaDigital::TfrmAssinaturaDigital(int nridedis, int cdauxsan, const QString &nmauxsan, QWidget *parent)
    : PromptDialog(parent)
    , m_nridedis(nridedis)
    , m_cdauxsan(cdauxsan)
    , m_nmauxsan(nmauxsan.trimmed().toUpper())
    , m_qryAssinatura(std::make_unique<Query>(mainAlias))
{
    setObjectName(QStringLiteral("frmAssinaturaDigital"));
    setWindowTitle(QStringLiteral("Assinatura"));
    m_qryAssinatura->setObjectName(QStringLiteral("qryAssinatura"));

    DBImage1 = makeField<vetra::ui::DbImage>(QStringLiteral("DBImage1"), QStringLiteral("Assinatura digital"));
    DBImage1->setMinimumSize(360, 160);
    DBImage1->setFrameShape(QFrame::StyledPanel);
    DBImage1->bind(*m_qryAssinatura, QStringLiteral("imagen"));
    bitCapturar = makeButton(QStringLiteral("bitCapturar"), QStringLiteral("&Capiturar assinatura"));
    bitGravar = makeButton(QStringLiteral("bitGravar"), QStringLiteral("&Gravar"));
    connect(bitCapturar, &QPushButton::clicked, this, &TfrmAssinaturaDigital::bitCapturarClick);
    connect(bitGravar, &QPushButton::clicked, this, &TfrmAssinaturaDigital::bitGravarClick);
    // Every state change of the query re-runs followState, so Gravar stays enabled only while a
    // capture is pending.
    connect(m_qryAssinatura.get(), &Query::stateChanged, this, &TfrmAssinaturaDigital::followState);

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tbsAssinatura"));
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(DBImage1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bitCapturar);
    buttons->addWidget(bitGravar);
    buttons->addStretch(1);
    pageLayout->addLayout(buttons);
    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    pages->addTab(page, QStringLiteral("Assinatura digital"));
    // Its buttons stand on its one page, under the signature.
    addContent(pages);

    readSignature();
    // Called once directly so Gravar starts disabled: after the read, the query is open but not
    // editing.
    followState();
}

TfrmAssinaturaDigital::~TfrmAssinaturaDigital() = default;

void TfrmAssinaturaDigital::showFor(QWidget *parent, int nridedis, int cdauxsan, const QString &nmauxsan)
{
    // Lives on the stack, so the dialog and the query it owns are destroyed when exec returns.
    TfrmAssinaturaDigital screen(nridedis, cdauxsan, nmauxsan, parent);
    screen.exec();
}

void TfrmAssinaturaDigital::openSignature()
{
    try {
        readSignature();
    } catch (const vetra::db::DbError &e) {
        vetra::ui::messages().error(vetra::db::saveFailureText(e, readError), this);
    }
}

void TfrmAssinaturaDigital::readSignature()
{
    Query &q = *m_qryAssinatura;
    vetra::shell::StaffSignatures::openSignature(q, m_nridedis, m_cdauxsan);
    // The title tells whether a signature is stored: an empty result means the person has no row.
    setWindowTitle(q.isEmpty() ? m_nmauxsan + QStringLiteral(" não tem assinatura digital.")
                               : QStringLiteral("Assinatura digital de ") + m_nmauxsan);
}

void TfrmAssinaturaDigital::followState()
{
    bitGravar->setEnabled(m_qryAssinatura->isEditing());
}

void TfrmAssinaturaDigital::bitCapturarClick()
{
    QFileDialog dialog(this, QStringLiteral("Abrir imagem"));
    dialog.setObjectName(QStringLiteral("ImagemAssinatura"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Imagens (*.bmp *.png *.jpg *.jpeg *.gif *.tif *.tiff)"),
                           QStringLiteral("Todos os arquivos (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;

    // Stored as a bitmap whatever the file's format, as the reports expect.
    QImageReader reader(dialog.selectedFiles().constFirst());
    const QImage image = reader.read();
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    // A file that does not decode as an image, or an image that cannot be encoded as a bitmap, is
    // refused before the query is touched, so the stored signature and any pending capture stay as
    // they were.
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "BMP")) {
        vetra::ui::messages().error(readError, this);
        return;
    }

    Query &q = *m_qryAssinatura;
    // A query left closed by a failed read is read again; if it still does not open, openSignature
    // has already shown the error and the capture is dropped.
    if (!q.isOpen())
        openSignature();
    if (!q.isOpen())
        return;
    // Cancelling first drops any earlier unsaved capture, so a second capture replaces the first.
    // A person with no row then gets a new row with both key fields, and a person with a row has
    // it edited.
    q.cancel();
    if (q.isEmpty()) {
        q.append();
        q.field(QStringLiteral("nridedis")).setValue(m_nridedis);
        q.field(QStringLiteral("cdauxsan")).setValue(m_cdauxsan);
    } else {
        q.edit();
    }
    q.field(QStringLiteral("imagen")).setValue(bitmap);
}

void TfrmAssinaturaDigital::bitGravarClick()
{
    Query &q = *m_qryAssinatura;
    if (!q.isEditing())
        return;
    // Taken from the query's buffer, which holds the capture.
    const QByteArray bitmap = q.field(QStringLiteral("imagen")).asVariant().toByteArray();
    // The stored row as read, not the capture being edited over it.
    std::optional<vetra::db::AsRead> shown;
    // Only in Edit state was a stored row read. After an append, shown stays empty, which tells
    // replace that no signature existed when the screen read it.
    if (q.state() == Query::State::Edit)
        shown = vetra::db::AsRead::fromCurrentRow(q, {QStringLiteral("imagen")});
    try {
        vetra::shell::StaffSignatures::replace(q.database(), m_nridedis, m_cdauxsan, bitmap, shown);
    } catch (const vetra::db::DbError &e) {
        vetra::ui::messages().error(vetra::db::saveFailureText(e, saveError), this);
        return;
    }
    // After a successful save, the edit is dropped and the stored row is read back, so the screen
    // shows what the database now holds.
    q.cancel();
    openSignature();
    vetra::ui::messages().info(QStringLiteral("Opração realizada com sucesso!"), this);
}

void TfrmAssinaturaDigital::done(int result)
{
    // An unsaved capture is dropped; the stored signature stays.
    m_qryAssinatura->cancel();
    m_qryAssinatura->close();
    PromptDialog::done(result);
}

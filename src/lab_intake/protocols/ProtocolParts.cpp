/*
 * Helpers shared by the protocol screens: the category list for the bulletin search, the grid that
 * lays out a screen's search row, and three entry points to other screens. The printout and the
 * administration screen are both opened through the screen registry. Each of these registry calls
 * shows the same fixed warning when the open returns false. askAndPrintProtocol asks for a number
 * and hands it to printProtocol. printProtocol passes a print request to the report window once it
 * is open.
 */
#include "lab_intake/protocols/ProtocolParts.h"

#include "lab_intake/records/protocols/PrintRequests.h"

#include "framework/FormBuilder.h"
#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace vetra::lab_intake::protocolParts {

namespace {

// The one warning that every failed registry open in this file shows.
const QString notAvailable = QStringLiteral("Formulário não disponível.");

} // namespace

QStringList categoryItems(Categories which)
{
    // The blank first item lets a combo show no category, and the district screen's search treats
    // a blank category text as no filter.
    QStringList items{
        QString(),
        QStringLiteral("AM - Amostral"),
        QStringLiteral("CE - Censitário"),
        QStringLiteral("CP - Contra prova"),
        QStringLiteral("DE - Denúncia"),
        QStringLiteral("IN - Indeterminado"),
        QStringLiteral("MO - Monitorar"),
        QStringLiteral("RH - Raio humano"),
        QStringLiteral("CA - Castração"),
    };
    // The two collar categories are appended after the shared eight, so the shared items keep the
    // same positions in both lists.
    if (which == Categories::Current)
        items << QStringLiteral("CC - Censitário + Coleira") << QStringLiteral("TC - Troca de coleira");
    return items;
}

QGridLayout *layOut(const SearchRow &row, QWidget *screen)
{
    // Caps the delivery field so the grid does not stretch it across its column.
    row.delivery->setMaximumWidth(120);
    auto *grid = new QGridLayout;
    // Builds two rows: the first choice with the delivery, then the category with the code and the
    // search button. The caller adds the returned grid to its own layout.
    vetra::framework::FormBuilder(grid, screen)
        .row({{row.firstCaption, row.first}, {QStringLiteral("Prev. entrega :"), row.delivery}})
        .row({{QStringLiteral("Categoria :"), row.category}, {row.codeCaption, row.code}, row.search});
    return grid;
}

void printProtocol(const QString &numproto, QWidget *from, QWidget *numberField)
{
    // Without a number field, the request carries an empty field name.
    const ProtocolPrintRequest request{numproto, numberField ? numberField->objectName() : QString()};
    // The handover runs on the report window only when the open succeeds. A false from open brings
    // the warning instead.
    if (!vetra::framework::screens().open(QStringLiteral("TfrmRelProtocolo2"), from,
                                          [request](QWidget *report) { vetra::framework::handOver(report, request); }))
        vetra::ui::messages().warning(notAvailable, from);
}

void askAndPrintProtocol(QWidget *from)
{
    const std::optional<QString> reply
        = vetra::ui::inputQuery(from, QStringLiteral("Digite o nº do protocolo desejado!"), QStringLiteral("Nº do Protocolo :"));
    // A cancelled query gives no value, and a reply of only spaces counts as blank; neither prints
    // anything.
    if (!reply || reply->trimmed().isEmpty())
        return;
    // The printout runs the one print sequence, "Protocolo não encontrado." included.
    printProtocol(*reply, from);
}

void openAdministration(QWidget *from)
{
    // The same open-or-warn pattern as the printout, with nothing handed over.
    if (!vetra::framework::screens().open(QStringLiteral("TfrmProtolocoAdm"), from))
        vetra::ui::messages().warning(notAvailable, from);
}

} // namespace vetra::lab_intake::protocolParts

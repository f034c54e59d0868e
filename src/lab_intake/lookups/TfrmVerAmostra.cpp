/*
 * Read-only list of the samples for the district and bulletin handed over through receive(). The
 * request is only stored when it arrives. The query bound to the grid is opened on first show, so
 * the request must arrive before the dialog is first shown. Rows are coloured by their result
 * whether confirmed or not, with black text.
 */
#include "lab_intake/lookups/TfrmVerAmostra.h"

#include "lab_intake/IntakeSession.h"
#include "lab_intake/records/tracking/SampleLookups.h"
#include "lab_intake/lookups/ResultColours.h"

#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"

#include <QPushButton>

TfrmVerAmostra::TfrmVerAmostra(QWidget *parent)
    : PromptDialog(parent)
{
    setObjectName(QStringLiteral("frmVerAmostra"));
    setWindowTitle(QStringLiteral("Amostras"));
    // The query is made with the dialog as its parent and bound to the grid before it is opened.
    // The grid shows it once FormShow() runs.
    queZPDR = new vetra::db::Query(vetra::db::mainConnection(), this);
    DBGrid1 = makeField<vetra::ui::DbGrid>(QStringLiteral("DBGrid1"), QStringLiteral("Amostras"));
    DBGrid1->bind(*queZPDR);
    // These columns are fixed whatever the look-up returns. A field missing from the results has
    // no column to fill.
    DBGrid1->setColumns({{QStringLiteral("codamostra"), QStringLiteral("Amostra")},
                         {QStringLiteral("resultamostra"), QStringLiteral("Resultado")},
                         {QStringLiteral("resultelisa"), QStringLiteral("ELISA")},
                         {QStringLiteral("resultrifi"), QStringLiteral("RIFI")},
                         {QStringLiteral("dtresultamostra"), QStringLiteral("Data do resultado")},
                         {QStringLiteral("nomecao"), QStringLiteral("Nome cão")},
                         {QStringLiteral("dtdigamostra"), QStringLiteral("Digitação da amostra")},
                         {QStringLiteral("cddigkolva"), QStringLiteral("Cod digitador")},
                         {QStringLiteral("respconfamostra"), QStringLiteral("Cod responsável")},
                         {QStringLiteral("dtconfamostra"), QStringLiteral("Data da confirmação")}});
    // Every row by its result, confirmed or not.
    DBGrid1->setBackgroundHook([](int row, int, const vetra::db::Query &q) {
        // The result column is found by name on each call, for the row being coloured. Unknown
        // results give an invalid colour and keep the grid's default.
        return vetra::lab_intake::resultColour(q.value(row, q.fieldIndex(QStringLiteral("resultamostra"))).toString());
    });
    // Text stays black over the lime, yellow and red backgrounds as well as the default one.
    DBGrid1->setForegroundHook([](int, int, const vetra::db::Query &) { return QColor(Qt::black); });
    addContent(DBGrid1, 1);
    BitBtn1 = addButton(QStringLiteral("BitBtn1"), QStringLiteral("&Sair"));
    resize(900, 420);

    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
}

TfrmVerAmostra::~TfrmVerAmostra() = default;

void TfrmVerAmostra::firstShown()
{
    FormShow();
}

void TfrmVerAmostra::FormShow()
{
    // The inquiry comes from the session. The district and bulletin come from the last request
    // received.
    vetra::lab_intake::SampleLookups::openBulletinResults(*queZPDR, vetra::lab_intake::sessionInquiry(), m_request.district,
                                                          m_request.bulletin);
}

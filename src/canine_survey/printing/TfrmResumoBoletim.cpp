/*
 * Shows a read-only summary of one bulletin. The constructor builds five read-only edits and a
 * sample grid bound to m_samples. On the first show, firstShown calls FormShow, which asks
 * BulletinPrinting for the bulletin by the session's inquiry and district plus the bulletin number
 * given at construction. Only when that bulletin exists are the edits filled and the sample query
 * selected and opened. The grid paints each row through rowColor from its confamostra and
 * resultamostra, and the dialog's hand-over closes the query.
 */
#include "canine_survey/printing/TfrmResumoBoletim.h"

#include "canine_survey/records/bulletin/BulletinPrinting.h"
#include "framework/Session.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/Formats.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

using vetra::canine_survey::BulletinPrinting;
using vetra::framework::session;

namespace {

// Dates may come back as a date or as a date-time; either is shown by its date part only, and a
// null value leaves the edit blank.
QString dateText(const QVariant &v)
{
    if (v.isNull())
        return {};
    return vetra::ui::formatDate(v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate());
}

} // namespace

TfrmResumoBoletim::TfrmResumoBoletim(int numboletim, QWidget *parent)
    : PromptDialog(parent)
    , m_numboletim(numboletim)
    , m_samples(std::make_unique<vetra::db::Query>(QStringLiteral("Vetra_ZPDR")))
{
    setObjectName(QStringLiteral("frmResumoBoletim"));
    setWindowTitle(QStringLiteral("Resumo - ULQX0019"));
    // Every header edit is display only: FormShow fills them and the user cannot type in them.
    auto readOnly = [this](const char *name) {
        auto *e = makeField<QLineEdit>(QString::fromLatin1(name));
        e->setReadOnly(true);
        return e;
    };
    txtnumbole = readOnly("txtnumbole");
    txtnumprot = readOnly("txtnumprot");
    txtdatprot = readOnly("txtdatprot");
    txtcodlabo = readOnly("txtcodlabo");
    txtdatlabo = readOnly("txtdatlabo");
    DBGrid1 = makeField<vetra::ui::DbGrid>(QStringLiteral("DBGrid1"));
    // Column keys must match the names that selectSummarySamples selects; the second string of
    // each pair is the caption shown.
    DBGrid1->setColumns({{QStringLiteral("codamostra"), QStringLiteral("Amostra")},
                         {QStringLiteral("dtdigsequencia"), QStringLiteral("Dig Sequência")},
                         {QStringLiteral("resultamostra"), QStringLiteral("Resultado")},
                         {QStringLiteral("dtresultamostra"), QStringLiteral("Data resultado")},
                         {QStringLiteral("resultelisa"), QStringLiteral("Elisa")},
                         {QStringLiteral("resultrifi"), QStringLiteral("RIFI")},
                         {QStringLiteral("confamostra"), QStringLiteral("Confirmação")},
                         {QStringLiteral("dtconfamostra"), QStringLiteral("Data conf. amostra")}});
    // The grid is bound while the query is still closed; FormShow opens it later, so the grid
    // starts empty.
    DBGrid1->bind(*m_samples);
    // Both hooks look the two columns up by name on every call, so the colour follows the row's
    // current values and not column positions.
    const auto colorOf = [](int row, const vetra::db::Query &q) {
        return rowColor(q.value(row, q.fieldIndex(QStringLiteral("confamostra"))).toString(),
                        q.value(row, q.fieldIndex(QStringLiteral("resultamostra"))).toString());
    };
    DBGrid1->setBackgroundHook([colorOf](int row, int, const vetra::db::Query &q) { return colorOf(row, q); });
    // Text turns black only on painted rows, so it stays readable on red, lime or yellow;
    // unpainted rows get an invalid colour and keep the grid's default foreground.
    DBGrid1->setForegroundHook([colorOf](int row, int, const vetra::db::Query &q) {
        return colorOf(row, q).isValid() ? QColor(Qt::black) : QColor();
    });

    auto *grid = new QGridLayout;
    addContent(grid);
    vetra::framework::FormBuilder(grid, this)
        .place(0, 0, {QStringLiteral("Boletim"), txtnumbole})
        .place(1, 0, {QStringLiteral("Nº Protocolo"), txtnumprot})
        .place(1, 2, {QStringLiteral("Data"), txtdatprot})
        .place(2, 0, {QStringLiteral("Cod Laboratório"), txtcodlabo})
        .place(2, 2, {QStringLiteral("Data"), txtdatlabo});
    addContent(vetra::framework::FormBuilder::caption(QStringLiteral("Notificação"), DBGrid1, this));
    addContent(DBGrid1, 1);
    btnsair = addOkButton(QStringLiteral("btnsair"), QStringLiteral("&Sair"));
    resize(760, 460);
}

TfrmResumoBoletim::~TfrmResumoBoletim() = default;

// Only confirmed rows are painted: confamostra must be "OK" after trimming, and anything else
// keeps the default. Then ("OK", "PO ") gives red, ("OK", "NE") lime, "MO" or "IN" yellow, and
// "DV" the application palette's window colour. Any other result, the empty one included, gives
// the default.
QColor TfrmResumoBoletim::rowColor(const QString &confamostra, const QString &resultamostra)
{
    if (confamostra.trimmed() != QLatin1String("OK"))
        return {};
    const QString result = resultamostra.trimmed();
    if (result == QLatin1String("PO"))
        return QColor(Qt::red);
    if (result == QLatin1String("NE"))
        return QColor(0, 255, 0); // lime
    if (result == QLatin1String("MO") || result == QLatin1String("IN"))
        return QColor(Qt::yellow);
    if (result == QLatin1String("DV"))
        return QApplication::palette().color(QPalette::Window); // the menu colour
    return {};
}

void TfrmResumoBoletim::firstShown()
{
    FormShow();
}

// The key pairs the session's inquiry and district with the bulletin number from the constructor;
// a session value that is not a number becomes 0 through toInt. When no bulletin matches, the
// edits stay blank and the grid is never opened.
void TfrmResumoBoletim::FormShow()
{
    const vetra::canine_survey::BulletinKey key{session().vNumInca2.trimmed().toInt(),
                                                session().vNridedis2.trimmed().toInt(), m_numboletim};
    const auto found = BulletinPrinting::summary(m_samples->database(), key);
    if (!found)
        return;
    vetra::ui::showText(txtnumbole, QString::number(found->numboletim));
    // A bulletin without a protocol shows an empty protocol number, and also an empty date, since
    // summary reads dataproto only when there is a protocol.
    vetra::ui::showText(txtnumprot, found->numproto.isNull() ? QString() : found->numproto.toString());
    vetra::ui::showText(txtdatprot, dateText(found->dataproto));
    vetra::ui::showText(txtcodlabo, found->codlab.toString());
    vetra::ui::showText(txtdatlabo, dateText(found->dtcodlab));
    // The sample query is rebuilt and opened only after the header is filled, on the same database
    // the summary read from.
    BulletinPrinting::selectSummarySamples(*m_samples, key);
    m_samples->open();
}

void TfrmResumoBoletim::handOver()
{
    // Closes the query the grid is bound to when the dialog is handed over.
    m_samples->close();
}

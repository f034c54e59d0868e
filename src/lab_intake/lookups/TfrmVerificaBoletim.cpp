/*
 * Search screen that lists the samples of one bulletin or one protocol in the session's district
 * and inquiry. The radio buttons choose what the typed number means. The district is shown
 * read-only from the session. The row-source lambda hands both to SampleLookups::openCheck through
 * openSamples(). The grid colours a row only when its confirmation flag is "OK". The legend's
 * swatches are built by pairing result codes with resultLegend() by position.
 */
#include "lab_intake/lookups/TfrmVerificaBoletim.h"

#include "lab_intake/IntakeSession.h"
#include "lab_intake/records/tracking/SampleLookups.h"
#include "lab_intake/lookups/ResultColours.h"

#include "framework/Session.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"
#include "platform/ui/TabOrder.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TfrmVerificaBoletim::TfrmVerificaBoletim(QWidget *parent)
    : SearchScreen(RecordsRows{vetra::db::mainAlias(),
                               [this](vetra::db::Query &rows, const vetra::framework::SearchCondition &) { openSamples(rows); }},
                   parent)
{
    setObjectName(QStringLiteral("frmVerificaBoletim"));
    setWindowTitle(QStringLiteral("ULQX0004 - Verificar Boletim"));

    radioboletim = makeField<QRadioButton>(QStringLiteral("radioboletim"));
    radioboletim->setText(QStringLiteral("Boletim"));
    // The bulletin option starts checked, so a number typed straight away is read as a bulletin.
    radioboletim->setChecked(true);
    radioprotocolo = makeField<QRadioButton>(QStringLiteral("radioprotocolo"));
    radioprotocolo->setText(QStringLiteral("Protocolo"));
    // Both radio buttons share one parameter row with no caption, laid out side by side without
    // margins.
    auto *options = new QWidget(this);
    auto *optionsLine = new QHBoxLayout(options);
    optionsLine->setContentsMargins(0, 0, 0, 0);
    optionsLine->addWidget(radioboletim);
    optionsLine->addWidget(radioprotocolo);
    addParameter(QString(), options);
    // The number is read by the look-up, which knows whether it names a bulletin or a protocol.
    txtcodigo = addFilter({.text = {QStringLiteral("txtcodigo"), QStringLiteral("Código")}, .asTyped = true});
    txtdistrito = makeField<QLineEdit>(QStringLiteral("txtdistrito"));
    // The user cannot change the district. firstShown() fills it from the session, and
    // openSamples() reads it back from this field.
    txtdistrito->setEnabled(false);
    addParameter(QStringLiteral("Distrito"), txtdistrito);
    btnok = addSearchButton(QStringLiteral("btnok"), QStringLiteral("&Ok"));
    btnsair = addButton(QStringLiteral("btnsair"), QStringLiteral("&Sair"));
    DBGrid1 = addGrid(QStringLiteral("DBGrid1"),
                      {{QStringLiteral("numboletim"), QStringLiteral("Nº Boletim")},
                       {QStringLiteral("codamostra"), QStringLiteral("Cod. Amostra")},
                       {QStringLiteral("dtdigsequencia"), QStringLiteral("Digitação")},
                       {QStringLiteral("resultamostra"), QStringLiteral("Resultado")},
                       {QStringLiteral("dtresultamostra"), QStringLiteral("Data Resultado")},
                       {QStringLiteral("resultelisa"), QStringLiteral("E L I S A")},
                       {QStringLiteral("resultrifi"), QStringLiteral("R I F I")},
                       {QStringLiteral("confamostra"), QStringLiteral("Confirmação")},
                       {QStringLiteral("dtconfamostra"), QStringLiteral("Data da Confirmação")}},
                      false);
    DBGrid1->setAccessibleName(QStringLiteral("Amostras"));
    // Unconfirmed rows get an invalid colour and keep the grid's default background, whatever
    // their result.
    DBGrid1->setBackgroundHook([](int row, int, const vetra::db::Query &q) {
        return vetra::lab_intake::confirmedResultColour(q.value(row, q.fieldIndex(QStringLiteral("resultamostra"))).toString(),
                                                        q.value(row, q.fieldIndex(QStringLiteral("confamostra"))).toString());
    });
    DBGrid1->setForegroundHook([](int, int, const vetra::db::Query &) { return QColor(Qt::black); });

    // The legend: a swatch per colour of the result table.
    QList<LegendMark> marks;
    // This list is parallel to resultLegend(): code i colours caption i. "MO" stands for
    // "Inconclusiva/Monitorar" because it shares yellow with "IN". The empty code gives an invalid
    // colour, which becomes white for "Sem Confirmação". Both lists must keep the same order and
    // length.
    const QStringList results{QStringLiteral("NE"), QStringLiteral("MO"), QStringLiteral("PO"), QStringLiteral("DV"), QString()};
    for (int i = 0; i < results.size(); ++i) {
        const QColor colour = vetra::lab_intake::resultColour(results.at(i));
        // An invalid colour is replaced by white so the swatch is still drawn.
        marks.append({QString(), colour.isValid() ? colour : QColor(Qt::white), vetra::lab_intake::resultLegend().at(i)});
    }
    addLegend(QStringLiteral("grpLegenda"), marks, LegendPlace::BelowGrid, true)->addStretch(1);
    // Both buttons come after the number, before the samples found.
    vetra::ui::declareTabOrder({radioboletim, radioprotocolo, txtcodigo, txtdistrito, btnok, btnsair, DBGrid1});
    resize(900, 520);

    connect(btnsair, &QPushButton::clicked, this, &QDialog::close);
}

TfrmVerificaBoletim::~TfrmVerificaBoletim() = default;

void TfrmVerificaBoletim::firstShown()
{
    // The results query is closed so the grid starts empty until the first search.
    results().close();
    // The district is filled on first show, not in the constructor, so it carries the session
    // value at the time the screen opens.
    vetra::ui::showText(txtdistrito, vetra::framework::session().vNridedis2);
}

bool TfrmVerificaBoletim::mayRun()
{
    // Only the number is required, because the district always comes from the session.
    return !txtcodigo->text().isEmpty();
}

void TfrmVerificaBoletim::openSamples(vetra::db::Query &rows)
{
    // The query is closed so each search reopens it from the start.
    rows.close();
    // The bulletin or protocol of that number in the user's district, of the current inquiry.
    const int number = vetra::ui::toInt(txtcodigo);
    // The checked radio button decides whether the number is matched as a bulletin or as a
    // protocol.
    vetra::lab_intake::SampleLookups::openCheck(rows,
                                                radioboletim->isChecked() ? vetra::lab_intake::SampleLookups::CheckBy::Bulletin
                                                                          : vetra::lab_intake::SampleLookups::CheckBy::Protocol,
                                                number, vetra::ui::toInt(txtdistrito),
                                                vetra::lab_intake::sessionInquiry());
}

/*
 * Runs the screen where a positive sample of the session's inquiry is looked up by its code, and
 * occurrences are added to or deleted from its history. Leaving the code field reads the sample
 * and its earlier rows, which fills the dog labels, the bulletin and the grid. m_loaded, m_sample
 * and m_rows keep that read, and AlteraRegistro and ExcluiRegistro act on them. Atualizar opens
 * mode "a" with today's date, Excluir opens mode "e", and Consulta opens "a" with bitAtualizar
 * disabled. After each successful add or delete the code is read again, so the grid shows the rows
 * as stored.
 */
#include "lab_results/dog_history/TfrmLaudoPositivo.h"

#include "lab_results/records/laudo/PrintLog.h"

#include "framework/FormBuilder.h"
#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/FieldExit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

using vetra::framework::session;
namespace history = vetra::lab_results;
namespace msg = vetra::lab_results::olderHistoryMessage;

namespace {

// Texts for the messages the screen shows; the delete question breaks its line with a carriage
// return.
const QString notRegistered = QStringLiteral("Amostra não Cadastrada");
const QString invalidInquiry = QStringLiteral("Número do Inquérito Canino Inválido");
const QString invalidCode = QStringLiteral("Código da Amostra Inválido");
const QString invalidType = QStringLiteral("Tipo de Ocorrência Inválida");
const QString invalidDate = QStringLiteral("Data Inválida para a Ocorrência");
const QString saved = QStringLiteral("Laudo atualizado com sucesso");
const QString sqlFailed = QStringLiteral("Erro na Execução do Comando SQL (HISTÓRICO)");
const QString deleteQuestion = QStringLiteral("O registro será excluído definitivamente!\rDeseja continuar?");
const QString deleted = QStringLiteral("Registro excluído com sucesso!");

// LimpaCampos puts these captions back on the dog labels. txtcodamostraExit writes its own
// prefixes, followed by the values read.
const QString animalCaption = QStringLiteral("Animal:");
const QString protocolCaption = QStringLiteral("Protocolo:");
const QString labCodeCaption = QStringLiteral("Cód. laboratório:");
const QString ownerCaption = QStringLiteral("Proprietáio:");
const QString addressCaption = QStringLiteral("Endereço:");
const QString noteCaption = QStringLiteral("Observação:");

// The two session values that olderAddRefusal and olderDeleteRefusal judge the user by.
history::OlderHistoryUser currentUser()
{
    return {session().vNridedis2, session().vCdatisan};
}

// Consulta is not a mode of its own: it opens Atualizar's with nothing to save.
vetra::framework::ModeButtonScreen::GroupedDecl laudoPositivoLook()
{
    // Names the three group boxes and declares the two mode buttons, each paired with the key "a"
    // or "e" that vModo later returns. It also adds a Consulta button that belongs to no mode.
    vetra::framework::ModeButtonScreen::GroupedDecl d;
    d.modeGroup = QStringLiteral("GroupBox1");
    d.dataGroup = QStringLiteral("groupbox3");
    d.confirmGroup = QStringLiteral("GroupBox4");
    d.modes = {{{QStringLiteral("btnatualizar"), QStringLiteral("&Atualizar")},
                QStringLiteral("a"),
                QStringLiteral("&Atualizar")},
               {{QStringLiteral("btnexcluir"), QStringLiteral("&Excluir")}, QStringLiteral("e"), QStringLiteral("&Excluir")}};
    d.others = {{QStringLiteral("bmpConsulta"), QStringLiteral("&Consulta")}};
    d.ok.caption = QStringLiteral("&OK");
    d.cancelar.caption = QStringLiteral("&Cancelar");
    return d;
}

} // namespace

// No menu entry opens it, so it has no form number of its own.
TfrmLaudoPositivo::TfrmLaudoPositivo(QWidget *parent)
    : ModeButtonScreen(0, QStringLiteral("Destino do Animal - Histórico"), laudoPositivoLook(), parent)
    , m_db(vetra::db::mainConnection())
{
    setObjectName(QStringLiteral("frmLaudoPositivo"));
    QWidget *groupbox3 = dataGroup();
    txtcodamostra = makeField<QLineEdit>(QStringLiteral("txtcodamostra"));
    // A sample code is at most nine characters.
    txtcodamostra->setMaxLength(9);
    txtboletim = makeField<QLineEdit>(QStringLiteral("txtboletim"));
    // The bulletin only ever comes from the sample that was read.
    txtboletim->setReadOnly(true);
    txttipoocorrencia = makeField<QComboBox>(QStringLiteral("txttipoocorrencia"));
    txtdataocorrencia = makeField<vetra::ui::DateEdit>(QStringLiteral("txtdataocorrencia"));
    DBGrid1 = makeField<QTableWidget>(QStringLiteral("DBGrid1"));
    DBGrid1->setColumnCount(3);
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Ocorrência"), QStringLiteral("Data da Ocorrência"), QStringLiteral("Digitação")});
    // ExcluiRegistro deletes the grid's current row, so the grid cannot be edited and selects one
    // whole row at a time.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    vetra::framework::FormBuilder rows = vetra::framework::FormBuilder::grid(groupbox3);
    rows.row({{QStringLiteral("Cód. amostra:"), txtcodamostra}, {QStringLiteral("Boletim:"), txtboletim}});
    rows.row({{QStringLiteral("Tipo de ocorrência:"), txttipoocorrencia, 3}});
    rows.row({{QStringLiteral("Data ocorrência:"), txtdataocorrencia}});
    rows.wide(vetra::framework::FormBuilder::caption(QStringLiteral("Histórico de ocorrências:"), DBGrid1, this));
    rows.wide(DBGrid1);
    auto *dogPanel = new QGroupBox(QStringLiteral(" Dados do animal. "), groupbox3);
    dogPanel->setObjectName(QStringLiteral("grpDadosAnimal"));
    auto *dog = new QVBoxLayout(dogPanel);
    auto makeDogLabel = [&](const char *name, const QString &text) {
        auto *l = new QLabel(text, dogPanel);
        l->setObjectName(QString::fromLatin1(name));
        dog->addWidget(l);
        return l;
    };
    lblAnimal = makeDogLabel("lblAnimal", animalCaption);
    lblProtocolo = makeDogLabel("lblProtocolo", protocolCaption);
    lblCodLaboratorio = makeDogLabel("lblCodLaboratorio", labCodeCaption);
    lblProprietario = makeDogLabel("lblProprietario", ownerCaption);
    lblEndereco = makeDogLabel("lblEndereco", addressCaption);
    lblObservacao = makeDogLabel("lblObservacao", noteCaption);
    rows.wide(dogPanel);

    // The inquiry the rows are written to; kept out of sight.
    auto *inquiry = new QGroupBox(this);
    inquiry->setObjectName(QStringLiteral("grpInquerito"));
    // The inquiry is a field so that ValidaCampos can refuse an empty one and put the focus on it.
    // It is filled from the session below.
    txtnuminca = makeField<QLineEdit>(QStringLiteral("txtnuminca"), QStringLiteral("Inquérito"));
    txtdescinca = makeField<QLineEdit>(QStringLiteral("txtdescinca"), QStringLiteral("Descrição do inquérito"));
    auto *inquiryLayout = new QHBoxLayout(inquiry);
    inquiryLayout->addWidget(txtnuminca);
    inquiryLayout->addWidget(txtdescinca);
    inquiry->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(modeGroup());
    layout->addWidget(groupbox3, 1);
    layout->addWidget(confirmGroup());
    layout->addWidget(inquiry);
    layout->addWidget(createStatusBar(QStringLiteral("stbPrincipal"), 2));
    resize(640, 620);

    // Opens mode "a", then blanks the date that modeOpened just set and disables bitAtualizar, so
    // the screen only reads. With bitAtualizar off, txtcodamostraExit also keeps the sample's own
    // type on display.
    connect(groupButton(QStringLiteral("bmpConsulta")), &QPushButton::clicked, this, [this] {
        openDeclaredMode(QStringLiteral("a"));
        txtdataocorrencia->setDate({});
        bitAtualizar->setEnabled(false);
    });
    connect(bitFinalizar, &QPushButton::clicked, this, [this] { bitAlterar->setFocus(); });
    // The sample is read when the code field is left, not on each keystroke.
    vetra::ui::onExit(txtcodamostra, this, [this] { txtcodamostraExit(); });

    // FormShow: the inquiry, the user's unit, the server's date and the occurrence list.
    const vetra::framework::Session &s = session();
    // Panel 0 shows the inquiry number and its description; panel 1 shows the user's regional.
    setStatusPanel(0, QStringLiteral("Inquérito Canino Nº") + s.vNumInca + QStringLiteral(": ") + s.vDescInca);
    setStatusPanel(1, s.vRegional);
    vetra::ui::showText(txtnuminca, s.vNumInca);
    vetra::ui::showText(txtdescinca, s.vDescInca);
    // Read once, when the screen opens. New rows are entered on this day, and the date field
    // defaults to it, even if the screen stays open past midnight.
    m_today = m_db.serverNow().date();
    txttipoocorrencia->addItems(history::historyTypeItems(m_db));
    // Index -1 leaves no type chosen, which ValidaCampos refuses.
    txttipoocorrencia->setCurrentIndex(-1);

    FechaModo();
}

// Returns the list item whose first two characters, trimmed, equal the trimmed code. For example,
// code "7" matches an item beginning "7 ". An empty code, or one not in the list, gives an empty
// text, so the grid cell or the list shows nothing.
QString TfrmLaudoPositivo::itemOfCode(const QString &tpocorlaudo) const
{
    const QString code = tpocorlaudo.trimmed();
    if (code.isEmpty())
        return {};
    for (int i = 0; i < txttipoocorrencia->count(); ++i)
        if (txttipoocorrencia->itemText(i).left(2).trimmed() == code)
            return txttipoocorrencia->itemText(i);
    return {};
}

// Every mode re-enables bitAtualizar (Consulta disables it again after this runs) and puts the
// cursor in the code field. Only mode "a" fills the date with m_today.
void TfrmLaudoPositivo::modeOpened(const QString &mode)
{
    bitAtualizar->setEnabled(true);
    txtcodamostra->setFocus();
    if (mode == QLatin1String("a"))
        txtdataocorrencia->setDate(m_today);
}

// Forgets the sample as well as clearing the fields. With m_loaded false, ValidaCampos refuses
// until a code is read again, and fillGrid with no rows empties the grid.
void TfrmLaudoPositivo::LimpaCampos()
{
    m_loaded = false;
    m_rows.clear();
    m_sample = {};
    for (QLineEdit *e : {txtcodamostra, txtboletim})
        e->clear();
    txttipoocorrencia->setCurrentIndex(-1);
    txtdataocorrencia->setDate({});
    lblAnimal->setText(animalCaption);
    lblProtocolo->setText(protocolCaption);
    lblCodLaboratorio->setText(labCodeCaption);
    lblProprietario->setText(ownerCaption);
    lblEndereco->setText(addressCaption);
    lblObservacao->setText(noteCaption);
    fillGrid();
}

// Rebuilds the grid from m_rows in the order they were read. When there are rows, the cursor goes
// to the first one, which ExcluiRegistro deletes unless the user moves it.
void TfrmLaudoPositivo::fillGrid()
{
    DBGrid1->clearContents();
    DBGrid1->setRowCount(int(m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i) {
        const history::OlderHistoryRow &r = m_rows.at(i);
        // Each row shows its own type, not the one chosen in the list.
        DBGrid1->setItem(i, 0, new QTableWidgetItem(itemOfCode(r.tpocorlaudo)));
        DBGrid1->setItem(i, 1, new QTableWidgetItem(history::printedDateTime(r.date)));
        DBGrid1->setItem(i, 2, new QTableWidgetItem(history::printedDateTime(r.enteredAt)));
    }
    if (!m_rows.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
}

// Reads the typed code within the session's inquiry. An unknown code shows a message, clears
// everything and sends the focus back to the code field. An empty code does nothing. This is also
// called after a save or delete, to reread the rows.
void TfrmLaudoPositivo::txtcodamostraExit()
{
    const QString code = txtcodamostra->text().trimmed();
    if (code.isEmpty())
        return;
    // An inquiry number that is not numeric becomes 0 through toInt.
    const int numinca = session().vNumInca.trimmed().toInt();
    const std::optional<history::PositiveSample> found = history::readPositiveSample(m_db, code, numinca);
    if (!found) {
        vetra::ui::messages().info(notRegistered, this);
        LimpaCampos();
        vetra::ui::focusField(txtcodamostra);
        return;
    }
    const history::PositiveSample &s = *found;
    m_sample = s.sample;
    m_loaded = true;

    QString animal = QStringLiteral("Animal: ") + s.nomecao;
    // A sex code other than "F" or "M" adds nothing to the animal's line.
    if (s.caoSexo == QStringLiteral("F"))
        animal += QStringLiteral(" (Fêmea)");
    else if (s.caoSexo == QStringLiteral("M"))
        animal += QStringLiteral(" (Macho)");
    lblAnimal->setText(animal);
    lblCodLaboratorio->setText(QStringLiteral("Cód. laboratório: ") + s.codlab);
    lblObservacao->setText(QStringLiteral("Observação: ") + s.outmotivrec);
    lblProprietario->setText(QStringLiteral("Proprietáio :") + s.nompropri);
    lblProtocolo->setText(QStringLiteral("Protocolo: ") + s.numproto);
    // Street type and name, joined by a space, then ", " and the house number. The complement is
    // appended only when it is not blank.
    QString address = QStringLiteral("Endereço: ") + s.tipolograd + QLatin1Char(' ') + s.desclograd
                      + QStringLiteral(", ") + s.numendprop;
    if (!s.aptocomprop.trimmed().isEmpty())
        address += QStringLiteral(", ") + s.aptocomprop;
    lblEndereco->setText(address);

    // The fields show the stored code and bulletin, not what was typed.
    vetra::ui::showText(txtcodamostra, m_sample.codamostra);
    vetra::ui::showText(txtboletim, QString::number(m_sample.numboletim));
    const QString sampleType = itemOfCode(s.tpocorlaudo);
    // The list first shows the sample's own type. In mode "a" with bitAtualizar enabled, it is
    // then blanked and the date reset to today, so the user picks the new occurrence.
    txttipoocorrencia->setCurrentIndex(sampleType.isEmpty() ? -1 : txttipoocorrencia->findText(sampleType));

    m_rows = history::olderHistoryRows(m_db, m_sample.codamostra, numinca);
    fillGrid();
    if (vModo() == QLatin1String("a") && bitAtualizar->isEnabled()) {
        txttipoocorrencia->setCurrentIndex(-1);
        txtdataocorrencia->setDate(m_today);
    }
}

// The checks run in order, and the first one that fails returns refuse's result with its message
// and focus.
bool TfrmLaudoPositivo::ValidaCampos()
{
    if (txtnuminca->text().trimmed().isEmpty())
        return refuse(txtnuminca, invalidInquiry);
    if (txtcodamostra->text().trimmed().isEmpty() || !m_loaded)
        return refuse(txtcodamostra, invalidCode);
    if (txttipoocorrencia->currentIndex() < 0)
        return refuse(txttipoocorrencia, invalidType);
    // A date that is not one is as unusable as none.
    try {
        // date() may throw ConversionError for typed text that is no date; that case and an empty
        // date give the same refusal.
        if (txtdataocorrencia->date().isNull())
            return refuse(txtdataocorrencia, invalidDate);
    } catch (const vetra::ui::ConversionError &) {
        return refuse(txtdataocorrencia, invalidDate);
    }
    return true;
}

void TfrmLaudoPositivo::AlteraRegistro()
{
    const QString code = txtcodamostra->text().trimmed();
    // The refusal is judged on the type of the last row read, the typed code and the user, before
    // any field check. The last type is null when no sample is loaded or it has no rows.
    const QVariant lastCode = m_loaded && !m_rows.isEmpty() ? QVariant(m_rows.last().tpocorlaudo) : QVariant();
    const QString refusal = history::olderAddRefusal(lastCode, code, currentUser());
    if (!refusal.isEmpty()) {
        vetra::ui::messages().info(refusal, this);
        return;
    }
    if (!ValidaCampos())
        return;

    const vetra::framework::Session &s = session();
    history::OlderOccurrence row;
    row.sample = m_sample;
    row.sample.codamostra = code;
    row.sample.numinca = txtnuminca->text().trimmed().toInt();
    const QString userDistrict = s.vNridedis2.trimmed();
    // A user whose district is "0000" enters the row for the district that codeDistrict reads from
    // the code. Any other user enters it for their own district, so "0012" becomes 12.
    row.sample.numdistrito =
        (userDistrict != QStringLiteral("0000") ? userDistrict : history::codeDistrict(code)).toInt();
    row.sample.numboletim = txtboletim->text().trimmed().toInt();
    // The stored type code is the item's first two characters, trimmed; itemOfCode maps it back to
    // the item.
    row.tpocorlaudo = txttipoocorrencia->currentText().left(2).trimmed();
    row.date = txtdataocorrencia->date();
    row.enteredOn = m_today;
    row.cddiglaudo = s.vCdauxsan2;
    // Keeps the entering user's district, even when the row belongs to the code's district.
    row.numdistritoDig = userDistrict.toInt();
    try {
        // On a database error the failure text is shown and the screen is left as it was. On
        // success the code is read again, so the grid includes the new row.
        history::addOlderOccurrence(m_db, row);
    } catch (const vetra::db::DbError &e) {
        vetra::ui::messages().error(vetra::db::saveFailureText(e, sqlFailed), this);
        return;
    }
    vetra::ui::messages().info(saved, this);
    txtcodamostraExit();
}

void TfrmLaudoPositivo::ExcluiRegistro()
{
    const QString code = txtcodamostra->text().trimmed();
    // The refusal is checked first, by code and user. With no rows there is nothing to delete.
    const QString refusal = history::olderDeleteRefusal(code, currentUser());
    if (!refusal.isEmpty()) {
        vetra::ui::messages().info(refusal, this);
        return;
    }
    if (m_rows.isEmpty())
        return;
    // With no current row, the first row is taken.
    const int row = DBGrid1->currentRow() < 0 ? 0 : DBGrid1->currentRow();
    if (!vetra::ui::messages().confirm(deleteQuestion, this))
        return;
    // The row is deleted by its full key, and the values it was read with are passed along.
    history::deleteOccurrence(m_db, m_rows.at(row).key, m_rows.at(row).asRead, history::DeleteMatch::FullKey);
    vetra::ui::messages().info(deleted, this);
    txtcodamostraExit();
}

/*
 * Builds and drives the older private exam screen: a single fields page bound to the
 * ExameParticular columns that olderTable lists, a toolbar of dataset actions plus Consultar, and
 * a context menu with record information and help. Leave handlers and an Enter handler on the
 * street reformat names, check the postal code and block, and look up streets. They write through
 * setValue, which changes nothing outside edit mode. Consultar cancels any edit, opens
 * TfrmExameParticularConsulta on the current code and moves to the code it hands back. done()
 * raises m_closing around the base close, so mayDropPending asks before a pending edit is dropped
 * only then.
 */
#include "lab_results/private_exams/TfrmExameParticular.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MessageService.h"
#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "framework/TfrmInformacoesRegistro.h"
#include "lab_results/private_exams/TfrmExameParticularConsulta.h"
#include "lab_results/private_exams/TfrmLocalizaLogradouro.h"
#include "lab_results/records/private_exams/PrivateExamOlder.h"
#include "lab_results/records/private_exams/ProperName.h"
#include "registers/records/territory/BlockNumber.h"
#include "registers/records/streets/StreetChoice.h"
#include "registers/street_prompts/StreetOffer.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>

using vetra::framework::session;
using Action = vetra::ui::DatasetActions::Action;
namespace records = vetra::lab_results;

namespace {

// The exam's code serves as the key column, the column a new key is made for, the sort order, and
// the test rowConditions uses to keep this screen's rows.
const QString codeColumn = QStringLiteral("CodigoExameParticular");

// Describes ExameParticular to ActionListScreen; each column an edit binds to below is among those
// listed here.
vetra::framework::ActionListScreen::Table olderTable()
{
    vetra::framework::ActionListScreen::Table t;
    t.name = QStringLiteral("ExameParticular");
    t.keyColumns = {codeColumn};
    t.newKeyColumn = codeColumn;
    t.columns = {codeColumn,
                 QStringLiteral("Proprietario"),
                 QStringLiteral("NomeCao"),
                 QStringLiteral("DataDenuncia"),
                 QStringLiteral("Clinica"),
                 QStringLiteral("DataColeta"),
                 QStringLiteral("DataResultado"),
                 QStringLiteral("DataSacrificio"),
                 QStringLiteral("DataExameParticular"),
                 QStringLiteral("Logradouro"),
                 QStringLiteral("TipoLogradouro"),
                 QStringLiteral("NumeroLogradouro"),
                 QStringLiteral("ComplementoLogradouro"),
                 QStringLiteral("NumeroQuarteirao"),
                 QStringLiteral("CodigoLogradouro"),
                 QStringLiteral("SeguenciaLogradouro"),
                 QStringLiteral("Cep"),
                 QStringLiteral("Bairro"),
                 QStringLiteral("Laboratorio"),
                 QStringLiteral("AreaAbrangencia"),
                 QStringLiteral("DestinoAnimal")};
    t.orderBy = codeColumn;
    t.audited = true;
    return t;
}

// Shown by the Ajuda context-menu entry.
const QString helpMessage = QStringLiteral("Nenhum arquivo associado a este tipo de ajuda.");

} // namespace

// Both street queries use the same named connection. The type query backs the type lookup; the
// street query is filled per postal code in dbeCEPExit and closed again.
TfrmExameParticular::TfrmExameParticular(QWidget *parent)
    : ActionListScreen(formTag, olderTable(), parent)
    , m_qryTipoLogradouro(std::make_unique<vetra::db::Query>(QStringLiteral("Vetra_ZPDR")))
    , m_qryLogradouro(std::make_unique<vetra::db::Query>(QStringLiteral("Vetra_ZPDR")))
{
    setObjectName(QStringLiteral("frmExameParticular"));
    setWindowTitle(QStringLiteral("Exame Particular  - Usuário : ") + session().vNmauxsan + QLatin1Char(' '));
    setNewRowOnEmptyList(true);

    vetra::ui::DatasetActions &a = datasetActions();
    // Gives the framework's dataset actions this screen's object names and captions; captions are
    // read as UTF-8 and object names as Latin-1.
    const auto name = [](QAction *action, const char *objectName, const char *text) {
        action->setObjectName(QString::fromLatin1(objectName));
        action->setText(QString::fromUtf8(text));
    };
    name(a.action(Action::New), "bmbNovo", "&Novo");
    name(a.action(Action::Edit), "bmbAlterar", "&Alterar");
    name(a.action(Action::Delete), "bmbDeletar", "&Deletar");
    name(a.action(Action::Post), "bmbGravar", "&Gravar");
    name(a.action(Action::Cancel), "bmbCancelar", "&Cancelar");
    name(a.action(Action::Refresh), "bmbAtualizar", "&Atualizar");
    name(actFechar(), "bmbFechar", "&Fechar");
    auto *bmbConsultar = new QAction(QStringLiteral("Consultar"), this);
    bmbConsultar->setObjectName(QStringLiteral("bmbConsultar"));
    connect(bmbConsultar, &QAction::triggered, this, [this] { bmbConsultarClick(); });
    setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Delete),
                       a.action(Action::Post), a.action(Action::Cancel), a.action(Action::Refresh), bmbConsultar,
                       nullptr, actFechar()});

    auto *informacoes = new QAction(QStringLiteral("Informações do Registro"), this);
    informacoes->setObjectName(QStringLiteral("mnuInformacoes"));
    connect(informacoes, &QAction::triggered, this, [this] { informacoesDoRegistro(); });
    auto *ajuda = new QAction(QStringLiteral("Ajuda"), this);
    ajuda->setObjectName(QStringLiteral("mnuAjuda"));
    connect(ajuda, &QAction::triggered, this, [this] { info(helpMessage); });
    addAction(informacoes);
    addAction(ajuda);
    // With ActionsContextMenu, the two actions added to the widget itself form its right-click
    // menu.
    setContextMenuPolicy(Qt::ActionsContextMenu);

    m_qryTipoLogradouro->setObjectName(QStringLiteral("qryTipoLogradouro"));
    // Fills the type query; it is opened only at the end of the constructor, after the lookup is
    // bound.
    records::olderStreetTypes(*m_qryTipoLogradouro);
    m_qryLogradouro->setObjectName(QStringLiteral("qryLogradouro"));

    // date and number build on text: a date edit gets length 0 and Kind::Date, a number edit
    // length 9 and Kind::Integer.
    const auto text = [this](const char *objectName, const char *field, int length) {
        return makeDbEdit(QString::fromLatin1(objectName), QString::fromLatin1(field), length, false);
    };
    const auto date = [&](const char *objectName, const char *field) {
        vetra::ui::DbEdit *e = text(objectName, field, 0);
        e->setKind(vetra::ui::DbEdit::Kind::Date);
        return e;
    };
    const auto number = [&](const char *objectName, const char *field) {
        vetra::ui::DbEdit *e = text(objectName, field, 9);
        e->setKind(vetra::ui::DbEdit::Kind::Integer);
        return e;
    };
    dbeProprietario = text("dbeProprietario", "Proprietario", 100);
    dbeLogradouro = text("dbeLogradouro", "Logradouro", 50);
    dbeNumero = number("dbeNumero", "NumeroLogradouro");
    dbeNomeCao = text("dbeNomeCao", "NomeCao", 50);
    dbeDataDenuncia = date("dbeDataDenuncia", "DataDenuncia");
    dbeClinica = text("dbeClinica", "Clinica", 100);
    dbeDataColeta = date("dbeDataColeta", "DataColeta");
    dbeDataSacrificio = date("dbeDataSacrificio", "DataSacrificio");
    dbeComplemento = text("dbeComplemento", "ComplementoLogradouro", 40);
    dbeDataResultado = date("dbeDataResultado", "DataResultado");
    dblTipoLogradouro = makeField<vetra::ui::DbLookupCombo>(QStringLiteral("dblTipoLogradouro"));
    // The list comes from m_qryTipoLogradouro, and the chosen value lands in the record's
    // TipoLogradouro column.
    dblTipoLogradouro->setLookup(*m_qryTipoLogradouro, QStringLiteral("TipoPadrao"), QStringLiteral("TipoLogradouro"));
    dblTipoLogradouro->bind(qryPrincipal(), QStringLiteral("TipoLogradouro"));
    dbeNumeroQuarteirao = number("dbeNumeroQuarteirao", "NumeroQuarteirao");
    dbeCEP = text("dbeCEP", "Cep", 9);
    dbeBairro = text("dbeBairro", "Bairro", 50);
    dbeDataExame = date("dbeDataExame", "DataExameParticular");
    dbeLaboratorio = text("dbeLaboratorio", "Laboratorio", 100);
    dbeAreaAbrangencia = number("dbeAreaAbrangencia", "AreaAbrangencia");
    dbcDestinoAnimal = makeField<vetra::ui::DbComboBox>(QStringLiteral("dbcDestinoAnimal"));
    dbcDestinoAnimal->addItems({QStringLiteral("1 - Contra Prova"), QStringLiteral("2 - Doado"),
                                QStringLiteral("3 - Em Tratamento"), QStringLiteral("4 - Entregue no CCZ"),
                                QStringLiteral("5 - Eutanásia Particular"), QStringLiteral("6 - Morto"),
                                QStringLiteral("7 - Mudou-se"), QStringLiteral("8 - Recolhido JVX"),
                                QStringLiteral("9 - Recusa"), QStringLiteral("10 - Vacina (Leishmune)")});
    dbcDestinoAnimal->bind(qryPrincipal(), QStringLiteral("DestinoAnimal"));
    sbtLocalizaEndereco = makeButton(QStringLiteral("sbtLocalizaEndereco"), QStringLiteral("Localizar Endereço"));
    connect(sbtLocalizaEndereco, &QPushButton::clicked, this, [this] { sbtLocalizaEnderecoClick(); });

    auto *fields = new QWidget;
    auto *grid = new QGridLayout(fields);
    const QList<std::pair<const char *, QWidget *>> rows{
        {"Proprietário", dbeProprietario},  {"Logradouro", dbeLogradouro},     {"Número", dbeNumero},
        {"Nome do Cão", dbeNomeCao},        {"Data Denúncia", dbeDataDenuncia}, {"Clínica", dbeClinica},
        {"Data Coleta", dbeDataColeta},     {"Data Sacrifício", dbeDataSacrificio}, {"Apto/Comp", dbeComplemento},
        {"Data Resultado", dbeDataResultado}, {"Tipo de Lograd.", dblTipoLogradouro},
        {"Nº Quarteirão", dbeNumeroQuarteirao}, {"Cep", dbeCEP},             {"Bairro", dbeBairro},
        {"Data da Exame", dbeDataExame},    {"Labotarório", dbeLaboratorio},   {"Area Abrangência", dbeAreaAbrangencia},
        {"Destino do animal", dbcDestinoAnimal}};
    // Two fields share each grid row: row i/2, with the label in column (i%2)*2 and the field to
    // its right. For i = 5 (Clínica) that is row 2, label in column 2 and field in column 3.
    for (int i = 0; i < rows.size(); ++i) {
        const int r = i / 2;
        const int c = (i % 2) * 2;
        grid->addWidget(makeLabel(QString::fromUtf8(rows[i].first), rows[i].second), r, c);
        grid->addWidget(rows[i].second, r, c + 1);
    }
    // With 18 entries, (18 + 1) / 2 = 9, which is the row just below the last pair (rows 0 to 8),
    // under the left field column.
    grid->addWidget(sbtLocalizaEndereco, int(rows.size() + 1) / 2, 1);
    addFieldsPage(QStringLiteral("tbsInformacoes"), QStringLiteral("Informações"), fields);
    resize(900, 460);

    // On leaving, each of these edits stores its text as a proper name; the handler returns true
    // in every case.
    m_properNames = {dbeProprietario, dbeLogradouro, dbeComplemento, dbeBairro, dbeNomeCao, dbeClinica, dbeLaboratorio};
    for (vetra::ui::DbEdit *e : m_properNames) {
        onLeave(e, [this, e] {
            formatName(e);
            return true;
        });
    }
    // Enter in a typed street searches first; the screen moves the focus itself afterwards.
    onEnter(dbeLogradouro, [this] {
        // Enter on an empty street edit does nothing. Otherwise the text is formatted and then
        // searched. focusNextChild runs only when no street was chosen, because a choice already
        // puts the focus on the number.
        if (dbeLogradouro->text().trimmed().isEmpty())
            return;
        formatName(dbeLogradouro);
        if (!dbeLogradouroEnter())
            focusNextChild();
    });
    onLeave(dbeCEP, [this] {
        dbeCEPExit();
        return true;
    });
    // Leaving the death date while editing sends the focus to the Gravar toolbar button.
    onLeave(dbeDataSacrificio, [this] {
        if (isEditing())
            toolBar()->widgetForAction(datasetActions().action(Action::Post))->setFocus(Qt::OtherFocusReason);
        return true;
    });
    onLeave(dbeNumeroQuarteirao, [this] {
        dbeNumeroQuarteiraoExit();
        return true;
    });

    // The type list is opened before reopen loads the record list.
    m_qryTipoLogradouro->open();
    reopen();
}

TfrmExameParticular::~TfrmExameParticular() = default;

QWidget *TfrmExameParticular::firstField() const
{
    return dbeDataDenuncia;
}

void TfrmExameParticular::rowConditions(QStringList &conditions, QVariantMap &) const
{
    // The rows of the current register share the table; they have no code of this one.
    conditions << codeColumn + QStringLiteral(" is not null");
}

// DataDenuncia starts at the database server's date rather than the local clock, and only when the
// base call left a row in edit.
void TfrmExameParticular::actNovoExecute()
{
    ActionListScreen::actNovoExecute();
    if (isEditing())
        setValue(QStringLiteral("DataDenuncia"), qryPrincipal().database().serverNow().date());
}

// m_closing is raised only for the span of the base done(), so mayDropPending asks its question
// only when it is consulted during closing.
void TfrmExameParticular::done(int result)
{
    m_closing = true;
    ActionListScreen::done(result);
    m_closing = false;
}

bool TfrmExameParticular::mayDropPending()
{
    // Outside closing, a pending insert or edit may be dropped without a question.
    if (!m_closing)
        return true;
    return vetra::ui::messages().confirm(
        QStringLiteral("Operação de Inserção ou Alteração ainda não foi concluida.\r                Deseja continuar a operação!"),
        this);
}

QString TfrmExameParticular::deleteQuestion() const
{
    return QStringLiteral("Este registro será excluído definitivamente, e não poderá ser recuperado!")
        + QLatin1Char('"') + QStringLiteral("Deseja continuar a exclusão?");
}

// Outside edit mode every write is ignored, so lookups and handlers that fire after an edit has
// ended change nothing.
void TfrmExameParticular::setValue(const QString &column, const QVariant &value)
{
    if (isEditing())
        qryPrincipal().field(column).setValue(value);
}

void TfrmExameParticular::formatName(vetra::ui::DbEdit *edit)
{
    if (!isEditing() || edit->link().isReadOnly())
        return;
    // It writes only when formatting changed the text, and a result that is empty is stored as
    // NULL rather than an empty string.
    const QString formatted = records::FormataNomeProprio(edit->text());
    if (formatted != edit->text())
        setValue(edit->link().fieldName(), formatted.isEmpty() ? QVariant() : QVariant(formatted));
}

void TfrmExameParticular::dbeCEPExit()
{
    const QString typed = dbeCEP->text().trimmed();
    if (!isEditing() || typed.isEmpty())
        return;
    // olderPostalCode gives the stored form of the code, or nothing when the typed text is not a
    // valid one; an invalid code is cleared from the record.
    const std::optional<QString> code = records::olderPostalCode(typed);
    if (!code) {
        setValue(QStringLiteral("Cep"), QVariant());
        info(QStringLiteral("Cep Invalido!"));
        return;
    }
    // The normalized code replaces the typed one before its streets are looked up.
    setValue(QStringLiteral("Cep"), *code);
    records::OlderPrivateExamStreets::ofPostalCode(*m_qryLogradouro, *code);
    // A valid code with no street is also cleared, after the message.
    if (m_qryLogradouro->isEmpty()) {
        m_qryLogradouro->close();
        info(QStringLiteral("Cep Inesistente!"));
        setValue(QStringLiteral("Cep"), QVariant());
        return;
    }
    // The street name and type are taken, trimmed, from the row the query stands on; the query is
    // closed on each path that opened it.
    setValue(QStringLiteral("Logradouro"), m_qryLogradouro->field(QStringLiteral("NOM_LOGR")).asString().trimmed());
    setValue(QStringLiteral("TipoLogradouro"), m_qryLogradouro->field(QStringLiteral("TIP_LOGR")).asString().trimmed());
    m_qryLogradouro->close();
}

void TfrmExameParticular::dbeNumeroQuarteiraoExit()
{
    const QString typed = dbeNumeroQuarteirao->text();
    if (!isEditing() || typed.trimmed().isEmpty())
        return;
    // The typed block is padded before the lookup, which also takes session().vNridedis2. An
    // unknown block is cleared and the focus returns to the edit.
    const QString block = vetra::registers::BlockNumber::padded(typed);
    if (records::olderBlockExists(qryPrincipal().database(), block, session().vNridedis2))
        return;
    info(QStringLiteral("Quarteirão não Cadastrado"));
    setValue(QStringLiteral("NumeroQuarteirao"), QVariant());
    vetra::ui::focusField(dbeNumeroQuarteirao);
}

// Returns false, and leaves the record alone, when the text is blank, no street contains it, a
// street has exactly that name, or the picker is closed without a choice.
bool TfrmExameParticular::dbeLogradouroEnter()
{
    const QString typed = dbeLogradouro->text().trimmed();
    if (typed.isEmpty())
        return false;
    // The street list with the postal codes; it closes on a row, which it hands back.
    TfrmLocalizaLogradouro list(this);
    vetra::db::Query &streets = list.streets();
    records::OlderPrivateExamStreets::containing(streets, typed);
    if (streets.isEmpty()) {
        // Declining, or browsing the auxiliary register, still returns false, so the caller moves
        // the focus on.
        if (vetra::ui::messages().confirm(
                QStringLiteral("Logradouro não encontrado, deseja verificar na base auxiliar?"), this)) {
            // The auxiliary register is only browsed and kept from here: it hands nothing back.
            vetra::registers::openAuxiliaryStreets(this, 3, typed, {});
        }
        return false;
    }
    // A name that already matches a street exactly needs no picker.
    if (records::OlderPrivateExamStreets::hasExactName(streets, typed))
        return false;
    list.exec();
    const std::optional<vetra::registers::StreetHandBack> chosen = list.handBack();
    if (!chosen)
        return false;
    // Only the name and postal code are copied here, and an empty postal code is stored as NULL.
    // The type is left as it was.
    setValue(QStringLiteral("Logradouro"), chosen->name);
    setValue(QStringLiteral("Cep"), chosen->postalCode.isEmpty() ? QVariant() : QVariant(chosen->postalCode));
    dbeNumero->setFocus(Qt::OtherFocusReason);
    return true;
}

// Opens the screen registered as TfrmCadLograd_Herdado and hands it the typed street. Its callback
// copies the name and type but not the postal code, and because it goes through setValue it does
// so only while editing.
void TfrmExameParticular::sbtLocalizaEnderecoClick()
{
    // The auxiliary street chosen there becomes the record's street.
    const vetra::registers::AuxiliaryStreetChoice choice{2, dbeLogradouro->text(),
                                                         [this](const vetra::registers::StreetHandBack &street) {
                                                             setValue(QStringLiteral("Logradouro"), street.name);
                                                             setValue(QStringLiteral("TipoLogradouro"), street.type);
                                                         }};
    vetra::framework::screens().open(QStringLiteral("TfrmCadLograd_Herdado"), this,
                                     [&](QWidget *reg) { vetra::framework::handOver(reg, choice); });
}

void TfrmExameParticular::bmbConsultarClick()
{
    // Any insert or edit in progress is cancelled before the list is reloaded.
    qryPrincipal().cancel();
    reopen();
    vetra::db::Query &q = qryPrincipal();
    // The dialog starts on the current exam's code, or on none when the list is empty.
    TfrmExameParticularConsulta search(q.isEmpty() ? QVariant() : q.field(codeColumn).asVariant(), this);
    search.exec();
    // The screen stands where the search stood.
    if (!search.picked().isNull())
        q.locate(codeColumn, search.picked());
}

void TfrmExameParticular::informacoesDoRegistro()
{
    // Nothing is shown for a closed or empty list. The inserter and modifier codes become staff
    // names, with an unknown one shown as empty; the timestamps are passed as stored.
    vetra::db::Query &q = qryPrincipal();
    if (!q.isOpen() || q.isEmpty())
        return;
    vetra::db::Database &db = q.database();
    TfrmInformacoesRegistro dialog(this);
    const auto name = [&](const QString &column) {
        const QString n = records::staffName(db, q.field(column).asVariant());
        return n.isEmpty() ? QVariant() : QVariant(n);
    };
    dialog.setAudit(name(QStringLiteral("InseridoPor")), q.field(QStringLiteral("InseridoEm")).asVariant(),
                    name(QStringLiteral("ModificadoPor")), q.field(QStringLiteral("ModificadoEm")).asVariant());
    dialog.exec();
}

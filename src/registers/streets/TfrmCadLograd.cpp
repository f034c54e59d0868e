/*
 * Mode-button register of the auxiliary streets. The constructor builds the data fields, the
 * search row and the grid bound to m_queZPDR. btnverificarClick fills the grid. Enter in the grid
 * either hands the row back and accepts, or after "Não" reloads the row by identifier through
 * showStreet, which also records the values as read. Incluir, Alterar and Excluir check the fields
 * with ValidaCampos and write through AuxiliaryStreets. Alterar and Excluir act on the identifier
 * in txtidlograd and pass the recorded values along.
 */
#include "registers/streets/TfrmCadLograd.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "registers/records/streets/AuxiliaryStreets.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "framework/FormBuilder.h"
#include "framework/UpperCaseValidator.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using vetra::registers::AuxiliaryStreets;
using vetra::registers::StreetHandBack;

namespace {

// Both queries use this alias; showStreet and every write use m_qryAuxiliar's database, so grid
// and writes share one connection.
const QString mainAlias = QStringLiteral("Vetra_ZPDR");

// Consultar opens no mode; Sair closes the register even while one is open.
vetra::framework::ModeButtonScreen::GroupedDecl streetRegisterLook()
{
    vetra::framework::ModeButtonScreen::GroupedDecl d;
    d.modeGroup = d.dataGroup = d.confirmGroup = QString();
    d.modes = {{{QStringLiteral("btnincluir"), QStringLiteral("&Incluir")}, QStringLiteral("i"), QStringLiteral("&Incluir")},
               {{QStringLiteral("btnalterar"), QStringLiteral("&Alterar")}, QStringLiteral("a"), QStringLiteral("&Alterar")},
               {{QStringLiteral("btnexcluir"), QStringLiteral("&Excluir")}, QStringLiteral("e"), QStringLiteral("&Excluir")}};
    d.others = {{QStringLiteral("btnconsultar"), QStringLiteral("&Consultar")}};
    d.sairStaysOpen = true;
    return d;
}

} // namespace

const QStringList TfrmCadLograd::streetTypes{
    QStringLiteral("ACS"), QStringLiteral("ALA"), QStringLiteral("AVE"), QStringLiteral("BEC"), QStringLiteral("ELP"),
    QStringLiteral("ELV"), QStringLiteral("EST"), QStringLiteral("PCA"), QStringLiteral("QTF"), QStringLiteral("ROD"),
    QStringLiteral("RUA"), QStringLiteral("TRI"), QStringLiteral("TRV"), QStringLiteral("TUN"), QStringLiteral("VDP"),
    QStringLiteral("VDT"), QStringLiteral("VIA")};

// m_queZPDR only feeds the grid; m_qryAuxiliar is never opened here and only lends its database.
TfrmCadLograd::TfrmCadLograd(QWidget *parent)
    : ModeButtonScreen(0, QStringLiteral("Cadastro de Logradouro - ULQX0012"), streetRegisterLook(), parent)
    , m_queZPDR(std::make_unique<vetra::db::Query>(mainAlias))
    , m_qryAuxiliar(std::make_unique<vetra::db::Query>(mainAlias))
{
    setObjectName(QStringLiteral("frmCadLograd"));
    // The base screen's buttons under the names used in this register: btnok is Atualizar and
    // btnfinalizar is Finalizar.
    btnincluir = bitIncluir;
    btnalterar = bitAlterar;
    btnexcluir = bitExcluir;
    btnconsultar = groupButton(QStringLiteral("btnconsultar"));
    btnsair = bitSair;
    btnok = bitAtualizar;
    btncancelar = bitCancelar;
    btnfinalizar = bitFinalizar;
    m_queZPDR->setObjectName(QStringLiteral("queZPDR"));
    // One validator, parented to the screen, serves the type combo's edit, both data line edits
    // and the search text.
    auto *upper = new vetra::framework::UpperCaseValidator(this);

    txtidlograd = makeField<QLineEdit>(QStringLiteral("txtidlograd"));
    txttipolograd = makeField<QComboBox>(QStringLiteral("txttipolograd"));
    txttipolograd->setEditable(true);
    // A typed type that is not in streetTypes is used as text by tipo() without being added to the
    // list; its length is capped at three.
    txttipolograd->setInsertPolicy(QComboBox::NoInsert);
    txttipolograd->addItems(streetTypes);
    txttipolograd->lineEdit()->setValidator(upper);
    txttipolograd->lineEdit()->setMaxLength(3);
    txtlograd = makeField<QLineEdit>(QStringLiteral("txtlograd"));
    txtbairro = makeField<QLineEdit>(QStringLiteral("txtbairro"));
    for (QLineEdit *e : {txtlograd, txtbairro}) {
        e->setValidator(upper);
        e->setMaxLength(50);
    }
    vetra::framework::FormBuilder::form(dataGroup())
        .row(QStringLiteral("Identificador"), txtidlograd)
        .row(QStringLiteral("Tipo Logradouro"), txttipolograd)
        .row(QStringLiteral("Logradouro"), txtlograd)
        .row(QStringLiteral("Bairro"), txtbairro);

    txtconsultlograd = makeField<QLineEdit>(QStringLiteral("txtconsultlograd"));
    txtconsultlograd->setValidator(upper);
    txtconsultlograd->setMaxLength(50);
    btnverificar = makeButton(QStringLiteral("btnverificar"), QStringLiteral("&Verificar"));
    DBGrid1 = makeField<vetra::ui::DbGrid>(QStringLiteral("DBGrid1"), QStringLiteral("Logradouros encontrados"));
    DBGrid1->setColumns({{QStringLiteral("idlograd"), QStringLiteral("Identificador")},
                         {QStringLiteral("tipolograd"), QStringLiteral("Tipo")},
                         {QStringLiteral("desclograd"), QStringLiteral("Logradouro")},
                         {QStringLiteral("bairrolograd"), QStringLiteral("Bairro")}});
    // The grid shows whatever m_queZPDR holds: btnverificarClick reopens it, and DBGrid1KeyPress
    // closes it after "Não".
    DBGrid1->bind(*m_queZPDR);
    auto *consulta = new QGroupBox(this);
    auto *consultaLayout = new QVBoxLayout(consulta);
    auto *consultaRow = new QHBoxLayout;
    consultaRow->addWidget(makeLabel(QStringLiteral("Logradouro"), txtconsultlograd));
    consultaRow->addWidget(txtconsultlograd, 1);
    consultaRow->addWidget(btnverificar);
    consultaLayout->addLayout(consultaRow);
    consultaLayout->addWidget(DBGrid1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(dataGroup());
    layout->addWidget(consulta, 1);
    layout->addWidget(modeGroup());
    layout->addWidget(confirmGroup());
    // The window takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // After Finalizar the focus goes back to Incluir, ready for the next mode.
    connect(btnfinalizar, &QPushButton::clicked, this, [this] { btnincluir->setFocus(Qt::OtherFocusReason); });
    connect(btnverificar, &QPushButton::clicked, this, &TfrmCadLograd::btnverificarClick);
    // Return and Enter are consumed (true), so the screen's Enter-moves-focus does not also move
    // away from the grid; other keys pass on.
    onKeyPress(DBGrid1, [this](const QKeyEvent *event) {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
            return false;
        DBGrid1KeyPress();
        return true;
    });

    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
    // The identifier is never typed; only showStreet fills it, so empty text means no row is
    // loaded.
    txtidlograd->setEnabled(false);
    FechaModo();
    // Opening puts the focus on the search text, the first field open before a mode.
    txtconsultlograd->setFocus();
}

TfrmCadLograd::~TfrmCadLograd() = default;

// Runs on the first show, so a Tag and typed name set between construction and exec() are already
// in place.
void TfrmCadLograd::firstShown()
{
    FormShow();
}

void TfrmCadLograd::FormShow()
{
    // Tag 5 and unknown Tags start with an empty search. With Tag 7 and the typed name " rua a ",
    // the search text becomes "RUA A" and the search runs at once.
    if (m_tag == 1 || m_tag == 2 || m_tag == 3 || m_tag == 7)
        vetra::ui::showText(txtconsultlograd, m_typedStreet.trimmed().toUpper());
    if (m_tag == 7)
        btnverificarClick();
}

QString TfrmCadLograd::tipo() const
{
    // " ave" gives "AVE"; blank text gives empty, which ValidaCampos refuses.
    return txttipolograd->currentText().trimmed().toUpper();
}

void TfrmCadLograd::modeOpened(const QString &)
{
    txttipolograd->setFocus(Qt::OtherFocusReason);
}

void TfrmCadLograd::LimpaCampos()
{
    txtidlograd->clear();
    // The combo is editable, so clearing the selection alone would leave typed text behind; the
    // edit text is cleared too.
    txttipolograd->setCurrentIndex(-1);
    txttipolograd->setEditText(QString());
    txtlograd->clear();
    txtbairro->clear();
}

void TfrmCadLograd::btnverificarClick()
{
    vetra::db::Query &q = *m_queZPDR;
    // An empty result shows the refusal with focus on the search text; otherwise focus moves to
    // the grid so Enter can pick a row.
    AuxiliaryStreets::openNamed(q, txtconsultlograd->text());
    if (!q.isEmpty()) {
        DBGrid1->setFocus(Qt::OtherFocusReason);
    } else {
        refuse(txtconsultlograd, QStringLiteral("Logradouro não cadastrado"));
    }
}

void TfrmCadLograd::receive(const vetra::registers::AuxiliaryStreetChoice &choice)
{
    // Tag and typed name are stored before the first show, so FormShow fills the search as for a
    // direct caller.
    setTag(choice.tag);
    setTypedStreet(choice.typedStreet);
    if (choice.chosen) {
        // The callback copy runs on Accepted only when a street was handed back. Only the grid's
        // "Sim" with a Tag other than 3 sets one.
        connect(this, &QDialog::accepted, this, [this, chosen = choice.chosen] {
            if (handBack())
                chosen(*handBack());
        });
    }
}

void TfrmCadLograd::DBGrid1KeyPress()
{
    vetra::db::Query &q = *m_queZPDR;
    // Enter on a closed or empty grid does nothing.
    if (!q.isOpen() || q.isEmpty())
        return;
    const QString tipolograd = q.field(QStringLiteral("tipolograd")).asString().trimmed();
    const QString desclograd = q.field(QStringLiteral("desclograd")).asString().trimmed();
    // Yes is the default button, so Enter twice fills the caller.
    if (vetra::ui::messages().confirm(QStringLiteral("Deseja Preencher os Dados de Logradouro com os Dados Atuais ?"), this,
                                      {}, QMessageBox::Yes)) {
        // The private-exam screen only browses the register.
        if (m_tag == 3)
            return;
        m_handBack = StreetHandBack::auxiliary(tipolograd, desclograd);
        accept();
        return;
    }
    // The street as stored now, not as listed; the list closes, as the pick always did. After a
    // refusal, the open mode's button reads it again (readRowAgain).
    const int id = q.field(QStringLiteral("idlograd")).asInt();
    // The listed row is read by identifier through a separate query; showStreet leaves m_queZPDR
    // closed.
    q.close();
    showStreet(id);
}

bool TfrmCadLograd::showStreet(int id)
{
    // A fresh query on the register's database, so the grid query is not reopened.
    vetra::db::Query row(m_qryAuxiliar->database());
    AuxiliaryStreets::openById(row, id);
    // A row removed since it was listed clears the fields and returns false, so readRowAgain does
    // not move the focus.
    if (row.isEmpty()) {
        LimpaCampos();
        refuse(txtconsultlograd, QStringLiteral("Logradouro não cadastrado"));
        return false;
    }
    vetra::ui::showText(txtidlograd, row.field(QStringLiteral("idlograd")).asString());
    txttipolograd->setEditText(row.field(QStringLiteral("tipolograd")).asString().trimmed());
    vetra::ui::showText(txtlograd, row.field(QStringLiteral("desclograd")).asString().trimmed());
    vetra::ui::showText(txtbairro, row.field(QStringLiteral("bairrolograd")).asString().trimmed());
    // The values as read are what change and remove receive; each later showStreet replaces them.
    setShownAsRead(vetra::db::AsRead::fromCurrentRow(row, AuxiliaryStreets::columns()));
    return true;
}

void TfrmCadLograd::readRowAgain()
{
    // With no row loaded, nothing is read.
    if (txtidlograd->text().trimmed().isEmpty())
        return;
    // Focus moves to the type only while a mode has the field enabled.
    if (showStreet(vetra::ui::toInt(txtidlograd)) && txttipolograd->isEnabled())
        txttipolograd->setFocus(Qt::OtherFocusReason);
}

bool TfrmCadLograd::ValidaCampos()
{
    // Checks run in order: type, name, neighbourhood. The first failure returns refuse's result
    // with its message and focus.
    if (tipo().isEmpty())
        return refuse(txttipolograd, QStringLiteral("Tipo de Logradouro Inválido"));
    if (txtlograd->text().trimmed().isEmpty())
        return refuse(txtlograd, QStringLiteral("Logradouro Inválido"));
    if (txtbairro->text().trimmed().isEmpty())
        return refuse(txtbairro, QStringLiteral("Bairro Inválido Inválido"));
    return true;
}

void TfrmCadLograd::IncluiRegistro()
{
    if (!ValidaCampos())
        return;
    const QString desclograd = txtlograd->text().trimmed();
    const AuxiliaryStreets::Street street{tipo(), desclograd, txtbairro->text().trimmed()};
    vetra::db::Database &db = m_qryAuxiliar->database();
    // An identical type, name and neighbourhood is refused with focus on the type, and nothing is
    // written.
    if (AuxiliaryStreets::exists(db, street)) {
        refuse(txttipolograd, QStringLiteral("O Logradouro Especificado já Existe"));
        return;
    }

    try {
        AuxiliaryStreets::add(db, street);
    } catch (const vetra::db::DbError &e) {
        // Too many clashes or another engine error: the fields keep what the user typed.
        vetra::ui::Application::showError(e, this);
        return;
    }
    // After a successful add the new name becomes the search and is searched, so the grid lists
    // the added street. The data fields are then cleared: adding "RUA NOVA" lists it under "RUA
    // NOVA".
    vetra::ui::messages().info(QStringLiteral("Logradouro Adicionado com Sucesso"), this);
    vetra::ui::showText(txtconsultlograd, desclograd);
    btnverificarClick();
    LimpaCampos();
}

bool TfrmCadLograd::execOnChosenRow(const std::function<void(vetra::db::Database &, int id)> &statement)
{
    if (!ValidaCampos())
        return false;
    const int id = vetra::ui::toInt(txtidlograd);
    // The statement runs only after every check has passed, on the identifier the loaded row put
    // in txtidlograd.
    statement(m_qryAuxiliar->database(), id);
    return true;
}

void TfrmCadLograd::AlteraRegistro()
{
    const AuxiliaryStreets::Street street{tipo(), txtlograd->text().trimmed(), txtbairro->text().trimmed()};
    // street is captured by reference; that is sound because execOnChosenRow runs the lambda
    // before returning.
    execOnChosenRow([&street, this](vetra::db::Database &db, int id) {
        // If change throws, the new as-read values below are not recorded and the old ones stay.
        AuxiliaryStreets::change(db, id, street, shownAsRead());
        // The fields stay on the row as it now stands: a further change is made over that.
        setShownAsRead(vetra::db::AsRead()
                           .add(QStringLiteral("tipolograd"), street.tipolograd)
                           .add(QStringLiteral("desclograd"), street.desclograd)
                           .add(QStringLiteral("bairrolograd"), street.bairrolograd));
    });
}

void TfrmCadLograd::ExcluiRegistro()
{
    // The fields are cleared only when the checks passed and remove returned; deleting also needs
    // all three fields filled.
    if (execOnChosenRow([this](vetra::db::Database &db, int id) { AuxiliaryStreets::remove(db, id, shownAsRead()); }))
        LimpaCampos();
}

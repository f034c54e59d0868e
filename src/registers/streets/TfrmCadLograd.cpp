#include "registers/streets/TfrmCadLograd.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "registers/records/streets/AuxiliaryStreets.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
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

const QString mainAlias = QStringLiteral("Vetra_ZPDR");

} // namespace

const QStringList TfrmCadLograd::streetTypes{
    QStringLiteral("ACS"), QStringLiteral("ALA"), QStringLiteral("AVE"), QStringLiteral("BEC"), QStringLiteral("ELP"),
    QStringLiteral("ELV"), QStringLiteral("EST"), QStringLiteral("PCA"), QStringLiteral("QTF"), QStringLiteral("ROD"),
    QStringLiteral("RUA"), QStringLiteral("TRI"), QStringLiteral("TRV"), QStringLiteral("TUN"), QStringLiteral("VDP"),
    QStringLiteral("VDT"), QStringLiteral("VIA")};

TfrmCadLograd::TfrmCadLograd(QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_queZPDR(std::make_unique<vetra::db::Query>(mainAlias))
    , m_qryAuxiliar(std::make_unique<vetra::db::Query>(mainAlias))
{
    setObjectName(QStringLiteral("frmCadLograd"));
    setWindowTitle(QStringLiteral("Cadastro de Logradouro - ULQX0012"));
    m_queZPDR->setObjectName(QStringLiteral("queZPDR"));
    auto *upper = new vetra::framework::UpperCaseValidator(this);

    txtidlograd = makeField<QLineEdit>(QStringLiteral("txtidlograd"));
    txttipolograd = makeField<QComboBox>(QStringLiteral("txttipolograd"));
    txttipolograd->setEditable(true);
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
    auto *dados = new QGroupBox(this);
    auto *dadosForm = new QFormLayout(dados);
    dadosForm->addRow(makeLabel(QStringLiteral("Identificador"), txtidlograd), txtidlograd);
    dadosForm->addRow(makeLabel(QStringLiteral("Tipo Logradouro"), txttipolograd), txttipolograd);
    dadosForm->addRow(makeLabel(QStringLiteral("Logradouro"), txtlograd), txtlograd);
    dadosForm->addRow(makeLabel(QStringLiteral("Bairro"), txtbairro), txtbairro);

    txtconsultlograd = makeField<QLineEdit>(QStringLiteral("txtconsultlograd"));
    txtconsultlograd->setValidator(upper);
    txtconsultlograd->setMaxLength(50);
    btnverificar = makeButton(QStringLiteral("btnverificar"), QStringLiteral("&Verificar"));
    DBGrid1 = makeField<vetra::ui::DbGrid>(QStringLiteral("DBGrid1"), QStringLiteral("Logradouros encontrados"));
    DBGrid1->setColumns({{QStringLiteral("idlograd"), QStringLiteral("Identificador")},
                         {QStringLiteral("tipolograd"), QStringLiteral("Tipo")},
                         {QStringLiteral("desclograd"), QStringLiteral("Logradouro")},
                         {QStringLiteral("bairrolograd"), QStringLiteral("Bairro")}});
    DBGrid1->bind(*m_queZPDR);
    auto *consulta = new QGroupBox(this);
    auto *consultaLayout = new QVBoxLayout(consulta);
    auto *consultaRow = new QHBoxLayout;
    consultaRow->addWidget(makeLabel(QStringLiteral("Logradouro"), txtconsultlograd));
    consultaRow->addWidget(txtconsultlograd, 1);
    consultaRow->addWidget(btnverificar);
    consultaLayout->addLayout(consultaRow);
    consultaLayout->addWidget(DBGrid1);

    btnincluir = makeButton(QStringLiteral("btnincluir"), QStringLiteral("&Incluir"));
    btnalterar = makeButton(QStringLiteral("btnalterar"), QStringLiteral("&Alterar"));
    btnexcluir = makeButton(QStringLiteral("btnexcluir"), QStringLiteral("&Excluir"));
    btnconsultar = makeButton(QStringLiteral("btnconsultar"), QStringLiteral("&Consultar"));
    btnsair = makeButton(QStringLiteral("btnsair"), QStringLiteral("&Sair"));
    auto *modos = new QGroupBox(this);
    auto *modosLayout = new QHBoxLayout(modos);
    for (QPushButton *b : {btnincluir, btnalterar, btnexcluir, btnconsultar, btnsair})
        modosLayout->addWidget(b);

    btnok = makeButton(QStringLiteral("btnok"), QStringLiteral("&Ok"));
    btncancelar = makeButton(QStringLiteral("btncancelar"), QStringLiteral("Ca&ncelar"));
    btnfinalizar = makeButton(QStringLiteral("btnfinalizar"), QStringLiteral("&Finalizar"));
    auto *confirma = new QGroupBox(this);
    auto *confirmaLayout = new QHBoxLayout(confirma);
    for (QPushButton *b : {btnok, btncancelar, btnfinalizar})
        confirmaLayout->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(dados);
    layout->addWidget(consulta, 1);
    layout->addWidget(modos);
    layout->addWidget(confirma);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnincluir, &QPushButton::clicked, this, [this] { openMode(QStringLiteral("i"), QStringLiteral("&Incluir")); });
    connect(btnalterar, &QPushButton::clicked, this, [this] { openMode(QStringLiteral("a"), QStringLiteral("&Alterar")); });
    connect(btnexcluir, &QPushButton::clicked, this, [this] { openMode(QStringLiteral("e"), QStringLiteral("&Excluir")); });
    connect(btnsair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnok, &QPushButton::clicked, this, &TfrmCadLograd::btnokClick);
    connect(btncancelar, &QPushButton::clicked, this, &TfrmCadLograd::LimpaCampos);
    connect(btnfinalizar, &QPushButton::clicked, this, &TfrmCadLograd::btnfinalizarClick);
    connect(btnverificar, &QPushButton::clicked, this, &TfrmCadLograd::btnverificarClick);
    onKeyPress(DBGrid1, [this](const QKeyEvent *event) {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
            return false;
        DBGrid1KeyPress();
        return true;
    });

    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
    txtidlograd->setEnabled(false);
    setDataFieldsEnabled(false);
}

TfrmCadLograd::~TfrmCadLograd() = default;

void TfrmCadLograd::firstShown()
{
    FormShow();
}

void TfrmCadLograd::FormShow()
{
    if (m_tag == 1 || m_tag == 2 || m_tag == 3 || m_tag == 7)
        txtconsultlograd->setText(m_typedStreet.trimmed().toUpper());
    if (m_tag == 7)
        btnverificarClick();
}

QString TfrmCadLograd::tipo() const
{
    return txttipolograd->currentText().trimmed().toUpper();
}

void TfrmCadLograd::setDataFieldsEnabled(bool enabled)
{
    for (QWidget *w : {static_cast<QWidget *>(txttipolograd), static_cast<QWidget *>(txtlograd),
                       static_cast<QWidget *>(txtbairro), static_cast<QWidget *>(btnok),
                       static_cast<QWidget *>(btncancelar), static_cast<QWidget *>(btnfinalizar)})
        w->setEnabled(enabled);
}

void TfrmCadLograd::setModeButtonsEnabled(bool enabled)
{
    for (QPushButton *b : {btnincluir, btnalterar, btnexcluir, btnconsultar})
        b->setEnabled(enabled);
}

void TfrmCadLograd::openMode(const QString &mode, const QString &okCaption)
{
    m_vModo = mode;
    btnok->setText(okCaption);
    setModeButtonsEnabled(false);
    setDataFieldsEnabled(true);
    txttipolograd->setFocus(Qt::OtherFocusReason);
}

void TfrmCadLograd::LimpaCampos()
{
    txtidlograd->clear();
    txttipolograd->setCurrentIndex(-1);
    txttipolograd->setEditText(QString());
    txtlograd->clear();
    txtbairro->clear();
}

void TfrmCadLograd::btnfinalizarClick()
{
    LimpaCampos();
    btnok->setText(QStringLiteral("&Ok"));
    setModeButtonsEnabled(true);
    setDataFieldsEnabled(false);
    btnincluir->setFocus(Qt::OtherFocusReason);
}

void TfrmCadLograd::btnokClick()
{
    if (m_vModo == QLatin1String("i"))
        IncluiRegistro();
    else if (m_vModo == QLatin1String("a"))
        AlteraRegistro();
    else if (m_vModo == QLatin1String("e"))
        ExcluiRegistro();
}

void TfrmCadLograd::btnverificarClick()
{
    vetra::db::Query &q = *m_queZPDR;
    AuxiliaryStreets::openNamed(q, txtconsultlograd->text());
    if (!q.isEmpty()) {
        DBGrid1->setFocus(Qt::OtherFocusReason);
    } else {
        vetra::ui::messages().info(QStringLiteral("Logradouro não cadastrado"), this);
        txtconsultlograd->setFocus(Qt::OtherFocusReason);
    }
}

void TfrmCadLograd::receive(const vetra::registers::AuxiliaryStreetChoice &choice)
{
    setTag(choice.tag);
    setTypedStreet(choice.typedStreet);
    if (choice.chosen) {
        connect(this, &QDialog::accepted, this, [this, chosen = choice.chosen] {
            if (handBack())
                chosen(*handBack());
        });
    }
}

void TfrmCadLograd::DBGrid1KeyPress()
{
    vetra::db::Query &q = *m_queZPDR;
    if (!q.isOpen() || q.isEmpty())
        return;
    const QString tipolograd = q.field(QStringLiteral("tipolograd")).asString().trimmed();
    const QString desclograd = q.field(QStringLiteral("desclograd")).asString().trimmed();
    if (vetra::ui::messages().confirm(QStringLiteral("Deseja Preencher os Dados de Logradouro com os Dados Atuais ?"), this,
                                      {}, QMessageBox::Yes)) {
        // The private-exam screen only browses the register.
        if (m_tag == 3)
            return;
        m_handBack = StreetHandBack::auxiliary(tipolograd, desclograd);
        accept();
        return;
    }
    txtidlograd->setText(q.field(QStringLiteral("idlograd")).asString());
    txttipolograd->setEditText(tipolograd);
    txtlograd->setText(desclograd);
    txtbairro->setText(q.field(QStringLiteral("bairrolograd")).asString().trimmed());
    q.close();
}

bool TfrmCadLograd::ValidaCampos()
{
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
    if (AuxiliaryStreets::exists(db, street)) {
        vetra::ui::messages().info(QStringLiteral("O Logradouro Especificado já Existe"), this);
        txttipolograd->setFocus(Qt::OtherFocusReason);
        return;
    }

    try {
        AuxiliaryStreets::add(db, street);
    } catch (const vetra::db::DbError &e) {
        // Too many clashes or another engine error: the fields keep what the user typed.
        vetra::ui::Application::showError(e, this);
        return;
    }
    vetra::ui::messages().info(QStringLiteral("Logradouro Adicionado com Sucesso"), this);
    txtconsultlograd->setText(desclograd);
    btnverificarClick();
    LimpaCampos();
}

bool TfrmCadLograd::execOnChosenRow(const std::function<void(vetra::db::Database &, int id)> &statement)
{
    if (!ValidaCampos())
        return false;
    const int id = vetra::ui::toInt(txtidlograd->text());
    statement(m_qryAuxiliar->database(), id);
    return true;
}

void TfrmCadLograd::AlteraRegistro()
{
    const AuxiliaryStreets::Street street{tipo(), txtlograd->text().trimmed(), txtbairro->text().trimmed()};
    execOnChosenRow([&street](vetra::db::Database &db, int id) { AuxiliaryStreets::change(db, id, street); });
}

void TfrmCadLograd::ExcluiRegistro()
{
    if (execOnChosenRow(&AuxiliaryStreets::remove))
        LimpaCampos();
}

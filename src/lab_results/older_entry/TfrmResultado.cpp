#include "lab_results/older_entry/TfrmResultado.h"

#include "framework/ScreenRegistry.h"
#include "lab_results/older_entry/OlderConfirmationBox.h"
#include "lab_results/older_entry/OlderQualityBox.h"
#include "framework/FormBuilder.h"
#include "framework/Session.h"
#include "platform/db/Database.h"
#include "lab_results/records/results/ResultEntry.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/MessageService.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace m = vetra::lab_results::olderResultMessage;
using vetra::lab_results::OlderField;
using vetra::lab_results::OlderQuality;

namespace {

const QString emptyDate = QStringLiteral("  /  /  ");

QString trimmedText(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

TfrmResultado::TfrmResultado(QWidget *parent)
    : vetra::ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmResultado"));
    setWindowTitle(QStringLiteral("041 - Inquérito Canino - Resultado KOLVA"));
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);

    const auto edit = [this](const char *name, const QString &accessible = {}) {
        return makeField<QLineEdit>(QString::fromLatin1(name), accessible);
    };
    const auto display = [&](const char *name, const QString &accessible) {
        QLineEdit *e = edit(name, accessible);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    btnatualizar = makeButton(QStringLiteral("btnatualizar"), QStringLiteral("&Atualizar"));
    btnconsultar = makeButton(QStringLiteral("btnconsultar"), QStringLiteral("&Consultar"));
    SpeedButton1 = makeButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Protocolo"));
    btncotas = makeButton(QStringLiteral("btncotas"), QStringLiteral("Co&tas"));
    btnsair = makeButton(QStringLiteral("btnsair"), QStringLiteral("&Sair"));
    auto *commands = new QHBoxLayout(GroupBox1);
    for (QPushButton *b : {btnatualizar, btnconsultar, SpeedButton1, btncotas, btnsair})
        commands->addWidget(b);

    GroupBox3 = new QGroupBox(this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    txtcodlab = display("txtcodlab", QStringLiteral("Cod. Laboratório"));
    txtcodamostra = edit("txtcodamostra");
    txtboletim = display("txtboletim", QStringLiteral("Boletim"));
    txtresultelisa = edit("txtresultelisa");
    txtresultrifi = edit("txtresultrifi");
    txtresult = edit("txtresult");
    txtresult->setEnabled(false);
    txtdtresult = edit("txtdtresult");
    txtdtresult->setInputMask(QStringLiteral("99/99/99; "));
    edtLotElisa = edit("edtLotElisa");
    edtLotRIFI = edit("edtLotRIFI");
    edtDiluiRIFI = edit("edtDiluiRIFI");
    edtDiluiRIFI->setInputMask(QStringLiteral("9:9999; "));
    txtdistrito = display("txtdistrito", QStringLiteral("Distrito"));
    txtareabrang = display("txtareabrang", QStringLiteral("Área de abrangência"));
    txtdtcoleta = display("txtdtcoleta", QStringLiteral("Data da coleta"));
    txtcategoria = display("txtcategoria", QStringLiteral("Categoria"));
    txtmatcoleta = display("txtmatcoleta", QStringLiteral("Material"));
    lblAnimal = new QLabel(QStringLiteral(".................."), this);
    lblAnimal->setObjectName(QStringLiteral("lblAnimal"));
    cbbSemAmostra = makeField<QRadioButton>(QStringLiteral("cbbSemAmostra"));
    cbbSemAmostra->setText(QStringLiteral("Sem Amostra "));
    cbbComAmostra = makeField<QRadioButton>(QStringLiteral("cbbComAmostra"));
    cbbComAmostra->setText(QStringLiteral("Com Amostra"));
    cbbComAmostra->setChecked(true);
    ccbAmostraDevolvida = makeField<QCheckBox>(QStringLiteral("ccbAmostraDevolvida"));
    ccbAmostraDevolvida->setText(QStringLiteral("Amostra &Devolvida"));
    m_quality = new vetra::lab_results::OlderQualityBox(GroupBox3);
    ccbHeterogenea = m_quality->ccbHeterogenea;
    ccbMofada = m_quality->ccbMofada;
    ccbCorrigida = m_quality->ccbCorrigida;
    ccbNadaDignoNota = m_quality->ccbNadaDignoNota;
    Labeldesc = new QLabel(this);
    Labeldesc->setObjectName(QStringLiteral("Labeldesc"));
    lblOBS = new QLabel(this);
    lblOBS->setObjectName(QStringLiteral("lblOBS"));

    // Three captioned fields a row.
    vetra::framework::FormBuilder rows = vetra::framework::FormBuilder::grid(GroupBox3, 3);
    const std::pair<QString, QWidget *> sampleFields[] = {
        {QStringLiteral("Cod. Laboratório"), txtcodlab},   {QStringLiteral("Código da Amostra"), txtcodamostra},
        {QStringLiteral("Boletim"), txtboletim},           {QStringLiteral("Resultado ELISA"), txtresultelisa},
        {QStringLiteral("Resultado RIFI"), txtresultrifi}, {QStringLiteral("Resultado"), txtresult},
        {QStringLiteral("Data da Digitação"), txtdtresult}, {QStringLiteral("Nº Lote ELISA"), edtLotElisa},
        {QStringLiteral("Nº Lote RIFI"), edtLotRIFI},      {QStringLiteral("Diluição RIFI:"), edtDiluiRIFI},
        {QStringLiteral("Distrito"), txtdistrito},         {QStringLiteral("Área"), txtareabrang},
        {QStringLiteral("Data Coleta"), txtdtcoleta},      {QStringLiteral("Categoria"), txtcategoria},
        {QStringLiteral("Material"), txtmatcoleta}};
    for (const auto &[caption, field] : sampleFields)
        rows.add({caption, field});
    lblDiluiRIFI = rows.labelOf(edtDiluiRIFI);
    auto *sample = static_cast<QGridLayout *>(rows.layout());
    int row = rows.currentRow();
    auto *animal = new QGroupBox(QStringLiteral(" Animal "), GroupBox3);
    animal->setObjectName(QStringLiteral("GroupBox2"));
    (new QHBoxLayout(animal))->addWidget(lblAnimal);
    sample->addWidget(animal, row, 0, 1, 2);
    auto *material = new QButtonGroup(this);
    material->addButton(cbbSemAmostra);
    material->addButton(cbbComAmostra);
    auto *materialRow = new QHBoxLayout;
    materialRow->addWidget(cbbSemAmostra);
    materialRow->addWidget(cbbComAmostra);
    materialRow->addWidget(ccbAmostraDevolvida);
    sample->addLayout(materialRow, row, 2, 1, 4);
    ++row;
    sample->addWidget(m_quality, row, 0, 1, 6);
    ++row;
    sample->addWidget(Labeldesc, row, 0, 1, 6);
    ++row;
    sample->addWidget(lblOBS, row, 0, 1, 6);

    GroupBox5 = new QGroupBox(this);
    GroupBox5->setObjectName(QStringLiteral("GroupBox5"));
    btnok = makeButton(QStringLiteral("btnok"), QStringLiteral("&OK"));
    btncancelar = makeButton(QStringLiteral("btncancelar"), QStringLiteral("Ca&ncelar"));
    btnfinalizar = makeButton(QStringLiteral("btnfinalizar"), QStringLiteral("&Finalizar"));
    auto *okRow = new QHBoxLayout(GroupBox5);
    okRow->addStretch();
    for (QPushButton *b : {btnok, btncancelar, btnfinalizar})
        okRow->addWidget(b);

    m_confirmation = new vetra::lab_results::OlderConfirmationBox(this);
    GroupBox4 = m_confirmation;
    txtconfresult = m_confirmation->txtconfresult;
    txtcodresponsavel = m_confirmation->txtcodresponsavel;
    txtresponsavel = m_confirmation->txtresponsavel;
    txtdtconfirm = m_confirmation->txtdtconfirm;
    labeldesc2 = m_confirmation->labeldesc2;
    lblVeldo = m_confirmation->lblVeldo;
    edtVeldo = m_confirmation->edtVeldo;

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(captionTimerMs);
    Timer1->setSingleShot(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox3);
    layout->addWidget(GroupBox5);
    layout->addWidget(GroupBox4);
    layout->addStretch();
    layout->addWidget(createStatusBar(QStringLiteral("StatusBar1"), 2));

    GroupBox3->setEnabled(false);
    GroupBox5->setEnabled(false);
    m_confirmation->setConfirms(false);
    edtDiluiRIFI->hide();
    lblDiluiRIFI->hide();
    edtVeldo->hide();
    lblVeldo->hide();

    // A reading is typed as one key: the key's result replaces the field's text and no character
    // enters it; Enter and Tab move on as anywhere.
    for (QLineEdit *e : {txtresultelisa, txtresultrifi}) {
        onKeyPress(e, [e](const QKeyEvent *key) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab
                || key->key() == Qt::Key_Backtab)
                return false;
            const QString typed = key->text();
            if (typed.size() == 1) {
                const QString result = vetra::lab_results::olderExamResultForKey(typed.at(0));
                if (!result.isEmpty())
                    e->setText(result);
            }
            return true;
        });
        onFocusIn(e, [this] { Labeldesc->setText(m::examLegend); });
    }
    onFocusIn(txtresult, [this] { Labeldesc->setText(m::generalLegend); });
    onFocusOut(txtcodamostra, [this] { txtcodamostraExit(); });
    onFocusOut(txtresultelisa, [this] {
        Labeldesc->clear();
        txtresultelisaExit();
    });
    onFocusOut(txtresultrifi, [this] {
        Labeldesc->clear();
        txtresultrifiExit();
    });
    onFocusOut(txtresult, [this] { Labeldesc->clear(); });
    onFocusOut(edtLotElisa, [this] { batchExit(edtLotElisa, QStringLiteral("Lote ELISA")); });
    onFocusOut(edtLotRIFI, [this] { batchExit(edtLotRIFI, QStringLiteral("Lote RIFI")); });

    connect(btnatualizar, &QPushButton::clicked, this, &TfrmResultado::btnatualizarClick);
    connect(btnconsultar, &QPushButton::clicked, this, &TfrmResultado::btnconsultarClick);
    connect(SpeedButton1, &QPushButton::clicked, this,
            [this] { vetra::framework::screens().open(QStringLiteral("TfrmcodKolva"), this); });
    connect(btncotas, &QPushButton::clicked, this,
            [this] { vetra::framework::screens().open(QStringLiteral("TfrmCotas"), this); });
    connect(btnsair, &QPushButton::clicked, this, [this] {
        GroupBox4->hide();
        GroupBox4->setEnabled(false);
        reject();
    });
    connect(btnok, &QPushButton::clicked, this, &TfrmResultado::btnokClick);
    connect(btncancelar, &QPushButton::clicked, this, &TfrmResultado::btncancelarClick);
    connect(btnfinalizar, &QPushButton::clicked, this, &TfrmResultado::btnfinalizarClick);
    connect(ccbAmostraDevolvida, &QCheckBox::clicked, this, &TfrmResultado::ccbAmostraDevolvidaClick);
    connect(Timer1, &QTimer::timeout, this, &TfrmResultado::Timer1Timer);
    resize(760, designedHeight);
}

bool TfrmResultado::confirms() const
{
    return m_confirmation->confirms();
}

int TfrmResultado::numinca() const
{
    return vetra::framework::session().vNumInca.trimmed().toInt();
}

void TfrmResultado::firstShown()
{
    FormShow();
}

void TfrmResultado::FormShow()
{
    const auto &s = vetra::framework::session();
    setWindowTitle(QStringLiteral("Resultado KOLVA - Usuário logado: ") + s.vNmauxsan + QStringLiteral(" "));
    setStatusPanel(0, s.vTituloInquerito);
    setStatusPanel(1, s.vRegional);
    const std::optional<QString> admin =
        vetra::lab_results::olderAdministratorName(vetra::db::mainConnection(), s.vCdauxsan2, s.vNridedis2);
    if (!admin)
        return;
    if (vetra::lab_results::olderNameConfirms(*admin)) {
        m_confirmation->setConfirms(true);
        resize(width(), confirmingHeight);
    } else {
        resize(width(), shortHeight);
    }
}

void TfrmResultado::setMode(QChar mode)
{
    m_mode = mode;
    btnok->setText(mode == QLatin1Char('a') ? QStringLiteral("&Atualizar") : QStringLiteral("&Consultar"));
    GroupBox1->setEnabled(false);
    GroupBox3->setEnabled(true);
    GroupBox5->setEnabled(true);
    if (mode == QLatin1Char('a'))
        cbbSemAmostra->setEnabled(true);
    txtcodamostra->setFocus();
}

void TfrmResultado::btnatualizarClick()
{
    setMode(QLatin1Char('a'));
}

void TfrmResultado::btnconsultarClick()
{
    setMode(QLatin1Char('c'));
}

void TfrmResultado::clearScreen()
{
    const QList<QLineEdit *> fields{txtcodlab, txtcodamostra, txtboletim, txtresultelisa, txtresultrifi, txtresult,
                                    txtdtresult, edtLotElisa, edtLotRIFI, edtDiluiRIFI, txtdistrito, txtareabrang,
                                    txtdtcoleta, txtcategoria, txtmatcoleta, txtconfresult, txtcodresponsavel,
                                    txtresponsavel, txtdtconfirm, edtVeldo};
    for (QLineEdit *e : fields)
        e->clear();
    lblAnimal->setText(QStringLiteral(".................."));
    for (QCheckBox *c : {ccbAmostraDevolvida, ccbHeterogenea, ccbMofada, ccbCorrigida, ccbNadaDignoNota})
        c->setChecked(false);
    // Neither material chosen.
    auto *group = cbbSemAmostra->group();
    group->setExclusive(false);
    cbbSemAmostra->setChecked(false);
    cbbComAmostra->setChecked(false);
    group->setExclusive(true);
    cbbSemAmostra->setEnabled(true);
    GroupBox3->setEnabled(true);
    if (confirms())
        GroupBox4->setEnabled(true);
    btnok->setEnabled(true);
    txtcodamostra->setFocus();
}

void TfrmResultado::btncancelarClick()
{
    clearScreen();
}

void TfrmResultado::btnfinalizarClick()
{
    clearScreen();
    btnok->setText(QStringLiteral("&OK"));
    m_mode = QChar();
    GroupBox1->setEnabled(true);
    GroupBox3->setEnabled(false);
    GroupBox5->setEnabled(false);
}

QString TfrmResultado::dateShown(const QVariant &value) const
{
    const QDate d = value.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString();
}

void TfrmResultado::fill(const vetra::lab_results::OlderSample &s)
{
    btnok->setEnabled(true);
    txtdistrito->setText(QString::number(s.numdistrito));
    txtareabrang->setText(trimmedText(s.nrideaab));
    txtdtcoleta->setText(s.dtcoleta.toDate().toString(QStringLiteral("dd/MM/yyyy")));
    txtcategoria->setText(s.catboletim);
    txtmatcoleta->setText(s.tipomat);
    txtcodamostra->setText(s.codamostra);
    txtcodlab->setText(s.codlab);
    txtboletim->setText(QString::number(s.numboletim));
    txtresult->setText(s.resultamostra);
    txtresultelisa->setText(s.resultelisa);
    txtresultrifi->setText(s.resultrifi);
    txtdtresult->setText(dateShown(s.dtresultamostra));
    txtconfresult->setText(s.confamostra);
    txtcodresponsavel->setText(trimmedText(s.respconfamostra));
    txtresponsavel->setText(
        vetra::lab_results::olderStaffName(vetra::db::mainConnection(), s.respconfamostra));
    txtdtconfirm->setText(s.dtconfamostra.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    lblAnimal->setText(s.nomecao);
    edtLotElisa->setText(s.numLotElisa);
    edtLotRIFI->setText(s.numLotRifi);
    edtVeldo->setText(s.labVeldo);
    edtDiluiRIFI->setText(s.labDiluicaoRifi);
    if (const auto q = OlderQuality::fromLetters(s.labQualiAmostra))
        m_quality->setQuality(*q);
    const bool returned = trimmedText(s.labAmostraDevolvida) == QLatin1String("1");
    const bool wasTicked = ccbAmostraDevolvida->isChecked();
    ccbAmostraDevolvida->setChecked(returned);
    if (returned && !wasTicked)
        ccbAmostraDevolvidaClick();
    const QString material = trimmedText(s.labSemComAmostra);
    if (s.labSemComAmostra.isNull() || material == QLatin1String("1")) {
        cbbComAmostra->setChecked(true);
    } else if (material == QLatin1String("0")) {
        cbbSemAmostra->setChecked(true);
    } else {
        auto *group = cbbSemAmostra->group();
        group->setExclusive(false);
        cbbSemAmostra->setChecked(false);
        cbbComAmostra->setChecked(false);
        group->setExclusive(true);
    }
    if (m_mode == QLatin1Char('a') && dateShown(s.dtresultamostra).isEmpty()) {
        txtdtresult->setText(vetra::db::mainConnection().serverNow().date().toString(QStringLiteral("dd/MM/yy")));
        edtLotElisa->setText(m_lastLotElisa);
        edtLotRIFI->setText(m_lastLotRifi);
        txtdtconfirm->setText(m_lastConfirmDate);
    }
}

void TfrmResultado::txtcodamostraExit()
{
    vetra::db::Database &db = vetra::db::mainConnection();
    const QString code = txtcodamostra->text().trimmed();
    if (!code.isEmpty()) {
        const auto sample = vetra::lab_results::readOlderSample(db, numinca(), code);
        if (!sample) {
            vetra::ui::messages().info(m::notRegistered, this);
            clearScreen();
        } else if (!sample->motivorecusa.isNull()) {
            vetra::ui::messages().info(m::notCollected, this);
            clearScreen();
        } else {
            fill(*sample);
        }
    }
    const bool counterProof = txtcategoria->text().trimmed() == vetra::lab_results::counterProofCategory;
    edtVeldo->setVisible(counterProof);
    lblVeldo->setVisible(counterProof);
    if (!txtcodamostra->text().trimmed().isEmpty() && !txtboletim->text().trimmed().isEmpty()) {
        if (!vetra::lab_results::olderBulletinHasLabCode(db, numinca(), txtdistrito->text().trimmed().toInt(),
                                                        txtboletim->text().trimmed().toInt()))
            vetra::ui::messages().info(m::noLabCode, this);
    }
    // Shown from the first serum sample on, for as long as the screen stays open.
    if (txtmatcoleta->text().trimmed() == QLatin1String("1")) {
        lblDiluiRIFI->show();
        edtDiluiRIFI->show();
    }
}

void TfrmResultado::txtresultelisaExit()
{
    if (txtresultelisa->text().trimmed() == QLatin1String("AI") || txtresultrifi->text().trimmed() == QLatin1String("AI"))
        txtresult->setText(QStringLiteral("AI"));
}

void TfrmResultado::txtresultrifiExit()
{
    const vetra::lab_results::OlderGeneral g =
        vetra::lab_results::olderGeneralResult(txtresultelisa->text(), txtresultrifi->text());
    switch (g.outcome) {
    case vetra::lab_results::OlderGeneral::Outcome::Set:
        txtresult->setText(g.result);
        break;
    case vetra::lab_results::OlderGeneral::Outcome::Refused:
        txtresult->clear();
        vetra::ui::messages().info(m::invalidSequence, this);
        break;
    case vetra::lab_results::OlderGeneral::Outcome::Unchanged:
        break;
    }
}

void TfrmResultado::ccbAmostraDevolvidaClick()
{
    if (!ccbAmostraDevolvida->isChecked())
        return;
    txtresultelisa->setText(vetra::lab_results::noTechniqueCode);
    txtresultrifi->setText(vetra::lab_results::noTechniqueCode);
    txtresult->setText(vetra::lab_results::noTechniqueCode);
}

void TfrmResultado::batchExit(QLineEdit *field, const QString &label)
{
    if (field->text().trimmed().isEmpty()) {
        lblOBS->clear();
        return;
    }
    const auto batch = vetra::lab_results::findOlderBatch(vetra::db::mainConnection(), field->text());
    if (!batch) {
        vetra::ui::messages().info(m::batchNotFound, this);
        lblOBS->clear();
        field->clear();
        Timer1->stop();
        return;
    }
    setWindowTitle(vetra::lab_results::olderBatchCaption(label, *batch));
    Timer1->start();
}

void TfrmResultado::Timer1Timer()
{
    setWindowTitle(QStringLiteral("Inquérito Canino - Resultado KOLVA") + vetra::framework::session().vNmauxsan);
    Timer1->stop();
}

void TfrmResultado::txtconfresultEnter()
{
    m_confirmation->confirmationEntered();
}

void TfrmResultado::txtconfresultExit()
{
    m_confirmation->confirmationLeft();
}

void TfrmResultado::txtcodresponsavelExit()
{
    m_confirmation->responsibleLeft();
}

void TfrmResultado::btnokClick()
{
    if (txtresultelisa->text().trimmed().isEmpty() || txtresultrifi->text().trimmed().isEmpty()
        || txtresult->text().trimmed().isEmpty()) {
        vetra::ui::messages().info(m::invalidResults, this);
        return;
    }
    const QString closed =
        vetra::lab_results::olderEditRefusal(vetra::db::mainConnection(), numinca(), txtcodamostra->text());
    if (!closed.isEmpty()) {
        vetra::ui::messages().info(closed, this);
        return;
    }
    if (!m_quality->quality().any()) {
        refuse(ccbNadaDignoNota, m::noQuality);
        return;
    }
    if (m_mode == QLatin1Char('a'))
        save();
}

void TfrmResultado::save()
{
    const auto &session = vetra::framework::session();
    vetra::db::Database &db = vetra::db::mainConnection();
    vetra::lab_results::OlderResultSave s;
    s.numinca = numinca();
    s.codamostra = txtcodamostra->text();
    s.codlab = txtcodlab->text();
    s.numLotElisa = edtLotElisa->text();
    s.numLotRifi = edtLotRIFI->text();
    s.labVeldo = edtVeldo->text();
    s.labDiluicaoRifi = edtDiluiRIFI->displayText();
    s.returned = ccbAmostraDevolvida->isChecked();
    if (cbbComAmostra->isChecked())
        s.withMaterial = true;
    else if (cbbSemAmostra->isChecked())
        s.withMaterial = false;
    s.resultamostra = txtresult->text();
    s.dateText = txtdtresult->text();
    s.user = session.vCdauxsan2;
    s.resultelisa = txtresultelisa->text();
    s.resultrifi = txtresultrifi->text();
    s.quality = m_quality->quality();
    s.confamostra = txtconfresult->text();
    s.respconfamostra = txtcodresponsavel->text();

    const vetra::lab_results::OlderCheck check = vetra::lab_results::olderSaveCheck(s);
    if (!check.ok()) {
        switch (check.field) {
        case OlderField::Code:
            refuse(txtcodamostra, check.message);
            break;
        case OlderField::LabCode:
            vetra::ui::messages().warning(check.message, this);
            break;
        case OlderField::General:
            refuse(txtresult->isEnabled() ? txtresult : nullptr, check.message);
            break;
        case OlderField::Elisa:
            refuse(txtresultelisa, check.message);
            break;
        case OlderField::Rifi:
            refuse(txtresultrifi, check.message);
            break;
        case OlderField::Date:
            refuse(txtdtresult, check.message);
            break;
        case OlderField::None:
            break;
        }
        return;
    }

    m_lastDate.clear();
    m_lastLotElisa.clear();
    m_lastLotRifi.clear();
    m_lastConfirmDate.clear();
    try {
        // The typing time as 041 stamps it: the server's.
        s.dtdigamostra = db.serverNow();
        const QVariant confirmedAt = vetra::lab_results::saveOlderResult(db, s);
        m_lastDate = txtdtresult->text();
        m_lastLotElisa = edtLotElisa->text();
        m_lastLotRifi = edtLotRIFI->text();
        if (!confirmedAt.isNull())
            m_lastConfirmDate = confirmedAt.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    } catch (const vetra::lab_results::ResultEntryRefused &refused) {
        vetra::ui::messages().info(refused.message(), this);
        txtcodamostra->setFocus();
        return;
    } catch (const vetra::db::DbError &) {
        vetra::ui::messages().warning(m::sqlFailed, this);
        txtcodamostra->setFocus();
        return;
    }
    vetra::ui::messages().info(m::saved, this);
    txtcodamostra->setText(vetra::lab_results::olderNextSampleCode(txtcodamostra->text()));
    txtcodamostraExit();
    if (txtdtresult->text() == QStringLiteral("//") && m_mode == QLatin1Char('a')) {
        txtdtresult->setText(m_lastDate);
        edtLotElisa->setText(m_lastLotElisa);
        edtLotRIFI->setText(m_lastLotRifi);
        txtdtconfirm->setText(m_lastConfirmDate);
    }
    txtcodamostra->setFocus();
}


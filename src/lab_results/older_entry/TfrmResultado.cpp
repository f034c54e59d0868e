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
using vetra::ui::messages;

namespace {

const QString olderNoAnimal = QStringLiteral("..................");

QString trimmedText(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

QString shownShortDate(const QVariant &value)
{
    const QDate d = value.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString();
}

// The material's two exclusive choices: with, without, or (nullopt) neither.
void showOlderMaterial(QRadioButton *without, QRadioButton *with, std::optional<bool> withMaterial)
{
    QButtonGroup *group = without->group();
    group->setExclusive(false);
    without->setChecked(withMaterial == false);
    with->setChecked(withMaterial == true);
    group->setExclusive(true);
}

vetra::framework::ModeButtonScreen::GroupedDecl resultadoLook()
{
    vetra::framework::ModeButtonScreen::GroupedDecl d;
    d.modeGroup = QStringLiteral("GroupBox1");
    d.dataGroup = QStringLiteral("GroupBox3");
    d.confirmGroup = QStringLiteral("GroupBox5");
    d.modes = {{{QStringLiteral("btnatualizar"), QStringLiteral("&Atualizar")},
                QStringLiteral("a"),
                QStringLiteral("&Atualizar")},
               {{QStringLiteral("btnconsultar"), QStringLiteral("&Consultar")},
                QStringLiteral("c"),
                QStringLiteral("&Consultar")}};
    d.others = {{QStringLiteral("SpeedButton1"), QStringLiteral("&Protocolo")},
                {QStringLiteral("btncotas"), QStringLiteral("Co&tas")}};
    d.ok.caption = QStringLiteral("&OK");
    return d;
}

} // namespace

TfrmResultado::TfrmResultado(QWidget *parent)
    : ModeButtonScreen(formNumber, QStringLiteral("041 - Inquérito Canino - Resultado KOLVA"), resultadoLook(), parent)
{
    setObjectName(QStringLiteral("frmResultado"));
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
    GroupBox1 = static_cast<QGroupBox *>(modeGroup());
    GroupBox3 = static_cast<QGroupBox *>(dataGroup());
    btnok = bitAtualizar;

    const auto edit = [this](const char *name, const QString &accessible = {}) {
        return makeField<QLineEdit>(QString::fromLatin1(name), accessible);
    };
    const auto display = [&](const char *name, const QString &accessible) {
        QLineEdit *e = edit(name, accessible);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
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
    lblAnimal = new QLabel(olderNoAnimal, this);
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
    for (QWidget *w : {static_cast<QWidget *>(cbbSemAmostra), static_cast<QWidget *>(cbbComAmostra),
                       static_cast<QWidget *>(ccbAmostraDevolvida)})
        materialRow->addWidget(w);
    sample->addLayout(materialRow, row, 2, 1, 4);
    for (QWidget *w :
         {static_cast<QWidget *>(m_quality), static_cast<QWidget *>(Labeldesc), static_cast<QWidget *>(lblOBS)})
        sample->addWidget(w, ++row, 0, 1, 6);
    static_cast<QHBoxLayout *>(confirmGroup()->layout())->insertStretch(0);

    m_confirmation = new vetra::lab_results::OlderConfirmationBox(this);
    GroupBox4 = m_confirmation;
    txtconfresult = m_confirmation->txtconfresult;
    txtcodresponsavel = m_confirmation->txtcodresponsavel;
    txtresponsavel = m_confirmation->txtresponsavel;
    txtdtconfirm = m_confirmation->txtdtconfirm;
    labeldesc2 = m_confirmation->labeldesc2;
    lblVeldo = m_confirmation->lblVeldo;
    edtVeldo = m_confirmation->edtVeldo;
    // OK, Cancelar and Finalizar come after the sample's fields.
    vetra::framework::FormBuilder::tabOrder({ccbNadaDignoNota, bitAtualizar, bitCancelar, bitFinalizar});

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(captionTimerMs);
    Timer1->setSingleShot(true);

    auto *layout = new QVBoxLayout(this);
    for (QWidget *w : {modeGroup(), dataGroup(), confirmGroup(), static_cast<QWidget *>(GroupBox4)})
        layout->addWidget(w);
    layout->addStretch();
    layout->addWidget(createStatusBar(QStringLiteral("StatusBar1"), 2));

    FechaModo();
    m_confirmation->setConfirms(false);
    for (QWidget *w : {static_cast<QWidget *>(edtDiluiRIFI), static_cast<QWidget *>(lblDiluiRIFI),
                       static_cast<QWidget *>(edtVeldo), static_cast<QWidget *>(lblVeldo)})
        w->hide();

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

    connect(groupButton(QStringLiteral("SpeedButton1")), &QPushButton::clicked, this,
            [this] { vetra::framework::screens().open(QStringLiteral("TfrmcodKolva"), this); });
    connect(groupButton(QStringLiteral("btncotas")), &QPushButton::clicked, this,
            [this] { vetra::framework::screens().open(QStringLiteral("TfrmCotas"), this); });
    connect(bitSair, &QPushButton::clicked, this, [this] {
        GroupBox4->hide();
        GroupBox4->setEnabled(false);
    });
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
    const auto &s = vetra::framework::session();
    setWindowTitle(QStringLiteral("Resultado KOLVA - Usuário logado: ") + s.vNmauxsan + QStringLiteral(" "));
    setStatusPanel(0, s.vTituloInquerito);
    setStatusPanel(1, s.vRegional);
    const std::optional<QString> admin =
        vetra::lab_results::olderAdministratorName(vetra::db::mainConnection(), s.vCdauxsan2, s.vNridedis2);
    if (!admin)
        return;
    m_confirmation->setConfirms(vetra::lab_results::olderNameConfirms(*admin));
    resize(width(), confirms() ? confirmingHeight : shortHeight);
}

void TfrmResultado::modeOpened(const QString &mode)
{
    if (mode == QLatin1String("a"))
        cbbSemAmostra->setEnabled(true);
    txtcodamostra->setFocus();
}

void TfrmResultado::LimpaCampos()
{
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->clear();
    lblAnimal->setText(olderNoAnimal);
    for (QCheckBox *c : findChildren<QCheckBox *>())
        c->setChecked(false);
    showOlderMaterial(cbbSemAmostra, cbbComAmostra, std::nullopt);
    cbbSemAmostra->setEnabled(true);
    GroupBox3->setEnabled(true);
    if (confirms())
        GroupBox4->setEnabled(true);
    btnok->setEnabled(true);
    txtcodamostra->setFocus();
}

void TfrmResultado::btnfinalizarClick()
{
    LimpaCampos();
    FechaModo();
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
    txtdtresult->setText(shownShortDate(s.dtresultamostra));
    txtconfresult->setText(s.confamostra);
    txtcodresponsavel->setText(trimmedText(s.respconfamostra));
    txtresponsavel->setText(vetra::lab_results::olderStaffName(vetra::db::mainConnection(), s.respconfamostra));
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
    if (s.labSemComAmostra.isNull() || material == QLatin1String("1"))
        cbbComAmostra->setChecked(true);
    else if (material == QLatin1String("0"))
        cbbSemAmostra->setChecked(true);
    else
        showOlderMaterial(cbbSemAmostra, cbbComAmostra, std::nullopt);
    if (changing() && shownShortDate(s.dtresultamostra).isEmpty()) {
        txtdtresult->setText(vetra::db::mainConnection().serverNow().date().toString(QStringLiteral("dd/MM/yy")));
        edtLotElisa->setText(m_lastLotElisa);
        edtLotRIFI->setText(m_lastLotRifi);
        txtdtconfirm->setText(m_lastConfirmDate);
    }
}

void TfrmResultado::txtcodamostraExit()
{
    vetra::db::Database &db = vetra::db::mainConnection();
    if (const QString code = txtcodamostra->text().trimmed(); !code.isEmpty()) {
        const auto sample = vetra::lab_results::readOlderSample(db, numinca(), code);
        if (!sample || !sample->motivorecusa.isNull()) {
            messages().info(sample ? m::notCollected : m::notRegistered, this);
            LimpaCampos();
        } else {
            fill(*sample);
        }
    }
    const bool counterProof = txtcategoria->text().trimmed() == vetra::lab_results::counterProofCategory;
    edtVeldo->setVisible(counterProof);
    lblVeldo->setVisible(counterProof);
    if (!txtcodamostra->text().trimmed().isEmpty() && !txtboletim->text().trimmed().isEmpty()
        && !vetra::lab_results::olderBulletinHasLabCode(db, numinca(), txtdistrito->text().trimmed().toInt(),
                                                       txtboletim->text().trimmed().toInt()))
        messages().info(m::noLabCode, this);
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
    if (g.outcome == vetra::lab_results::OlderGeneral::Outcome::Set) {
        txtresult->setText(g.result);
    } else if (g.outcome == vetra::lab_results::OlderGeneral::Outcome::Refused) {
        txtresult->clear();
        messages().info(m::invalidSequence, this);
    }
}

void TfrmResultado::ccbAmostraDevolvidaClick()
{
    if (!ccbAmostraDevolvida->isChecked())
        return;
    for (QLineEdit *e : {txtresultelisa, txtresultrifi, txtresult})
        e->setText(vetra::lab_results::noTechniqueCode);
}

void TfrmResultado::batchExit(QLineEdit *field, const QString &label)
{
    if (field->text().trimmed().isEmpty()) {
        lblOBS->clear();
        return;
    }
    const auto batch = vetra::lab_results::findOlderBatch(vetra::db::mainConnection(), field->text());
    if (!batch) {
        messages().info(m::batchNotFound, this);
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

bool TfrmResultado::ValidaCampos()
{
    if (txtresultelisa->text().trimmed().isEmpty() || txtresultrifi->text().trimmed().isEmpty()
        || txtresult->text().trimmed().isEmpty()) {
        messages().info(m::invalidResults, this);
        return false;
    }
    const QString closed =
        vetra::lab_results::olderEditRefusal(vetra::db::mainConnection(), numinca(), txtcodamostra->text());
    if (!closed.isEmpty()) {
        messages().info(closed, this);
        return false;
    }
    return m_quality->quality().any() || refuse(ccbNadaDignoNota, m::noQuality);
}

void TfrmResultado::AlteraRegistro()
{
    if (!ValidaCampos())
        return;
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
    if (cbbComAmostra->isChecked() || cbbSemAmostra->isChecked())
        s.withMaterial = cbbComAmostra->isChecked();
    s.resultamostra = txtresult->text();
    s.dateText = txtdtresult->text();
    s.user = session.vCdauxsan2;
    s.resultelisa = txtresultelisa->text();
    s.resultrifi = txtresultrifi->text();
    s.quality = m_quality->quality();
    s.confamostra = txtconfresult->text();
    s.respconfamostra = txtcodresponsavel->text();

    const vetra::lab_results::OlderCheck check = vetra::lab_results::olderSaveCheck(s);
    if (check.field == OlderField::LabCode) {
        messages().warning(check.message, this);
        return;
    }
    if (!check.ok()) {
        const std::pair<OlderField, QWidget *> fields[] = {
            {OlderField::Code, txtcodamostra},  {OlderField::General, txtresult->isEnabled() ? txtresult : nullptr},
            {OlderField::Elisa, txtresultelisa}, {OlderField::Rifi, txtresultrifi}, {OlderField::Date, txtdtresult}};
        for (const auto &[field, widget] : fields)
            if (field == check.field)
                refuse(widget, check.message);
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
        messages().info(refused.message(), this);
        txtcodamostra->setFocus();
        return;
    } catch (const vetra::db::DbError &) {
        messages().warning(m::sqlFailed, this);
        txtcodamostra->setFocus();
        return;
    }
    messages().info(m::saved, this);
    txtcodamostra->setText(vetra::lab_results::olderNextSampleCode(txtcodamostra->text()));
    txtcodamostraExit();
    if (txtdtresult->text() == QStringLiteral("//") && changing()) {
        txtdtresult->setText(m_lastDate);
        edtLotElisa->setText(m_lastLotElisa);
        edtLotRIFI->setText(m_lastLotRifi);
        txtdtconfirm->setText(m_lastConfirmDate);
    }
    txtcodamostra->setFocus();
}

#include "lab_results/older_entry/TfrmResultado.h"

#include "framework/ScreenRegistry.h"
#include "lab_results/entry/QualityMarks.h"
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
    ccbHeterogenea = makeField<QCheckBox>(QStringLiteral("ccbHeterogenea"));
    ccbHeterogenea->setText(QStringLiteral("&Heterogênea"));
    ccbMofada = makeField<QCheckBox>(QStringLiteral("ccbMofada"));
    ccbMofada->setText(QStringLiteral("&Mofada"));
    ccbCorrigida = makeField<QCheckBox>(QStringLiteral("ccbCorrigida"));
    ccbCorrigida->setText(QStringLiteral("C&orrigida"));
    ccbNadaDignoNota = makeField<QCheckBox>(QStringLiteral("ccbNadaDignoNota"));
    ccbNadaDignoNota->setText(QStringLiteral("NDN"));
    ccbNadaDignoNota->setToolTip(QStringLiteral("Nada Digno de Nota"));
    Labeldesc = new QLabel(this);
    Labeldesc->setObjectName(QStringLiteral("Labeldesc"));
    lblOBS = new QLabel(this);
    lblOBS->setObjectName(QStringLiteral("lblOBS"));

    auto *sample = new QGridLayout(GroupBox3);
    int row = 0;
    const auto put = [&](const QString &label, QWidget *field, int column) {
        QLabel *l = makeLabel(label, field);
        sample->addWidget(l, row, column * 2);
        sample->addWidget(field, row, column * 2 + 1);
        return l;
    };
    put(QStringLiteral("Cod. Laboratório"), txtcodlab, 0);
    put(QStringLiteral("Código da Amostra"), txtcodamostra, 1);
    put(QStringLiteral("Boletim"), txtboletim, 2);
    ++row;
    put(QStringLiteral("Resultado ELISA"), txtresultelisa, 0);
    put(QStringLiteral("Resultado RIFI"), txtresultrifi, 1);
    put(QStringLiteral("Resultado"), txtresult, 2);
    ++row;
    put(QStringLiteral("Data da Digitação"), txtdtresult, 0);
    put(QStringLiteral("Nº Lote ELISA"), edtLotElisa, 1);
    put(QStringLiteral("Nº Lote RIFI"), edtLotRIFI, 2);
    ++row;
    lblDiluiRIFI = put(QStringLiteral("Diluição RIFI:"), edtDiluiRIFI, 0);
    put(QStringLiteral("Distrito"), txtdistrito, 1);
    put(QStringLiteral("Área"), txtareabrang, 2);
    ++row;
    put(QStringLiteral("Data Coleta"), txtdtcoleta, 0);
    put(QStringLiteral("Categoria"), txtcategoria, 1);
    put(QStringLiteral("Material"), txtmatcoleta, 2);
    ++row;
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
    auto *qualityBox = new QGroupBox(QStringLiteral("Qualidade da Amostra:"), GroupBox3);
    qualityBox->setObjectName(QStringLiteral("GroupBox6"));
    auto *qualityRow = new QHBoxLayout(qualityBox);
    for (QCheckBox *c : {ccbHeterogenea, ccbMofada, ccbCorrigida, ccbNadaDignoNota})
        qualityRow->addWidget(c);
    sample->addWidget(qualityBox, row, 0, 1, 6);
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

    GroupBox4 = new QGroupBox(this);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    txtconfresult = edit("txtconfresult");
    txtconfresult->setMaxLength(2);
    txtcodresponsavel = edit("txtcodresponsavel");
    txtcodresponsavel->setReadOnly(true);
    txtcodresponsavel->setFocusPolicy(Qt::ClickFocus);
    txtresponsavel = edit("txtresponsavel", QStringLiteral("Responsável"));
    txtresponsavel->setReadOnly(true);
    txtdtconfirm = edit("txtdtconfirm");
    txtdtconfirm->setReadOnly(true);
    labeldesc2 = new QLabel(this);
    labeldesc2->setObjectName(QStringLiteral("labeldesc2"));
    edtVeldo = edit("edtVeldo");
    auto *confirmation = new QGridLayout(GroupBox4);
    confirmation->addWidget(makeLabel(QStringLiteral("Confirmação"), txtconfresult), 0, 0);
    confirmation->addWidget(txtconfresult, 0, 1);
    confirmation->addWidget(makeLabel(QStringLiteral("Responsável"), txtcodresponsavel), 0, 2);
    confirmation->addWidget(txtcodresponsavel, 0, 3);
    confirmation->addWidget(txtresponsavel, 0, 4);
    confirmation->addWidget(makeLabel(QStringLiteral("Data"), txtdtconfirm), 0, 5);
    confirmation->addWidget(txtdtconfirm, 0, 6);
    lblVeldo = makeLabel(QStringLiteral("VELDO:"), edtVeldo, QStringLiteral("lblVeldo"));
    confirmation->addWidget(lblVeldo, 1, 0);
    confirmation->addWidget(edtVeldo, 1, 1);
    confirmation->addWidget(labeldesc2, 1, 2, 1, 5);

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
    GroupBox4->hide();
    GroupBox4->setEnabled(false);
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
    onKeyPress(txtconfresult, [](const QKeyEvent *key) { return key->key() == Qt::Key_Tab; });
    onFocusIn(txtresult, [this] { Labeldesc->setText(m::generalLegend); });
    onFocusIn(txtconfresult, [this] { txtconfresultEnter(); });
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
    onFocusOut(txtconfresult, [this] { txtconfresultExit(); });
    onFocusOut(txtcodresponsavel, [this] { txtcodresponsavelExit(); });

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
    // NDN and the defects exclude each other: the box just ticked stays.
    const QList<QCheckBox *> marks{ccbHeterogenea, ccbMofada, ccbCorrigida, ccbNadaDignoNota};
    const vetra::lab_results::entry::QualityMarkList markList{
        int(marks.size()), int(marks.size()) - 1, [marks](int i) { return marks.at(i)->isChecked(); },
        [marks](int i, bool on) { marks.at(i)->setChecked(on); }};
    for (int i = 0; i < marks.size(); ++i) {
        connect(marks.at(i), &QCheckBox::clicked, this, [markList, i](bool on) {
            if (on)
                vetra::lab_results::entry::keepNdnExclusive(markList, i);
        });
    }
    connect(Timer1, &QTimer::timeout, this, &TfrmResultado::Timer1Timer);
    resize(760, designedHeight);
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
        GroupBox4->show();
        GroupBox4->setEnabled(true);
        m_confirms = true;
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
    if (m_confirms)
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
        setQuality(*q);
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

OlderQuality TfrmResultado::quality() const
{
    return {ccbHeterogenea->isChecked(), ccbMofada->isChecked(), ccbCorrigida->isChecked(), ccbNadaDignoNota->isChecked()};
}

void TfrmResultado::setQuality(const OlderQuality &q)
{
    ccbHeterogenea->setChecked(q.heterogenea);
    ccbMofada->setChecked(q.mofada);
    ccbCorrigida->setChecked(q.corrigida);
    ccbNadaDignoNota->setChecked(q.ndn);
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
    if (!m_confirms)
        return;
    const auto &s = vetra::framework::session();
    labeldesc2->setText(m::confirmationHint);
    txtconfresult->setText(QStringLiteral("OK"));
    txtcodresponsavel->setText(QString::number(s.vCdauxsan2));
    txtresponsavel->setText(vetra::lab_results::olderStaffName(vetra::db::mainConnection(), s.vCdauxsan2));
    txtdtconfirm->setText(vetra::db::mainConnection().serverNow().date().toString(QStringLiteral("dd/MM/yyyy")));
}

void TfrmResultado::txtconfresultExit()
{
    if (!m_confirms)
        return;
    labeldesc2->clear();
    const QString typed = txtconfresult->text().trimmed();
    if (typed.isEmpty()) {
        txtcodresponsavel->clear();
        txtresponsavel->clear();
        txtdtconfirm->clear();
        return;
    }
    if (typed != QLatin1String("OK")) {
        vetra::ui::messages().info(m::wrongConfirmation, this);
        txtconfresult->clear();
        txtcodresponsavel->clear();
        txtresponsavel->clear();
        txtdtconfirm->clear();
    }
}

void TfrmResultado::txtcodresponsavelExit()
{
    if (!m_confirms || txtcodresponsavel->text().trimmed().isEmpty())
        return;
    const auto name = vetra::lab_results::olderAdministratorName(vetra::db::mainConnection(),
                                                                 txtcodresponsavel->text(), vetra::framework::session().vNridedis2);
    if (!name) {
        vetra::ui::messages().info(m::responsibleNotFound, this);
        txtcodresponsavel->clear();
        txtresponsavel->clear();
        txtcodresponsavel->setFocus();
        return;
    }
    txtresponsavel->setText(*name);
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
    if (!quality().any()) {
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
    s.quality = quality();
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


#include "canine_survey/older_samples/TfrmSequencias.h"

#include "canine_survey/records/bulletin/CanineCodes.h"
#include "canine_survey/records/bulletin/DeletionLog.h"
#include "canine_survey/records/samples/SampleCode.h"
#include "canine_survey/records/samples/SampleDeletion.h"
#include "framework/FormBuilder.h"
#include "framework/Session.h"
#include "framework/UpperCaseValidator.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/FieldValue.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "registers/records/territory/HealthDistricts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QVBoxLayout>

using vetra::canine_survey::BulletinKey;
using vetra::canine_survey::ExitLatch;
using vetra::canine_survey::OlderSamples;
using vetra::canine_survey::SampleCode;
using vetra::canine_survey::SampleScreen;
using vetra::framework::FormBuilder;
using vetra::framework::session;
using vetra::ui::messages;

namespace {

const QString centralRegional = QStringLiteral("0000 - NEBU CENTRAL / CCZ");
const QString nonConformingCode = QStringLiteral("Código de amostra fora de conformidade");
const QString sqlFailure = QStringLiteral("Erro na Execução do Comando SQL");
const QStringList sexes{QStringLiteral("M"), QStringLiteral("F")};
const QStringList cczCategories{QStringLiteral("CA"), QStringLiteral("OC"), QStringLiteral("RC"), QStringLiteral("AD")};

bool asksPrevious(const QString &category)
{
    return category == QLatin1String("MO") || category == QLatin1String("IN") || category == QLatin1String("CP");
}

// The districts of the animal-control centre's combo: code, " - D.S." and name.
QStringList cczDistricts()
{
    QStringList items;
    for (const QString &district : vetra::registers::HealthDistricts::items()) {
        QString name = district.mid(district.indexOf(QLatin1Char('-')) + 1).trimmed();
        name.remove(QRegularExpression(QStringLiteral("^D\\.\\s*S\\.\\s*")));
        items << district.left(4) + QStringLiteral(" - D.S. ") + name;
    }
    return items;
}

// Columns of a sample row shown in line edits, trimmed.
using ShownColumns = std::initializer_list<std::pair<const char *, QLineEdit *>>;
void showColumns(vetra::db::Query &row, ShownColumns columns)
{
    for (const auto &[column, edit] : columns)
        edit->setText(row.field(QString::fromLatin1(column)).asString().trimmed());
}

} // namespace

TfrmSequencias::TfrmSequencias(QWidget *parent)
    : ModeButtonScreen(formNumber, QStringLiteral("030 - Inquérito Canino - Sequências de Coleta"),
                       GroupedOrder::ConsultBeforeDelete, parent)
    , m_db(vetra::db::mainConnection())
{
    setObjectName(QStringLiteral("frmSequencias"));
    setProperty("Tag", formNumber);

    // Without a bulletin handed over, new samples go to the session's inquiry and district.
    m_bulletin.bulletin = {session().vNumInca2.trimmed().toInt(), session().vNridedis2.trimmed().toInt(), 0};
    buildLayout();
    declareKeys();

    // The group's rights on the form gate the modes.
    HabilitaBotoes();
    closeMode();
    GroupBox4->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{txtCodAmostra, txtmotivrecc, txtOutEspec})
        w->setEnabled(false);
    resize(760, 445);
}

TfrmSequencias::~TfrmSequencias() = default;

void TfrmSequencias::buildLayout()
{
    const auto upper = [](QLineEdit *edit) { edit->setValidator(new vetra::framework::UpperCaseValidator(edit)); };
    const auto named = [](auto *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    // The family's groups and buttons under this screen's names.
    GroupBox1 = named(static_cast<QGroupBox *>(modeGroup()), "GroupBox1");
    GroupBox3 = named(static_cast<QGroupBox *>(dataGroup()), "GroupBox3");
    GroupBox6 = named(static_cast<QGroupBox *>(confirmGroup()), "GroupBox6");
    btnIncluir = named(bitIncluir, "btnIncluir");
    btnAlterar = named(bitAlterar, "btnAlterar");
    btnConsultar = named(bitConsultar, "btnConsultar");
    btnExcluir = named(bitExcluir, "btnExcluir");
    btnSair = named(bitSair, "btnSair");
    btnOk = named(bitAtualizar, "btnOk");
    btnCancelar = named(bitCancelar, "btnCancelar");
    btnFinalizar = named(bitFinalizar, "btnFinalizar");

    GroupBox4 = FormBuilder::makeGroup(this, QStringLiteral("GroupBox4"),
                                       QStringLiteral("Amostra Anterior - Indeterminado / Monitorar / Contra Prova"));
    txtCodAmostDuv = makeField<QLineEdit>(QStringLiteral("txtCodAmostDuv"));
    upper(txtCodAmostDuv);
    dblInquerito = makeField<QComboBox>(QStringLiteral("dblInquerito"));
    FormBuilder::line(GroupBox4).row(
        {{QStringLiteral(" Cód. Amostra :"), txtCodAmostDuv}, {QStringLiteral("Inquérito :"), dblInquerito}});
    static_cast<QHBoxLayout *>(GroupBox4->layout())->setStretchFactor(dblInquerito, 1);

    txtBoletim = makeField<QLineEdit>(QStringLiteral("txtBoletim"));
    txtBoletim->setReadOnly(true);
    txtCodAmostra = makeField<QLineEdit>(QStringLiteral("txtCodAmostra"));
    upper(txtCodAmostra);
    txtsetor = makeField<QLineEdit>(QStringLiteral("txtsetor"));
    txtQuart = makeField<QLineEdit>(QStringLiteral("txtQuart"), QStringLiteral("Quadra"));
    upper(txtQuart);
    txtQuart->setMaxLength(5);
    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("..."));
    BitBtn2->setAccessibleName(QStringLiteral("Pesquisar logradouro da quadra"));
    txtProprietario = makeField<QLineEdit>(QStringLiteral("txtProprietario"));
    txtCodLograd = makeField<QLineEdit>(QStringLiteral("txtCodLograd"));
    txtseqlograd = makeField<QLineEdit>(QStringLiteral("txtseqlograd"), QStringLiteral("Sequência do logradouro"));
    txtseqlograd->setReadOnly(true);
    txttipolograd = makeField<QLineEdit>(QStringLiteral("txttipolograd"), QStringLiteral("Tipo do logradouro"));
    txttipolograd->setReadOnly(true);
    txtdesclograd = makeField<QLineEdit>(QStringLiteral("txtdesclograd"), QStringLiteral("Logradouro"));
    txtdesclograd->setMaxLength(50);
    txtNum = makeField<QLineEdit>(QStringLiteral("txtNum"));
    txtApto = makeField<QLineEdit>(QStringLiteral("txtApto"));
    txtNomeCao = makeField<QLineEdit>(QStringLiteral("txtNomeCao"));
    cbbSexo = makeField<QComboBox>(QStringLiteral("cbbSexo"));
    cbbSexo->addItems(sexes);
    txtmotivrecc = makeField<QComboBox>(QStringLiteral("txtmotivrecc"));
    txtmotivrecc->addItems({QString(), QStringLiteral("1 - Não coletada cão bravo"),
                            QStringLiteral("2 - Não coletada cão fugido"), QStringLiteral("3 - Não coletada casa fechada"),
                            QStringLiteral("4 - Não coletada casa recusada"), QStringLiteral("5 - Não coletada sem cão"),
                            QStringLiteral("6 - Outros")});
    txtOutEspec = makeField<QLineEdit>(QStringLiteral("txtOutEspec"));
    dbcDistrito = makeField<QComboBox>(QStringLiteral("dbcDistrito"));
    dbcDistrito->addItems(cczDistricts());
    dbcDistrito->addItem(QString());
    dbcCategoria = makeField<QComboBox>(QStringLiteral("dbcCategoria"));
    for (const QString &code : cczCategories)
        dbcCategoria->addItem(vetra::canine_survey::CanineCodes::category(code)->shown);
    for (QComboBox *list : {cbbSexo, txtmotivrecc, dbcDistrito, dbcCategoria})
        list->setCurrentIndex(-1);
    // They only show what a loaded sample holds.
    dbcDistrito->setEnabled(false);
    dbcCategoria->setEnabled(false);

    // Six columns: the pairs of a row side by side, the street's parts beside its code.
    FormBuilder sample = FormBuilder::grid(GroupBox3);
    sample.row({{QStringLiteral("Boletim"), txtBoletim, 3}, {QStringLiteral("Código Amostra"), txtCodAmostra}});
    sample.row({{QStringLiteral("Setor / Quadra"), txtsetor}, txtQuart, BitBtn2,
                {QStringLiteral("Proprietário"), txtProprietario}});
    sample.row({{QStringLiteral("Cod. Logradouro"), txtCodLograd}, txtseqlograd, txttipolograd, {txtdesclograd, 2}});
    sample.row({{QStringLiteral("Número"), txtNum, 3}, {QStringLiteral("Apto (Comp.)"), txtApto}});
    sample.row({{QStringLiteral("Nome do Cão"), txtNomeCao, 3}, {QStringLiteral("Sexo "), cbbSexo}});
    sample.row({{QStringLiteral("Situação"), txtmotivrecc, 3}, {QStringLiteral("Observação"), txtOutEspec}});
    sample.row({{QStringLiteral("Distrito (p/ CCZ)"), dbcDistrito, 3}, {QStringLiteral("Categoria (p/ CCZ)"), dbcCategoria}});
    lblCategoria = sample.labelOf(dbcCategoria);

    m_address = std::make_unique<vetra::canine_survey::OlderSampleAddress>(
        m_db,
        vetra::canine_survey::OlderSampleAddress::Fields{txtsetor, txtQuart, txtProprietario, txtCodLograd, txtseqlograd,
                                                         txttipolograd, txtdesclograd, txtNum, BitBtn2},
        vetra::canine_survey::OlderSampleAddress::Host{this, [this] { return m_bulletin.area.value_or(QString()); },
                                                       [this] { return okEditing(); },
                                                       [this](bool next) { focusNextPrevChild(next); }},
        m_inExit);
    const auto code = [this] { return txtCodAmostra->text(); };
    const auto material = [this] { return m_bulletin.tipoMat.value_or(QString()); };
    m_results = new vetra::canine_survey::OlderSampleResults(m_db, {code, material, [this] { return okEditing(); }},
                                                              m_inExit, this);
    grbResultdo = m_results;
    cbbMetodo = m_results->cbbMetodo;
    mkeLote = m_results->mkeLote;
    BitBtn3 = m_results->BitBtn3;
    cbbResultado = m_results->cbbResultado;
    cbbSegundaColeta = m_results->cbbSegundaColeta;

    hiddenGroup = new QWidget(this);
    hiddenGroup->setObjectName(QStringLiteral("hiddenGroup"));
    txtNumInca = makeField<QLineEdit>(QStringLiteral("txtNumInca"), QStringLiteral("Inquérito"));
    txtDescInca = makeField<QLineEdit>(QStringLiteral("txtDescInca"), QStringLiteral("Descrição do inquérito"));
    FormBuilder::line(hiddenGroup).row({txtNumInca, txtDescInca});
    hiddenGroup->hide();

    auto *layout = new QVBoxLayout(this);
    for (QWidget *part : std::initializer_list<QWidget *>{GroupBox1, GroupBox4, GroupBox3, grbResultdo, GroupBox6, hiddenGroup})
        layout->addWidget(part);
    layout->addWidget(createStatusBar(QStringLiteral("StatusBar1"), 2));
    // The family made its buttons first: the tab order as the groups stand.
    setTabOrder(btnAlterar, btnConsultar);
    FormBuilder::tabOrder({cbbSegundaColeta, btnOk, btnCancelar, btnFinalizar});

    connect(btnIncluir, &QPushButton::clicked, this, &TfrmSequencias::btnIncluirClick);
    connect(btnAlterar, &QPushButton::clicked, this, [this] { openMode(QStringLiteral("a")); });
    connect(btnConsultar, &QPushButton::clicked, this, [this] { openMode(QStringLiteral("c")); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { openMode(QStringLiteral("e")); });
    // OK checks the street and the previous sample before the family's mode statements; Sair
    // takes the colours away first; Cancelar shows the bulletin again; Finalizar's caption.
    disconnect(btnOk, &QPushButton::clicked, this, nullptr);
    connect(btnOk, &QPushButton::clicked, this, &TfrmSequencias::btnOkClick);
    disconnect(btnSair, &QPushButton::clicked, this, nullptr);
    connect(btnSair, &QPushButton::clicked, this, &TfrmSequencias::btnSairClick);
    connect(btnCancelar, &QPushButton::clicked, this, [this] { txtBoletim->setText(numBoletim()); });
    connect(btnFinalizar, &QPushButton::clicked, this, [this] { btnOk->setText(QStringLiteral("&OK")); });
}

void TfrmSequencias::declareKeys()
{
    // Keys a field refuses by their text, and typing that empties other fields.
    onKeyPress(txtCodAmostra, [this](const QKeyEvent *key) {
        return key->text() == QLatin1String("0") && txtCodAmostra->cursorPosition() == 2
               && !txtCodAmostra->hasSelectedText();
    });
    onFocusIn(txtCodAmostra, [this] { txtCodAmostra->setMaxLength(int(txtBoletim->text().size()) + 2); });
    onKeyPress(txtCodAmostDuv, [this](const QKeyEvent *key) {
        if (!key->text().isEmpty() && !isEnter(key))
            dblInquerito->setCurrentIndex(-1);
        return false;
    });
    // Each exit decides itself where the focus goes.
    onLeave(txtCodAmostra, [this] { txtCodAmostraExit(); return true; });
    onLeave(txtCodAmostDuv, [this] { dblInqueritoExit(); return true; });
    onLeave(dblInquerito, [this] { dblInqueritoExit(); return true; });
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
}

void TfrmSequencias::receive(const vetra::canine_survey::OlderSampleBulletin &bulletin)
{
    m_bulletin = bulletin;
    m_hasBulletin = true;
    if (bulletin.catBoletim && bulletin.sitBoletim && bulletin.tipoMat && bulletin.area)
        return;
    const vetra::canine_survey::OlderBulletinFacts stored = OlderSamples::bulletinFacts(m_db, bulletin.bulletin);
    m_bulletin.catBoletim = m_bulletin.catBoletim.value_or(stored.catboletim);
    m_bulletin.sitBoletim = m_bulletin.sitBoletim.value_or(stored.sitboletim);
    m_bulletin.tipoMat = m_bulletin.tipoMat.value_or(stored.tipomat);
    m_bulletin.area = m_bulletin.area.value_or(stored.nrideaab);
}

QString TfrmSequencias::numBoletim() const
{
    return m_hasBulletin ? QString::number(m_bulletin.bulletin.numboletim) : QString();
}

bool TfrmSequencias::asksPreviousSample() const
{
    return asksPrevious(m_bulletin.catBoletim.value_or(QString()));
}

bool TfrmSequencias::okEditing() const
{
    return btnOk->text() == QLatin1String("&Incluir") || btnOk->text() == QLatin1String("&Alterar");
}

void TfrmSequencias::setInfoColour(QWidget *field, bool on)
{
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, on ? QColor(255, 255, 225) : palette().color(QPalette::Base));
    field->setPalette(pal);
}

void TfrmSequencias::uncolour()
{
    GroupBox4->setEnabled(false);
    txtmotivrecc->setEnabled(false);
    txtOutEspec->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{txtCodAmostDuv, txtmotivrecc, txtOutEspec})
        setInfoColour(w, false);
}

void TfrmSequencias::firstShown()
{
    formShow();
}

void TfrmSequencias::formShow()
{
    const vetra::framework::Session &s = session();
    dblInquerito->clear();
    for (const auto &[numinca, descinca] : OlderSamples::inquiries(m_db))
        dblInquerito->addItem(descinca, numinca);
    dblInquerito->setCurrentIndex(-1);
    setStatusPanel(0, QStringLiteral("Inquérito Canino Nº") + s.vNumInca2 + QStringLiteral(":") + s.vDescInca2);
    setStatusPanel(1, s.vRegional);
    txtNumInca->setText(s.vNumInca2);
    txtDescInca->setText(s.vDescInca2);
    txtBoletim->setText(numBoletim());

    if (m_bulletin.sitBoletim.value_or(QString()) == QLatin1String("1")) {
        for (QWidget *w : std::initializer_list<QWidget *>{txtmotivrecc, txtOutEspec}) {
            w->setEnabled(true);
            setInfoColour(w, true);
        }
    }
    if (asksPreviousSample()) {
        GroupBox4->setEnabled(true);
        setInfoColour(txtCodAmostDuv, true);
    }
    if (s.vNridedis.trimmed() == QLatin1String("0")) {
        dbcCategoria->hide();
        lblCategoria->hide();
    }

    bool typesResults = false;
    try {
        typesResults =
            OlderSamples::districtTypesResults(m_db, vetra::ui::toInt(s.vRegional.section(QLatin1Char(' '), 0, 0)));
    } catch (const std::exception &) {
        // This step's failures leave the result group hidden.
    }
    if (typesResults) {
        FormBuilder::tabOrder({GroupBox1, GroupBox4, GroupBox3, grbResultdo, GroupBox6});
        GroupBox3->show();
        grbResultdo->show();
        resize(width(), 555);
    } else {
        grbResultdo->hide();
        resize(width(), 445);
    }
}

void TfrmSequencias::closeEvent(QCloseEvent *event)
{
    grbResultdo->setEnabled(true);
    ModeButtonScreen::closeEvent(event);
}

// Modes

void TfrmSequencias::openMode(const QString &mode)
{
    AbreModo(mode);
    txtBoletim->setEnabled(false);
    txtCodAmostra->setEnabled(true);
    txtCodAmostra->setFocus(Qt::OtherFocusReason);
}

void TfrmSequencias::closeMode()
{
    FechaModo();
    btnOk->setText(QStringLiteral("&OK"));
}

void TfrmSequencias::LimpaCampos()
{
    txtCodAmostra->setEnabled(true);
    for (QLineEdit *edit : {txtBoletim, txtCodAmostra, txtsetor, txtQuart, txtProprietario, txtCodLograd, txtseqlograd,
                            txttipolograd, txtdesclograd, txtNum, txtApto, txtNomeCao, txtOutEspec, txtCodAmostDuv})
        edit->clear();
    for (QComboBox *combo : {cbbSexo, txtmotivrecc, dbcDistrito, dbcCategoria, dblInquerito})
        combo->setCurrentIndex(-1);
    m_results->clear();
    GroupBox3->setEnabled(true);
    txtCodAmostra->setFocus(Qt::OtherFocusReason);
}

void TfrmSequencias::btnSairClick()
{
    uncolour();
    close();
}

void TfrmSequencias::btnIncluirClick()
{
    QChar letter = QLatin1Char('A');
    if (!txtBoletim->text().isEmpty()) {
        const BulletinKey key{m_bulletin.bulletin.numinca, session().vNridedis.trimmed().toInt(),
                              vetra::ui::toInt(txtBoletim->text())};
        const QString last = SampleCode::lastCode(m_db, key);
        // After the last letter (or an odd one) the proposal stays where it was.
        letter = SampleCode::nextLetter(last, SampleScreen::Older).value_or(SampleCode::letterOf(last));
    }
    AbreModo(QStringLiteral("i"));
    if (GroupBox4->isEnabled())
        txtCodAmostDuv->setFocus(Qt::OtherFocusReason);
    txtsetor->setEnabled(true);
    txtsetor->setFocus(Qt::OtherFocusReason);

    const bool proposed = messages().confirm(QStringLiteral("Deseja Cadastrar o Início da Sequência"), this);
    if (!proposed)
        txtCodAmostra->setEnabled(true);
    txtBoletim->setText(numBoletim());
    if (!proposed) {
        txtsetor->setFocus(Qt::OtherFocusReason);
        return;
    }
    txtCodAmostra->setText(session().vNridedis2.left(1) + letter + numBoletim());
    (asksPreviousSample() ? txtCodAmostDuv : txtsetor)->setFocus(Qt::OtherFocusReason);
}

// Leaving the sample code

void TfrmSequencias::txtCodAmostraExit()
{
    const ExitLatch latch(m_inExit);
    if (!latch)
        return;
    const vetra::framework::Session &s = session();
    const QString code = txtCodAmostra->text().trimmed();
    const bool liberador = !s.vNomeLiberador.isEmpty();
    const QString mode = vModo();
    bool changeRefused = false;

    if (!code.isEmpty() && (mode == QLatin1String("e") || mode == QLatin1String("i") || mode == QLatin1String("a"))) {
        const vetra::canine_survey::OlderSampleCode found =
            OlderSamples::codeInBulletins(m_db, code, s.vNumInca.trimmed().toInt());
        if (mode == QLatin1String("e")) {
            if (found.count > 0 && !liberador) {
                messages().info(QStringLiteral("Este registro não pode ser excluído!"), this);
                btnOk->setEnabled(false);
                return;
            }
        } else if (found.count > 0 && !liberador && found.sentToLab) {
            messages().info(QStringLiteral("Esta amostra não pode ser alterada!"), this);
            for (QWidget *w : std::initializer_list<QWidget *>{GroupBox4, GroupBox3, btnOk})
                w->setEnabled(false);
            changeRefused = true;
        } else {
            btnOk->setEnabled(true);
            GroupBox3->setEnabled(true);
            GroupBox4->setEnabled(asksPrevious(found.catBoletim));
        }
    }

    if (!code.isEmpty()) {
        const QString bulletin = txtBoletim->text();
        if (!SampleCode::isLetter(SampleCode::letterOf(code), SampleScreen::Older) || code.left(1) != s.vNridedis2.left(1)
            || code.mid(2, bulletin.size()) != bulletin) {
            messages().warning(nonConformingCode, this);
            txtCodAmostra->setFocus(Qt::OtherFocusReason);
            return;
        }

        txtCodAmostra->setEnabled(false);
        vetra::db::Query row(m_db);
        OlderSamples::openSample(row, code, s.vNumInca3.trimmed().toInt());
        const bool inserting = mode == QLatin1String("i");
        if (!row.isEmpty() && !inserting) {
            if (!changeRefused)
                btnOk->setEnabled(true);
            if (row.field(QStringLiteral("confamostra")).asString().trimmed() == QLatin1String("OK")
                && s.vCdatisan2.trimmed() != QLatin1String("SUP")) {
                messages().warning(QStringLiteral("Resultado da Amostra Confirmada - Não será possível excluir ou "
                                                  "alterar o registro"),
                                   this);
                for (QWidget *w : std::initializer_list<QWidget *>{GroupBox3, GroupBox4, btnOk})
                    w->setEnabled(false);
            }
            showSample(row);
        } else if (!row.isEmpty() || !inserting) {
            if (inserting) {
                messages().info(QStringLiteral("Amostra já Cadastrado na Base de Dados"), this);
            } else {
                dblInquerito->setCurrentIndex(-1);
                messages().info(QStringLiteral("Amostra não Cadastrado na Base de Dados"), this);
            }
            LimpaCampos();
            if (inserting)
                txtBoletim->setText(numBoletim());
            txtCodAmostra->setEnabled(true);
            txtCodAmostra->setFocus(Qt::OtherFocusReason);
        }
    }
    m_results->fillMethods();
}

void TfrmSequencias::showSample(vetra::db::Query &row)
{
    const auto text = [&row](const char *column) { return row.field(QString::fromLatin1(column)).asString().trimmed(); };
    const QString cczDistrito = text("CCZDistrito");
    const QChar digit = cczDistrito.isEmpty() ? QChar() : cczDistrito.at(0);
    dbcDistrito->setCurrentIndex(digit >= QLatin1Char('1') && digit <= QLatin1Char('9') ? digit.digitValue() - 1 : -1);
    dbcCategoria->setCurrentIndex(cczCategories.indexOf(text("CCZCategoria").left(2)));
    showColumns(row, {{"numboletim", txtBoletim}, {"codamostra", txtCodAmostra}, {"nrsetctm", txtsetor}});
    showAddressAndDog(row);
    txtmotivrecc->setCurrentIndex(row.field(QStringLiteral("motivorecusa")).asInt());
    showColumns(row, {{"outmotivrec", txtOutEspec}, {"codamostduvmon", txtCodAmostDuv}});
    cbbSexo->setCurrentIndex(text("CaoSexo") == QLatin1String("M") ? 0 : 1);
    dblInquerito->setCurrentIndex(txtCodAmostDuv->text().isEmpty()
                                      ? -1
                                      : dblInquerito->findData(row.field(QStringLiteral("NumincaDuvMon")).asInt()));
}

void TfrmSequencias::showAddressAndDog(vetra::db::Query &row)
{
    showColumns(row, {{"numquart", txtQuart}, {"nompropri", txtProprietario}, {"codlograd", txtCodLograd},
                      {"seqlograd", txtseqlograd}, {"tipolograd", txttipolograd}, {"desclograd", txtdesclograd},
                      {"numendprop", txtNum}, {"aptocomprop", txtApto}, {"nomecao", txtNomeCao}});
}

// Checks and saves

bool TfrmSequencias::ValidaCampos()
{
    const vetra::framework::Session &s = session();
    txtDescInca->setText(s.vDescInca);
    const auto refused = OlderSamples::refusal(
        typed(true), {txtCodAmostra->text().trimmed(), txtBoletim->text(),
                      !txtNumInca->text().isEmpty() && !txtDescInca->text().isEmpty(), s.vRegional == centralRegional,
                      m_bulletin.sitBoletim.value_or(QString()), m_bulletin.catBoletim.value_or(QString())});
    if (!refused)
        return true;
    // By OlderSampleField.
    QWidget *const focus[] = {nullptr, btnCancelar, txtCodAmostra, txtQuart,     txtProprietario,
                              txtdesclograd, txtNum, txtNomeCao, txtmotivrecc, txtCodAmostDuv};
    return refuse(focus[int(refused->field)], refused->message);
}

void TfrmSequencias::btnOkClick()
{
    QString missing;
    if (txtseqlograd->text().isEmpty()) {
        missing = QStringLiteral("Um código no preenchimento do campo de logradouro esta faltando.\r"
                                 "Digite novamente o logradouro.");
    } else if (txtCodLograd->text().isEmpty()) {
        missing = QStringLiteral("Falta digitar o código do logradouro.");
    } else if (GroupBox4->isEnabled()) {
        const QString previous = txtCodAmostDuv->text().trimmed();
        if (previous.isEmpty())
            missing = QStringLiteral("Falta preencher o código da amostra anterior!");
        else if (dblInquerito->currentIndex() < 0)
            missing = QStringLiteral("Falta selecionar o inquérito da amostra anterior!");
        else if (!OlderSamples::sampleExists(m_db, previous, dblInquerito->currentData()))
            missing = QStringLiteral("Amostra anterior  não localizada!");
    }
    if (!missing.isEmpty()) {
        messages().info(missing, this);
        return;
    }
    if (vModo() == QLatin1String("a"))
        AlteraRegistro();
    else if (vModo() == QLatin1String("e"))
        ExcluiRegistro();
    else if (vModo() == QLatin1String("i"))
        IncluiRegistro();
    if (isVisible() && GroupBox4->isEnabled())
        txtCodAmostDuv->setFocus(Qt::OtherFocusReason);
}

vetra::canine_survey::OlderSampleTyped TfrmSequencias::typed(bool insert) const
{
    const auto trimmed = [](const QLineEdit *e) { return e->text().trimmed(); };
    vetra::canine_survey::OlderSampleTyped t;
    // An insert leaves out what the centre's combos hide.
    t.cczDistrito = insert && !dbcDistrito->isVisible() ? QString() : dbcDistrito->currentText();
    t.cczCategoria = insert && !dbcCategoria->isVisible() ? QString() : dbcCategoria->currentText();
    t.quadra = trimmed(txtQuart);
    t.setor = trimmed(txtsetor);
    t.codLograd = trimmed(txtCodLograd);
    t.seqLograd = trimmed(txtseqlograd);
    t.tipoLograd = trimmed(txttipolograd);
    t.descLograd = trimmed(txtdesclograd);
    t.numero = trimmed(txtNum);
    t.proprietario = txtProprietario->text();
    t.apto = txtApto->text();
    t.nomeCao = txtNomeCao->text();
    t.motivo = txtmotivrecc->currentIndex();
    t.outEspec = txtOutEspec->text();
    t.previous = trimmed(txtCodAmostDuv);
    t.previousInquiry = dblInquerito->currentIndex() >= 0 ? dblInquerito->currentData() : QVariant();
    t.sexo = cbbSexo->currentText();
    return t;
}

void TfrmSequencias::IncluiRegistro()
{
    const QDateTime now = m_db.serverNow();
    if (!ValidaCampos())
        return;
    const QString code = txtCodAmostra->text().trimmed();
    vetra::canine_survey::SampleColumns v{{QStringLiteral("codamostra"), code},
                                          {QStringLiteral("numboletim"), vetra::ui::toInt(txtBoletim->text())},
                                          {QStringLiteral("numdistrito"), m_bulletin.bulletin.numdistrito},
                                          {QStringLiteral("numinca"), m_bulletin.bulletin.numinca}};
    v += OlderSamples::columns(m_db, typed(true), session().vCdauxsan2, now, true);
    v.append({QStringLiteral("Situacao"), QStringLiteral("A")});

    try {
        OlderSamples::insert(m_db, v);
    } catch (const vetra::db::DbError &) {
        messages().info(QStringLiteral("Erro ao gravar!"), this);
        return;
    }

    if (!messages().confirm(QStringLiteral("Amostra cadastrada com sucesso, deseja continuar?"), this,
                            {}, QMessageBox::Yes)) {
        closeBulletin();
        return;
    }
    const QString next = code.left(1) + QChar(SampleCode::letterOf(code).unicode() + 1) + txtBoletim->text();
    txtCodAmostra->setText(next);
    txtNomeCao->clear();
    txtCodAmostDuv->clear();
    for (QComboBox *combo : {dblInquerito, dbcDistrito, dbcCategoria})
        combo->setCurrentIndex(-1);
    txtQuart->setFocus(Qt::OtherFocusReason);
    if (next == code.left(1) + QStringLiteral("O") + txtBoletim->text()) {
        messages().info(QStringLiteral("Amostras para o boletim completas"), this);
        LimpaCampos();
        closeMode();
        closeBulletin();
    }
}

void TfrmSequencias::closeBulletin()
{
    uncolour();
    accept();
}

void TfrmSequencias::AlteraRegistro()
{
    const QDateTime now = m_db.serverNow();
    if (!ValidaCampos())
        return;
    try {
        OlderSamples::alter(m_db, OlderSamples::columns(m_db, typed(false), session().vCdauxsan2, now, false),
                            txtCodAmostra->text().trimmed(), m_bulletin.bulletin.numdistrito,
                            session().vNumInca3.trimmed().toInt());
        messages().info(QStringLiteral("Registro alterado com sucesso!"), this);
    } catch (const vetra::db::DbError &) {
        messages().warning(sqlFailure, this);
    }
    txtCodAmostra->setEnabled(false);
}

void TfrmSequencias::ExcluiRegistro()
{
    if (!ValidaCampos() || !messages().confirm(QStringLiteral("Deseja Excluir o Registro Selecionado?"), this))
        return;
    // The canine cascade: the sample's exams and marks go with it, its collar goes back to the
    // team, and the deletion is logged, in one transaction.
    const BulletinKey key{session().vNumInca3.trimmed().toInt(), m_bulletin.bulletin.numdistrito,
                          vetra::ui::toInt(txtBoletim->text())};
    const auto outcome = vetra::canine_survey::SampleDeletion::deleteSample(
        m_db, key, txtCodAmostra->text().trimmed(), vetra::canine_survey::DeletionActor::fromSession());
    if (!outcome.deleted)
        messages().warning(sqlFailure, this);
    LimpaCampos();
    txtCodAmostra->setFocus(Qt::OtherFocusReason);
}

// Look-ups while the sample is typed

void TfrmSequencias::dblInqueritoExit()
{
    const ExitLatch latch(m_inExit);
    const QString code = txtCodAmostDuv->text().trimmed();
    if (!latch || code.isEmpty() || dblInquerito->currentIndex() < 0)
        return;
    vetra::db::Query q(m_db);
    OlderSamples::openPreviousSample(q, code, dblInquerito->currentData());
    if (q.isEmpty()) {
        messages().info(QStringLiteral("Amostra não encontrado."), this);
        txtCodAmostDuv->clear();
        return;
    }
    showAddressAndDog(q);
    cbbSexo->setCurrentIndex(sexes.indexOf(q.field(QStringLiteral("caoSexo")).asString().trimmed()));
    if (cbbSexo->isEnabled() && GroupBox3->isEnabled())
        cbbSexo->setFocus(Qt::OtherFocusReason);
}

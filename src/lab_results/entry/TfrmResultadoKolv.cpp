#include "lab_results/entry/TfrmResultadoKolv.h"

#include "lab_results/entry/QualityMarks.h"
#include "framework/Session.h"
#include "framework/UpperCaseValidator.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

using vetra::lab_results::Choice;
using vetra::ui::messages;
namespace entryMessage = vetra::lab_results::entryMessage;

namespace {

constexpr int kindRole = Qt::UserRole;
constexpr int codeRole = Qt::UserRole + 1;

QVariant currentId(const QComboBox *combo)
{
    return combo->currentIndex() >= 0 ? combo->currentData() : QVariant();
}

bool sameId(const QVariant &a, const QVariant &b)
{
    return !a.isNull() && !b.isNull() && a.toString().trimmed() == b.toString().trimmed();
}

void selectId(QComboBox *combo, const QVariant &id)
{
    int index = -1;
    for (int i = 0; i < combo->count() && !id.isNull(); ++i)
        if (sameId(combo->itemData(i), id))
            index = i;
    combo->setCurrentIndex(index);
}

// Replaces the list, keeping the shown choice when the new list holds it.
void setChoices(QComboBox *combo, const QList<Choice> &choices, const QVariant &keep)
{
    combo->clear();
    for (const Choice &c : choices)
        combo->addItem(c.text, c.id);
    selectId(combo, keep);
}

QComboBox *makeLookup(QComboBox *combo)
{
    combo->setEditable(false);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(12);
    return combo;
}

// The node after node in the tree's full order (children first), or none.
QTreeWidgetItem *followingNode(QTreeWidgetItem *node)
{
    if (!node)
        return nullptr;
    if (node->childCount() > 0)
        return node->child(0);
    while (node) {
        QTreeWidgetItem *parent = node->parent();
        const int index = parent ? parent->indexOfChild(node) : node->treeWidget()->indexOfTopLevelItem(node);
        const int siblings = parent ? parent->childCount() : node->treeWidget()->topLevelItemCount();
        if (index + 1 < siblings)
            return parent ? parent->child(index + 1) : node->treeWidget()->topLevelItem(index + 1);
        node = parent;
    }
    return nullptr;
}

} // namespace

TfrmResultadoKolv::TfrmResultadoKolv(QWidget *parent)
    : vetra::ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmResultadoKolv"));
    setWindowTitle(QStringLiteral("Lançamento de resultado - Laboratório."));

    // The queue.
    gpbTreeviw = new QGroupBox(QStringLiteral("Amostras:"), this);
    gpbTreeviw->setObjectName(QStringLiteral("gpbTreeviw"));
    auto makeSearch = [this](const QString &name, int length) {
        auto *field = makeField<QLineEdit>(name);
        field->setValidator(new vetra::framework::UpperCaseValidator(field));
        field->setMaxLength(length);
        // Enter moves on and searches; typing in one search field empties the others.
        onEnter(field, [this, field] {
            focusNextChild();
            searchBy(field);
        });
        onKeyPress(field, [this, field](const QKeyEvent *key) {
            const QString text = key->text();
            const bool letterOrDigit = !text.isEmpty() && text.at(0).isLetterOrNumber();
            if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete || letterOrDigit)
                emptyOtherSearchFields(field);
            return false;
        });
        return field;
    };
    mkeCodLab = makeSearch(QStringLiteral("mkeCodLab"), 7);
    mkeProtocolo = makeSearch(QStringLiteral("mkeProtocolo"), 10);
    mkeBoletim = makeSearch(QStringLiteral("mkeBoletim"), 10);
    mkeCodAmostra = makeSearch(QStringLiteral("mkeCodAmostra"), 9);
    bmpPesquisa = makeButton(QStringLiteral("bmpPesquisa"), QStringLiteral("&Pesquisar"));
    trvAmostraDisponivel = makeField<QTreeWidget>(QStringLiteral("trvAmostraDisponivel"));
    trvAmostraDisponivel->setHeaderHidden(true);
    trvAmostraDisponivel->setColumnCount(1);
    trvAmostraDisponivel->setUniformRowHeights(true);
    trvAmostraDisponivel->setFocusPolicy(Qt::ClickFocus);
    onEnter(trvAmostraDisponivel, [this] { focusNextChild(); });
    auto *search = new QGridLayout;
    const std::pair<QString, QLineEdit *> fields[] = {{QStringLiteral("Cod. Lab.:"), mkeCodLab},
                                                      {QStringLiteral("Protocolo:"), mkeProtocolo},
                                                      {QStringLiteral("Boletim:"), mkeBoletim},
                                                      {QStringLiteral("Amostra:"), mkeCodAmostra}};
    int row = 0;
    for (const auto &[caption, field] : fields) {
        search->addWidget(makeLabel(caption, field), row, 0);
        search->addWidget(field, row, 1);
        ++row;
    }
    search->addWidget(bmpPesquisa, row, 1);
    auto *left = new QVBoxLayout(gpbTreeviw);
    left->addLayout(search);
    left->addWidget(trvAmostraDisponivel, 1);

    // The sample and its exams.
    gpbPrincipal = new QGroupBox(this);
    gpbPrincipal->setObjectName(QStringLiteral("gpbPrincipal"));
    gpbAmostraDevolvida = new QGroupBox(QStringLiteral(" Amostra: "), gpbPrincipal);
    gpbAmostraDevolvida->setObjectName(QStringLiteral("gpbAmostraDevolvida"));
    ccbAmostraDevolvida = makeField<QCheckBox>(QStringLiteral("ccbAmostraDevolvida"));
    ccbAmostraDevolvida->setText(QStringLiteral("Amostra &Devolv."));
    ccbSemAmostra = makeField<QCheckBox>(QStringLiteral("ccbSemAmostra"));
    ccbSemAmostra->setText(QStringLiteral("Sem Amostra."));
    dblResultado_VELDO = makeLookup(makeField<QComboBox>(QStringLiteral("dblResultado_VELDO")));
    dblResultado_VELDO->setMinimumContentsLength(30);
    lblResultado_VELDO = makeLabel(QStringLiteral("Result.VELDO:"), dblResultado_VELDO, QStringLiteral("lblResultado_VELDO"));
    auto *flags = new QHBoxLayout(gpbAmostraDevolvida);
    flags->addWidget(ccbAmostraDevolvida);
    flags->addWidget(ccbSemAmostra);
    flags->addWidget(lblResultado_VELDO);
    flags->addWidget(dblResultado_VELDO, 1);

    m_first = makeBlock(1, QStringLiteral("Primeiro resultado:"));
    m_second = makeBlock(2, QStringLiteral("Segundo resultado:"));

    auto *finalCaption = new QLabel(QStringLiteral("Resultado final: ___________________________________________"), this);
    lblResultadoFinal = new QLabel(this);
    lblResultadoFinal->setObjectName(QStringLiteral("lblResultadoFinal"));
    lblResultadoFinal->setAlignment(Qt::AlignCenter);
    QFont big = lblResultadoFinal->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.6);
    lblResultadoFinal->setFont(big);
    QPalette blue = lblResultadoFinal->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    lblResultadoFinal->setPalette(blue);

    ltvQualidadeAmostra = makeField<QListWidget>(QStringLiteral("ltvQualidadeAmostra"));
    ltvQualidadeAmostra->setFlow(QListView::LeftToRight);
    ltvQualidadeAmostra->setWrapping(true);
    ltvQualidadeAmostra->setMaximumHeight(70);
    onFocusIn(ltvQualidadeAmostra, [this] {
        if (ltvQualidadeAmostra->count() > 0)
            ltvQualidadeAmostra->setCurrentRow(0);
    }, FocusChange::NotOwnPopup);
    BitBtn4 = makeButton(QStringLiteral("BitBtn4"), QStringLiteral("&Limpar lotes"));
    bmpGravar = makeButton(QStringLiteral("bmpGravar"), QStringLiteral("&Gravar"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn4);
    buttons->addWidget(bmpGravar);

    auto *right = new QVBoxLayout(gpbPrincipal);
    right->addWidget(gpbAmostraDevolvida);
    right->addWidget(m_first.box);
    right->addWidget(m_second.box);
    right->addWidget(finalCaption);
    right->addWidget(lblResultadoFinal);
    right->addWidget(makeLabel(QStringLiteral("Qualidade da Amostra:"), ltvQualidadeAmostra));
    right->addWidget(ltvQualidadeAmostra);
    right->addLayout(buttons);
    right->addStretch(1);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(gpbTreeviw);
    splitter->addWidget(gpbPrincipal);
    splitter->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    resize(940, 640);

    lblResultado_VELDO->hide();
    dblResultado_VELDO->hide();

    connect(bmpPesquisa, &QPushButton::clicked, this, &TfrmResultadoKolv::bmpPesquisaClick);
    connect(trvAmostraDisponivel, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { trvAmostraDisponivelChange(current); });
    connect(BitBtn4, &QPushButton::clicked, this, &TfrmResultadoKolv::BitBtn4Click);
    connect(bmpGravar, &QPushButton::clicked, this, &TfrmResultadoKolv::bmpGravarClick);
    auto flagClicked = [this](QCheckBox *clicked, QCheckBox *other) {
        touched(m_second);
        if (clicked->isChecked())
            other->setChecked(false);
        fillNoTechnique();
    };
    connect(ccbSemAmostra, &QCheckBox::clicked, this, [this, flagClicked] { flagClicked(ccbSemAmostra, ccbAmostraDevolvida); });
    connect(ccbAmostraDevolvida, &QCheckBox::clicked, this, [this, flagClicked] { flagClicked(ccbAmostraDevolvida, ccbSemAmostra); });
    connect(ltvQualidadeAmostra, &QListWidget::itemChanged, this, &TfrmResultadoKolv::markChanged);
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
}

TfrmResultadoKolv::Block TfrmResultadoKolv::makeBlock(int n, const QString &caption)
{
    Block b;
    b.box = new QGroupBox(caption, this);
    b.box->setObjectName(n == 1 ? QStringLiteral("gpbPrimeiroResultado") : QStringLiteral("gpbSegundoResultado"));
    const QString suffix = QString::number(n);
    b.material = makeLookup(makeField<QComboBox>(QStringLiteral("dblMaterialBiologico") + suffix));
    b.date = makeField<vetra::ui::DateEdit>(QStringLiteral("dbeDataDigitacao_") + suffix);
    b.method = makeLookup(makeField<QComboBox>(QStringLiteral("dblMetodo_") + suffix));
    b.result = makeLookup(makeField<QComboBox>(QStringLiteral("dblReslt_") + suffix));
    b.batch = makeLookup(makeField<QComboBox>(QStringLiteral("dblLote_") + suffix));
    b.dilution = makeField<QLineEdit>(QStringLiteral("dbeDiluicao_") + suffix);
    b.dilution->setMaxLength(15);
    auto *grid = new QGridLayout(b.box);
    const std::pair<QString, QWidget *> fields[] = {
        {QStringLiteral("Material biológico:"), b.material}, {QStringLiteral("Data digitação:"), b.date},
        {QStringLiteral("Método exame:"), b.method},         {QStringLiteral("Resultado:"), b.result},
        {QStringLiteral("Lote:"), b.batch},                  {QStringLiteral("Diluição:"), b.dilution}};
    int i = 0;
    for (const auto &[text, field] : fields) {
        grid->addWidget(makeLabel(text, field), (i / 3) * 2, i % 3);
        grid->addWidget(field, (i / 3) * 2 + 1, i % 3);
        ++i;
    }
    Block *self = n == 1 ? &m_first : &m_second;
    // Entering a list refills it from what the block shows now; leaving a result shows the final one.
    onFocusIn(b.method, [this, self] {
        m_filling = true;
        setChoices(self->method, vetra::lab_results::methodChoices(db(), currentId(self->material)),
                   currentId(self->method));
        m_filling = false;
    }, FocusChange::NotOwnPopup);
    onFocusIn(b.result, [this, self] { fillResults(*self); }, FocusChange::NotOwnPopup);
    onFocusIn(b.batch, [this, self] {
        if (self->state == Block::State::Edit || self->state == Block::State::New)
            fillBatches(*self, true);
    }, FocusChange::NotOwnPopup);
    onFocusOut(b.result, [this] { showFinalResult(); }, FocusChange::NotOwnPopup);
    connect(b.material, &QComboBox::currentIndexChanged, this, [this, self] {
        if (m_filling)
            return;
        touched(*self);
        fillMethods(*self);
    });
    connect(b.method, &QComboBox::currentIndexChanged, this, [this, self] {
        if (m_filling)
            return;
        touched(*self);
        fillResults(*self);
        fillBatches(*self, true);
    });
    for (QComboBox *list : {b.result, b.batch})
        connect(list, &QComboBox::currentIndexChanged, this, [this, self] { touched(*self); });
    for (QLineEdit *field : {static_cast<QLineEdit *>(b.date), b.dilution})
        connect(field, &QLineEdit::textEdited, this, [this, self] { touched(*self); });
    return b;
}

vetra::db::Database &TfrmResultadoKolv::db() const
{
    vetra::db::Database *main = &vetra::db::mainConnection();
    return *main;
}

QVariant TfrmResultadoKolv::inquiry() const
{
    bool ok = false;
    const int numinca = vetra::framework::session().vNumInca.trimmed().toInt(&ok);
    return ok ? QVariant(numinca) : QVariant();
}

void TfrmResultadoKolv::firstShown()
{
    FormShow();
    mkeCodAmostra->setFocus();
}

void TfrmResultadoKolv::FormShow()
{
    buildTree();
    m_filling = true;
    ltvQualidadeAmostra->clear();
    for (const Choice &mark : vetra::lab_results::qualityMarkChoices(db())) {
        auto *item = new QListWidgetItem(mark.text, ltvQualidadeAmostra);
        item->setData(Qt::UserRole, mark.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    setChoices(dblResultado_VELDO, vetra::lab_results::referenceChoices(db()), {});
    const QList<Choice> materials = vetra::lab_results::materialChoices(db());
    for (Block *b : {&m_first, &m_second})
        setChoices(b->material, materials, {});
    m_filling = false;
}

void TfrmResultadoKolv::buildTree()
{
    // One query for the whole queue; the nodes follow its order.
    const auto samples = vetra::lab_results::waitingSamples(db(), inquiry());
    const QIcon bulletinIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon sampleIcon = style()->standardIcon(QStyle::SP_FileIcon);
    trvAmostraDisponivel->clear();
    QList<QTreeWidgetItem *> districts;
    QTreeWidgetItem *district = nullptr;
    QTreeWidgetItem *code = nullptr;
    QTreeWidgetItem *bulletin = nullptr;
    int lastDistrict = -1;
    QString lastCode;
    int lastBulletin = -1;
    for (const auto &s : samples) {
        if (!district || s.numdistrito != lastDistrict) {
            district = new QTreeWidgetItem(QStringList{QStringLiteral("Distrito: ") + s.districtDescription.mid(13)});
            district->setData(0, kindRole, DistrictNode);
            districts << district;
            lastDistrict = s.numdistrito;
            code = nullptr;
        }
        if (!code || s.codlab != lastCode) {
            code = new QTreeWidgetItem(district, QStringList{QStringLiteral("Cód. laboratório: ") + s.codlab});
            code->setData(0, kindRole, CodeNode);
            lastCode = s.codlab;
            bulletin = nullptr;
        }
        if (!bulletin || s.numboletim != lastBulletin) {
            bulletin = new QTreeWidgetItem(code, QStringList{QStringLiteral("Boletim:") + QString::number(s.numboletim)});
            bulletin->setData(0, kindRole, BulletinNode);
            bulletin->setIcon(0, bulletinIcon);
            lastBulletin = s.numboletim;
        }
        auto *sample = new QTreeWidgetItem(bulletin, QStringList{s.codamostra + QStringLiteral(" - ") + s.nomecao});
        sample->setData(0, kindRole, SampleNode);
        sample->setData(0, codeRole, s.codamostra);
        sample->setIcon(0, sampleIcon);
    }
    trvAmostraDisponivel->addTopLevelItems(districts);
}

void TfrmResultadoKolv::trvAmostraDisponivelChange(QTreeWidgetItem *node)
{
    if (!node)
        return;
    const int kind = node->data(0, kindRole).toInt();
    if (kind == BulletinNode || kind == DistrictNode)
        return;
    // A code node names no sample: the screen is emptied for the next one.
    loadSample(kind == SampleNode ? node->data(0, codeRole).toString() : QString());
}

void TfrmResultadoKolv::loadSample(const QString &codamostra)
{
    const auto sample = vetra::lab_results::readSample(db(), inquiry(), codamostra);
    m_filling = true;
    mkeCodLab->setText(sample ? sample->codlab : QString());
    mkeProtocolo->setText(sample && !sample->numproto.isNull() ? sample->numproto.toString() : QString());
    mkeBoletim->setText(sample ? QString::number(sample->numboletim) : QString());
    mkeCodAmostra->setText(sample ? sample->codamostra : QString());
    m_filling = false;
    const bool counterProof = sample && sample->isCounterProof();
    lblResultado_VELDO->setVisible(counterProof);
    dblResultado_VELDO->setVisible(counterProof);

    const QList<vetra::lab_results::ExamRow> exams = sample ? sample->exams : QList<vetra::lab_results::ExamRow>{};
    const QVariant tipomat = sample ? sample->tipomat : QVariant();
    if (exams.size() >= 3) {
        // More rows than blocks: shown, never written.
        showExam(m_first, exams[0], Block::State::Browse);
        showExam(m_second, exams[1], Block::State::Browse);
    } else {
        if (exams.size() >= 1)
            showExam(m_first, exams[0], Block::State::Edit);
        else
            clearBlock(m_first, Block::State::New);
        if (exams.size() == 2)
            showExam(m_second, exams[1], Block::State::Edit);
        else
            clearBlock(m_second, Block::State::New);
        // The first exam's material is always the bulletin's.
        m_filling = true;
        selectId(m_first.material, tipomat);
        m_filling = false;
        fillMethods(m_first, true);
    }
    setMarks(sample ? sample->marks : QList<int>{});
    m_resultamostra = sample ? sample->resultamostra : QString();
    showFinalResult();

    ccbSemAmostra->setChecked(sample && sample->withoutMaterial);
    ccbAmostraDevolvida->setChecked(sample && sample->returned);
    const QString reference = sample ? sample->reference : QString();
    if (!reference.isEmpty() && reference != QLatin1String("-"))
        selectId(dblResultado_VELDO, reference);
    else if (counterProof)
        selectId(dblResultado_VELDO, vetra::lab_results::defaultReferenceResult);
    else
        dblResultado_VELDO->setCurrentIndex(-1);
}

void TfrmResultadoKolv::clearBlock(Block &block, Block::State state)
{
    m_filling = true;
    block.state = state;
    block.idExame = QVariant();
    block.material->setCurrentIndex(-1);
    block.date->setDate({});
    block.method->clear();
    block.result->clear();
    block.batch->clear();
    block.dilution->clear();
    m_filling = false;
}

void TfrmResultadoKolv::showExam(Block &block, const vetra::lab_results::ExamRow &row, Block::State state)
{
    m_filling = true;
    block.state = state;
    block.idExame = row.idExame;
    selectId(block.material, row.material);
    block.date->setDate(row.date.toDate());
    // The stored choices are shown whatever the lists offer for typing: a stored batch is shown
    // whatever its state.
    QList<Choice> methods = vetra::lab_results::methodChoices(db(), row.material);
    if (!row.method.isNull()
        && std::none_of(methods.cbegin(), methods.cend(), [&](const Choice &c) { return sameId(c.id, row.method); }))
        methods.prepend({row.method, row.methodName});
    setChoices(block.method, methods, row.method);
    setChoices(block.result, vetra::lab_results::resultChoices(db(), row.method), row.result);
    setChoices(block.batch, vetra::lab_results::batchChoices(db(), row.method, false), row.batch);
    block.dilution->setText(row.dilution.trimmed());
    m_filling = false;
}

void TfrmResultadoKolv::fillMethods(Block &block, bool keepShown)
{
    m_filling = true;
    const QVariant shown = currentId(block.method);
    QList<Choice> methods = vetra::lab_results::methodChoices(db(), currentId(block.material));
    // A loaded exam keeps showing its stored method, linked to the material or not.
    if (keepShown && !shown.isNull()
        && std::none_of(methods.cbegin(), methods.cend(), [&](const Choice &c) { return sameId(c.id, shown); }))
        methods.prepend({shown, block.method->currentText()});
    setChoices(block.method, methods, shown);
    m_filling = false;
    fillResults(block);
    fillBatches(block, true);
}

void TfrmResultadoKolv::fillResults(Block &block)
{
    const bool was = m_filling;
    m_filling = true;
    setChoices(block.result, vetra::lab_results::resultChoices(db(), currentId(block.method)), currentId(block.result));
    m_filling = was;
}

void TfrmResultadoKolv::fillBatches(Block &block, bool releasedOnly)
{
    const bool was = m_filling;
    m_filling = true;
    const QVariant shown = currentId(block.batch);
    const QString shownText = block.batch->currentText();
    QList<Choice> choices = vetra::lab_results::batchChoices(db(), currentId(block.method), releasedOnly);
    // Entering the field keeps a stored batch that is no longer released, so passing through it
    // does not empty the batch.
    const bool listed = std::any_of(choices.cbegin(), choices.cend(), [&](const Choice &c) { return sameId(c.id, shown); });
    if (!shown.isNull() && !listed && !currentId(block.method).isNull())
        choices.prepend({shown, shownText});
    setChoices(block.batch, choices, shown);
    m_filling = was;
}

void TfrmResultadoKolv::showFinalResult()
{
    lblResultadoFinal->clear();
    const bool bothStored = !m_first.idExame.isNull() && !m_second.idExame.isNull();
    if (!bothStored || mkeCodLab->text().trimmed().isEmpty())
        return;
    lblResultadoFinal->setText(vetra::lab_results::loadedResultLine(mkeCodAmostra->text().trimmed(),
                                                                    m_first.result->currentText(),
                                                                    m_second.result->currentText(), m_resultamostra));
}

void TfrmResultadoKolv::fillNoTechnique()
{
    const QVariant tr = vetra::lab_results::resultCodeId(db(), vetra::lab_results::noTechniqueCode);
    QDate today;
    for (Block *b : {&m_first, &m_second}) {
        if (b->state != Block::State::Edit && b->state != Block::State::New)
            continue;
        if (!currentId(b->result).isNull())
            continue;
        if (!today.isValid())
            today = serverDate();
        b->date->setDate(today);
        m_filling = true;
        if (b->method->count() == 0)
            setChoices(b->method, vetra::lab_results::methodChoices(db(), currentId(b->material)), {});
        b->method->setCurrentIndex(b->method->count() > 0 ? 0 : -1);
        m_filling = false;
        fillResults(*b);
        fillBatches(*b, true);
        selectId(b->result, tr);
        // The block's value is "TR" even when its method's list does not offer it.
        if (b->result->currentIndex() < 0 && !tr.isNull()) {
            b->result->addItem(vetra::lab_results::noTechniqueCode, tr);
            b->result->setCurrentIndex(b->result->count() - 1);
        }
        b->batch->setCurrentIndex(b->batch->count() > 0 ? 0 : -1);
        b->dilution->setText(vetra::lab_results::noTechniqueDilution);
    }
}

void TfrmResultadoKolv::setMarks(const QList<int> &marks)
{
    m_filling = true;
    for (int i = 0; i < ltvQualidadeAmostra->count(); ++i) {
        QListWidgetItem *item = ltvQualidadeAmostra->item(i);
        item->setCheckState(marks.contains(item->data(Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
}

void TfrmResultadoKolv::touched(Block &block)
{
    // As a data-aware field puts its dataset into edit: a saved block the user changes is
    // written again by the next Gravar instead of being passed over.
    if (!m_filling && block.state == Block::State::Browse && !block.idExame.isNull())
        block.state = Block::State::Edit;
}

void TfrmResultadoKolv::markChanged(QListWidgetItem *item)
{
    // The marks and flags are saved with the second exam.
    if (!m_filling && item)
        touched(m_second);
    if (m_filling || !item || item->checkState() != Qt::Checked)
        return;
    // NDN comes first in the list.
    const vetra::lab_results::entry::QualityMarkList marks{
        ltvQualidadeAmostra->count(), 0,
        [this](int i) { return ltvQualidadeAmostra->item(i)->checkState() == Qt::Checked; },
        [this](int i, bool on) { ltvQualidadeAmostra->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked); }};
    m_filling = true;
    vetra::lab_results::entry::keepNdnExclusive(marks, ltvQualidadeAmostra->row(item), [this](bool ndnTicked) {
        return messages().confirm(ndnTicked ? entryMessage::ndnExcludesOthers : entryMessage::otherExcludesNdn, this, {},
                                  QMessageBox::Yes);
    });
    m_filling = false;
}

void TfrmResultadoKolv::emptyOtherSearchFields(QLineEdit *typedIn)
{
    for (QLineEdit *f : {mkeCodLab, mkeProtocolo, mkeBoletim, mkeCodAmostra})
        if (f != typedIn)
            f->clear();
}

void TfrmResultadoKolv::searchBy(QLineEdit *field)
{
    const QString typed = field->text().trimmed();
    if (typed.isEmpty())
        return;
    using vetra::lab_results::SearchField;
    const SearchField which = field == mkeCodLab      ? SearchField::LabCode
                              : field == mkeProtocolo ? SearchField::Protocol
                              : field == mkeBoletim   ? SearchField::Bulletin
                                                      : SearchField::SampleCode;
    const auto found = vetra::lab_results::findWaitingSample(db(), inquiry(), which, typed);
    if (!found) {
        if (which == SearchField::SampleCode) {
            emptyOtherSearchFields(field);
            messages().info(entryMessage::sampleNotFound(typed), this);
        } else {
            emptyOtherSearchFields(nullptr);
            clearBlock(m_first, Block::State::New);
            clearBlock(m_second, Block::State::New);
            setMarks({});
            lblResultadoFinal->clear();
        }
        return;
    }
    mkeCodLab->setText(found->codlab);
    mkeProtocolo->setText(found->numproto.toString());
    mkeBoletim->setText(QString::number(found->numboletim));
    mkeCodAmostra->setText(found->codamostra);
    m_first.material->setFocus();
    bmpPesquisaClick();
}

QTreeWidgetItem *TfrmResultadoKolv::sampleNode(const QString &codamostra) const
{
    const QString code = codamostra.trimmed();
    for (QTreeWidgetItemIterator it(trvAmostraDisponivel); *it; ++it)
        if ((*it)->data(0, kindRole).toInt() == SampleNode && (*it)->data(0, codeRole).toString().trimmed() == code)
            return *it;
    return nullptr;
}

void TfrmResultadoKolv::bmpPesquisaClick()
{
    const QString code = mkeCodAmostra->text().trimmed();
    QTreeWidgetItem *node = code.isEmpty() ? nullptr : sampleNode(code);
    if (!node) {
        messages().info(entryMessage::sampleNotFound(code), this);
        return;
    }
    if (trvAmostraDisponivel->currentItem() == node)
        trvAmostraDisponivelChange(node);
    else
        trvAmostraDisponivel->setCurrentItem(node);
    trvAmostraDisponivel->scrollToItem(node);
    // Every batch of the method, so a stored batch shows whatever its state.
    fillBatches(m_first, false);
    fillBatches(m_second, false);
}

void TfrmResultadoKolv::BitBtn4Click()
{
    for (Block *b : {&m_first, &m_second}) {
        if (b->state != Block::State::Edit && b->state != Block::State::New)
            b->state = b->idExame.isNull() ? Block::State::New : Block::State::Edit;
        b->batch->setCurrentIndex(-1);
    }
}

vetra::lab_results::ExamBlock TfrmResultadoKolv::examBlock(const Block &block) const
{
    vetra::lab_results::ExamBlock out;
    switch (block.state) {
    case Block::State::New:
        out.state = vetra::lab_results::BlockState::New;
        break;
    case Block::State::Edit:
        out.state = vetra::lab_results::BlockState::Edit;
        break;
    case Block::State::None:
    case Block::State::Browse:
        out.state = vetra::lab_results::BlockState::Browse;
        break;
    }
    out.idExame = block.idExame;
    out.material = currentId(block.material);
    try {
        const QDate d = block.date->date();
        out.date = d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
    } catch (const vetra::ui::ConversionError &) {
        out.date = QVariant();
    }
    out.method = currentId(block.method);
    out.result = currentId(block.result);
    out.resultName = block.result->currentIndex() >= 0 ? block.result->currentText() : QString();
    out.batch = currentId(block.batch);
    const QString dilution = block.dilution->text();
    out.dilution = dilution.isEmpty() ? QVariant() : QVariant(dilution);
    return out;
}

void TfrmResultadoKolv::bmpGravarClick()
{
    vetra::lab_results::ResultSave s;
    s.numinca = inquiry();
    s.codlab = mkeCodLab->text().trimmed();
    s.numproto = mkeProtocolo->text().trimmed();
    s.numboletim = mkeBoletim->text().trimmed();
    s.codamostra = mkeCodAmostra->text().trimmed();
    s.user = vetra::framework::session().userCode();
    s.first = examBlock(m_first);
    s.second = examBlock(m_second);
    s.withoutMaterial = ccbSemAmostra->isChecked();
    s.returned = ccbAmostraDevolvida->isChecked();
    for (int i = 0; i < ltvQualidadeAmostra->count(); ++i)
        if (ltvQualidadeAmostra->item(i)->checkState() == Qt::Checked)
            s.marks << ltvQualidadeAmostra->item(i)->data(Qt::UserRole).toInt();
    s.referenceShown = !dblResultado_VELDO->isHidden();
    s.reference = currentId(dblResultado_VELDO);

    vetra::lab_results::SavedResult saved;
    try {
        saved = vetra::lab_results::saveResult(db(), s);
    } catch (const vetra::lab_results::ResultEntryRefused &e) {
        messages().info(e.message(), this);
        return;
    } catch (const std::exception &) {
        messages().error(entryMessage::saveFailed, this);
        return;
    }

    if (saved.firstWritten) {
        if (m_first.state == Block::State::Edit)
            m_carriedFirstDate = s.first.date;
        m_first.state = Block::State::Browse;
        m_first.idExame = saved.firstId;
    }
    if (saved.secondWritten) {
        if (m_second.state == Block::State::New)
            m_carriedSecondDate = s.second.date;
        m_second.state = Block::State::Browse;
        m_second.idExame = saved.secondId;
    }
    if (saved.looked)
        lblResultadoFinal->setText(saved.label);
    if (saved.final.matched)
        m_resultamostra = saved.final.code;
    if (saved.secondWritten)
        messages().info(entryMessage::saved, this);
    moveOn(s.codamostra, s.numboletim);
}

void TfrmResultadoKolv::emptyScreen()
{
    clearBlock(m_first, Block::State::None);
    clearBlock(m_second, Block::State::None);
    setMarks({});
    emptyOtherSearchFields(nullptr);
    lblResultadoFinal->clear();
    ccbSemAmostra->setChecked(false);
    ccbAmostraDevolvida->setChecked(false);
    dblResultado_VELDO->setCurrentIndex(-1);
    m_resultamostra.clear();
}

void TfrmResultadoKolv::moveOn(const QString &codamostra, const QString &numboletim)
{
    QTreeWidgetItem *next = followingNode(sampleNode(codamostra));
    if (!next || next->data(0, kindRole).toInt() == CodeNode) {
        messages().info(entryMessage::lastOfBulletin(codamostra, numboletim), this);
        if (next)
            emptyScreen();
        mkeCodAmostra->setFocus();
        return;
    }
    if (!messages().confirm(entryMessage::askNext, this, {}, QMessageBox::Yes))
        return;
    trvAmostraDisponivel->setCurrentItem(next);
    if (currentId(m_first.result).isNull())
        m_first.method->setFocus();
    else
        m_second.material->setFocus();
    if (m_first.date->isBlank() || m_second.date->isBlank()) {
        if (!m_carriedFirstDate.isNull())
            m_first.date->setDate(m_carriedFirstDate.toDate());
        if (!m_carriedSecondDate.isNull())
            m_second.date->setDate(m_carriedSecondDate.toDate());
    }
    QDate today;
    for (Block *b : {&m_first, &m_second})
        if (b->date->isBlank()) {
            if (!today.isValid())
                today = serverDate();
            b->date->setDate(today);
        }
}

QDate TfrmResultadoKolv::serverDate()
{
    return db().serverNow().date();
}

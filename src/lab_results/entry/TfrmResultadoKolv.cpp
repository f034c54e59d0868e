/*
 * Result entry for one sample's two exams: the queue box on the left; on the right the sample
 * flags, a reference list shown only for counter-proof samples, two exam blocks, the final-result
 * line and the quality marks. A sample node picked in the tree, directly or through a search,
 * reaches loadSample, which reads the sample for the session's inquiry, fills every field and
 * keeps the row as read. Gravar gathers the screen into a ResultSave for saveResult, updates the
 * blocks from what was written and calls moveOn, which offers the bulletin's next sample.
 */
#include "lab_results/entry/TfrmResultadoKolv.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/PickAgain.h"

#include "lab_results/entry/ExamBlockBox.h"
#include "lab_results/entry/QualityMarkChecklist.h"
#include "lab_results/entry/WaitingSampleTree.h"
#include "lab_results/entry/SampleQueueBox.h"
#include "framework/FormBuilder.h"
#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

using vetra::lab_results::Choice;
using vetra::lab_results::entry::currentId;
using vetra::lab_results::entry::selectId;
using vetra::lab_results::entry::WaitingSampleTree;
using vetra::ui::messages;
namespace entryMessage = vetra::lab_results::entryMessage;

TfrmResultadoKolv::TfrmResultadoKolv(QWidget *parent)
    : vetra::ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmResultadoKolv"));
    setWindowTitle(QStringLiteral("Lançamento de resultado - Laboratório."));

    // The queue.
    m_queue = new vetra::lab_results::entry::SampleQueueBox(this);
    // Same tree as the queue's; the screen reads and drives it through this pointer.
    trvAmostraDisponivel = m_queue->trvAmostraDisponivel;

    // The sample and its exams.
    auto *gpbPrincipal = new QGroupBox(this);
    gpbPrincipal->setObjectName(QStringLiteral("gpbPrincipal"));
    auto *gpbAmostraDevolvida = new QGroupBox(QStringLiteral(" Amostra: "), gpbPrincipal);
    gpbAmostraDevolvida->setObjectName(QStringLiteral("gpbAmostraDevolvida"));
    ccbAmostraDevolvida = makeField<QCheckBox>(QStringLiteral("ccbAmostraDevolvida"));
    ccbAmostraDevolvida->setText(QStringLiteral("Amostra &Devolv."));
    ccbSemAmostra = makeField<QCheckBox>(QStringLiteral("ccbSemAmostra"));
    ccbSemAmostra->setText(QStringLiteral("Sem Amostra."));
    // The reference list stays hidden until loadSample meets a counter-proof sample. It only
    // picks, and is widened to thirty characters after makeLookup's twelve.
    dblResultado_VELDO = makeField<QComboBox>(QStringLiteral("dblResultado_VELDO"));
    vetra::lab_results::entry::makeLookup(dblResultado_VELDO);
    dblResultado_VELDO->setMinimumContentsLength(30);
    lblResultado_VELDO = makeLabel(QStringLiteral("Result.VELDO:"), dblResultado_VELDO, QStringLiteral("lblResultado_VELDO"));
    auto *flags = new QHBoxLayout(gpbAmostraDevolvida);
    flags->addWidget(ccbAmostraDevolvida);
    flags->addWidget(ccbSemAmostra);
    flags->addWidget(lblResultado_VELDO);
    flags->addWidget(dblResultado_VELDO, 1);

    m_first = new Block(1, QStringLiteral("Primeiro resultado:"), this);
    m_second = new Block(2, QStringLiteral("Segundo resultado:"), this);
    // Leaving a result shows the final one.
    for (Block *b : {m_first, m_second})
        onFocusOut(b->result, [this] { showFinalResult(); }, FocusChange::NotOwnPopup);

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

    ltvQualidadeAmostra = new vetra::lab_results::entry::QualityMarkChecklist(this);
    ltvQualidadeAmostra->setObjectName(QStringLiteral("ltvQualidadeAmostra"));
    auto *BitBtn4 = makeButton(QStringLiteral("BitBtn4"), QStringLiteral("&Limpar lotes"));
    auto *bmpGravar = makeButton(QStringLiteral("bmpGravar"), QStringLiteral("&Gravar"));

    auto *right = new QVBoxLayout(gpbPrincipal);
    for (QWidget *w : {static_cast<QWidget *>(gpbAmostraDevolvida), static_cast<QWidget *>(m_first),
                       static_cast<QWidget *>(m_second), static_cast<QWidget *>(finalCaption),
                       static_cast<QWidget *>(lblResultadoFinal),
                       static_cast<QWidget *>(makeLabel(QStringLiteral("Qualidade da Amostra:"), ltvQualidadeAmostra)),
                       static_cast<QWidget *>(ltvQualidadeAmostra)})
        right->addWidget(w);
    right->addLayout(vetra::framework::FormBuilder::buttonRow({}, {BitBtn4, bmpGravar}));
    right->addStretch(1);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(m_queue);
    splitter->addWidget(gpbPrincipal);
    splitter->setStretchFactor(1, 1);
    (new QVBoxLayout(this))->addWidget(splitter);
    resize(940, 640);

    lblResultado_VELDO->hide();
    dblResultado_VELDO->hide();

    connect(m_queue->bmpPesquisa, &QPushButton::clicked, this, &TfrmResultadoKolv::bmpPesquisaClick);
    connect(m_queue, &vetra::lab_results::entry::SampleQueueBox::searchAsked, this, &TfrmResultadoKolv::searchBy);
    connect(trvAmostraDisponivel, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { trvAmostraDisponivelChange(current); });
    // The sample picked again is read again, as another user may have left it.
    vetra::ui::onPickAgain(trvAmostraDisponivel, [this] { trvAmostraDisponivelChange(trvAmostraDisponivel->currentItem()); });
    connect(BitBtn4, &QPushButton::clicked, this, &TfrmResultadoKolv::BitBtn4Click);
    connect(bmpGravar, &QPushButton::clicked, this, &TfrmResultadoKolv::bmpGravarClick);
    // The flags and marks are saved with the second exam; one flag excludes the other.
    const std::pair<QCheckBox *, QCheckBox *> flagPairs[] = {{ccbSemAmostra, ccbAmostraDevolvida},
                                                             {ccbAmostraDevolvida, ccbSemAmostra}};
    for (const auto &[clicked, other] : flagPairs) {
        connect(clicked, &QCheckBox::clicked, this, [this, clicked, other] {
            m_second->touched();
            if (clicked->isChecked())
                other->setChecked(false);
            // Runs after every click, ticking or unticking. Each open block still lacking a result
            // gets the day, its first method and batch, and TR.
            fillNoTechnique();
        });
    }
    connect(ltvQualidadeAmostra, &vetra::lab_results::entry::QualityMarkChecklist::changedByUser, this,
            [this] { m_second->touched(); });
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
}

QVariant TfrmResultadoKolv::inquiry() const
{
    // The session's vNumInca as an int; blank or non-numeric text gives a null QVariant, which
    // every query and the save then receive.
    bool ok = false;
    const int numinca = vetra::framework::session().vNumInca.trimmed().toInt(&ok);
    return ok ? QVariant(numinca) : QVariant();
}

void TfrmResultadoKolv::firstShown()
{
    // The lists are loaded before the sample-code field takes focus.
    FormShow();
    m_queue->mkeCodAmostra->setFocus();
}

void TfrmResultadoKolv::FormShow()
{
    // Loads the inquiry's waiting samples, the marks catalogue and the reference choices (keep is
    // null, so nothing stays shown). One materials list is read once and given to both blocks.
    vetra::db::Database &db = vetra::db::mainConnection();
    trvAmostraDisponivel->fill(vetra::lab_results::waitingSamples(db, inquiry()));
    ltvQualidadeAmostra->fill(vetra::lab_results::qualityMarkChoices(db));
    vetra::lab_results::entry::setChoices(dblResultado_VELDO, vetra::lab_results::referenceChoices(db), {});
    const QList<Choice> materials = vetra::lab_results::materialChoices(db);
    for (Block *b : {m_first, m_second})
        b->setMaterials(materials);
}

void TfrmResultadoKolv::trvAmostraDisponivelChange(QTreeWidgetItem *node)
{
    if (!node)
        return;
    const WaitingSampleTree::Kind kind = WaitingSampleTree::kindOf(node);
    // Bulletin and district nodes change nothing: the sample shown stays.
    if (kind == WaitingSampleTree::BulletinNode || kind == WaitingSampleTree::DistrictNode)
        return;
    // A code node names no sample: the screen is emptied for the next one.
    loadSample(kind == WaitingSampleTree::SampleNode ? WaitingSampleTree::codeOf(node) : QString());
}

void TfrmResultadoKolv::loadSample(const QString &codamostra)
{
    // Without a sample every field below falls back to empty, both blocks to New and the marks to
    // none.
    const auto sample = vetra::lab_results::readSample(vetra::db::mainConnection(), inquiry(), codamostra);
    vetra::ui::showText(m_queue->mkeCodLab, sample ? sample->codlab : QString());
    vetra::ui::showText(m_queue->mkeProtocolo, sample && !sample->numproto.isNull() ? sample->numproto.toString() : QString());
    vetra::ui::showText(m_queue->mkeBoletim, sample ? QString::number(sample->numboletim) : QString());
    vetra::ui::showText(m_queue->mkeCodAmostra, sample ? sample->codamostra : QString());
    // Only a counter-proof sample shows the reference list; Gravar reads that visibility as
    // referenceShown.
    const bool counterProof = sample && sample->isCounterProof();
    lblResultado_VELDO->setVisible(counterProof);
    dblResultado_VELDO->setVisible(counterProof);

    const QList<vetra::lab_results::ExamRow> exams = sample ? sample->exams : QList<vetra::lab_results::ExamRow>{};
    if (exams.size() >= 3) {
        // More rows than blocks: shown, never written.
        m_first->showExam(exams[0], Block::State::Browse);
        m_second->showExam(exams[1], Block::State::Browse);
    } else {
        // Example: one row gives an Edit first block and an empty New second block; no rows give
        // two New blocks.
        if (exams.size() >= 1)
            m_first->showExam(exams[0], Block::State::Edit);
        else
            m_first->clear(Block::State::New);
        if (exams.size() == 2)
            m_second->showExam(exams[1], Block::State::Edit);
        else
            m_second->clear(Block::State::New);
        // The first exam's material is always the bulletin's.
        m_first->showMaterial(sample ? sample->tipomat : QVariant());
        // true keeps the first method shown even when the material just set does not list it. With
        // three or more rows, neither the material nor the methods are touched.
        m_first->fillMethods(true);
    }
    // setMarks raises the list's filling flag, so no tick here touches the second block.
    ltvQualidadeAmostra->setMarks(sample ? sample->marks : QList<int>{});
    m_resultamostra = sample ? sample->resultamostra : QString();
    // m_asReadCode ties m_sampleAsRead to this code: Gravar passes the row as read only while the
    // sample code shown is still this one.
    m_asReadCode = sample ? sample->codamostra : QString();
    m_sampleAsRead = sample ? sample->asRead : vetra::db::AsRead{};
    showFinalResult();

    ccbSemAmostra->setChecked(sample && sample->withoutMaterial);
    ccbAmostraDevolvida->setChecked(sample && sample->returned);
    const QString reference = sample ? sample->reference : QString();
    // A stored reference other than empty or "-" is shown. A counter-proof sample without one gets
    // defaultReferenceResult, and any other sample shows none.
    if (!reference.isEmpty() && reference != QLatin1String("-"))
        selectId(dblResultado_VELDO, reference);
    else if (counterProof)
        selectId(dblResultado_VELDO, vetra::lab_results::defaultReferenceResult);
    else
        dblResultado_VELDO->setCurrentIndex(-1);
}

void TfrmResultadoKolv::showFinalResult()
{
    lblResultadoFinal->clear();
    // The line shows only when both blocks hold an exam id and a lab code is shown; otherwise it
    // stays empty, as cleared above.
    const bool bothStored = !m_first->idExame().isNull() && !m_second->idExame().isNull();
    if (!bothStored || m_queue->mkeCodLab->text().trimmed().isEmpty())
        return;
    // Joins the sample code, both blocks' result texts as shown, and m_resultamostra.
    lblResultadoFinal->setText(vetra::lab_results::loadedResultLine(m_queue->sampleCode(),
                                                                    m_first->result->currentText(),
                                                                    m_second->result->currentText(), m_resultamostra));
}

void TfrmResultadoKolv::fillNoTechnique()
{
    const QVariant tr =
        vetra::lab_results::resultCodeId(vetra::db::mainConnection(), vetra::lab_results::noTechniqueCode);
    // today stays invalid until a block asks for the date. The server is then read once, and the
    // same day goes to both blocks.
    QDate today;
    for (Block *b : {m_first, m_second})
        b->fillNoTechnique(tr, [this, &today] { return today.isValid() ? today : (today = serverDate()); });
}

void TfrmResultadoKolv::searchBy(QLineEdit *field)
{
    const QString typed = field->text().trimmed();
    // An empty field searches nothing and changes nothing.
    if (typed.isEmpty())
        return;
    using vetra::lab_results::SearchField;
    const SearchField which = m_queue->searchOf(field);
    const auto found = vetra::lab_results::findWaitingSample(vetra::db::mainConnection(), inquiry(), which, typed);
    if (!found) {
        // A sample code not found keeps what was typed, empties the other fields and is refused on
        // that field. Any other search that finds nothing empties all four fields, puts both
        // blocks in New and clears the marks and the final line, with no message.
        if (which == SearchField::SampleCode) {
            m_queue->emptySearchFields(field);
            refuse(field, entryMessage::sampleNotFound(typed));
        } else {
            m_queue->emptySearchFields();
            m_first->clear(Block::State::New);
            m_second->clear(Block::State::New);
            ltvQualidadeAmostra->setMarks({});
            lblResultadoFinal->clear();
        }
        return;
    }
    vetra::ui::showText(m_queue->mkeCodLab, found->codlab);
    vetra::ui::showText(m_queue->mkeProtocolo, found->numproto.toString());
    vetra::ui::showText(m_queue->mkeBoletim, QString::number(found->numboletim));
    vetra::ui::showText(m_queue->mkeCodAmostra, found->codamostra);
    // Focus goes to the first material before the load; bmpPesquisaClick then finds the sample's
    // node by the code just shown.
    m_first->material->setFocus();
    bmpPesquisaClick();
}

void TfrmResultadoKolv::bmpPesquisaClick()
{
    const QString code = m_queue->sampleCode();
    // An empty code is not looked up; it is refused as not found.
    QTreeWidgetItem *node = code.isEmpty() ? nullptr : trvAmostraDisponivel->sampleNode(code);
    if (!node) {
        refuse(m_queue->mkeCodAmostra, entryMessage::sampleNotFound(code));
        return;
    }
    // Setting the item that is already current emits no currentItemChanged, so the sample is
    // loaded directly, which reads it again.
    if (trvAmostraDisponivel->currentItem() == node)
        trvAmostraDisponivelChange(node);
    else
        trvAmostraDisponivel->setCurrentItem(node);
    trvAmostraDisponivel->scrollToItem(node);
    // Every batch of the method, so a stored batch shows whatever its state.
    m_first->fillBatches(false);
    m_second->fillBatches(false);
}

void TfrmResultadoKolv::BitBtn4Click()
{
    m_first->clearBatch();
    m_second->clearBatch();
}

void TfrmResultadoKolv::bmpGravarClick()
{
    vetra::lab_results::ResultSave s;
    s.numinca = inquiry();
    s.codlab = m_queue->mkeCodLab->text().trimmed();
    s.numproto = m_queue->mkeProtocolo->text().trimmed();
    s.numboletim = m_queue->mkeBoletim->text().trimmed();
    // The bulletin is stored as its number: a text typed over it that is none is refused here,
    // never stored as 0.
    try {
        // toInt only checks the text; the bulletin still goes to the save as text. Its error is
        // thrown again naming mkeBoletim.
        if (!s.numboletim.isEmpty())
            vetra::ui::toInt(s.numboletim);
    } catch (const vetra::ui::ConversionError &e) {
        throw vetra::ui::ConversionError(e.message(), m_queue->mkeBoletim);
    }
    s.codamostra = m_queue->sampleCode();
    s.user = vetra::framework::session().userCode();
    // exam() throws ConversionError on a date that is no day; like the bulletin's error, it leaves
    // this method before anything is saved.
    s.first = m_first->exam();
    s.second = m_second->exam();
    s.withoutMaterial = ccbSemAmostra->isChecked();
    s.returned = ccbAmostraDevolvida->isChecked();
    s.marks = ltvQualidadeAmostra->marks();
    // referenceShown follows the list's visibility, which loadSample sets from counterProof.
    s.referenceShown = !dblResultado_VELDO->isHidden();
    s.reference = currentId(dblResultado_VELDO);
    // The sample's row as read goes with the save only while the code is the one loadSample read.
    // A code typed over it leaves that member as ResultSave holds it.
    if (s.codamostra == m_asReadCode)
        s.sampleAsRead = m_sampleAsRead;

    vetra::lab_results::SavedResult saved;
    try {
        // A refusal is shown on the field it names (null for None), and a database error as a
        // message. Either way the blocks, flags and read-state stay as they were.
        saved = vetra::lab_results::saveResult(vetra::db::mainConnection(), s);
    } catch (const vetra::lab_results::ResultEntryRefused &e) {
        refuse(refusedField(e.field()), e.message());
        return;
    } catch (const vetra::db::DbError &e) {
        messages().error(vetra::db::saveFailureText(e, entryMessage::saveFailed), this);
        return;
    }

    // The dates carried to the next samples: the first block's when it was written again, the
    // second's when it was new.
    if (saved.firstWritten)
        m_first->saved(saved.firstId, m_first->state() == Block::State::Edit, saved.firstAsRead);
    if (saved.secondWritten)
        m_second->saved(saved.secondId, m_second->state() == Block::State::New, saved.secondAsRead);
    m_sampleAsRead = saved.sampleAsRead;
    if (saved.looked)
        lblResultadoFinal->setText(saved.label);
    if (saved.final.matched)
        m_resultamostra = saved.final.code;
    // The saved message shows only when the second block was written; moveOn follows any save that
    // succeeds.
    if (saved.secondWritten)
        messages().info(entryMessage::saved, this);
    moveOn(s.codamostra, s.numboletim);
}

QWidget *TfrmResultadoKolv::refusedField(vetra::lab_results::ResultEntryField field) const
{
    using F = vetra::lab_results::ResultEntryField;
    switch (field) {
    case F::Reference:
        return dblResultado_VELDO;
    case F::LabCode:
        return m_queue->mkeCodLab;
    case F::Protocol:
        return m_queue->mkeProtocolo;
    case F::Bulletin:
        return m_queue->mkeBoletim;
    case F::Sample:
        return m_queue->mkeCodAmostra;
    case F::FirstBatch:
        return m_first->batch;
    case F::SecondBatch:
        return m_second->batch;
    case F::None:
        break;
    }
    return nullptr;
}

void TfrmResultadoKolv::emptyScreen()
{
    // Blocks go to None here, whereas a failed search leaves them in New.
    m_first->clear(Block::State::None);
    m_second->clear(Block::State::None);
    ltvQualidadeAmostra->setMarks({});
    m_queue->emptySearchFields();
    lblResultadoFinal->clear();
    ccbSemAmostra->setChecked(false);
    ccbAmostraDevolvida->setChecked(false);
    dblResultado_VELDO->setCurrentIndex(-1);
    m_resultamostra.clear();
    m_asReadCode.clear();
    m_sampleAsRead = {};
}

void TfrmResultadoKolv::moveOn(const QString &codamostra, const QString &numboletim)
{
    QTreeWidgetItem *next = WaitingSampleTree::following(trvAmostraDisponivel->sampleNode(codamostra));
    // No next node, or a code node next, ends the bulletin and the message shows. A code node
    // empties the screen, while the tree's end keeps it. Either way the cursor goes to the sample
    // code and nothing is loaded.
    if (!next || WaitingSampleTree::kindOf(next) == WaitingSampleTree::CodeNode) {
        messages().info(entryMessage::lastOfBulletin(codamostra, numboletim), this);
        if (next)
            emptyScreen();
        m_queue->mkeCodAmostra->setFocus();
        return;
    }
    // Answering no leaves the saved sample on screen.
    if (!messages().confirm(entryMessage::askNext, this, {}, QMessageBox::Yes))
        return;
    // setCurrentItem fires currentItemChanged, which loads the next sample before focus and dates
    // are set.
    trvAmostraDisponivel->setCurrentItem(next);
    // Focus goes to the first method while the first block has no result, else to the second
    // material.
    if (currentId(m_first->result).isNull())
        m_first->method->setFocus();
    else
        m_second->material->setFocus();
    // Carried dates are tried on both blocks when either is blank. A block still blank then gets
    // the server's date, read at most once.
    if (m_first->date->isBlank() || m_second->date->isBlank()) {
        m_first->showCarriedDate();
        m_second->showCarriedDate();
    }
    QDate today;
    for (Block *b : {m_first, m_second})
        if (b->date->isBlank()) {
            if (!today.isValid())
                today = serverDate();
            b->date->setDate(today);
        }
}

QDate TfrmResultadoKolv::serverDate()
{
    // The database server's current date, not the local clock.
    return vetra::db::mainConnection().serverNow().date();
}

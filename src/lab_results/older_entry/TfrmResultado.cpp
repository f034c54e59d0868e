/*
 * Lays out the sample, readings, batches, material and quality parts in the data group, wires
 * their signals, and saves a sample's result through AlteraRegistro. Reading goes through
 * OlderSampleFields: its loaded signal reaches showSample, refused empties the screen with
 * LimpaCampos, and left sets the reference and the dilution from category and material. A save
 * runs ValidaCampos, then olderSaveCheck, then saveOlderResult, and on success moves the code to
 * the next sample and reads it at once. m_shownCode ties the asRead row held by the base screen to
 * the sample it was read with.
 */
#include "lab_results/older_entry/TfrmResultado.h"

#include "framework/FormBuilder.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "lab_results/older_entry/OlderConfirmationBox.h"
#include "lab_results/older_entry/OlderExamReadings.h"
#include "lab_results/older_entry/OlderKitBatches.h"
#include "lab_results/older_entry/OlderMaterialFlags.h"
#include "lab_results/older_entry/OlderQualityBox.h"
#include "lab_results/older_entry/OlderSampleFields.h"
#include "lab_results/records/results/ResultEntry.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace m = vetra::lab_results::olderResultMessage;
using Cell = vetra::framework::FormBuilder::Cell;
using vetra::lab_results::OlderField;
using vetra::ui::messages;

namespace {

// Declares the groups, the two mode buttons and the two other buttons the base screen builds.
vetra::framework::ModeButtonScreen::GroupedDecl resultadoLook()
{
    vetra::framework::ModeButtonScreen::GroupedDecl d;
    d.modeGroup = QStringLiteral("GroupBox1");
    d.dataGroup = QStringLiteral("GroupBox3");
    d.confirmGroup = QStringLiteral("GroupBox5");
    // The modes open by key "a" and "c"; changing() and modeOpened test "a".
    d.modes = {{{QStringLiteral("btnatualizar"), QStringLiteral("&Atualizar")},
                QStringLiteral("a"),
                QStringLiteral("&Atualizar")},
               {{QStringLiteral("btnconsultar"), QStringLiteral("&Consultar")},
                QStringLiteral("c"),
                QStringLiteral("&Consultar")}};
    // These two buttons open other screens; their clicks are connected below.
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
    // btnok is the base screen's bitAtualizar under another name, so enabling one enables the
    // other.
    btnok = bitAtualizar;

    // Made in tab order: the code, the readings, the date and batches, the material, the quality.
    m_sample = new vetra::lab_results::OlderSampleFields(GroupBox3);
    m_readings = new vetra::lab_results::OlderExamReadings(GroupBox3);
    m_batches = new vetra::lab_results::OlderKitBatches(GroupBox3);
    m_material = new vetra::lab_results::OlderMaterialFlags(GroupBox3);
    m_quality = new vetra::lab_results::OlderQualityBox(GroupBox3);
    m_confirmation = new vetra::lab_results::OlderConfirmationBox(this);

    // Three captioned fields a row.
    const vetra::lab_results::OlderSampleFields &s = *m_sample;
    const vetra::lab_results::OlderExamReadings &r = *m_readings;
    const vetra::lab_results::OlderKitBatches &b = *m_batches;
    // Each row holds three captioned fields; the dilution row starts with its own label and edit,
    // and the last row splits the dog's box and the material flags 2 to 4.
    vetra::framework::FormBuilder::grid(GroupBox3)
        .row({{QStringLiteral("Cod. Laboratório"), s.txtcodlab},
              {QStringLiteral("Código da Amostra"), s.txtcodamostra},
              {QStringLiteral("Boletim"), s.txtboletim}})
        .row({{QStringLiteral("Resultado ELISA"), r.txtresultelisa},
              {QStringLiteral("Resultado RIFI"), r.txtresultrifi},
              {QStringLiteral("Resultado"), r.txtresult}})
        .row({{QStringLiteral("Data da Digitação"), b.txtdtresult},
              {QStringLiteral("Nº Lote ELISA"), b.edtLotElisa},
              {QStringLiteral("Nº Lote RIFI"), b.edtLotRIFI}})
        .row({Cell(b.lblDiluiRIFI), Cell(b.edtDiluiRIFI), {QStringLiteral("Distrito"), s.txtdistrito},
              {QStringLiteral("Área"), s.txtareabrang}})
        .row({{QStringLiteral("Data Coleta"), s.txtdtcoleta},
              {QStringLiteral("Categoria"), s.txtcategoria},
              {QStringLiteral("Material"), s.txtmatcoleta}})
        .row({Cell(s.animalBox, 2), Cell(m_material, 4)})
        .wide(m_quality)
        .wide(r.Labeldesc)
        .wide(b.lblOBS);
    // The stretch at the front pushes the confirmation buttons to the right.
    static_cast<QHBoxLayout *>(confirmGroup()->layout())->insertStretch(0);
    // OK, Cancelar and Finalizar come after the sample's fields.
    vetra::framework::FormBuilder::tabOrder({m_quality->ccbNadaDignoNota, bitAtualizar, bitCancelar, bitFinalizar});

    auto *layout = new QVBoxLayout(this);
    // The confirmation box sits under the three groups, with the status bar at the bottom.
    for (QWidget *w : {modeGroup(), dataGroup(), confirmGroup(), static_cast<QWidget *>(m_confirmation)})
        layout->addWidget(w);
    layout->addStretch();
    layout->addWidget(createStatusBar(QStringLiteral("StatusBar1"), 2));
    // FechaModo leaves no mode open; the confirmation starts off until firstShown finds an
    // administrator whose name confirms.
    FechaModo();
    m_confirmation->setConfirms(false);

    connect(m_sample, &vetra::lab_results::OlderSampleFields::loaded, this, &TfrmResultado::showSample);
    connect(m_sample, &vetra::lab_results::OlderSampleFields::refused, this, &TfrmResultado::LimpaCampos);
    // Runs after every exit of the code: the reference result shows only for counter-proof
    // samples, and serum shows the dilution.
    connect(m_sample, &vetra::lab_results::OlderSampleFields::left, this, [this] {
        m_confirmation->setReferenceShown(m_sample->counterProof());
        if (m_sample->serum())
            m_batches->showDilution();
    });
    // Ticking the returned flag marks the readings as not performed.
    connect(m_material, &vetra::lab_results::OlderMaterialFlags::returnedTicked, this,
            [this] { m_readings->markNotPerformed(); });
    connect(m_batches, &vetra::lab_results::OlderKitBatches::captionShown, this, &TfrmResultado::setWindowTitle);
    // When the batches' caption expires, the title goes back to a fixed text with the session's
    // name.
    connect(m_batches, &vetra::lab_results::OlderKitBatches::captionExpired, this, [this] {
        setWindowTitle(QStringLiteral("Inquérito Canino - Resultado KOLVA") + vetra::framework::session().vNmauxsan);
    });
    connect(groupButton(QStringLiteral("SpeedButton1")), &QPushButton::clicked, this,
            [this] { vetra::framework::screens().open(QStringLiteral("TfrmcodKolva"), this); });
    connect(groupButton(QStringLiteral("btncotas")), &QPushButton::clicked, this,
            [this] { vetra::framework::screens().open(QStringLiteral("TfrmCotas"), this); });
    // Leaving hides and disables the confirmation.
    connect(bitSair, &QPushButton::clicked, this, [this] {
        m_confirmation->hide();
        m_confirmation->setEnabled(false);
    });
    // designedHeight holds until firstShown picks confirmingHeight or shortHeight.
    resize(760, designedHeight);
}

bool TfrmResultado::confirms() const
{
    return m_confirmation->confirms();
}

void TfrmResultado::firstShown()
{
    const auto &s = vetra::framework::session();
    setWindowTitle(QStringLiteral("Resultado KOLVA - Usuário logado: ") + s.vNmauxsan + QStringLiteral(" "));
    setStatusPanel(0, s.vTituloInquerito);
    setStatusPanel(1, s.vRegional);
    // Without an administrator name the confirmation stays off and the height stays
    // designedHeight.
    const std::optional<QString> admin =
        vetra::lab_results::olderAdministratorName(vetra::db::mainConnection(), s.vCdauxsan2, s.vNridedis2);
    if (!admin)
        return;
    m_confirmation->setConfirms(vetra::lab_results::olderNameConfirms(*admin));
    resize(width(), confirms() ? confirmingHeight : shortHeight);
}

void TfrmResultado::modeOpened(const QString &mode)
{
    // Only change mode enables the no-sample box; consult leaves it as it was.
    if (mode == QLatin1String("a"))
        m_material->cbbSemAmostra->setEnabled(true);
    m_sample->txtcodamostra->setFocus();
}

void TfrmResultado::readRowAgain()
{
    // An empty code has nothing to read again.
    if (!m_sample->txtcodamostra->text().trimmed().isEmpty())
        m_sample->txtcodamostraExit();
}

void TfrmResultado::LimpaCampos()
{
    // Covers every line edit and check box of the screen, those of the parts included.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->clear();
    for (QCheckBox *c : findChildren<QCheckBox *>())
        c->setChecked(false);
    m_sample->clear();
    m_material->clear();
    GroupBox3->setEnabled(true);
    // The confirmation is enabled again only for confirmers.
    if (confirms())
        m_confirmation->setEnabled(true);
    btnok->setEnabled(true);
    m_sample->txtcodamostra->setFocus();
}

void TfrmResultado::btnfinalizarClick()
{
    LimpaCampos();
    FechaModo();
}

void TfrmResultado::showSample(const vetra::lab_results::OlderSample &s)
{
    btnok->setEnabled(true);
    // AlteraRegistro matches the typed code, trimmed and upper-cased, against this value before it
    // sends asRead.
    m_shownCode = s.codamostra;
    setShownAsRead(s.asRead);
    m_readings->show(s);
    m_batches->show(s);
    m_confirmation->show(s);
    if (const auto q = vetra::lab_results::OlderQuality::fromLetters(s.labQualiAmostra))
        m_quality->setQuality(*q);
    m_material->show(s);
    // An undated row in change mode starts the batches undated and carries the confirmation over.
    if (changing() && !s.dtresultamostra.toDate().isValid()) {
        m_batches->startUndated();
        m_confirmation->carryOver();
    }
}

bool TfrmResultado::ValidaCampos()
{
    // The refusal goes to the first incomplete reading.
    if (!m_readings->complete())
        return refuse(m_readings->firstIncomplete(), m::invalidResults);
    // A non-empty text means the sample may not be edited; it is shown as is.
    const QString closed = vetra::lab_results::olderEditRefusal(
        vetra::db::mainConnection(), vetra::lab_results::OlderSampleFields::inquiry(), m_sample->txtcodamostra->text());
    if (!closed.isEmpty()) {
        messages().info(closed, this);
        return false;
    }
    // At least one quality flag must be set, otherwise the refusal goes to the "nada digno" box.
    return m_quality->quality().any() || refuse(m_quality->ccbNadaDignoNota, m::noQuality);
}

void TfrmResultado::AlteraRegistro()
{
    if (!ValidaCampos())
        return;
    vetra::db::Database &db = vetra::db::mainConnection();
    vetra::lab_results::OlderResultSave s;
    s.user = vetra::framework::session().vCdauxsan2;
    s.quality = m_quality->quality();
    m_sample->into(s);
    m_readings->into(s);
    m_batches->into(s);
    m_material->into(s);
    m_confirmation->into(s);
    // asRead goes with the save only when the typed code is the one that was shown.
    if (s.codamostra.trimmed().toUpper() == m_shownCode)
        s.asRead = shownAsRead();

    const vetra::lab_results::OlderCheck check = vetra::lab_results::olderSaveCheck(s);
    // Refused as a warning at the code field.
    if (check.field == OlderField::LabCode) {
        // The laboratory code is only shown, from the sample's bulletin: another sample is what
        // the user can type.
        refuse(m_sample->txtcodamostra, check.message, Refusal::Warning);
        return;
    }
    if (!check.ok()) {
        // A general result that is only shown is worked out from the exams, ELISA first.
        QWidget *general = m_readings->txtresult->isEnabled() ? m_readings->txtresult : m_readings->txtresultelisa;
        // A check field not listed here gets no refusal, and the save still stops.
        const std::pair<OlderField, QWidget *> fields[] = {
            {OlderField::Code, m_sample->txtcodamostra},     {OlderField::General, general},
            {OlderField::Elisa, m_readings->txtresultelisa}, {OlderField::Rifi, m_readings->txtresultrifi},
            {OlderField::Date, m_batches->txtdtresult}};
        for (const auto &[field, widget] : fields)
            if (field == check.field)
                refuse(widget, check.message);
        return;
    }

    // Forgotten before the save and remembered only after it succeeds; if the save throws, neither
    // remember call runs.
    m_batches->forget();
    m_confirmation->forget();
    try {
        // The typing time as 041 stamps it: the server's.
        s.dtdigamostra = db.serverNow();
        // The confirmation time the save returns is kept by the confirmation box.
        const QVariant confirmedAt = vetra::lab_results::saveOlderResult(db, s);
        m_batches->remember();
        m_confirmation->remember(confirmedAt);
    } catch (const vetra::lab_results::ResultEntryRefused &refused) {
        messages().info(refused.message(), this);
        vetra::ui::focusField(m_sample->txtcodamostra);
        return;
    } catch (const vetra::db::DbError &e) {
        messages().warning(vetra::db::saveFailureText(e, m::sqlFailed), this);
        m_sample->txtcodamostra->setFocus();
        return;
    }
    messages().info(m::saved, this);
    // The code moves to the next sample and is read at once, as if the user had left it.
    vetra::ui::showText(m_sample->txtcodamostra, vetra::lab_results::olderNextSampleCode(m_sample->txtcodamostra->text()));
    m_sample->txtcodamostraExit();
    // When the next sample has no date in change mode, the batches and confirmation carry over.
    if (m_batches->dateBlank() && changing()) {
        m_batches->carryOver();
        m_confirmation->carryOver();
    }
    m_sample->txtcodamostra->setFocus();
}

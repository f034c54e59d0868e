/*
 * Builds the sample's line edits and the dog's label on the given widget, fills them from an
 * OlderSample read by the typed code, and copies the code and laboratory code into a save. The one
 * read happens when focus leaves txtcodamostra: the code is looked up in the session's inquiry,
 * and then either the sample is shown and loaded is emitted, or the refusal is told and refused is
 * emitted. left is emitted after every exit, even with an empty code. counterProof and serum read
 * back what show put into the category and material fields, so they only mean something after a
 * load.
 */
#include "lab_results/older_entry/OlderSampleFields.h"

#include "framework/Session.h"
#include "lab_results/records/results/ResultEntry.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace vetra::lab_results {

namespace {

// Placeholder text of the dog's label, shown from construction until a sample is loaded and again
// after clear().
const QString noAnimal = QStringLiteral("..................");

QString trimmedText(const QVariant &v)
{
    // A null value comes out empty; any other value is turned to text and loses its surrounding
    // whitespace.
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

OlderSampleFields::OlderSampleFields(QWidget *on)
    : QObject(on)
{
    // Every field is a child of the given widget; the accessible name defaults to empty, as for
    // the sample code, which gets only its object name here.
    const auto edit = [on](const char *name, const QString &accessible = {}) {
        auto *e = new QLineEdit(on);
        e->setObjectName(QString::fromLatin1(name));
        e->setAccessibleName(accessible);
        return e;
    };
    // What the bulletin says is shown, never typed.
    const auto display = [&](const char *name, const QString &accessible) {
        QLineEdit *e = edit(name, accessible);
        // Read-only and without focus, so Enter and Tab pass over these fields and only the code
        // takes input.
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    txtcodlab = display("txtcodlab", QStringLiteral("Cod. Laboratório"));
    txtcodamostra = edit("txtcodamostra");
    txtboletim = display("txtboletim", QStringLiteral("Boletim"));
    txtdistrito = display("txtdistrito", QStringLiteral("Distrito"));
    txtareabrang = display("txtareabrang", QStringLiteral("Área de abrangência"));
    txtdtcoleta = display("txtdtcoleta", QStringLiteral("Data da coleta"));
    txtcategoria = display("txtcategoria", QStringLiteral("Categoria"));
    txtmatcoleta = display("txtmatcoleta", QStringLiteral("Material"));
    // The group box lays out the dog's label alone; the screen places the box itself.
    animalBox = new QGroupBox(QStringLiteral(" Animal "), on);
    animalBox->setObjectName(QStringLiteral("GroupBox2"));
    lblAnimal = new QLabel(noAnimal, animalBox);
    lblAnimal->setObjectName(QStringLiteral("lblAnimal"));
    (new QHBoxLayout(animalBox))->addWidget(lblAnimal);

    // The lookup runs when focus leaves the code, not on each keystroke.
    vetra::ui::FieldHooks::of(this).onFocusOut(txtcodamostra, [this] { txtcodamostraExit(); });
}

int OlderSampleFields::inquiry()
{
    // The session text is trimmed and converted; text that is not a number gives 0, and 0 is then
    // used as the inquiry.
    return vetra::framework::session().vNumInca.trimmed().toInt();
}

void OlderSampleFields::clear()
{
    // Only the label is reset here; the line edits are emptied by the screen.
    lblAnimal->setText(noAnimal);
}

bool OlderSampleFields::counterProof() const
{
    return txtcategoria->text().trimmed() == counterProofCategory;
}

bool OlderSampleFields::serum() const
{
    // Only a material of "1", after trimming, counts as serum.
    return txtmatcoleta->text().trimmed() == QLatin1String("1");
}

void OlderSampleFields::show(const OlderSample &s)
{
    vetra::ui::showText(txtdistrito, QString::number(s.numdistrito));
    vetra::ui::showText(txtareabrang, trimmedText(s.nrideaab));
    // An invalid or null collection date shows as empty text.
    vetra::ui::showText(txtdtcoleta, s.dtcoleta.toDate().toString(QStringLiteral("dd/MM/yyyy")));
    vetra::ui::showText(txtcategoria, s.catboletim);
    vetra::ui::showText(txtmatcoleta, s.tipomat);
    // The code field is rewritten with the code as the row holds it.
    vetra::ui::showText(txtcodamostra, s.codamostra);
    vetra::ui::showText(txtcodlab, s.codlab);
    vetra::ui::showText(txtboletim, QString::number(s.numboletim));
    lblAnimal->setText(s.nomecao);
}

void OlderSampleFields::txtcodamostraExit()
{
    vetra::db::Database &db = vetra::db::mainConnection();
    QWidget *screen = txtcodamostra->window();
    // An empty code skips the lookup, but the bulletin check and left() below still run.
    if (const QString code = txtcodamostra->text().trimmed(); !code.isEmpty()) {
        const auto sample = readOlderSample(db, inquiry(), code);
        // No row means not registered; a row whose refusal reason is set means not collected; both
        // refuse.
        if (!sample || !sample->motivorecusa.isNull()) {
            vetra::ui::messages().info(sample ? olderResultMessage::notCollected : olderResultMessage::notRegistered,
                                       screen);
            emit refused();
        } else {
            show(*sample);
            emit loaded(*sample);
        }
    }
    // Needs both a code and a shown bulletin; district and bulletin numbers come from the
    // displayed text.
    if (!txtcodamostra->text().trimmed().isEmpty() && !txtboletim->text().trimmed().isEmpty()
        && !olderBulletinHasLabCode(db, inquiry(), txtdistrito->text().trimmed().toInt(),
                                    txtboletim->text().trimmed().toInt()))
        vetra::ui::messages().info(olderResultMessage::noLabCode, screen);
    emit left();
}

void OlderSampleFields::into(OlderResultSave &save) const
{
    // The code and laboratory code go into the save as typed, not trimmed.
    save.numinca = inquiry();
    save.codamostra = txtcodamostra->text();
    save.codlab = txtcodlab->text();
}

} // namespace vetra::lab_results

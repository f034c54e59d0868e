/*
 * Builds and runs the confirmation group of the older result entry. The constructor makes and lays
 * out the fields, then hooks the focus and key events of Confirmação and Responsável to the three
 * handlers. Each handler returns at once while setConfirms has left m_confirms false, so a user
 * who does not confirm never gets fields filled or checked. show fills the fields from a loaded
 * sample, and into copies the typed ones into a save. remember and carryOver keep one confirmation
 * date from a written save for the next sample, until forget empties it.
 */
#include "lab_results/older_entry/OlderConfirmationBox.h"

#include "lab_results/records/results/OlderResult.h"
#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace vetra::lab_results {

OlderConfirmationBox::OlderConfirmationBox(QWidget *parent)
    : QGroupBox(parent)
{
    setObjectName(QStringLiteral("GroupBox4"));
    // Makes a named line edit on the box. The accessible name is set only when one is passed,
    // which here happens only for the responsible's name field.
    const auto edit = [this](const char *name, const QString &accessible = {}) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        if (!accessible.isEmpty())
            e->setAccessibleName(accessible);
        return e;
    };
    txtconfresult = edit("txtconfresult");
    // Two characters are enough for "OK", the only value confirmationLeft keeps.
    txtconfresult->setMaxLength(2);
    txtcodresponsavel = edit("txtcodresponsavel");
    // Read-only, so the code comes from confirmationEntered or a loaded sample. ClickFocus keeps
    // Tab from landing here, yet a click still gives focus, so leaving the field runs
    // responsibleLeft.
    txtcodresponsavel->setReadOnly(true);
    txtcodresponsavel->setFocusPolicy(Qt::ClickFocus);
    txtresponsavel = edit("txtresponsavel", QStringLiteral("Responsável"));
    txtresponsavel->setReadOnly(true);
    txtdtconfirm = edit("txtdtconfirm");
    txtdtconfirm->setReadOnly(true);
    labeldesc2 = new QLabel(this);
    labeldesc2->setObjectName(QStringLiteral("labeldesc2"));
    edtVeldo = edit("edtVeldo");
    const auto caption = [this](const QString &text, QWidget *field) {
        auto *label = new QLabel(text, this);
        label->setBuddy(field);
        return label;
    };
    // Row 0 holds Confirmação, the responsible's code and name, and the date. Row 1 holds VELDO,
    // with the hint label spanning columns 2 to 6 (start column 2, width 5).
    auto *grid = new QGridLayout(this);
    grid->addWidget(caption(QStringLiteral("Confirmação"), txtconfresult), 0, 0);
    grid->addWidget(txtconfresult, 0, 1);
    grid->addWidget(caption(QStringLiteral("Responsável"), txtcodresponsavel), 0, 2);
    grid->addWidget(txtcodresponsavel, 0, 3);
    grid->addWidget(txtresponsavel, 0, 4);
    grid->addWidget(caption(QStringLiteral("Data"), txtdtconfirm), 0, 5);
    grid->addWidget(txtdtconfirm, 0, 6);
    lblVeldo = caption(QStringLiteral("VELDO:"), edtVeldo);
    lblVeldo->setObjectName(QStringLiteral("lblVeldo"));
    grid->addWidget(lblVeldo, 1, 0);
    grid->addWidget(edtVeldo, 1, 1);
    grid->addWidget(labeldesc2, 1, 2, 1, 5);
    // VELDO and its caption start hidden until a caller shows them.
    setReferenceShown(false);

    vetra::ui::FieldHooks &hooks = vetra::ui::FieldHooks::of(this);
    // Only Tab gets true from this hook, the one key the box keeps from moving focus out of
    // Confirmação. Every other key, Enter included, gets false.
    hooks.onKeyPress(txtconfresult, [](const QKeyEvent *key) { return key->key() == Qt::Key_Tab; });
    hooks.onFocusIn(txtconfresult, [this] { confirmationEntered(); });
    hooks.onFocusOut(txtconfresult, [this] { confirmationLeft(); });
    hooks.onFocusOut(txtcodresponsavel, [this] { responsibleLeft(); });
}

void OlderConfirmationBox::setConfirms(bool confirms)
{
    // Hidden and disabled together, so a non-confirming user can neither see nor reach the fields.
    // m_confirms also gates every handler.
    m_confirms = confirms;
    setVisible(confirms);
    setEnabled(confirms);
}

void OlderConfirmationBox::confirmationEntered()
{
    if (!m_confirms)
        return;
    // The session's vCdauxsan2 becomes the responsible code and, through olderStaffName, its name.
    // The day comes from the main connection's serverNow.
    const auto &s = vetra::framework::session();
    labeldesc2->setText(olderResultMessage::confirmationHint);
    // Entering proposes "OK" and fills the other fields at once. A user who just leaves keeps the
    // confirmation, while one who empties the field loses the responsible and date on leaving.
    vetra::ui::showText(txtconfresult, QStringLiteral("OK"));
    vetra::ui::showText(txtcodresponsavel, QString::number(s.vCdauxsan2));
    vetra::ui::showText(txtresponsavel, olderStaffName(vetra::db::mainConnection(), s.vCdauxsan2));
    // Written as dd/MM/yyyy with no time, unlike show and remember, which add HH:mm:ss.
    vetra::ui::showText(txtdtconfirm, vetra::db::mainConnection().serverNow().date().toString(QStringLiteral("dd/MM/yyyy")));
}

void OlderConfirmationBox::clearResponsible()
{
    txtcodresponsavel->clear();
    txtresponsavel->clear();
    txtdtconfirm->clear();
}

void OlderConfirmationBox::confirmationLeft()
{
    if (!m_confirms)
        return;
    // The hint goes whatever was typed.
    labeldesc2->clear();
    const QString typed = txtconfresult->text().trimmed();
    // An empty field means no confirmation. The responsible and date go with it, so into saves an
    // empty code.
    if (typed.isEmpty()) {
        clearResponsible();
        return;
    }
    // The compare is exact and case-sensitive after trimming. "ok" is refused, with its message
    // and the fields emptied, while "OK" keeps what confirmationEntered filled.
    if (typed != QLatin1String("OK")) {
        vetra::ui::messages().info(olderResultMessage::wrongConfirmation, window());
        txtconfresult->clear();
        clearResponsible();
    }
}

void OlderConfirmationBox::responsibleLeft()
{
    if (!m_confirms || txtcodresponsavel->text().trimmed().isEmpty())
        return;
    // The typed code is looked up together with the session's vNridedis2. An empty result means no
    // administrator matched.
    const auto name = olderAdministratorName(vetra::db::mainConnection(), txtcodresponsavel->text(),
                                             vetra::framework::session().vNridedis2);
    // On a miss, both code and name are emptied and focus goes back to the code; the date stays as
    // it was.
    if (!name) {
        vetra::ui::messages().info(olderResultMessage::responsibleNotFound, window());
        txtcodresponsavel->clear();
        txtresponsavel->clear();
        vetra::ui::focusField(txtcodresponsavel);
        return;
    }
    // On a match only the name is shown. The code stays as typed, untrimmed, for into.
    vetra::ui::showText(txtresponsavel, *name);
}

void OlderConfirmationBox::show(const OlderSample &s)
{
    vetra::ui::showText(txtconfresult, s.confamostra);
    // A null respconfamostra shows as empty text, while olderStaffName still gets the raw variant.
    vetra::ui::showText(txtcodresponsavel, s.respconfamostra.isNull() ? QString() : s.respconfamostra.toString().trimmed());
    vetra::ui::showText(txtresponsavel, olderStaffName(vetra::db::mainConnection(), s.respconfamostra));
    // An undated sample shows an empty date: a null variant gives an invalid QDateTime, whose text
    // is empty.
    vetra::ui::showText(txtdtconfirm, s.dtconfamostra.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    vetra::ui::showText(edtVeldo, s.labVeldo);
}

void OlderConfirmationBox::setReferenceShown(bool shown)
{
    edtVeldo->setVisible(shown);
    lblVeldo->setVisible(shown);
}

void OlderConfirmationBox::into(OlderResultSave &save) const
{
    // Only VELDO, the confirmation and the code go into the save, as raw text. The shown name and
    // date do not.
    save.labVeldo = edtVeldo->text();
    save.confamostra = txtconfresult->text();
    save.respconfamostra = txtcodresponsavel->text();
}

void OlderConfirmationBox::remember(const QVariant &confirmedAt)
{
    // A null date leaves the remembered one in place, so an unconfirmed save does not erase it;
    // only forget does.
    if (!confirmedAt.isNull())
        m_lastConfirmDate = confirmedAt.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

void OlderConfirmationBox::carryOver()
{
    // Writes even an empty string, so nothing remembered means the date field is cleared.
    vetra::ui::showText(txtdtconfirm, m_lastConfirmDate);
}

} // namespace vetra::lab_results

/*
 * Owns the ELISA, RIFI and general result fields of the older result entry and the legend label,
 * all created on the given widget. Key hooks turn one key into a reading through
 * olderExamResultForKey, and focus hooks swap the legend. Leaving ELISA or RIFI runs the exit
 * handlers that fill the general result. show loads a sample, and markNotPerformed overwrites all
 * three fields with noTechniqueCode. complete, firstIncomplete and into read back what was
 * entered.
 */
#include "lab_results/older_entry/OlderExamReadings.h"

#include "lab_results/records/results/ResultEntry.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace vetra::lab_results {

OlderExamReadings::OlderExamReadings(QWidget *on)
    : QObject(on)
{
    const auto edit = [on](const char *name) {
        auto *e = new QLineEdit(on);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    txtresultelisa = edit("txtresultelisa");
    txtresultrifi = edit("txtresultrifi");
    // Derived only.
    txtresult = edit("txtresult");
    // Disabled, so the user can neither focus nor type here. This is why firstIncomplete points at
    // RIFI instead.
    txtresult->setEnabled(false);
    Labeldesc = new QLabel(on);
    Labeldesc->setObjectName(QStringLiteral("Labeldesc"));

    // A reading is typed as one key: the key's result replaces the field's text and no character
    // enters it; Enter and Tab move on as anywhere.
    vetra::ui::FieldHooks &hooks = vetra::ui::FieldHooks::of(this);
    for (QLineEdit *e : {txtresultelisa, txtresultrifi}) {
        // Captures its own field, so both fields share one handler body.
        hooks.onKeyPress(e, [e](const QKeyEvent *key) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab
                || key->key() == Qt::Key_Backtab)
                return false;
            const QString typed = key->text();
            // A key with empty text, such as an arrow, changes nothing but is still swallowed by
            // the true below. A character with no mapped result leaves the field as it was.
            if (typed.size() == 1) {
                const QString result = olderExamResultForKey(typed.at(0));
                if (!result.isEmpty())
                    vetra::ui::showText(e, result);
            }
            return true;
        });
        hooks.onFocusIn(e, [this] { Labeldesc->setText(olderResultMessage::examLegend); });
    }
    hooks.onFocusIn(txtresult, [this] { Labeldesc->setText(olderResultMessage::generalLegend); });
    hooks.onFocusOut(txtresultelisa, [this] {
        Labeldesc->clear();
        // The legend is cleared before the exit handler runs.
        txtresultelisaExit();
    });
    hooks.onFocusOut(txtresultrifi, [this] {
        Labeldesc->clear();
        txtresultrifiExit();
    });
    hooks.onFocusOut(txtresult, [this] { Labeldesc->clear(); });
}

void OlderExamReadings::show(const OlderSample &s)
{
    vetra::ui::showText(txtresult, s.resultamostra);
    vetra::ui::showText(txtresultelisa, s.resultelisa);
    vetra::ui::showText(txtresultrifi, s.resultrifi);
}

void OlderExamReadings::markNotPerformed()
{
    // Includes the disabled general result, which the user could not fill.
    for (QLineEdit *e : {txtresultelisa, txtresultrifi, txtresult})
        vetra::ui::showText(e, noTechniqueCode);
}

QWidget *OlderExamReadings::firstIncomplete() const
{
    // Checked in the order ELISA, RIFI, general, so the earliest gap wins.
    if (txtresultelisa->text().trimmed().isEmpty())
        return txtresultelisa;
    if (txtresultrifi->text().trimmed().isEmpty())
        return txtresultrifi;
    // The general result comes from leaving RIFI when it is not typed itself.
    if (txtresult->text().trimmed().isEmpty())
        return txtresult->isEnabled() ? txtresult : txtresultrifi;
    return nullptr;
}

bool OlderExamReadings::complete() const
{
    // Agrees with firstIncomplete returning null.
    return !txtresultelisa->text().trimmed().isEmpty() && !txtresultrifi->text().trimmed().isEmpty()
           && !txtresult->text().trimmed().isEmpty();
}

void OlderExamReadings::into(OlderResultSave &save) const
{
    // Raw, untrimmed text goes into the save.
    save.resultelisa = txtresultelisa->text();
    save.resultrifi = txtresultrifi->text();
    save.resultamostra = txtresult->text();
}

void OlderExamReadings::txtresultelisaExit()
{
    // Exact "AI" after trimming; "ai" does not match.
    const auto ai = [](const QLineEdit *e) { return e->text().trimmed() == QLatin1String("AI"); };
    // Only ever sets the general result. A non-AI pair leaves whatever it held until
    // txtresultrifiExit decides.
    if (ai(txtresultelisa) || ai(txtresultrifi))
        vetra::ui::showText(txtresult, QStringLiteral("AI"));
}

void OlderExamReadings::txtresultrifiExit()
{
    // An outcome that is neither Set nor Refused leaves the general result as it was.
    const OlderGeneral g = olderGeneralResult(txtresultelisa->text(), txtresultrifi->text());
    if (g.outcome == OlderGeneral::Outcome::Set) {
        vetra::ui::showText(txtresult, g.result);
    } else if (g.outcome == OlderGeneral::Outcome::Refused) {
        txtresult->clear();
        vetra::ui::messages().info(olderResultMessage::invalidSequence, txtresult->window());
    }
}

} // namespace vetra::lab_results

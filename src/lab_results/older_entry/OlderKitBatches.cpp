/*
 * Owns the result date, the two kit batch fields and the RIFI dilution of the older result entry,
 * all made on the given widget, plus a single-shot timer. Leaving a batch field looks it up and
 * either refuses it or emits captionShown and starts the timer. The timer's timeout emits
 * captionExpired, so the screen handles the caption itself. remember copies the date and batches
 * after a save, startUndated or carryOver put them back for the next sample, and forget empties
 * them.
 */
#include "lab_results/older_entry/OlderKitBatches.h"

#include "framework/FormBuilder.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace vetra::lab_results {

OlderKitBatches::OlderKitBatches(QWidget *on)
    : QObject(on)
{
    const auto edit = [on](const char *name) {
        auto *e = new QLineEdit(on);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    txtdtresult = edit("txtdtresult");
    // The blank fill is a space, so an empty date reads "//" through text(), which is what
    // dateBlank tests.
    txtdtresult->setInputMask(QStringLiteral("99/99/99; "));
    edtLotElisa = edit("edtLotElisa");
    edtLotRIFI = edit("edtLotRIFI");
    edtDiluiRIFI = edit("edtDiluiRIFI");
    // into reads this field by displayText, which keeps the blank spaces. Typing 1 and 40 saves
    // "1:40" plus two spaces, where text() would give "1:40".
    edtDiluiRIFI->setInputMask(QStringLiteral("9:9999; "));
    lblDiluiRIFI = vetra::framework::FormBuilder::caption(QStringLiteral("Diluição RIFI:"), edtDiluiRIFI);
    // Hidden until showDilution.
    for (QWidget *w : {static_cast<QWidget *>(edtDiluiRIFI), static_cast<QWidget *>(lblDiluiRIFI)})
        w->hide();
    lblOBS = new QLabel(on);
    lblOBS->setObjectName(QStringLiteral("lblOBS"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // QTimer::start restarts a running timer, so each found batch gets the full six seconds from
    // its own exit.
    Timer1->setInterval(captionTimerMs);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &OlderKitBatches::Timer1Timer);

    vetra::ui::FieldHooks &hooks = vetra::ui::FieldHooks::of(this);
    hooks.onFocusOut(edtLotElisa, [this] { batchExit(edtLotElisa, QStringLiteral("Lote ELISA")); });
    hooks.onFocusOut(edtLotRIFI, [this] { batchExit(edtLotRIFI, QStringLiteral("Lote RIFI")); });
}

void OlderKitBatches::show(const OlderSample &s)
{
    const QDate date = s.dtresultamostra.toDate();
    vetra::ui::showText(txtdtresult, date.isValid() ? date.toString(QStringLiteral("dd/MM/yy")) : QString());
    vetra::ui::showText(edtLotElisa, s.numLotElisa);
    vetra::ui::showText(edtLotRIFI, s.numLotRifi);
    vetra::ui::showText(edtDiluiRIFI, s.labDiluicaoRifi);
}

void OlderKitBatches::showDilution()
{
    lblDiluiRIFI->show();
    edtDiluiRIFI->show();
}

void OlderKitBatches::batchExit(QLineEdit *field, const QString &label)
{
    // An empty field triggers no lookup and no caption; only the observation label is cleared.
    if (field->text().trimmed().isEmpty()) {
        lblOBS->clear();
        return;
    }
    const auto batch = findOlderBatch(vetra::db::mainConnection(), field->text());
    if (!batch) {
        vetra::ui::messages().info(olderResultMessage::batchNotFound, field->window());
        lblOBS->clear();
        field->clear();
        // Stopping here means no captionExpired follows from an earlier batch's caption.
        Timer1->stop();
        return;
    }
    emit captionShown(olderBatchCaption(label, *batch));
    Timer1->start();
}

void OlderKitBatches::Timer1Timer()
{
    emit captionExpired();
    Timer1->stop();
}

void OlderKitBatches::into(OlderResultSave &save) const
{
    save.numLotElisa = edtLotElisa->text();
    save.numLotRifi = edtLotRIFI->text();
    save.labDiluicaoRifi = edtDiluiRIFI->displayText();
    // The date goes in as masked text, "//" when blank.
    save.dateText = txtdtresult->text();
}

void OlderKitBatches::forget()
{
    m_lastDate.clear();
    m_lastLotElisa.clear();
    m_lastLotRifi.clear();
}

void OlderKitBatches::remember()
{
    // Copies whatever is shown, blanks included.
    m_lastDate = txtdtresult->text();
    m_lastLotElisa = edtLotElisa->text();
    m_lastLotRifi = edtLotRIFI->text();
}

void OlderKitBatches::startUndated()
{
    // Uses the server's day, in dd/MM/yy to fit the mask, instead of the remembered date.
    vetra::ui::showText(txtdtresult, vetra::db::mainConnection().serverNow().date().toString(QStringLiteral("dd/MM/yy")));
    vetra::ui::showText(edtLotElisa, m_lastLotElisa);
    vetra::ui::showText(edtLotRIFI, m_lastLotRifi);
}

bool OlderKitBatches::dateBlank() const
{
    return txtdtresult->text() == QStringLiteral("//");
}

void OlderKitBatches::carryOver()
{
    // After forget this writes empty strings, which leaves a blank date and empty batches.
    vetra::ui::showText(txtdtresult, m_lastDate);
    vetra::ui::showText(edtLotElisa, m_lastLotElisa);
    vetra::ui::showText(edtLotRIFI, m_lastLotRifi);
}

} // namespace vetra::lab_results

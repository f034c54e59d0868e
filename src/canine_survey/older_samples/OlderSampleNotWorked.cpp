/*
 * Builds the reason combo and its note edit on the screen, both disabled until setAsked opens and
 * marks them. show and typedInto move their values between a stored sample row and the typed
 * record, with the reason kept as the combo's index.
 */
#include "canine_survey/older_samples/OlderSampleNotWorked.h"

#include "canine_survey/older_samples/AskedColour.h"
#include "canine_survey/records/samples/OlderSamples.h"
#include "framework/FormBuilder.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/ui/FieldText.h"

#include <QComboBox>
#include <QLineEdit>

namespace vetra::canine_survey {

OlderSampleNotWorked::OlderSampleNotWorked(QWidget *screen)
{
    txtmotivrecc = new QComboBox(screen);
    txtmotivrecc->setObjectName(QStringLiteral("txtmotivrecc"));
    // The blank first item takes index 0, so each reason's index equals its leading number from 1
    // to 6. show and typedInto store the reason as that index.
    txtmotivrecc->addItems({QString(), QStringLiteral("1 - Não coletada cão bravo"),
                            QStringLiteral("2 - Não coletada cão fugido"),
                            QStringLiteral("3 - Não coletada casa fechada"),
                            QStringLiteral("4 - Não coletada casa recusada"),
                            QStringLiteral("5 - Não coletada sem cão"), QStringLiteral("6 - Outros")});
    // -1 shows nothing chosen, which is different from the blank item at 0.
    txtmotivrecc->setCurrentIndex(-1);
    txtOutEspec = new QLineEdit(screen);
    txtOutEspec->setObjectName(QStringLiteral("txtOutEspec"));
    txtmotivrecc->setEnabled(false);
    // Both fields start closed; setAsked opens them.
    txtOutEspec->setEnabled(false);
}

void OlderSampleNotWorked::addRow(vetra::framework::FormBuilder &grid)
{
    grid.row({{QStringLiteral("Situação"), txtmotivrecc, 3}, {QStringLiteral("Observação"), txtOutEspec}});
}

void OlderSampleNotWorked::setAsked(bool asked)
{
    // Each field is enabled and marked together, or disabled and unmarked together.
    for (QWidget *w : std::initializer_list<QWidget *>{txtmotivrecc, txtOutEspec}) {
        w->setEnabled(asked);
        markAsked(w, asked);
    }
}

void OlderSampleNotWorked::show(vetra::db::Query &row)
{
    // The stored motivorecusa is used as the index directly, so 3 selects "3 - Não coletada casa
    // fechada".
    txtmotivrecc->setCurrentIndex(row.field(QStringLiteral("motivorecusa")).asInt());
    vetra::ui::showText(txtOutEspec, row.field(QStringLiteral("outmotivrec")).asString().trimmed());
}

void OlderSampleNotWorked::clear()
{
    txtmotivrecc->setCurrentIndex(-1);
    txtOutEspec->clear();
}

void OlderSampleNotWorked::typedInto(OlderSampleTyped &t) const
{
    // The record gets -1 when nothing is chosen, 0 for the blank item, and otherwise the reason's
    // number.
    t.motivo = txtmotivrecc->currentIndex();
    t.outEspec = txtOutEspec->text();
}

} // namespace vetra::canine_survey

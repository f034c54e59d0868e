/*
 * Builds the four quality check boxes and keeps NDN and the defects apart through
 * entry::keepNdnExclusive, which runs on each user click that ticks a box. quality and setQuality
 * copy the four states to and from an OlderQuality in the order Heterogênea, Mofada, Corrigida,
 * NDN.
 */
#include "lab_results/older_entry/OlderQualityBox.h"

#include "lab_results/entry/QualityMarks.h"

#include <QCheckBox>
#include <QHBoxLayout>

namespace vetra::lab_results {

OlderQualityBox::OlderQualityBox(QWidget *parent)
    : QGroupBox(QStringLiteral("Qualidade da Amostra:"), parent)
{
    setObjectName(QStringLiteral("GroupBox6"));
    const auto check = [this](const char *name, const QString &text) {
        auto *c = new QCheckBox(text, this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    ccbHeterogenea = check("ccbHeterogenea", QStringLiteral("&Heterogênea"));
    ccbMofada = check("ccbMofada", QStringLiteral("&Mofada"));
    ccbCorrigida = check("ccbCorrigida", QStringLiteral("C&orrigida"));
    ccbNadaDignoNota = check("ccbNadaDignoNota", QStringLiteral("NDN"));
    ccbNadaDignoNota->setToolTip(QStringLiteral("Nada Digno de Nota"));
    auto *row = new QHBoxLayout(this);
    const QList<QCheckBox *> marks{ccbHeterogenea, ccbMofada, ccbCorrigida, ccbNadaDignoNota};
    for (QCheckBox *c : marks)
        row->addWidget(c);

    // Built with 4 and 3, the last index, where NDN sits in marks. The getter and setter lambdas
    // hold their own copy of the pointer list.
    const entry::QualityMarkList markList{int(marks.size()), int(marks.size()) - 1,
                                          [marks](int i) { return marks.at(i)->isChecked(); },
                                          [marks](int i, bool on) { marks.at(i)->setChecked(on); }};
    for (int i = 0; i < marks.size(); ++i) {
        // Only ticking triggers the rule, and only on a user click. Unticking changes no other
        // box.
        connect(marks.at(i), &QCheckBox::clicked, this, [markList, i](bool on) {
            if (on)
                entry::keepNdnExclusive(markList, i);
        });
    }
}

OlderQuality OlderQualityBox::quality() const
{
    return {ccbHeterogenea->isChecked(), ccbMofada->isChecked(), ccbCorrigida->isChecked(), ccbNadaDignoNota->isChecked()};
}

void OlderQualityBox::setQuality(const OlderQuality &q)
{
    // Sets each box directly with no exclusivity, so a stored NDN together with a defect shows
    // both ticked.
    ccbHeterogenea->setChecked(q.heterogenea);
    ccbMofada->setChecked(q.mofada);
    ccbCorrigida->setChecked(q.corrigida);
    ccbNadaDignoNota->setChecked(q.ndn);
}

} // namespace vetra::lab_results

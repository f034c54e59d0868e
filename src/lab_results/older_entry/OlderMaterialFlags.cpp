/*
 * Builds the material row and maps a sample's stored flags to it and back. show reads
 * labAmostraDevolvida and labSemComAmostra as trimmed text. into always writes returned, but
 * writes withMaterial only when a radio is chosen, so the neither state leaves withMaterial
 * untouched.
 */
#include "lab_results/older_entry/OlderMaterialFlags.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace vetra::lab_results {

OlderMaterialFlags::OlderMaterialFlags(QWidget *parent)
    : QWidget(parent)
{
    cbbSemAmostra = new QRadioButton(QStringLiteral("Sem Amostra "), this);
    cbbSemAmostra->setObjectName(QStringLiteral("cbbSemAmostra"));
    cbbComAmostra = new QRadioButton(QStringLiteral("Com Amostra"), this);
    cbbComAmostra->setObjectName(QStringLiteral("cbbComAmostra"));
    // Com Amostra starts chosen.
    cbbComAmostra->setChecked(true);
    ccbAmostraDevolvida = new QCheckBox(QStringLiteral("Amostra &Devolvida"), this);
    ccbAmostraDevolvida->setObjectName(QStringLiteral("ccbAmostraDevolvida"));
    auto *group = new QButtonGroup(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton *r : {cbbSemAmostra, cbbComAmostra}) {
        group->addButton(r);
        row->addWidget(r);
    }
    row->addWidget(ccbAmostraDevolvida);
    // clicked comes only from the user, never from setChecked, which is why show emits on its own.
    connect(ccbAmostraDevolvida, &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked)
            emit returnedTicked();
    });
}

void OlderMaterialFlags::choose(std::optional<bool> withMaterial)
{
    // Neither is possible only with the group open for a moment.
    QButtonGroup *group = cbbSemAmostra->group();
    // An exclusive group refuses to uncheck its last checked button. Turning exclusivity off lets
    // both go false, as with nullopt, and it is turned back on right after. true checks only Com
    // and false only Sem.
    group->setExclusive(false);
    cbbSemAmostra->setChecked(withMaterial == false);
    cbbComAmostra->setChecked(withMaterial == true);
    group->setExclusive(true);
}

void OlderMaterialFlags::show(const OlderSample &s)
{
    const auto trimmed = [](const QVariant &v) { return v.isNull() ? QString() : v.toString().trimmed(); };
    // Only "1" ticks the box; null or any other text unticks it.
    const bool returned = trimmed(s.labAmostraDevolvida) == QLatin1String("1");
    const bool wasTicked = ccbAmostraDevolvida->isChecked();
    ccbAmostraDevolvida->setChecked(returned);
    // Emits only on the change from unticked to ticked, so loading a second returned sample in a
    // row does not emit again.
    if (returned && !wasTicked)
        emit returnedTicked();
    const QString material = trimmed(s.labSemComAmostra);
    // Null or "1" chooses Com, "0" chooses Sem, and any other text, such as "2", leaves neither
    // chosen.
    if (s.labSemComAmostra.isNull() || material == QLatin1String("1"))
        cbbComAmostra->setChecked(true);
    else if (material == QLatin1String("0"))
        cbbSemAmostra->setChecked(true);
    else
        choose(std::nullopt);
}

void OlderMaterialFlags::clear()
{
    choose(std::nullopt);
    cbbSemAmostra->setEnabled(true);
}

void OlderMaterialFlags::into(OlderResultSave &save) const
{
    save.returned = ccbAmostraDevolvida->isChecked();
    // With neither chosen, withMaterial is not written.
    if (cbbComAmostra->isChecked() || cbbSemAmostra->isChecked())
        save.withMaterial = cbbComAmostra->isChecked();
}

} // namespace vetra::lab_results

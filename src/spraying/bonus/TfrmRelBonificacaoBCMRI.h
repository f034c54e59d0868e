#pragma once
// "Rel.: 687": the agents' bonus (BCMRI) of the spraying search, landscape, one line per agent,
// then the team mean, the filters used and the fields' descriptions with the weights in use.

#include "platform/report/PageModel.h"
#include "spraying/records/bonus/SprayingBonus.h"

#include <QDateTime>
#include <vector>

class QWidget;

class TfrmRelBonificacaoBCMRI
{
public:
    TfrmRelBonificacaoBCMRI(std::vector<vetra::spraying::BonusRow> rows, const vetra::spraying::BonusWeights &weights,
                            const QString &filters, const QDateTime &serverNow);

    // The text of qrmDescricao: the mean and the filters wrapped as the form's memo held them,
    // then the descriptions, one line each.
    QStringList qrmDescricao() const;
    vetra::report::PageModel build() const;
    void preview(QWidget *parent) const;

private:
    std::vector<vetra::spraying::BonusRow> m_rows;
    vetra::spraying::BonusWeights m_weights;
    QString m_filters;
    QDateTime m_serverNow;
};

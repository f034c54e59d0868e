#pragma once
// "Qualidade das Amostras e Amostras Devolvidas": one landscape page with a grid of counts per
// group (the animal-control centre and the nine districts) and per quality class, with totals. It
// has no query of its own: the sample-quality chart hands it every cell's text by label name.

#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"

#include <QDateTime>
#include <QMap>
#include <QString>

class TfrmRelQualidadeAmostra2 : public vetra::report::ReportPreview
{
    Q_OBJECT

public:
    static inline const QString title = QStringLiteral("Qualidade das Amostras e Amostras Devolvidas");

    // labels: qrlH0 ... qrlTotalS and qrlPeriodo; a cell not given prints its design text "99999".
    explicit TfrmRelQualidadeAmostra2(const QMap<QString, QString> &labels, const QDateTime &printedAt,
                                      QWidget *parent = nullptr);

    static vetra::report::PageModel layout(const QMap<QString, QString> &labels, const QDateTime &printedAt);
};

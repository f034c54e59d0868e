#pragma once
// The laboratory report of a dog (laudo): one A4 page per sample with the owner, the dog, the
// material, both exams with their kit, batch, result and reference values, the releaser's name,
// council and signature, under the laboratory's header with its technical lead. The form is its
// own preview; printing offers the printer choice, a PDF file included.

#include "framework/HandOver.h"
#include "lab_results/records/laudo/Laudo.h"
#include "lab_results/records/laudo/LaudoRequest.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"

#include <QImage>

class TfrmLaudoLaboratorio : public vetra::report::ReportPreview,
                             public vetra::framework::Receives<vetra::lab_results::LaudoRequest>
{
    Q_OBJECT

public:
    // Without samples until a caller hands it their keys.
    explicit TfrmLaudoLaboratorio(QWidget *parent = nullptr);
    TfrmLaudoLaboratorio(const vetra::lab_results::LaudoRequest &request, QWidget *parent = nullptr);

    // Reads the samples' pages from the main connection.
    void receive(const vetra::lab_results::LaudoRequest &request) override;

    static vetra::report::PageModel layout(const vetra::lab_results::LaudoData &data);

    // The two header pictures: the city's coat of arms and the laboratory's mark.
    static QImage coatOfArms();
    static QImage laboratoryMark();

    static inline const QString title = QStringLiteral("Laudo Laboratorial");
};

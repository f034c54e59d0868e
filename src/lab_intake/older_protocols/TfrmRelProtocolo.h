#pragma once
// "Protocolo das Amostras encaminhadas para o KOLVA": a protocol's bulletins, each followed by its
// sample codes nine to a line, under the protocol, district, delivery date and material, with the
// total of samples at the end.

#include "lab_intake/records/protocols/OlderProtocol.h"

#include "platform/report/ReportPreview.h"

#include <QDateTime>

class TfrmRelProtocolo : public vetra::report::ReportPreview
{
    Q_OBJECT

public:
    TfrmRelProtocolo(qint64 numproto, int district, const QList<vetra::lab_intake::ProtocolBulletin> &bulletins,
                     QWidget *parent = nullptr);

    static vetra::report::PageModel layout(qint64 numproto, int district,
                                           const QList<vetra::lab_intake::ProtocolBulletin> &bulletins,
                                           const QDateTime &printedAt);
    // "Papel Filtro " for 0, "Soro " for 1, anything else as it is.
    static QString materialText(const QVariant &tipomat);
};

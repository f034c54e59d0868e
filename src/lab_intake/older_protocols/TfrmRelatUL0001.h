#pragma once
// "Protocolo de Entrega KOLVA": the delivery sheet of a protocol, one line per envelope of the
// sheet's buffer with its bulletin and sample codes, and a place for the laboratory to sign.

#include "platform/report/ReportPreview.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>

class TfrmRelatUL0001 : public vetra::report::ReportPreview
{
    Q_OBJECT

public:
    struct Sheet
    {
        QVariant numproto;
        QVariant district;
        QVariant delivery;     // the protocol's bulletins' delivery date
        QVariant protocolDate; // dataproto
        QList<QStringList> envelopes; // the buffer's rows: bulletin, then its codes
        qint64 samples = 0;
    };

    explicit TfrmRelatUL0001(const Sheet &sheet, QWidget *parent = nullptr);

    static vetra::report::PageModel layout(const Sheet &sheet, const QDateTime &printedAt);
};

#pragma once
// "Protocolo de Amostras": the bulletins of one district protocol, four to a band, each followed by
// its sample codes and dog names, with the protocol's totals and the block the laboratory fills in
// by hand when the package arrives. The form is its own preview.

#include "lab_intake/records/protocols/ProtocolPrintout.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"

class TfrmRelProtocolo2 : public vetra::report::ReportPreview
{
    Q_OBJECT

public:
    static inline const QString notFound = QStringLiteral("Protocolo não encontrado.");

    // The printout of the caller's bulletins (qryPrincipal) with vTotalBoletim their number.
    TfrmRelProtocolo2(const QList<vetra::lab_intake::ProtocolBulletinRow> &qryPrincipal, int vTotalBoletim, QWidget *parent = nullptr);

    // What the printout shows for those bulletins, read from the database.
    static vetra::lab_intake::ProtocolPrintout read(vetra::db::Database &db,
                                                    const QList<vetra::lab_intake::ProtocolBulletinRow> &qryPrincipal,
                                                    int vTotalBoletim);
    static vetra::report::PageModel layout(const vetra::lab_intake::ProtocolPrintout &printout);

    // The print sequence for a protocol number as typed, of the session's inquiry: "Protocolo
    // não encontrado." when it has no bulletin, the preview otherwise. A number that is not a
    // whole number gets the conversion message. True when the preview was shown. After either
    // message the focus goes to numberField, the field the number was typed in (if any).
    static bool printSequence(const QString &numproto, QWidget *parent, QWidget *numberField = nullptr);

    // How "Reg.:" names a district: 0 "CCZ", 1000 to 9000 "D.S. " and its name, else the number.
    static QString districtText(int numdistrito);

    // Width of one of the four slots, in mm from the left margin.
    static double slotWidth();
};

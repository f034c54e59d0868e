#pragma once
// "Protocolo de Amostras": the bulletins of one district protocol, four to a band, each followed by
// its sample codes and dog names, with the protocol's totals and the block the laboratory fills in
// by hand when the package arrives. The form is its own preview.

#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"

#include <QList>
#include <QString>
#include <array>
#include <utility>

namespace vetra::db {
class Database;
}

namespace vetra::lab_intake {

// A row of the printout's qryPrincipal: one bulletin of the protocol.
struct ProtocolBulletinRow
{
    int numdistrito = 0;
    int numproto = 0;
    int numinca = 0;
    int numboletim = 0;
};

// One of the four places of a band.
struct ProtocolSlot
{
    bool filled = false;  // a bulletin stands in it
    int numboletim = 0;
    QList<std::pair<QString, QString>> samples; // codamostra, nomecao, in code order

    // What lblBoletim and qrlBoletim print: both blank past the last bulletin, the number
    // blank for a bulletin without samples.
    QString caption() const;
    QString number() const;
};

// One detail band: four slots and the sample lines under them.
struct ProtocolBand
{
    std::array<ProtocolSlot, 4> places;

    // The slot whose list the lines follow: the longest, a later slot winning a tie.
    int boundSlot() const;
    // Lines printed under the band: the bound list's rows, and one blank line when it has none.
    int lineCount() const;
    // Slot k's code and " - " + name on line i; blank once its list is exhausted.
    QString code(int slot, int line) const;
    QString dogName(int slot, int line) const;
};

struct ProtocolPrintout
{
    QString district;        // QRDBText5
    QString numproto;
    int totalBoletim = 0;    // vTotalBoletim, as the caller set it
    int totalAmostras = 0;   // lblTotalAmostras
    QString materialFirst;   // QRDBText4
    QString materialLast;    // QRLabel11
    QList<ProtocolBand> bands;
};

} // namespace vetra::lab_intake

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
    // whole number gets the conversion message. True when the preview was shown.
    static bool printSequence(const QString &numproto, QWidget *parent);

    // How "Reg.:" names a district: 0 "CCZ", 1000 to 9000 "D.S. " and its name, else the number.
    static QString districtText(int numdistrito);

    // Width of one of the four slots, in mm from the left margin.
    static double slotWidth();
};

#pragma once
// What the "Protocolo de Amostras" printout shows: the bulletins of one district protocol, four to
// a band, each followed by its sample codes and dog names, with the protocol's totals. The
// printout is read with a fixed number of statements whatever the number of bulletins (the
// totals, the materials and the samples of the protocol once each) and grouped in memory.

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
    static constexpr int slotCount = 4;
    std::array<ProtocolSlot, slotCount> places;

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

// How "Reg.:" names a district: 0 "CCZ", 1000 to 9000 "D.S. " and its name, else the number.
QString protocolDistrictText(int numdistrito);

// The printout of the caller's bulletins (qryPrincipal, each a bulletin of the protocol it names)
// with vTotalBoletim their number; the totals and materials are those of the first row's protocol
// in inquiry numinca.
ProtocolPrintout readProtocolPrintout(vetra::db::Database &db, int numinca, const QList<ProtocolBulletinRow> &qryPrincipal,
                                      int vTotalBoletim);

} // namespace vetra::lab_intake

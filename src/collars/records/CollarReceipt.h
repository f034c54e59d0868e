#pragma once
// A district's receipt of what was sent to it: an allotment of a batch by the central level
// (Coleira_Distrito) or a donation of another district (a 'TranferenciaDistrito' journal row,
// received by receiveDonation of StockMove.h). The lists of what waits for a district are here
// too, so every screen that shows them reads the same rows.

#include <QtGlobal>

namespace vetra::db {
class Database;
class Query;
}

namespace vetra::collars {

// Confirms the receipt of an active allotment of the district that is still waiting: marks it
// 'SIM', credits the district row with its quantity as large collars (creating the row when the
// district has none) and writes the 'RecebimentoLote' journal row, in one transaction. The
// allotment is claimed by a statement conditional on its still waiting, so two workstations
// confirming it credit it once; the second is refused ("Registro não encontrado.", StockRefused).
// Returns the journal key.
qint64 receiveAllotment(vetra::db::Database &db, qint64 allotmentKey, int district, int user);

// The allotments waiting for the district's receipt, into query (opened): Id_Coleira_Lote,
// Id_Coleira_Distrito, CodDistrito, Quantidade_Coleira, Numero_Lote, Fabricante, Data_Validade
// and lista ("QT.:" + what is not planned for teams, in 5 characters, ", LOTE:" + number +
// ", FABRIC.:" + maker).
void listWaitingAllotments(vetra::db::Query &query, int district);

// The donations waiting for the district, into query (opened): id_coleira_transacoes, the three
// ready counts as absolute values (qt_coleira_pequena_pronta, _media_, _grande_), nridedis_anterior,
// nridedis_destino, confirma_recebimento_distrito, dataOperacao and Distrito (the donor's
// description without its code).
void listWaitingDonations(vetra::db::Query &query, int district);

} // namespace vetra::collars

-- Collar batches received by the central level and their allotments to the districts.

-- One row per batch. What was dispensed to districts never exceeds what was received, so the
-- available quantity (received - dispensed) is never negative; allotments move the dispensed
-- count by relative updates that this check guards.
CREATE TABLE coleira_lote (
  Id_Coleira_Lote INTEGER NOT NULL PRIMARY KEY,
  Numero_Lote VARCHAR(50) NOT NULL,
  Fabricante VARCHAR(200) NOT NULL,
  Data_Recebimento DATETIME,
  Data_Validade DATETIME,
  Qt_Coleira_recebida INTEGER NOT NULL,
  Qt_Coleira_dispencada INTEGER NOT NULL DEFAULT 0,
  Status_Registro VARCHAR(20) NOT NULL DEFAULT 'ATIVO' CHECK (Status_Registro IN ('ATIVO', 'INATIVO')),
  CHECK (Qt_Coleira_dispencada >= 0 AND Qt_Coleira_dispencada <= Qt_Coleira_recebida)
);

-- One row per allotment of a batch to a district. Data_Disponivel is the server's time of the
-- allotment, kept as a date-time so allotments sort chronologically. The district confirms the
-- receipt once (confirma_recebimento_distrito 'SIM'); the batch-based planning counts what it
-- planned for teams in Qt_Coleira_despencada_equipe.
CREATE TABLE Coleira_Distrito (
  Id_Coleira_Distrito INTEGER NOT NULL PRIMARY KEY,
  CodDistrito INTEGER NOT NULL,
  Quantidade_Coleira INTEGER NOT NULL CHECK (Quantidade_Coleira >= 0),
  Data_Disponivel DATETIME,
  Status_Registro VARCHAR(20) NOT NULL DEFAULT 'ATIVO' CHECK (Status_Registro IN ('ATIVO', 'INATIVO')),
  Qt_Coleira_despencada_equipe INTEGER NOT NULL DEFAULT 0 CHECK (Qt_Coleira_despencada_equipe >= 0),
  confirma_recebimento_distrito VARCHAR(10)
);
-- The receipt list of a district.
CREATE INDEX ix_coleira_distrito_distrito ON Coleira_Distrito (CodDistrito, Status_Registro);

-- The batch of each allotment (one link row per allotment).
CREATE TABLE Coleira_Lote_Coleira_Distrito (
  Id_Coleira_Distrito INTEGER NOT NULL PRIMARY KEY,
  id_coleira_lote INTEGER NOT NULL
);
CREATE INDEX ix_coleira_lote_distrito_lote ON Coleira_Lote_Coleira_Distrito (id_coleira_lote);

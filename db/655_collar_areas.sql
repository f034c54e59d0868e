-- The batch-based planning of collars for field teams: releases to a team against a district's
-- allotment of a batch, and the team's returns and losses ('Recebida', 'Devolucao', 'Perdida').
-- Ready counts are negative on returns and losses. Rows are never deleted: an excluded release
-- is 'INATIVO'. The allotment exclusion refuses while an active row names its allotment.
CREATE TABLE coleira_planejamento_equipe (
  Id_Coleira_Planejamento_Equipe INTEGER NOT NULL PRIMARY KEY,
  Id_Coleira_Distrito INTEGER,
  cdauxsan INTEGER,
  nridedis SMALLINT,
  Qt_Coleira INTEGER NOT NULL DEFAULT 0,
  Qt_Coleiro_Grande INTEGER NOT NULL DEFAULT 0,
  Qt_Coleira_Media INTEGER NOT NULL DEFAULT 0,
  Qt_Coleira_Pequena INTEGER NOT NULL DEFAULT 0,
  Qt_Coleira_Grande_Pronta INTEGER NOT NULL DEFAULT 0,
  Qt_Coleira_Media_Pronta INTEGER NOT NULL DEFAULT 0,
  Qt_Coleira_Pequena_Pronta INTEGER NOT NULL DEFAULT 0,
  Status_Registro VARCHAR(20) NOT NULL DEFAULT 'ATIVO' CHECK (Status_Registro IN ('ATIVO', 'INATIVO')),
  Data_Leberacao DATETIME,
  Operacao VARCHAR(50) NOT NULL CHECK (Operacao IN ('Recebida', 'Devolucao', 'Perdida')),
  Id_Coleira_Lote INTEGER,
  CodDistritoAtrual INTEGER,
  CodDistritoAnterior INTEGER,
  InseridoPor INTEGER,
  InseridoEm DATETIME
);
-- A team's rows in its district (memo, latest row, filter) and the rows of an allotment.
CREATE INDEX ix_coleira_planejamento_equipe ON coleira_planejamento_equipe (nridedis, cdauxsan, Status_Registro);
CREATE INDEX ix_coleira_planejamento_distrito ON coleira_planejamento_equipe (Id_Coleira_Distrito, Status_Registro);

-- The collar bank: returns of teams and transfers between districts (a debit row for the giving
-- district, a credit row for the receiving one), each naming the planning row it came with.
CREATE TABLE coleira_banco (
  id_coleira_banco INTEGER NOT NULL PRIMARY KEY,
  Id_Coleira_Planejamento_Equipe INTEGER,
  Id_Coleira_Distrito INTEGER,
  cdauxsan INTEGER,
  nridedis SMALLINT,
  Qt_Coleira INTEGER NOT NULL DEFAULT 0,
  Qt_Coleiro_Grande INTEGER NOT NULL DEFAULT 0,
  Qt_Coleira_Media INTEGER NOT NULL DEFAULT 0,
  Qt_Coleira_Pequena INTEGER NOT NULL DEFAULT 0,
  Qt_Coleira_Grande_Pronta INTEGER NOT NULL DEFAULT 0,
  Qt_Coleira_Media_Pronta INTEGER NOT NULL DEFAULT 0,
  Qt_Coleira_Pequena_Pronta INTEGER NOT NULL DEFAULT 0,
  Status_Registro VARCHAR(20) NOT NULL DEFAULT 'ATIVO' CHECK (Status_Registro IN ('ATIVO', 'INATIVO')),
  Data_Leberacao DATETIME,
  Operacao VARCHAR(50) NOT NULL
    CHECK (Operacao IN ('Trans. distrito debito', 'Trans. distrito credito', 'Devolucao')),
  Id_Coleira_Lote INTEGER,
  CodDistritoAtrual INTEGER,
  CodDistritoAnterior INTEGER,
  InseridoPor INTEGER,
  InseridoEm DATETIME
);
CREATE INDEX ix_coleira_banco_equipe ON coleira_banco (nridedis, cdauxsan, Operacao, Status_Registro);

-- Collar stock of the districts and their field teams, the movement journal, and the split
-- indices of each district.

-- Ready collars held: one row per district (cdauxsan null) and one per field team of a district
-- (cdauxsan = the team leader; no leader has the code 0, so the unique index can fold the
-- district row onto 0). Counts move only by relative updates that keep them at zero or above.
CREATE TABLE coleira_saldo (
  id_coleira_saldo INTEGER NOT NULL PRIMARY KEY,
  nridedis INTEGER NOT NULL,
  cdauxsan INTEGER,
  qt_coleira_pequena_pronta INTEGER NOT NULL DEFAULT 0 CHECK (qt_coleira_pequena_pronta >= 0),
  qt_coleira_media_pronta INTEGER NOT NULL DEFAULT 0 CHECK (qt_coleira_media_pronta >= 0),
  qt_coleira_grande_pronta INTEGER NOT NULL DEFAULT 0 CHECK (qt_coleira_grande_pronta >= 0),
  status_registro VARCHAR(10) NOT NULL DEFAULT 'ATIVO',
  inseridoPor INTEGER,
  inseridoEm DATETIME
);
CREATE UNIQUE INDEX ux_coleira_saldo_holder ON coleira_saldo (nridedis, COALESCE(cdauxsan, 0));

-- One row per movement, never deleted; an undone movement (or a received donation) is
-- 'INATIVO'. The operation words are a fixed vocabulary; the field bulletin's words carry the
-- bulletin number after the hyphen. The ready columns carry the sign of the movement.
CREATE TABLE Coleira_transacoes (
  id_coleira_transacoes INTEGER NOT NULL PRIMARY KEY,
  nridedis INTEGER NOT NULL,
  cdauxsan INTEGER,
  qt_coleira_pequena INTEGER NOT NULL DEFAULT 0,
  qt_coleira_media INTEGER NOT NULL DEFAULT 0,
  qt_coleira_grande INTEGER NOT NULL DEFAULT 0,
  qt_coleira_pequena_pronta INTEGER NOT NULL DEFAULT 0,
  qt_coleira_media_pronta INTEGER NOT NULL DEFAULT 0,
  qt_coleira_grande_pronta INTEGER NOT NULL DEFAULT 0,
  operacao VARCHAR(50) NOT NULL CHECK (
    operacao IN ('RecebimentoLote', 'LiberaParaEquipe', 'Perda', 'Devolucao', 'Ajuste', 'Fracionou',
                 'TranferenciaDistrito', 'TranferenciaDistritoRecebimento')
    OR substr(operacao, 1, 11) = 'UsoBoletim-'
    OR substr(operacao, 1, 14) = 'AlteraBoletim-'
    OR substr(operacao, 1, 14) = 'DeletaAmostra-'
    OR substr(operacao, 1, 14) = 'DeletaBoletim-'),
  status_registro VARCHAR(10) NOT NULL DEFAULT 'ATIVO' CHECK (status_registro IN ('ATIVO', 'INATIVO')),
  id_coleira_lote INTEGER,
  nridedis_anterior INTEGER,
  nridedis_destino INTEGER,
  inseridoPor INTEGER,
  InseridoEm DATETIME,
  modificadoPor INTEGER,
  modificadoEM DATETIME,
  id_coleira_saldo INTEGER,
  Id_Coleira_Distrito INTEGER,
  confirma_recebimento_distrito VARCHAR(10),
  observacao VARCHAR(255),
  dataOperacao DATETIME
);
-- The team figures and the undo lists: a team's movements of one kind up to a date.
CREATE INDEX ix_coleira_transacoes_equipe ON Coleira_transacoes (nridedis, cdauxsan, operacao, dataOperacao);
-- Donations waiting at their destination.
CREATE INDEX ix_coleira_transacoes_destino ON Coleira_transacoes (nridedis_destino, operacao, status_registro);

-- Split indices of each district (shares of small, medium and large collars among the collars a
-- split obtains; decimal comma, adding up to 1), edited by form 644.
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraPequena0', '0,4');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraMedia0', '0,3');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraGrande0', '0,3');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraPequena1000', '0,4');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraMedia1000', '0,3');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraGrande1000', '0,3');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraPequena2000', '0,4');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraMedia2000', '0,3');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraGrande2000', '0,3');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraPequena3000', '0,4');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraMedia3000', '0,3');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraGrande3000', '0,3');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraPequena4000', '0,4');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraMedia4000', '0,3');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraGrande4000', '0,3');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraPequena5000', '0,4');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraMedia5000', '0,3');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraGrande5000', '0,3');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraPequena6000', '0,4');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraMedia6000', '0,3');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraGrande6000', '0,3');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraPequena7000', '0,4');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraMedia7000', '0,3');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraGrande7000', '0,3');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraPequena8000', '0,4');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraMedia8000', '0,3');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraGrande8000', '0,3');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraPequena9000', '0,4');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraMedia9000', '0,3');
INSERT INTO Parametro (nome_parametro, valor_parametro) VALUES ('indiceColeiraGrande9000', '0,3');

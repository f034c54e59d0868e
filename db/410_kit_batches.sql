-- Exam kit batches and the districts allowed to use each. Exams name their batch by
-- Id_lote_exame; older samples carry the batch number as text (NumLotELISA, NumLotRIFI).
CREATE TABLE lote_exame (
  Id_lote_exame INTEGER NOT NULL PRIMARY KEY,
  Numero_lote VARCHAR(50),
  Data_validade DATETIME,
  Nome_fabricante VARCHAR(100),
  Numero_licenca VARCHAR(50),
  id_tipo_metodo_exame INTEGER,
  Inserido_em DATETIME,
  Inserido_por INTEGER,
  Modificado_em DATETIME,
  Modificado_por INTEGER,
  ind_inativo VARCHAR(15)
);
CREATE INDEX ix_lote_exame_metodo ON lote_exame (id_tipo_metodo_exame);
CREATE INDEX ix_lote_exame_numero ON lote_exame (Numero_lote);

-- Rewritten whole with each save of its batch.
CREATE TABLE lote_exame_distrito (
  id_lote_exame INTEGER NOT NULL REFERENCES lote_exame (Id_lote_exame),
  NumDistrito INTEGER NOT NULL,
  PRIMARY KEY (id_lote_exame, NumDistrito)
);

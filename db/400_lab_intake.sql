-- Laboratory intake: district protocols, laboratory codes, the quota ledger and the month codes
-- used inside laboratory codes. The bulletins and samples these name live in the canine survey's
-- tables; the district rows 0, 10 (laboratory pool) and 11 (central level) are in distrito.

-- District protocols: a package of finished bulletins sent to the laboratory, charged to a month
-- of the district's quota. The number is the inquiry's highest + 1; the key makes a second
-- workstation taking the same number fail instead of sharing it. numinca_cota is the inquiry
-- whose quota month mes was charged (the next or the previous inquiry at the turn of the year),
-- so that month's use counts the protocol; empty in older rows, which charged their own inquiry.
CREATE TABLE zk740044 (
  numinca INTEGER NOT NULL,
  numproto INTEGER NOT NULL,
  numdistrito INTEGER,
  dataproto DATETIME,
  cdauxsan INTEGER,
  mes INTEGER,
  codigoCota INTEGER,
  numinca_cota INTEGER,
  PRIMARY KEY (numinca, numproto)
);

-- Laboratory codes: the code under which the laboratory received one protocol, unique within
-- the inquiry. Stored trimmed and in capitals.
CREATE TABLE zk740045 (
  codlab VARCHAR(7) NOT NULL,
  numinca INTEGER NOT NULL,
  dtcodlab DATETIME,
  cdauxsan INTEGER,
  CodigoCota INTEGER,
  PRIMARY KEY (codlab, numinca)
);

-- Quota ledger: signed movements, written in pairs that share transacao, never changed. A
-- unit's balance for a month is the sum of its rows.
CREATE TABLE laboratorio_cota (
  id_laboratorio_cota INTEGER NOT NULL PRIMARY KEY,
  nridedis INTEGER NOT NULL,
  numinca INTEGER NOT NULL,
  mes INTEGER NOT NULL,
  qt_cota INTEGER NOT NULL,
  inserido_por INTEGER,
  inserido_em DATETIME,
  transacao INTEGER,
  operacao VARCHAR(20),
  nridedis_operacao INTEGER
);
CREATE INDEX ix_laboratorio_cota_unit ON laboratorio_cota (nridedis, numinca, mes);
CREATE INDEX ix_laboratorio_cota_transacao ON laboratorio_cota (transacao);

-- Month codes of laboratory codes (characters 2 and 3 of a code). Read only.
CREATE TABLE mes_codlab (
  mes_int INTEGER NOT NULL PRIMARY KEY,
  mes_char VARCHAR(2) NOT NULL UNIQUE,
  mes_descricao VARCHAR(20)
);

INSERT INTO mes_codlab (mes_int, mes_char, mes_descricao) VALUES (1, 'JA', 'JANEIRO');
INSERT INTO mes_codlab (mes_int, mes_char, mes_descricao) VALUES (2, 'FV', 'FEVEREIRO');
INSERT INTO mes_codlab (mes_int, mes_char, mes_descricao) VALUES (3, 'MR', 'MARÇO');
INSERT INTO mes_codlab (mes_int, mes_char, mes_descricao) VALUES (4, 'AB', 'ABRIL');
INSERT INTO mes_codlab (mes_int, mes_char, mes_descricao) VALUES (5, 'MA', 'MAIO');
INSERT INTO mes_codlab (mes_int, mes_char, mes_descricao) VALUES (6, 'JN', 'JUNHO');
INSERT INTO mes_codlab (mes_int, mes_char, mes_descricao) VALUES (7, 'JL', 'JULHO');
INSERT INTO mes_codlab (mes_int, mes_char, mes_descricao) VALUES (8, 'AG', 'AGOSTO');
INSERT INTO mes_codlab (mes_int, mes_char, mes_descricao) VALUES (9, 'ST', 'SETEMBRO');
INSERT INTO mes_codlab (mes_int, mes_char, mes_descricao) VALUES (10, 'OT', 'OUTUBRO');
INSERT INTO mes_codlab (mes_int, mes_char, mes_descricao) VALUES (11, 'NV', 'NOVEMBRO');
INSERT INTO mes_codlab (mes_int, mes_char, mes_descricao) VALUES (12, 'DZ', 'DEZEMBRO');

-- Spraying: the incident and category catalogues, and the daily bulletins of the insecticide
-- operations (header zk740051, sprayed houses zk740052). Bulletin numbers are "highest + 1" per
-- district and operation, so the primary key turns a second workstation's clash into a retry.

-- Incidents of a spraying day. Row 1 is "no incident", the default of every new bulletin.
CREATE TABLE intercorrencia (
  id_intercorrencia INTEGER NOT NULL PRIMARY KEY,
  nome_intercorrencia VARCHAR(80) NOT NULL,
  desc_intercorrencia VARCHAR(255),
  status VARCHAR(10) NOT NULL CHECK (status IN ('ATIVO', 'INATIVO')),
  inserido_por INTEGER,
  inserido_em DATETIME,
  modificado_por INTEGER,
  modificado_em DATETIME
);
INSERT INTO intercorrencia (id_intercorrencia, nome_intercorrencia, desc_intercorrencia, status)
  VALUES (1, 'SEM INTERCORRÊNCIA', 'Dia de borrifação sem intercorrência.', 'ATIVO');

-- Bulletin categories; bulletins store the code at the head of the name in catbole.
CREATE TABLE Borrifacao_Categoria (
  id_Borrifacao_Categoria INTEGER NOT NULL PRIMARY KEY,
  nome VARCHAR(100) NOT NULL,
  descricao TEXT,
  ind_ativacao VARCHAR(15) NOT NULL DEFAULT 'ATIVO' CHECK (ind_ativacao IN ('ATIVO', 'INATIVO')),
  inseridoPor INTEGER,
  inseridoEm DATETIME,
  ModificadoPor INTEGER,
  ModificadoEm DATETIME
);

-- Bulletin header. catbole holds the whole category code ("CPA" and "CPC" included).
CREATE TABLE zk740051 (
  numbole INTEGER NOT NULL,
  num_idto_oper INTEGER NOT NULL,
  nridedis INTEGER NOT NULL,
  areabrg INTEGER,
  datborr DATETIME,
  agesani INTEGER,
  semepid VARCHAR(40),
  catbole VARCHAR(10),
  numsupe INTEGER,
  numsitu INTEGER,
  numdigi INTEGER,
  datdigi DATETIME,
  emirela DATETIME,
  CodCadastravel INTEGER,
  ModificadoPor INTEGER,
  ModificadiEm DATETIME,
  id_Borrifacao_Categoria INTEGER REFERENCES Borrifacao_Categoria (id_Borrifacao_Categoria),
  CodCadastravelInq INTEGER,
  id_intercorrencia INTEGER REFERENCES intercorrencia (id_intercorrencia),
  outra_intercorrencia VARCHAR(255),
  numdist INTEGER,
  PRIMARY KEY (numbole, num_idto_oper, nridedis)
);
CREATE INDEX ix_zk740051_oper ON zk740051 (num_idto_oper, nridedis, datborr);
CREATE INDEX ix_zk740051_intercorrencia ON zk740051 (id_intercorrencia);
CREATE INDEX ix_zk740051_categoria ON zk740051 (id_Borrifacao_Categoria);

-- Sprayed house, an item of a bulletin; items go with their header.
CREATE TABLE zk740052 (
  seqbole VARCHAR(10) NOT NULL,
  numbole INTEGER NOT NULL,
  num_idto_oper INTEGER NOT NULL,
  nridedis INTEGER NOT NULL,
  codamp VARCHAR(10),
  CodampInq INTEGER,
  numquat VARCHAR(7),
  nomprop VARCHAR(60),
  codlogr INTEGER,
  seqlogr INTEGER,
  tiplogr VARCHAR(3),
  deslogr VARCHAR(50),
  numende INTEGER,
  numapto VARCHAR(10),
  quacarg DOUBLE PRECISION CHECK (quacarg IS NULL OR quacarg <= 10),
  proutil VARCHAR(25),
  uniborr INTEGER,
  motirec INTEGER,
  obsborr VARCHAR(50),
  numdigi INTEGER,
  datdigi DATETIME,
  CodCadastravel INTEGER,
  SituacaoBoletim INTEGER,
  nrsetctm SMALLINT,
  PRIMARY KEY (seqbole, numbole, num_idto_oper, nridedis),
  FOREIGN KEY (numbole, num_idto_oper, nridedis) REFERENCES zk740051 (numbole, num_idto_oper, nridedis)
);
CREATE INDEX ix_zk740052_bulletin ON zk740052 (numbole, num_idto_oper, nridedis);

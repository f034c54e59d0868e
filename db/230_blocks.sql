-- City blocks of the coverage areas and the three catalogues that classify them.

-- Block types, statuses and life-cycle stages. Read only; rows marked "INATIVO" stay printable
-- but are no longer offered for new classifications.
CREATE TABLE zk740008_tipo (
  id_zk740008_tipo INTEGER NOT NULL PRIMARY KEY,
  nome VARCHAR(100),
  descricao VARCHAR(255),
  Ind_Status VARCHAR(10)
);

INSERT INTO zk740008_tipo (id_zk740008_tipo, nome, descricao, Ind_Status) VALUES (1, 'RESIDENCIAL', 'Quadra de uso residencial', 'ATIVO');
INSERT INTO zk740008_tipo (id_zk740008_tipo, nome, descricao, Ind_Status) VALUES (2, 'COMERCIAL', 'Quadra de uso comercial', 'ATIVO');
INSERT INTO zk740008_tipo (id_zk740008_tipo, nome, descricao, Ind_Status) VALUES (3, 'MISTA', 'Uso residencial e comercial', 'ATIVO');
INSERT INTO zk740008_tipo (id_zk740008_tipo, nome, descricao, Ind_Status) VALUES (4, 'PRAÇA / ÁREA VERDE', 'Praça, parque ou área verde', 'ATIVO');
INSERT INTO zk740008_tipo (id_zk740008_tipo, nome, descricao, Ind_Status) VALUES (5, 'INDUSTRIAL', 'Quadra de uso industrial', 'ATIVO');
INSERT INTO zk740008_tipo (id_zk740008_tipo, nome, descricao, Ind_Status) VALUES (9, 'RURAL', 'Classificação antiga, fora de uso', 'INATIVO');

CREATE TABLE zk740008_Status (
  id_zk740008_Status INTEGER NOT NULL PRIMARY KEY,
  nome VARCHAR(50),
  descricao VARCHAR(255),
  Ind_Status VARCHAR(10)
);

INSERT INTO zk740008_Status (id_zk740008_Status, nome, descricao, Ind_Status) VALUES (1, 'ATIVA', 'Quadra trabalhada nas visitas', 'ATIVO');
INSERT INTO zk740008_Status (id_zk740008_Status, nome, descricao, Ind_Status) VALUES (2, 'DESATIVADA', 'Quadra fora das visitas', 'ATIVO');
INSERT INTO zk740008_Status (id_zk740008_Status, nome, descricao, Ind_Status) VALUES (3, 'EM REVISÃO', 'Limites em revisão pelo cadastro', 'ATIVO');
INSERT INTO zk740008_Status (id_zk740008_Status, nome, descricao, Ind_Status) VALUES (9, 'PROVISÓRIA', 'Classificação antiga, fora de uso', 'INATIVO');

CREATE TABLE zk740008_ciclo_vida_quadra (
  id_zk740008_ciclo_vida_quadra INTEGER NOT NULL PRIMARY KEY,
  Nome VARCHAR(100),
  Status VARCHAR(10)
);

INSERT INTO zk740008_ciclo_vida_quadra (id_zk740008_ciclo_vida_quadra, Nome, Status) VALUES (1, 'PLANEJADA', 'ATIVO');
INSERT INTO zk740008_ciclo_vida_quadra (id_zk740008_ciclo_vida_quadra, Nome, Status) VALUES (2, 'EM OCUPAÇÃO', 'ATIVO');
INSERT INTO zk740008_ciclo_vida_quadra (id_zk740008_ciclo_vida_quadra, Nome, Status) VALUES (3, 'CONSOLIDADA', 'ATIVO');
INSERT INTO zk740008_ciclo_vida_quadra (id_zk740008_ciclo_vida_quadra, Nome, Status) VALUES (4, 'EXTINTA', 'ATIVO');
INSERT INTO zk740008_ciclo_vida_quadra (id_zk740008_ciclo_vida_quadra, Nome, Status) VALUES (9, 'INDEFINIDA', 'INATIVO');

-- City blocks. The register stores block numbers left-padded with "0" to five characters; the
-- import stores the cadastre's text. Blocks are never deleted, and a block keeps its district,
-- area and number once created. The catalogue columns stay empty on imported blocks.
CREATE TABLE zk740008 (
  nridedis SMALLINT NOT NULL,
  nrideaab SMALLINT NOT NULL,
  nrsetctm SMALLINT,
  cdquactm VARCHAR(6) NOT NULL,
  cdzonctm VARCHAR(20),
  nrsetcen VARCHAR(15),
  coo_x DOUBLE PRECISION,
  coo_y DOUBLE PRECISION,
  Tipo VARCHAR(15),
  Status VARCHAR(15),
  InseridoPor INTEGER,
  InseridoEm DATETIME,
  modificadoPor INTEGER,
  modificadoEm DATETIME,
  id_Zk740008_Tipo INTEGER REFERENCES zk740008_tipo (id_zk740008_tipo),
  id_zk740008_Status INTEGER REFERENCES zk740008_Status (id_zk740008_Status),
  id_zk740008_ciclo_vida_quadra INTEGER REFERENCES zk740008_ciclo_vida_quadra (id_zk740008_ciclo_vida_quadra),
  PRIMARY KEY (nridedis, nrideaab, cdquactm)
);
-- The search finds a block number or a sector in every district.
CREATE INDEX ix_zk740008_cdquactm ON zk740008 (cdquactm);
CREATE INDEX ix_zk740008_nrsetctm ON zk740008 (nrsetctm);
